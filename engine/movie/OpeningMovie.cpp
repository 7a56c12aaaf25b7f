/*
 * Plays the opening movie in a loop of its own and keeps in the registry whether to skip it next
 * time. Play reads that value, opens the video, then alternates between dispatching messages and
 * waiting on the video. OnKeyDown steers the loop through m_playing and m_skipValue, and Play
 * stores the value after closing the movie.
 */
#include "engine/movie/OpeningMovie.h"

#include "app/config/ClientInfo.h"
#include "platform/window/MessageDrain.h"
#include "platform/time/Clock.h"
#include "platform/video/VideoLayer.h"
#include "res/file/RegKey.h"

COpeningMovie g_openingMovie;

namespace {

constexpr const char* kMovieFile = "openning.bik";
constexpr const char* kSkipValueName = "BINKMODE";
constexpr unsigned kKeyJump = 0x67;  // numeric keypad 7
constexpr unsigned kKeyReplay = 0x52;  // R
constexpr unsigned kJumpFrame = 1500;

MoviePacing g_moviePacing;

}  // namespace

// Gathers microseconds until more than 1000 are due, then sleeps whole milliseconds. With steps of
// 500 the third reaches 1500 and sleeps 1 ms; if that took 1900, the 400 over is held back from
// the next sum.
void MoviePaceStep(MoviePacing& p, int us, std::int64_t (*sleepMs)(std::int64_t ms)) {
    p.waitUs += us;
    if (p.waitUs - p.overshootUs <= 1000) return;
    p.waitUs -= p.overshootUs;
    const std::int64_t slept = sleepMs(p.waitUs / 1000);
    p.overshootUs = slept - p.waitUs;
    p.waitUs %= 1000;
}

void MoviePace(int us) { MoviePaceStep(g_moviePacing, us, SleepMeasuredUs); }

// m_skipValue changes only when the value was read, so a missing key keeps the current setting.
bool COpeningMovie::ReadSkipValue() {
    CRegKey key;
    std::int32_t value = 0;
    if (!key.Open(RegistryRoot::kLocalMachine, g_settingsKey.c_str()) ||
        !key.GetValue(kSkipValueName, &value, sizeof value))
        return false;
    m_skipValue = value;
    return true;
}

bool COpeningMovie::WriteSkipValue() {
    CRegKey key;
    return key.Create(RegistryRoot::kLocalMachine, g_settingsKey.c_str()) &&
           key.SetValue(kSkipValueName, kRegistryDword, &m_skipValue, sizeof m_skipValue);
}

bool COpeningMovie::Open() {
    VideoUseDirectSound();
    m_movie = VideoOpen(kMovieFile);
    return m_movie != nullptr;
}

void COpeningMovie::Close() {
    if (m_movie) VideoClose(m_movie);
    m_movie = nullptr;
}

void COpeningMovie::Play(int honourSkip) {
    ReadSkipValue();
    if (m_skipValue == 1 && honourSkip == 1) return;
    if (!Open()) return;
    m_playing = true;
    while (m_playing) {
        const QueuedMessage message = DispatchOneMessage();
        if (message == QueuedMessage::kQuit) break;
        // Going round again empties the queue before the video is served and rechecks m_playing,
        // which a key may have cleared.
        if (message == QueuedMessage::kDispatched) continue;
        if (VideoWait(m_movie) == 0) break;
        MoviePace(500);
    }
    m_playing = false;
    Close();
    WriteSkipValue();
}

int COpeningMovie::OnKeyDown(unsigned virtualKey) {
    if (!m_playing) return 1;
    if (virtualKey == kKeyJump) {
        if (m_movie) VideoGoto(m_movie, kJumpFrame);
        m_skipValue = 1;
    } else {
        m_playing = false;
        // R stores 0, so the next Play shows the movie; other keys store 1.
        m_skipValue = virtualKey == kKeyReplay ? 0 : 1;
    }
    return 0;
}

void COpeningMovie::Pause(bool pause) {
    if (m_movie) VideoPause(m_movie, pause);
}
