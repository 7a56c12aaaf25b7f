/*
 * Plays the sample client from start to finish against a SampleWorld server. PlaySample sets up
 * settings, data folder and server, starts the client and hands its window and the server to a
 * callback, which can use PlayIntoSampleMap to get onto the map. Input goes out as posted window
 * messages; progress comes back as events the server recorded or as pixel differences between
 * captures, both polled through WaitUntil. The capture taken just before the login is sent stays
 * the reference by which later waits notice a return to the login window.
 */
#include "tests/support/SamplePlayDriver.h"

#include "tests/support/Artifacts.h"
#include "tests/support/SampleDataRun.h"
#include "tests/support/TestIsolation.h"
#include "tests/support/peer/SampleWorld.h"
#include "tools/writers/ClientInfoWriter.h"
#include "tools/writers/SettingsWriter.h"

// Searches a copy of the event list. A `from` at or past its end finds nothing, so a caller can
// pass the number of events already seen to look for new ones only.
std::string EventStartingWith(const SampleWorld& world, const std::string& start, std::size_t from) {
    const std::vector<std::string> events = world.Events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].compare(0, start.size(), start) == 0) return events[i];
    return "";
}

bool HasEventStartingWith(const SampleWorld& world, const std::string& start, std::size_t from) {
    return !EventStartingWith(world, start, from).empty();
}

// done() is asked before the guard, so a condition that already holds succeeds even with a guard
// of 0.
bool WaitUntil(const std::function<bool()>& done, DWORD guardMs, const std::function<bool()>& ruledOut) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 0x20, 32 ms.
        if ((ruledOut && ruledOut()) || GetTickCount() - start > guardMs) return false;
        Sleep(50);
    }
    return true;
}

void WindowHand::Key(UINT key) {
    // Repeat count 1 in the low word, the scan code from bit 16. Enter, scan code 0x1C, gives
    // 0x001C0001; the key-up adds bits 30 and 31 (was down, now released): 0xC01C0001.
    const LPARAM down = 1 | static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16;
    PostMessageA(m_window, WM_KEYDOWN, key, down);
    PostMessageA(m_window, WM_KEYUP, key, down | static_cast<LPARAM>(3u) << 30);
}

void WindowHand::Type(const std::string& text) {
    for (char c : text) {
        const LPARAM l = 1 | static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(VkKeyScanA(c) & 0xFF), 0)) << 16;
        // Through unsigned char, as a byte above 0x7F would otherwise be sign-extended into a
        // different character code.
        PostMessageA(m_window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), l);
    }
}

void WindowHand::TypeKeys(const std::string& text) {
    // VkKeyScanA returns the shift state in its high byte, which the mask drops: 'a' and 'A' post
    // the same key.
    for (char c : text) Key(static_cast<UINT>(VkKeyScanA(c) & 0xFF));
}

