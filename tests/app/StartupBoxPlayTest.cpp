// The program's own message box as a player meets it: the whole program,
// started as the run command starts it against the sample server, logs in
// with an account the server refuses ("refuse1", a wrong password), and the
// refusal's box shows above the login window at its place, its one line of
// text and its OK button drawn; Enter closes it and the login window is back.
// Start-up makes every such box through the makers it connects: without them
// the refusal would show nothing.
#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The box on a 640 x 480 screen: 280 x 120 at (185, 180); its text list 260 x 65 at (10, 22) inside it,
// its OK button at (189, 96).
constexpr int kBoxX = 185, kBoxY = 180, kBoxW = 280, kBoxH = 120;
constexpr int kTextX = kBoxX + 10, kTextY = kBoxY + 22, kTextW = 260, kTextH = 65;
constexpr int kOkX = kBoxX + 189, kOkY = kBoxY + 96;

struct Area {
    int x, y, w, h;
    bool Has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
const Area kBox = {kBoxX, kBoxY, kBoxW, kBoxH};
// The login window below it, which shows the wait box meanwhile.
const Area kLoginWindow = {185, 300, 280, 120};

// Pixels that differ between two captures of the same size, inside the box and outside both the box
// and the login window (the corner where the tests keep the cursor left out).
struct Changes {
    int inside = 0, outside = 0;
};

Changes ChangesAround(const WindowCapture& a, const WindowCapture& b) {
    Changes c;
    if (a.width != b.width || a.height != b.height || a.Empty()) return {0, a.width * a.height + 1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if ((x >= a.width - 48 && y >= a.height - 48) || a.At(x, y) == b.At(x, y)) continue;
            if (kBox.Has(x, y))
                ++c.inside;
            else if (!kLoginWindow.Has(x, y))
                ++c.outside;
        }
    return c;
}

// The text drawn in the box's text list: pixels darker than the list's background (its most common
// colour) that were not there before the box; the first line's columns and pixels (the 16 rows from the
// first such pixel), and the pixels below it (the cursor, drawn where the mouse is, leaves a few).
constexpr int kLineRows = 16;
struct Ink {
    int top = -1, left = -1, right = -1, pixels = 0, below = 0;
};
int Brightness(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }
Ink TextInk(const WindowCapture& screen, const WindowCapture& before) {
    std::map<std::uint32_t, int> colours;
    for (int y = kTextY; y < kTextY + kTextH; ++y)
        for (int x = kTextX; x < kTextX + kTextW; ++x) ++colours[screen.At(x, y)];
    const auto fewer = [](const auto& a, const auto& b) { return a.second < b.second; };
    const std::uint32_t background = std::max_element(colours.begin(), colours.end(), fewer)->first;
    Ink ink;
    for (int y = kTextY; y < kTextY + kTextH; ++y)
        for (int x = kTextX; x < kTextX + kTextW; ++x) {
            if (screen.At(x, y) == before.At(x, y) || Brightness(screen.At(x, y)) > Brightness(background) - 150)
                continue;
            if (ink.top < 0) ink.top = y;
            if (y >= ink.top + kLineRows) {
                ++ink.below;
                continue;
            }
            ++ink.pixels;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

std::string ShowRefusal(WindowHand& hand, SampleWorld& world) {
    std::string failure;
    WindowCapture login;
    if (!PlayLogin(hand, world, "refuse1", "sesame", "startup-box", failure, &login)) return failure;
    // The box comes above the login window; nothing else on the screen changes. The box is modal: the
    // login window comes back only once it is answered, so the login window back with no box above it
    // is a refusal that showed nothing.
    WindowCapture boxed;
    bool backWithoutBox = false;
    const bool shown = WaitUntil(
        [&] {
            boxed = hand.Capture();
            return ChangesAround(login, boxed).inside > kBoxW * kBoxH / 2;
        },
        kScreenGuardMs, [&] { return backWithoutBox = LoginWindowBack(login, boxed); });
    hand.Shot("startup-box-3-refused.bmp");
    if (backWithoutBox) return "the refused login came back to the login window without a box";
    if (!shown) return "the refused login showed no box at its place";
    const Changes around = ChangesAround(login, boxed);
    if (around.outside > 400) return "the box changed " + std::to_string(around.outside) + " pixels outside its place";
    // One line of text from the list's left edge, as wide as a sentence; the OK button below it.
    const Ink ink = TextInk(boxed, login);
    if (ink.pixels < 100) return "the box shows no text";
    if (ink.below * 3 > ink.pixels) return "the box's text takes more than one line";
    if (ink.left > kTextX + 12 || ink.right - ink.left < 80)
        return "the box's text runs from x " + std::to_string(ink.left) + " to " + std::to_string(ink.right);
    int button = 0;
    for (int y = kOkY; y < kOkY + 20; ++y)
        for (int x = kOkX; x < kOkX + 42; ++x) button += login.At(x, y) != boxed.At(x, y);
    if (button < 300) return "the box has no OK button at its place";
    // Enter answers the box: it goes, and the login window waits again without a second login.
    const std::size_t logins = world.Events().size();
    hand.Key(VK_RETURN);
    WindowCapture back;
    const bool closed = WaitUntil(
        [&] {
            back = hand.Capture();
            return ChangesAround(login, back).inside < kBoxW * kBoxH / 10;
        },
        kScreenGuardMs);
    hand.Shot("startup-box-4-closed.bmp");
    if (!closed) return "Enter did not close the box";
    if (world.Events().size() != logins) return "Enter on the box logged in again";
    return "";
}

TEST(StartupBoxPlay, ARefusedLoginShowsItsBoxAboveTheLoginWindow) {
    std::vector<std::string> events;
    for (const std::string& f : PlaySample("startupbox", ShowRefusal, &events)) ADD_FAILURE() << f;
    EXPECT_EQ(events, (std::vector<std::string>{"login refuse1"}));
}

}  // namespace
