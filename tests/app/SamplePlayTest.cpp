// The client played as a person plays it, against the run command's own
// set-up (the sample data, the sample server, the client), only through the
// keyboard and mouse messages of its window: the account and password typed,
// the server and the first character chosen with Enter, the map entered and a
// click on the ground that walks. Each step waits for the server to see it
// and keeps a screenshot in the artifacts folder.
#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kAccount[] = "player1";
const char kPassword[] = "sesame";

std::string Play(WindowHand& hand, SampleWorld& world) {
    std::string failure;
    if (!PlayIntoSampleMap(hand, world, kAccount, kPassword, "sample-play", failure)) return failure;
    Sleep(1500);
    hand.Shot("sample-play-5-map.bmp");

    // A click on the ground walks.
    std::size_t from = world.Events().size();
    hand.Click(380, 300);
    if (!WaitUntil([&] { return HasEventStartingWith(world, "walk ", from); }))
        return "a click on the map sent no walk request";
    Sleep(1500);
    hand.Shot("sample-play-6-walked.bmp");
    return "";
}

TEST(SamplePlay, LogsInChoosesACharacterAndWalksThroughTheWindowAlone) {
    std::vector<std::string> events;
    for (const std::string& f : PlaySample("sampleplay", Play, &events)) ADD_FAILURE() << f;
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("login ") + kAccount), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("select 0")), 1) << "the first character";
}

}  // namespace
