// The client played as a person plays it, against the run command's own
// set-up (the sample data, the sample server, the client), only through the
// keyboard and mouse messages of its window: the account and password typed,
// the server and the first character chosen with Enter, the map entered, a
// click on the ground that walks, a chat line typed into the chat box and
// sent with Enter, a ware bought from the merchant through the say dialog,
// the deal box, the shop list, the count box and the basket and drunk from
// the inventory (the gauge rises again), a monster
// found under the mouse and held down on until it falls (its blows lower the
// HP: the basic window's gauge is kept before and after the fight, in shots
// whose names say "hp", and read), and the skill tree opened once the
// inventory is closed. Each step waits for the server to see it (the
// skill tree asks nothing of it) and keeps a screenshot in the artifacts
// folder; any box the client shows is a fault.
#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kAccount[] = "player1";
const char kPassword[] = "sesame";

// The first actor whose name the client asked for since `from` (hovering an
// actor asks for its name) and that `wanted` takes, 0 for none.
std::uint32_t ActorNamedSince(const SampleWorld& world, std::size_t from, bool (*wanted)(std::uint32_t)) {
    const std::vector<std::string> events = world.Events();
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].compare(0, 5, "name ") != 0) continue;
        const auto id = static_cast<std::uint32_t>(std::strtoul(events[i].c_str() + 5, nullptr, 10));
        if (wanted(id)) return id;
    }
    return 0;
}

bool IsMonster(std::uint32_t id) {
    return id >= SampleWorld::kFirstMonsterId && id < SampleWorld::kFirstMonsterId + SampleWorld::kMonsterCount;
}

bool IsMerchant(std::uint32_t id) {
    return id == SampleWorld::kMerchantId;
}

// Moves the mouse over the ground around the player, nearest first, until the
// client asks for the name of an actor `wanted` takes; its id and the point
// where it was found, or 0.
std::uint32_t FindUnderMouse(WindowHand& hand, SampleWorld& world, bool (*wanted)(std::uint32_t), int& x, int& y) {
    const std::size_t from = world.Events().size();
    std::vector<std::pair<int, int>> points;
    for (int py = 96; py <= 400; py += 24)
        for (int px = 80; px <= 560; px += 24) points.push_back({px, py});
    const auto away = [](const std::pair<int, int>& p) {
        return (p.first - 320) * (p.first - 320) + (p.second - 240) * (p.second - 240);
    };
    std::sort(points.begin(), points.end(), [&](const auto& a, const auto& b) { return away(a) < away(b); });
    for (const auto& p : points) {
        hand.Move(p.first, p.second);
        Sleep(250);
        if (const std::uint32_t id = ActorNamedSince(world, from, wanted)) {
            x = p.first, y = p.second;
            return id;
        }
    }
    return 0;
}

// Enter opens the chat line; the typed line and Enter send it; Enter on the
// emptied line closes it again.
std::string Chat(WindowHand& hand, SampleWorld& world) {
    const std::size_t from = world.Events().size();
    hand.Key(VK_RETURN);
    hand.TypeKeys("hello there");
    Sleep(500);
    hand.Shot("sample-play-7-chat.bmp");
    hand.Key(VK_RETURN);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "chat ", from); }))
        return "the line typed into the chat box was not sent";
    const std::string chat = EventStartingWith(world, "chat ", from);
    if (chat.size() < 11 || chat.compare(chat.size() - 11, 11, "hello there") != 0)
        return "the chat line sent was \"" + chat + "\"";
    Sleep(500);
    hand.Shot("sample-play-8-chat-sent.bmp");
    hand.Key(VK_RETURN);
    return "";
}