void WindowHand::Move(int x, int y) { PostMessageA(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
void WindowHand::Down(int x, int y) { PostMessageA(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
void WindowHand::Up(int x, int y) { PostMessageA(m_window, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

void WindowHand::Click(int x, int y) {
    Move(x, y);
    Down(x, y);
    Sleep(150);
    Up(x, y);
}

WindowCapture WindowHand::Capture() const {
    // The flags make the zeros for position and size count for nothing and leave the activation
    // alone, so a capture does not move the keyboard focus.
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CaptureClientArea(m_window);
}

bool WindowHand::Shot(const std::string& name) const { return SaveCaptureBmp(Capture(), ArtifactPath(name)); }

bool WindowHand::Gone() const { return !IsWindow(m_window); }

int Differences(const WindowCapture& a, const WindowCapture& b) {
    // Sizes that differ count as more than a whole screen: 640 x 480 against an empty capture
    // gives 307201, a new screen to WaitForNewScreen. An empty 0 x 0 capture as a gives only 1, so
    // it does not pass for one.
    if (a.width != b.width || a.height != b.height || a.Empty()) return a.width * a.height + 1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((x < a.width - 48 || y < a.height - 48) && a.At(x, y) != b.At(x, y)) ++n;
    return n;
}

// Returns the last capture taken whether or not the screen changed. A caller learns from its own
// ruledOut state or a later server event whether the step worked.
WindowCapture WaitForNewScreen(const WindowHand& hand, const WindowCapture& before,
                               const std::function<bool()>& ruledOut) {
    WindowCapture now;
    WaitUntil(
        [&] {
            now = hand.Capture();
            return Differences(now, before) > 2000;
        },
        kScreenGuardMs, ruledOut);
    return now;
}

namespace {

// The login window on a 640 x 480 screen, and its two text boxes in it with their frames.
struct Place {
    int x, y, w, h;
    // Half-open ranges: the first text box holds x 89 to 194 and y 27 to 48, counted from the
    // login window's corner.
    bool Has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
constexpr Place kLoginWindow = {185, 300, 280, 120};
constexpr Place kLoginTextBoxes[] = {{89, 27, 106, 22}, {89, 59, 106, 22}};
// A typed text its box loses changes more pixels than the caret's blink; outside the boxes only
// a stray pixel may change.
constexpr int kTypedTextPixels = 40, kStrayPixels = 100;

}  // namespace

// Both counts are needed. Right after Enter the old login window still shows the typed texts, so
// its boxes are unchanged and it does not count as back; another screen drawn over that place
// changes too much outside the boxes.
bool LoginWindowBack(const WindowCapture& sent, const WindowCapture& now) {
    if (sent.Empty() || now.width != sent.width || now.height != sent.height) return false;
    // The window keeps its place in a centred 640 x 480 area: on an 800 x 600 screen its corner is
    // at 80 + 185 = 265, 60 + 300 = 360.
    const int left = (sent.width - 640) / 2 + kLoginWindow.x, top = (sent.height - 480) / 2 + kLoginWindow.y;
    int inBoxes = 0, elsewhere = 0;
    for (int y = 0; y < kLoginWindow.h; ++y)
        for (int x = 0; x < kLoginWindow.w; ++x) {
            if (sent.At(left + x, top + y) == now.At(left + x, top + y)) continue;
            const bool inBox = kLoginTextBoxes[0].Has(x, y) || kLoginTextBoxes[1].Has(x, y);
            ++(inBox ? inBoxes : elsewhere);
        }
    return inBoxes >= kTypedTextPixels && elsewhere <= kStrayPixels;
}

bool PlayLogin(WindowHand& hand, SampleWorld& world, const std::string& account, const std::string& password,
               const std::string& shotPrefix, std::string& failure, WindowCapture* loginScreen) {
    // Parks the cursor in the corner Differences skips, which begins at 592, 432 on a 640 x 480
    // screen.
    hand.Move(630, 470);
    const auto gone = [&hand] { return hand.Gone(); };
    WindowCapture screen;
    // The first screen, the connection list, once drawn.
    WaitUntil(
        [&] {
            screen = hand.Capture();
            // Compared with an all-black image of the same size, so the wait lasts until something
            // is drawn.
            return Differences(screen, WindowCapture{screen.width, screen.height,
                                                     std::vector<std::uint32_t>(screen.pixels.size(), 0)}) > 2000;
        },
        kStepGuardMs, gone);
    hand.Shot(shotPrefix + "-1-connections.bmp");
    hand.Key(VK_RETURN);
    screen = WaitForNewScreen(hand, screen, gone);
    hand.Type(account);
    hand.Key(VK_TAB);
    hand.Type(password);
    // Time for the client to draw the typed texts: LoginWindowBack needs them in the capture below
    // to notice later that they are gone.
    Sleep(300);
    hand.Shot(shotPrefix + "-2-login.bmp");
    *loginScreen = hand.Capture();
    hand.Key(VK_RETURN);
    // Matches by prefix from the first event on, so the world must not have seen an earlier login
    // of this account.
    if (WaitUntil([&] { return HasEventStartingWith(world, "login " + account); }, kStepGuardMs, gone)) return true;
    failure = hand.Gone() ? "the client ended before the typed account logged in" : "the typed account never logged in";
    return false;
}

bool PlayIntoSampleMap(WindowHand& hand, SampleWorld& world, const std::string& account, const std::string& password,
                       const std::string& shotPrefix, std::string& failure, SampleScreens* screens) {
    auto fail = [&failure](const char* what) {
        failure = what;
        return false;
    };
    WindowCapture login;
    if (!PlayLogin(hand, world, account, password, shotPrefix, failure, &login)) return false;
    if (screens) screens->login = login;
    // From here on the login window back, or the client gone, rules out every wait.
    const char* ruled = nullptr;
    // Leaves its reason in `ruled`, which tells a wait that was ruled out from one that ran out of
    // time.
    const auto ruledOut = [&] {
        if (hand.Gone())
            ruled = "the client ended";
        else if (LoginWindowBack(login, hand.Capture()))
            ruled = "the login came back to the login window";
        return ruled != nullptr;
    };
    const auto wait = [&](const char* event, const char* what) {
        if (WaitUntil([&] { return HasEventStartingWith(world, event); }, kStepGuardMs, ruledOut)) return true;
        failure = ruled ? std::string(ruled) + ": " + what : what;
        return false;
    };
    // The server list, then the character select.
    WindowCapture screen = WaitForNewScreen(hand, login, ruledOut);
    hand.Shot(shotPrefix + "-3-servers.bmp");
    // Checked after the screenshot, so the screen that ended the run is saved too. A wait that
    // merely timed out goes on, and the next server event decides.
    if (ruled) return fail(ruled);
    hand.Key(VK_RETURN);
    if (!wait("characters", "the server list's Enter did not reach the character server")) return false;
    // Kept because screen is overwritten next. The character select's 576 x 342 = 196992 pixels
    // pass the 100000 asked below; a smaller change leads to one more wait.
    const WindowCapture servers = screen;
    screen = WaitForNewScreen(hand, screen, ruledOut);
    // The wait box may come first: it and the server list it replaces change far
    // fewer pixels than the character select's 576 x 342 window.
    if (!ruled && Differences(screen, servers) < 100000) screen = WaitForNewScreen(hand, screen, ruledOut);
    hand.Shot(shotPrefix + "-4-characters.bmp");
    if (ruled) return fail(ruled);
    if (screens) screens->characters = screen;
    hand.Key(VK_RETURN);
    return wait("select ", "the character select's Enter chose no character") &&
           wait("map loaded", "the map was not entered");
}

std::vector<std::string> PlaySample(const char* folderName,
                                    const std::function<std::string(WindowHand&, SampleWorld&)>& drive,
                                    std::vector<std::string>* events) {
    std::vector<std::string> failures;
    // Settings before display, as in every test: two tests taking them in opposite order could
    // block each other until the locks time out. Both are held until this function returns.
    SharedSettingsKeyLock settingsLock;
    SharedDisplayLock displayLock;
    if (!settingsLock.Held() || !displayLock.Held()) return {"the settings or the display are held elsewhere"};
    // A fresh installation's settings: no window placements kept from an earlier run.
    DeleteSettings(kSettingsKey);
    if (!WriteSettings(kSettingsKey, DefaultSettings())) return {"the settings could not be written"};
    const std::string folder = MakeSampleDataFolder(folderName);
    if (folder.empty()) return {"makedata failed"};

    // The sample server as the run command starts it, at a port of its own
    // here, named by a client-information file in the data folder.
    SampleWorld world;
    if (!world.Listening()) return {"the sample world does not listen"};
    world.Start();
    ClientInfoDoc info;
    info.connections.push_back({"Sample server", "127.0.0.1", std::to_string(world.AccountPort()), 1, 1, {100001}});
    const std::string infoName = std::string(folderName) + ".xml";
    if (!WriteTextFile(folder + "\\data\\" + infoName, WriteClientInfo(info))) return {"no client information"};

    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1quo1 /account:" + infoName;
    // Well above the runner's default of 120000, which a single screen wait of kScreenGuardMs
    // could use up alone.
    run.timeoutMs = 600000;
    run.drive = [&](void* window) {
        WindowHand hand(static_cast<HWND>(window));
        const std::string failure = drive(hand, world);
        if (!failure.empty()) failures.push_back(failure);
    };
    const ProgramRunResult r = RunProgramForTest(run);
    world.Stop();
    if (r.timedOut) failures.push_back("the client hung");
    if (!r.windowShown) failures.push_back("the client showed no window");
    if (r.exitCode != 0) failures.push_back("the client ended with " + std::to_string(r.exitCode));
    for (const std::string& box : r.boxes) failures.push_back("box: " + box);
    const std::vector<std::string> seen = world.Events();
    // The event list is added only to a failed run, since an empty result means success.
    if (!failures.empty()) {
        std::string text = "the server saw:\n";
        for (const std::string& e : seen) text += "  " + e + "\n";
        failures.push_back(text);
    }
    // Filled for a failed run as well, but the early returns above leave it untouched.
    if (events) *events = seen;
    WriteSettings(kSettingsKey, DefaultSettings());
    return failures;
}
