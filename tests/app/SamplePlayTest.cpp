// The client played as a person plays it, against the run command's own
// set-up (the sample data, the sample server, the client), only through the
// keyboard and mouse messages of its window: the account and password typed,
// the server and the first character chosen with Enter, the map entered, a
// click on the ground that walks, a chat line typed into the chat box and
// sent with Enter, and a monster found under the mouse and held down on until
// it falls. Each step waits for the server to see it and keeps a screenshot
// in the artifacts folder; any box the client shows is a fault.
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

// The mouse goes over the ground around the player until the client asks for
// a monster's name, then holds down on it: the player strikes until it falls.
std::string Fight(WindowHand& hand, SampleWorld& world) {
    std::size_t from = world.Events().size();
    std::uint32_t monster = 0;
    int mx = 0, my = 0;
    std::vector<std::pair<int, int>> points;
    for (int y = 96; y <= 400; y += 24)
        for (int x = 80; x <= 560; x += 24) points.push_back({x, y});
    const auto away = [](const std::pair<int, int>& p) {
        return (p.first - 320) * (p.first - 320) + (p.second - 240) * (p.second - 240);
    };
    std::sort(points.begin(), points.end(), [&](const auto& a, const auto& b) { return away(a) < away(b); });
    for (const auto& p : points) {
        hand.Move(p.first, p.second);
        Sleep(250);
        if ((monster = MonsterNamedSince(world, from)) != 0) {
            mx = p.first, my = p.second;
            break;
        }
    }
    if (!monster) return "no monster was found under the mouse";
    const std::string id = std::to_string(monster);
    from = world.Events().size();
    hand.Down(mx, my);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "attack " + id, from); })) {
        hand.Up(mx, my);
        return HasEventStartingWith(world, "walk ", from) ? "a click on a monster walked instead of attacking"
                                                          : "a click on a monster sent no attack request";
    }
    WaitUntil([&] { return HasEventStartingWith(world, "hit " + id, from); });
    Sleep(300);
    hand.Shot("sample-play-9-fight.bmp");
    const bool fell = WaitUntil([&] { return HasEventStartingWith(world, "down " + id, from); });
    hand.Up(mx, my);
    if (!fell) return "the monster held down on never fell";
    Sleep(1000);
    hand.Shot("sample-play-10-fallen.bmp");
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
    return failure.empty() ? Fight(hand, world) : failure;
}

TEST(SamplePlay, LogsInWalksChatsAndFightsThroughTheWindowAlone) {
    std::vector<std::string> events;
    for (const std::string& f : PlaySample("sampleplay", Play, &events)) ADD_FAILURE() << f;
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("login ") + kAccount), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("select 0")), 1) << "the first character";
}

}  // namespace