// How many pixels from (x0, y0) to (x1, y1), both included, differ between
// two captures of one size; -1 when they do not hold it.
int ChangesIn(const WindowCapture& a, const WindowCapture& b, int x0, int y0, int x1, int y1) {
    if (a.width <= x1 || a.height <= y1 || b.width != a.width || b.height != a.height) return -1;
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

// How many pixels of the basic window's HP gauge (135 x 9 at (35, 53) in the
// window at the screen's top left) differ between two captures, right of its
// number (x 132 on): the fill's end at 88 of 120 HP or more lies there, and a
// full gauge has none.
int HpGaugeChanges(const WindowCapture& a, const WindowCapture& b) { return ChangesIn(a, b, 132, 53, 170, 61); }

// The same for the basic window's experience rows (its two levels and bars): the kill's experience shows
// there, sent after the HP of every blow.
int ExpRowsChanges(const WindowCapture& a, const WindowCapture& b) { return ChangesIn(a, b, 17, 84, 197, 107); }

// The mouse goes over the ground around the player until the client asks for
// a monster's name, then holds down on it: the player strikes until it falls,
// and the HP gauge shows the blows it took.
std::string Fight(WindowHand& hand, SampleWorld& world) {
    int mx = 0, my = 0;
    const std::uint32_t monster = FindUnderMouse(hand, world, IsMonster, mx, my);
    if (!monster) return "no monster was found under the mouse";
    Sleep(500);
    hand.Shot("sample-play-17-monster.bmp");
    const std::string id = std::to_string(monster);
    const std::size_t from = world.Events().size();
    const WindowCapture full = hand.Capture();
    hand.Shot("sample-play-hp-1-before-fight.bmp");
    hand.Down(mx, my);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "attack " + id, from); })) {
        hand.Up(mx, my);
        return HasEventStartingWith(world, "walk ", from) ? "a click on a monster walked instead of attacking"
                                                          : "a click on a monster sent no attack request";
    }
    WaitUntil([&] { return HasEventStartingWith(world, "hit " + id, from); });
    Sleep(300);
    hand.Shot("sample-play-18-fight.bmp");
    const bool fell = WaitUntil([&] { return HasEventStartingWith(world, "down " + id, from); });
    hand.Up(mx, my);
    if (!fell) return "the monster held down on never fell";
    // Its death while it plays, then the ground it left.
    Sleep(200);
    hand.Shot("sample-play-19-death.bmp");
    Sleep(1000);
    hand.Shot("sample-play-20-fallen.bmp");
    // A monster of 60 HP takes three to four of the player's blows and lands one after each it survives:
    // 8 to 32 damage.
    if (!HasEventStartingWith(world, "hp ", from)) return "the server sent no HP after the monster's blows";
    // The basic window draws both from the session's values: the kill's experience shown with the gauge
    // as it was is an HP the client never took.
    WindowCapture after;
    bool expShown = false;
    if (!WaitUntil(
            [&] {
                after = hand.Capture();
                return HpGaugeChanges(full, after) >= 5;
            },
            kStepGuardMs, [&] { return expShown = ExpRowsChanges(full, after) >= 5; }))
        return expShown ? "the HP gauge did not move after the fight, though the kill's experience shows"
                        : "the HP gauge did not move after the fight";
    hand.Shot("sample-play-hp-2-after-fight.bmp");
    return "";
}

// Where the say dialog's last button (next, then close) sits on a 640 x 480 screen.
constexpr int kSayButtonX = 453, kSayButtonY = 266;
// The deal box's buy button.
constexpr int kDealBuyX = 349, kDealBuyY = 406;
// The shop list's first ware, and the purchase basket's list below it.
constexpr int kFirstWareX = 55, kFirstWareY = 152, kBasketX = 420, kBasketY = 340;
// The count box's OK, and the basket's buy button.
constexpr int kCountOkX = 347, kCountOkY = 215, kBasketBuyX = 474, kBasketBuyY = 418;
// The basic information window's item button, which opens the inventory, and its skill button;
// the inventory's close button, at its top right when it opens at (0, 120) over the basic information.
constexpr int kItemButtonX = 132, kItemButtonY = 141, kSkillButtonX = 79, kSkillButtonY = 141;
constexpr int kItemCloseX = 272, kItemCloseY = 129;
// The inventory's first cell, where the bought tonic lies.
constexpr int kFirstCellX = 57, kFirstCellY = 149;

// Clicks (x, y) and waits for the server to see an event that starts with
// `event`: "" when it did, else `failure`.
std::string ClickFor(WindowHand& hand, SampleWorld& world, int x, int y, const std::string& event,
                     const char* failure) {
    const std::size_t from = world.Events().size();
    hand.Click(x, y);
    return WaitUntil([&] { return HasEventStartingWith(world, event, from); }) ? "" : failure;
}

// Holds the button at (x0, y0), moves in a few steps to (x1, y1) and lets go.
void Drag(WindowHand& hand, int x0, int y0, int x1, int y1) {
    hand.Move(x0, y0);
    hand.Down(x0, y0);
    Sleep(200);
    for (int step = 1; step <= 8; ++step) {
        hand.Move(x0 + (x1 - x0) * step / 8, y0 + (y1 - y0) * step / 8);
        Sleep(60);
    }
    hand.Up(x1, y1);
}

