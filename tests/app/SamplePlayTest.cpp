// The client played as a person plays it, against the run command's own
// set-up (the sample data, the sample server, the client), only through the
// keyboard and mouse messages of its window: the account and password typed,
// the server and the first character chosen with Enter, the map entered, a
// click on the ground that walks, a chat line typed into the chat box and
// sent with Enter, and a monster found under the mouse and held down on until
// it falls. Each step waits for the server to see it and keeps a screenshot
// in the artifacts folder; any box the client shows is a fault.
#include "tests/support/Artifacts.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/SampleDataRun.h"
#include "tests/support/TestIsolation.h"
#include "tests/support/peer/SampleWorld.h"
#include "tools/writers/ClientInfoWriter.h"
#include "tools/writers/SettingsWriter.h"

#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Only a hang runs into these; no verdict rests on how soon anything happens.
constexpr DWORD kStepGuardMs = 90000;
constexpr DWORD kScreenGuardMs = 30000;

const char kAccount[] = "player1";
const char kPassword[] = "sesame";

bool HasEventStartingWith(const SampleWorld& world, const std::string& start, std::size_t from = 0) {
    const std::vector<std::string> events = world.Events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].compare(0, start.size(), start) == 0) return true;
    return false;
}

bool WaitUntil(const std::function<bool()>& done, DWORD guardMs = kStepGuardMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > guardMs) return false;
        Sleep(50);
    }
    return true;
}

// The window as a person drives it: keys, typed characters, the mouse.
class WindowHand {
public:
    explicit WindowHand(HWND window) : m_window(window) {}

    // A key press; the window's message loop translates it into characters
    // as it does for a person's key.
    void Key(UINT key) {
        const LPARAM down = 1 | static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16;
        PostMessageA(m_window, WM_KEYDOWN, key, down);
        PostMessageA(m_window, WM_KEYUP, key, down | static_cast<LPARAM>(3u) << 30);
    }
    // Typed as a person types: a key press for each character, which the
    // message loop translates into the character.
    void TypeKeys(const std::string& text) {
        for (char c : text) Key(static_cast<UINT>(VkKeyScanA(c) & 0xFF));
    }
    // Typed text as the characters the translated key presses give.
    void Type(const std::string& text) {
        for (char c : text) {
            const LPARAM l = 1 | static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(VkKeyScanA(c) & 0xFF), 0)) << 16;
            PostMessageA(m_window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), l);
        }
    }
    void Move(int x, int y) { PostMessageA(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    void Down(int x, int y) { PostMessageA(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Up(int x, int y) { PostMessageA(m_window, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    // Down, then up after the client had a few frames to see it held.
    void Click(int x, int y) {
        Move(x, y);
        Down(x, y);
        Sleep(150);
        Up(x, y);
    }
    // Above the windows of other programs on the same display, so the capture shows this window alone.
    WindowCapture Capture() const {
        SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return CaptureClientArea(m_window);
    }
    bool Shot(const std::string& name) const { return SaveCaptureBmp(Capture(), ArtifactPath(name)); }

private:
    HWND m_window;
};

// How many pixels differ between two captures of the same size, outside the
// bottom-right corner where the test keeps the cursor.
int Differences(const WindowCapture& a, const WindowCapture& b) {
    if (a.width != b.width || a.height != b.height || a.Empty()) return a.width * a.height + 1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((x < a.width - 48 || y < a.height - 48) && a.At(x, y) != b.At(x, y)) ++n;
    return n;
}

// Waits until the window shows something other than before (a new window or screen).
WindowCapture WaitForNewScreen(const WindowHand& hand, const WindowCapture& before) {
    WindowCapture now;
    WaitUntil(
        [&] {
            now = hand.Capture();
            return Differences(now, before) > 2000;
        },
        kScreenGuardMs);
    return now;
}

// The first event from index `from` on that starts with `start`, or "".
std::string EventStartingWith(const SampleWorld& world, const std::string& start, std::size_t from) {
    const std::vector<std::string> events = world.Events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].compare(0, start.size(), start) == 0) return events[i];
    return "";
}

// The monster whose name the client asked for since `from` (hovering an
// actor asks for its name), 0 for none.
std::uint32_t MonsterNamedSince(const SampleWorld& world, std::size_t from) {
    const std::vector<std::string> events = world.Events();
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].compare(0, 5, "name ") != 0) continue;
        const auto id = static_cast<std::uint32_t>(std::strtoul(events[i].c_str() + 5, nullptr, 10));
        if (id >= SampleWorld::kFirstMonsterId && id < SampleWorld::kFirstMonsterId + SampleWorld::kMonsterCount)
            return id;
    }
    return 0;
}

struct PlayLog {
    std::vector<std::string> failures;
    std::vector<std::string> shots;
    void Fail(const std::string& what) { failures.push_back(what); }
};

