// The opening movie played before the login screen.
#pragma once

class COpeningMovie {
public:
    void Play(int atStartup) { (void)atStartup; }
    bool IsPlaying() const { return m_playing; }
    void OnKeyDown(unsigned virtualKey) { (void)virtualKey; }
    void Pause() {}
    void Resume() {}

private:
    bool m_playing = false;
};

extern COpeningMovie g_openingMovie;
