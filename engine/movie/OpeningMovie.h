// The opening movie played before the login screen, through the video layer
// (platform/video/VideoLayer.h), and whether the user chose to skip it
// (`BINKMODE` under the settings key). Main thread only; Play runs its own
// message loop and returns when the movie ends or a key stops it.
#pragma once
#include <cstdint>

struct VideoMovie;

class COpeningMovie {
public:
    // honourSkip 1 at start-up: a stored skip value of 1 plays nothing.
    // 0 from the login window: always plays. Without the movie file nothing
    // plays and nothing is stored.
    void Play(int honourSkip);
    bool IsPlaying() const { return m_playing; }
    // Not playing: 1 (the key goes on to the windows). Playing: keypad 7 jumps
    // to frame 1500 and stores skip 1; R stops and stores skip 0; any other
    // key stops and stores skip 1; 0 (the key is used up).
    int OnKeyDown(unsigned virtualKey);
    void Pause(bool pause);
    void Pause() { Pause(true); }
    void Resume() { Pause(false); }
    bool Open();
    void Close();
    // False (and the value unchanged) when the key or value is missing.
    bool ReadSkipValue();
    bool WriteSkipValue();

    VideoMovie* m_movie = nullptr;
    bool m_playing = false;
    std::int32_t m_skipValue = 0;
};

extern COpeningMovie g_openingMovie;

// The loop's pacing: the accumulated wait and the last sleep's overshoot, in microseconds.
struct MoviePacing {
    std::int64_t waitUs = 0;
    std::int64_t overshootUs = 0;
};
// Adds us to the wait; once the wait less the overshoot passes 1000, sleeps
// its whole milliseconds through sleepMs (which answers the microseconds it
// really slept) and keeps the remainder below 1000.
void MoviePaceStep(MoviePacing& pacing, int us, std::int64_t (*sleepMs)(std::int64_t ms));
// The step on the program's own pacing state with a real sleep.
void MoviePace(int us);