void Play(HWND window, SampleWorld& world, PlayLog& log) {
    WindowHand hand(window);
    hand.Move(630, 470);
    WindowCapture screen;
    // The first screen, the connection list, once drawn.
    WaitUntil([&] {
        screen = hand.Capture();
        return Differences(screen, WindowCapture{screen.width, screen.height,
                                                 std::vector<std::uint32_t>(screen.pixels.size(), 0)}) > 2000;
    });
    hand.Shot("sample-play-1-connections.bmp");
    hand.Key(VK_RETURN);
    screen = WaitForNewScreen(hand, screen);
    hand.Type(kAccount);
    hand.Key(VK_TAB);
    hand.Type(kPassword);
    Sleep(300);
    hand.Shot("sample-play-2-login.bmp");
    hand.Key(VK_RETURN);
    if (!WaitUntil([&] { return HasEventStartingWith(world, std::string("login ") + kAccount); }))
        return log.Fail("the typed account never logged in");
    // The server list, then the character select.
    screen = WaitForNewScreen(hand, screen);
    hand.Shot("sample-play-3-servers.bmp");
    hand.Key(VK_RETURN);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "characters"); }))
        return log.Fail("the server list's Enter did not reach the character server");
    screen = WaitForNewScreen(hand, screen);
    hand.Shot("sample-play-4-characters.bmp");
    hand.Key(VK_RETURN);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "select "); }))
        return log.Fail("the character select's Enter chose no character");
    if (!WaitUntil([&] { return HasEventStartingWith(world, "map loaded"); })) return log.Fail("the map was not entered");
    Sleep(1500);
    hand.Shot("sample-play-5-map.bmp");

    // A click on the ground walks.
    std::size_t from = world.Events().size();
    hand.Click(380, 300);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "walk ", from); }))
        return log.Fail("a click on the map sent no walk request");
    Sleep(1500);
    hand.Shot("sample-play-6-walked.bmp");

    // Enter opens the chat line; the typed line and Enter send it.
    from = world.Events().size();
    hand.Key(VK_RETURN);
    hand.TypeKeys("hello there");
    Sleep(500);
    hand.Shot("sample-play-7-chat.bmp");
    hand.Key(VK_RETURN);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "chat ", from); }))
        return log.Fail("the line typed into the chat box was not sent");
    const std::string chat = EventStartingWith(world, "chat ", from);
    if (chat.size() < 11 || chat.compare(chat.size() - 11, 11, "hello there") != 0)
        log.Fail("the chat line sent was \"" + chat + "\"");
    Sleep(500);
    hand.Shot("sample-play-8-chat-sent.bmp");
    // Enter on the emptied line closes it again.
    hand.Key(VK_RETURN);

    // A monster under the mouse: the mouse goes over the ground around the
    // player until the client asks for a monster's name.
    from = world.Events().size();
    std::uint32_t monster = 0;
    int mx = 0, my = 0;
    std::vector<std::pair<int, int>> points;
    for (int y = 96; y <= 400; y += 24)
        for (int x = 80; x <= 560; x += 24) points.push_back({x, y});
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        const auto d = [](const std::pair<int, int>& p) { return (p.first - 320) * (p.first - 320) + (p.second - 240) * (p.second - 240); };
        return d(a) < d(b);
    });
    for (const auto& p : points) {
        hand.Move(p.first, p.second);
        Sleep(250);
        if ((monster = MonsterNamedSince(world, from)) != 0) {
            mx = p.first, my = p.second;
            break;
        }
    }
    if (!monster) return log.Fail("no monster was found under the mouse");
    // Held down on it: the player strikes until it falls.
    const std::string id = std::to_string(monster);
    from = world.Events().size();
    hand.Down(mx, my);
    const bool attacked = WaitUntil([&] { return HasEventStartingWith(world, "attack " + id, from); });
    if (!attacked) {
        hand.Up(mx, my);
        return log.Fail(HasEventStartingWith(world, "walk ", from) ? "a click on a monster walked instead of attacking"
                                                                   : "a click on a monster sent no attack request");
    }
    WaitUntil([&] { return HasEventStartingWith(world, "hit " + id, from); });
    Sleep(300);
    hand.Shot("sample-play-9-fight.bmp");
    const bool fell = WaitUntil([&] { return HasEventStartingWith(world, "down " + id, from); });
    hand.Up(mx, my);
    if (!fell) return log.Fail("the monster held down on never fell");
    Sleep(1000);
    hand.Shot("sample-play-10-fallen.bmp");
}

TEST(SamplePlay, LogsInWalksChatsAndFightsThroughTheWindowAlone) {
    SharedSettingsKeyLock settingsLock;
    SharedDisplayLock displayLock;
    ASSERT_TRUE(settingsLock.Held());
    ASSERT_TRUE(displayLock.Held());
    ASSERT_TRUE(WriteSettings(kSettingsKey, DefaultSettings()));
    const std::string folder = MakeSampleDataFolder("sampleplay");
    ASSERT_FALSE(folder.empty());

    // The sample server as the run command starts it, at a port of its own
    // here, named by a client-information file in the data folder.
    SampleWorld world;
    ASSERT_TRUE(world.Listening());
    world.Start();
    ClientInfoDoc info;
    info.connections.push_back({"Sample server", "127.0.0.1", std::to_string(world.AccountPort()), 1, 1, {100001}});
    ASSERT_TRUE(WriteTextFile(folder + "\\data\\sampleplay.xml", WriteClientInfo(info)));

    PlayLog log;
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1quo1 /account:sampleplay.xml";
    run.timeoutMs = 600000;
    run.drive = [&](void* window) { Play(static_cast<HWND>(window), world, log); };
    const ProgramRunResult r = RunProgramForTest(run);
    world.Stop();
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.exitCode, 0u);
    const std::vector<std::string> events = world.Events();
    std::string seen;
    for (const std::string& e : events) seen += "  " + e + "\n";
    for (const std::string& f : log.failures) ADD_FAILURE() << f << "\nthe server saw:\n" << seen;
    for (const std::string& box : r.boxes) ADD_FAILURE() << "box: " << box;
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("login ") + kAccount), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("select 0")), 1) << "the first character";
    WriteSettings(kSettingsKey, DefaultSettings());
}

}  // namespace
