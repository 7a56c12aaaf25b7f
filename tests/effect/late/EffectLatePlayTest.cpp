// Late effects in the whole program under Wine: the player asks the sample
// world for an effect in a chat line, and the scan arcs, the bubble rings and
// the water panel are shot over the player into the artifacts folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

namespace {

TEST(EffectLatePlay, ScanArcsBubbleRingsAndWaterShowOverThePlayer) {
    const struct {
        int id;
        const char* shot;
    } effects[] = {{794, "effect-late-1-scan-arcs.bmp"},
                   {830, "effect-late-2-bubble-rings.bmp"},
                   {821, "effect-late-3-water-panel.bmp"}};
    std::string sent[3];
    auto drive = [&](WindowHand& hand, SampleWorld& world) -> std::string {
        std::string failure;
        if (!PlayIntoSampleMap(hand, world, "families", "sesame", "effect-late", failure)) return failure;
        for (int i = 0; i < 3; ++i) {
            const std::string line = "show effect " + std::to_string(effects[i].id);
            // A key lost on a loaded machine leaves the line unsent or cut: it is typed again.
            for (int attempt = 0; attempt < 3 && sent[i].find(line) == std::string::npos; ++attempt) {
                const std::size_t from = world.Events().size();
                hand.Key(VK_RETURN);
                hand.TypeKeys(line);
                Sleep(500);
                hand.Key(VK_RETURN);
                if (WaitUntil([&] { return HasEventStartingWith(world, "chat ", from); }))
                    sent[i] = EventStartingWith(world, "chat ", from);
            }
            if (sent[i].find(line) == std::string::npos) return "the line asking for effect " + line + " was not sent";
            // The arcs and rings show from their first ticks.
            Sleep(600);
            hand.Shot(effects[i].shot);
            hand.Key(VK_RETURN);
            Sleep(1500);
        }
        return "";
    };
    for (const std::string& f : PlaySample("lateplay", drive)) ADD_FAILURE() << f;
    for (int i = 0; i < 3; ++i) {
        const std::string want = "show effect " + std::to_string(effects[i].id);
        EXPECT_NE(sent[i].find(want), std::string::npos) << sent[i];
    }
}

}  // namespace
