// Leaving the sample world as a player leaves it: the whole program, started
// as the run command starts it against the sample server, goes into the map;
// Escape opens the game options window, whose "Character select" takes the
// client back to the character server's character select (not to the login
// window), Enter there goes into the map again, and the window's "Leave the
// game" ends the program by itself, with exit code 0 and no box. Each screen
// that rules the next step out fails at once: the login window in place of the
// character select, or the character select or login window in place of the
// end.
#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The game options window on a 640 x 480 screen: 280 x 162 at (185, 300); its picture buttons 222 x 20 at
// x 29, "Character select" first at y 22, "Leave the game" fifth, 23 pixels a button further down.
constexpr int kMenuX = 185, kMenuY = 300, kMenuW = 280, kMenuH = 162;
constexpr int kButtonX = kMenuX + 29 + 111, kCharacterSelectY = kMenuY + 22 + 10, kLeaveY = kMenuY + 22 + 4 * 23 + 10;
// Where the tests keep the cursor: the corner the screen comparisons leave out.
constexpr int kRestX = 630, kRestY = 470;

int MenuChanges(const WindowCapture& a, const WindowCapture& b) {
    if (a.width != b.width || a.height != b.height || a.Empty()) return kMenuW * kMenuH;
    int n = 0;
    for (int y = kMenuY; y < kMenuY + kMenuH; ++y)
        for (int x = kMenuX; x < kMenuX + kMenuW; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

// Whether the screen shows what an earlier capture showed: the character select, a still screen, differs
// from the login window and from the map in far more pixels.
bool Shows(const WindowCapture& now, const WindowCapture& earlier) {
    return !now.Empty() && Differences(now, earlier) < 8000;
}

// What rules out a wait from the map on: the login window back, or (leaving) the character select back,
// or (going back to the character select) the client gone.
struct RuledOut {
    WindowHand& hand;
    const SampleScreens& screens;
    bool leaving;
    const char* what = nullptr;
    bool operator()() {
        if (hand.Gone()) {
            if (!leaving) what = "the client ended";
        } else {
            const WindowCapture now = hand.Capture();
            if (LoginWindowBack(screens.login, now) || Shows(now, screens.login))
                what = "the login window";
            else if (leaving && Shows(now, screens.characters))
                what = "the character select";
        }
        return what != nullptr;
    }
};

// Escape in the map opens the game options window; a click on one of its buttons.
std::string ChooseFromMenu(WindowHand& hand, int buttonY, const char* shot) {
    hand.Move(kRestX, kRestY);
    Sleep(1000);
    const WindowCapture map = hand.Capture();
    hand.Key(VK_ESCAPE);
    WindowCapture menu;
    if (!WaitUntil([&] {
            menu = hand.Capture();
            return MenuChanges(map, menu) > kMenuW * kMenuH / 2;
        }))
        return "Escape in the map opened no game options window";
    Sleep(300);
    hand.Shot(shot);
    hand.Click(kButtonX, buttonY);
    // The release is read where the mouse then stands: only after a few frames does it go back to rest.
    Sleep(500);
    hand.Move(kRestX, kRestY);
    return "";
}

std::string LeaveTheGame(WindowHand& hand, SampleWorld& world) {
    std::string failure;
    SampleScreens screens;
    if (!PlayIntoSampleMap(hand, world, "leaver", "sesame", "leave-game", failure, &screens)) return failure;

    // Character select: the client asks to go back, and on the answer connects to the character server again.
    std::size_t from = world.Events().size();
    failure = ChooseFromMenu(hand, kCharacterSelectY, "leave-game-5-menu.bmp");
    if (!failure.empty()) return failure;
    if (!WaitUntil([&] { return HasEventStartingWith(world, "restart ", from); }))
        return "the game options window's character select sent no request";
    const std::string restart = EventStartingWith(world, "restart ", from);
    if (restart != "restart 1") return "the character select sent \"" + restart + "\"";
    RuledOut back{hand, screens, false};
    const auto ruledOut = [&back] { return back(); };
    if (!WaitUntil([&] { return HasEventStartingWith(world, "characters", from); }, kStepGuardMs, ruledOut)) {
        hand.Shot("leave-game-6-characters.bmp");
        return back.what ? std::string("the character select went back to ") + back.what
                         : "the client never came back to the character server";
    }
    if (!WaitUntil([&] { return Shows(hand.Capture(), screens.characters); }, kStepGuardMs, ruledOut))
        return "the character server's list did not show the character select";
    hand.Shot("leave-game-6-characters.bmp");
    from = world.Events().size();
    hand.Key(VK_RETURN);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "map loaded", from); }))
        return "the character select's Enter did not go into the map again";
    Sleep(1500);
    hand.Shot("leave-game-7-map.bmp");

    // Leave the game: the client asks to quit and, on the server's consent, ends by itself.
    from = world.Events().size();
    failure = ChooseFromMenu(hand, kLeaveY, "leave-game-8-menu.bmp");
    if (!failure.empty()) return failure;
    if (!WaitUntil([&] { return HasEventStartingWith(world, "quit", from); }))
        return "the game options window's leave button sent no request";
    RuledOut elsewhere{hand, screens, true};
    if (WaitUntil([&] { return hand.Gone(); }, kStepGuardMs, [&elsewhere] { return elsewhere(); })) return "";
    return elsewhere.what ? std::string("leaving the game showed ") + elsewhere.what + " instead of ending"
                          : "the program did not end after it asked to leave";
}

TEST(LeaveGamePlay, CharacterSelectGoesBackToTheCharacterServerAndLeavingEndsTheProgram) {
    std::vector<std::string> events;
    for (const std::string& f : PlaySample("leavegame", LeaveTheGame, &events)) ADD_FAILURE() << f;
    const auto count = [&](const char* e) { return std::count(events.begin(), events.end(), std::string(e)); };
    EXPECT_EQ(count("characters"), 2) << "the character select twice";
    EXPECT_EQ(count("map loaded"), 2);
    EXPECT_EQ(count("restart 1"), 1);
    EXPECT_EQ(count("quit"), 1);
}

}  // namespace
