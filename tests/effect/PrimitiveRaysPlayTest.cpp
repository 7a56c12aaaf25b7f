// The light rays in the whole program under Wine: the player asks the sample
// world for effect 377 in a chat line, and its fan of blue-cored yellow rays
// shows over the player; the screenshot goes to the artifacts folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"

namespace {

// Pixels that grew yellow since the capture before: red and green up a lot, blue hardly.
int YellowerPixels(const WindowCapture& before, const WindowCapture& now) {
    if (before.width != now.width || before.height != now.height) return 0;
    int n = 0;
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
        const std::uint32_t a = before.pixels[i], b = now.pixels[i];
        n += channel(b, 16) - channel(a, 16) > 50 && channel(b, 8) - channel(a, 8) > 50 &&
             channel(b, 0) - channel(a, 0) < 30;
    }
    return n;
}

TEST(PrimitiveRaysPlay, TheFanOfRaysShowsOverThePlayer) {
    int yellower = 0;
    std::string sent;
    auto drive = [&](WindowHand& hand, SampleWorld& world) -> std::string {
        std::string failure;
        if (!PlayIntoSampleMap(hand, world, "rays", "sesame", "effect-rays", failure)) return failure;
        const WindowCapture before = hand.Capture();
        // The rays show for well under a second: a machine too slow to catch them is asked again.
        for (int attempt = 0; attempt < 5 && yellower <= 40; ++attempt) {
            const std::size_t from = world.Events().size();
            hand.Key(VK_RETURN);
            hand.TypeKeys("show effect 377");
            Sleep(500);
            hand.Key(VK_RETURN);
            if (!WaitUntil([&] { return HasEventStartingWith(world, "chat ", from); }))
                return "the line asking for effect 377 was not sent";
            sent = EventStartingWith(world, "chat ", from);
            WaitUntil(
                [&] {
                    yellower = YellowerPixels(before, hand.Capture());
                    return yellower > 40 && hand.Shot("effect-rays-5-fan.bmp");
                },
                kScreenGuardMs / 5);
            hand.Key(VK_RETURN);
        }
        return "";
    };
    for (const std::string& f : PlaySample("raysplay", drive)) ADD_FAILURE() << f;
    EXPECT_NE(sent.find("show effect 377"), std::string::npos) << sent;
    EXPECT_GT(yellower, 40) << "the rays never showed over the player";
}

}  // namespace
