// Drives the client's window as a person does, for the whole-program tests
// that play the sample: keys, typed text and clicks posted to the window,
// captures of its client area, and the way from the connection list into the
// sample map. Each step waits for the server to see it; no verdict rests on
// how soon anything happens.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/Win.h"
#include "tests/support/ProgramRunner.h"

class SampleWorld;

// Only a hang runs into these.
constexpr DWORD kStepGuardMs = 90000;
constexpr DWORD kScreenGuardMs = 120000;

bool HasEventStartingWith(const SampleWorld& world, const std::string& start, std::size_t from = 0);
// The first event from index `from` on that starts with `start`, or "".
std::string EventStartingWith(const SampleWorld& world, const std::string& start, std::size_t from);
// True once done() holds. False at once when ruledOut() holds (the screen or the server shows what the
// wait rules out: asked after each done() that failed), or when the guard runs out.
bool WaitUntil(const std::function<bool()>& done, DWORD guardMs = kStepGuardMs,
               const std::function<bool()>& ruledOut = nullptr);

class WindowHand {
public:
    explicit WindowHand(HWND window) : m_window(window) {}
    // A key press; the window's message loop translates it into characters as it does for a person's key.
    void Key(UINT key);
    // Typed text as the characters the translated key presses give.
    void Type(const std::string& text);
    // Typed as a person types: a key press for each character, which the message loop translates.
    void TypeKeys(const std::string& text);
    void Move(int x, int y);
    void Down(int x, int y);
    void Up(int x, int y);
    // Down, then up after the client had a few frames to see it held.
    void Click(int x, int y);
    // Above the windows of other programs on the same display, so the capture shows this window alone.
    WindowCapture Capture() const;
    bool Shot(const std::string& name) const;
    // The window is gone: the client ended.
    bool Gone() const;

private:
    HWND m_window;
};

// How many pixels differ between two captures of the same size, outside the
// bottom-right corner where the tests keep the cursor.
int Differences(const WindowCapture& a, const WindowCapture& b);
// Waits until the window shows something other than before (a new window or screen), or ruledOut() holds.
WindowCapture WaitForNewScreen(const WindowHand& hand, const WindowCapture& before,
                               const std::function<bool()>& ruledOut = nullptr);
// The login window in its place again after a login was sent from the screen `sent`: the place shows
// what it showed then but in its two text boxes, which lost the typed texts (a new login window: the
// login came back to it).
bool LoginWindowBack(const WindowCapture& sent, const WindowCapture& now);

// From the connection list to the login window, where the account and password
// are typed and sent with Enter: screenshots "<prefix>-1-connections.bmp" and
// "<prefix>-2-login.bmp", and loginScreen the screen as it was sent. False with
// the failure when the login did not reach the server; at once when the client ends.
bool PlayLogin(WindowHand& hand, SampleWorld& world, const std::string& account, const std::string& password,
               const std::string& shotPrefix, std::string& failure, WindowCapture* loginScreen);

// The screens met on the way into the map: the login window as it was sent, the character select.
struct SampleScreens {
    WindowCapture login, characters;
};

// From the connection list into the sample map with the account and password:
// Enter on each list, screenshots "<prefix>-1-connections.bmp" .. "<prefix>-4-characters.bmp"
// on the way; screens (when given) the screens met. False with the failure when a step did not reach
// the server; at once when the login window comes back or the client ends.
bool PlayIntoSampleMap(WindowHand& hand, SampleWorld& world, const std::string& account, const std::string& password,
                       const std::string& shotPrefix, std::string& failure, SampleScreens* screens = nullptr);

// The sample played whole: the settings and the display held, the settings as
// a fresh installation has them (no window placements), makedata into a
// folder of that name, the sample world at a port of its own named by a
// client-information file, and the client started and driven by drive, which
// returns a failure or "". The failures of the run: drive's, a hang, no
// window, a bad exit code and every box. events: what the server saw.
std::vector<std::string> PlaySample(const char* folderName,
                                    const std::function<std::string(WindowHand&, SampleWorld&)>& drive,
                                    std::vector<std::string>* events = nullptr);