// The merchant clicked: the say dialog's pages turned with its buttons, buy
// chosen in the deal box, a ware dragged into the basket, its count taken
// and bought; the inventory then shows it.
std::string Buy(WindowHand& hand, SampleWorld& world) {
    int mx = 0, my = 0;
    if (!FindUnderMouse(hand, world, IsMerchant, mx, my)) return "the merchant was not found under the mouse";
    Sleep(500);
    hand.Shot("sample-play-9-merchant.bmp");
    struct Step {
        int x, y;
        const char *event, *failure, *shot;
    };
    const Step steps[] = {
        {mx, my, "talk ", "a click on the merchant started no conversation", "sample-play-10-talk.bmp"},
        {kSayButtonX, kSayButtonY, "next ", "the say dialog's next button turned no page", "sample-play-11-talk-next.bmp"},
        {kSayButtonX, kSayButtonY, "shop ", "the say dialog's close button did not end the conversation",
         "sample-play-12-deal.bmp"},
        {kDealBuyX, kDealBuyY, "deal 0", "the deal box's buy button asked for no wares", "sample-play-13-wares.bmp"},
    };
    for (const Step& step : steps) {
        const std::string failure = ClickFor(hand, world, step.x, step.y, step.event, step.failure);
        if (!failure.empty()) return failure;
        Sleep(1500);
        hand.Shot(step.shot);
    }
    Drag(hand, kFirstWareX, kFirstWareY, kBasketX, kBasketY);
    Sleep(1000);
    hand.Shot("sample-play-14-count.bmp");
    hand.Click(kCountOkX, kCountOkY);
    Sleep(1000);
    hand.Shot("sample-play-15-basket.bmp");
    const std::size_t from = world.Events().size();
    const std::string failure =
        ClickFor(hand, world, kBasketBuyX, kBasketBuyY, "buy ", "the basket's buy button sent no purchase");
    if (!failure.empty()) return failure;
    const std::string bought = EventStartingWith(world, "buy ", from);
    if (bought != "buy 501 1") return "the purchase sent was \"" + bought + "\"";
    Sleep(1000);
    hand.Click(kItemButtonX, kItemButtonY);
    Sleep(1000);
    hand.Shot("sample-play-16-bought.bmp");
    // Drunk with a double click on its cell: the client asks to use it, and the HP gauge rises again.
    const WindowCapture hurt = hand.Capture();
    const std::size_t beforeUse = world.Events().size();
    hand.Move(kFirstCellX, kFirstCellY);
    Sleep(300);
    for (int press = 0; press < 2; ++press) {
        hand.Down(kFirstCellX, kFirstCellY);
        Sleep(80);
        hand.Up(kFirstCellX, kFirstCellY);
        Sleep(80);
    }
    if (!WaitUntil([&] { return HasEventStartingWith(world, "use ", beforeUse); }))
        return "a double click on the tonic in the inventory used nothing";
    if (EventStartingWith(world, "use ", beforeUse) != "use 2") return "the tonic's use named another stack";
    if (!WaitUntil([&] { return HpGaugeChanges(hurt, hand.Capture()) >= 5; })) {
        hand.Shot("sample-play-hp-3-tonic.bmp");
        return "the HP gauge did not rise after the tonic";
    }
    Sleep(300);
    hand.Shot("sample-play-hp-3-tonic.bmp");
    return "";
}

std::string Play(WindowHand& hand, SampleWorld& world) {
    std::string failure;
    if (!PlayIntoSampleMap(hand, world, kAccount, kPassword, "sample-play", failure)) return failure;
    Sleep(1500);
    hand.Shot("sample-play-5-map.bmp");

    // A click on the ground walks.
    const std::size_t from = world.Events().size();
    hand.Click(380, 300);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "walk ", from); }))
        return "a click on the map sent no walk request";
    Sleep(1500);
    hand.Shot("sample-play-6-walked.bmp");
    failure = Chat(hand, world);
    // The client asks an answered name only once: while the two searches
    // run, names go unanswered, so either may pass over the other's actor.
    world.WithholdNames(true);
    if (failure.empty()) failure = Fight(hand, world);
    if (failure.empty()) failure = Buy(hand, world);
    world.WithholdNames(false);
    if (!failure.empty()) return failure;
    // The inventory closed by its close button, which bares the skill button: the skill tree.
    hand.Click(kItemCloseX, kItemCloseY);
    Sleep(500);
    hand.Click(kSkillButtonX, kSkillButtonY);
    Sleep(1000);
    hand.Shot("sample-play-21-skills.bmp");
    // Closed again by its button: the client keeps which windows were open for the next run.
    hand.Click(kSkillButtonX, kSkillButtonY);
    Sleep(500);
    return failure;
}

TEST(SamplePlay, LogsInWalksChatsFightsAndBuysThroughTheWindowAlone) {
    std::vector<std::string> events;
    for (const std::string& f : PlaySample("sampleplay", Play, &events)) ADD_FAILURE() << f;
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("login ") + kAccount), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("select 0")), 1) << "the first character";
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("buy 501 1")), 1) << "one red tonic, once";
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("use 2")), 1) << "and drunk once";
}

}  // namespace
