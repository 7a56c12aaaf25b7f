// Effects of the script families in the whole program under Wine: the player
// asks the sample world for an effect in a chat line and the endure badge,
// the agility badge and the ring of explosion flashes are shot over the
// player into the artifacts folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

namespace {

TEST(EffectFamiliesPlay, BadgesAndFlashesShowOverThePlayer) {
    const struct {
        int id;
        const char* shot;
    } effects[] = {{11, "effect-families-1-endure.bmp"},
                   {37, "effect-families-2-agility-up.bmp"},
                   {32, "effect-families-3-explosions.bmp"}};
    std::string sent[3];
    auto drive = [&](WindowHand& hand, SampleWorld& world) -> std::string {
        std::string failure;
        if (!PlayIntoSampleMap(hand, world, "families", "sesame", "effect-families", failure)) return failure;
        for (int i = 0; i < 3; ++i) {
            const std::size_t from = world.Events().size();
            hand.Key(VK_RETURN);
            hand.TypeKeys("show effect " + std::to_string(effects[i].id));
            Sleep(500);
            hand.Key(VK_RETURN);
            if (!WaitUntil([&] { return HasEventStartingWith(world, "chat ", from); }))
                return "the line asking for effect " + std::to_string(effects[i].id) + " was not sent";
            sent[i] = EventStartingWith(world, "chat ", from);
            // The badge fades in over 15 frames; the effect lives 100.
            Sleep(400);
            hand.Shot(effects[i].shot);
            hand.Key(VK_RETURN);
            Sleep(2000);
        }
        return "";
    };
    for (const std::string& f : PlaySample("familiesplay", drive)) ADD_FAILURE() << f;
    for (int i = 0; i < 3; ++i) {
        const std::string want = "show effect " + std::to_string(effects[i].id);
        EXPECT_NE(sent[i].find(want), std::string::npos) << sent[i];
    }
}

}  // namespace
