// The sample map's effects in the whole program under Wine: the player's
// shock wave (an STR animation the sample data holds), the merchant's pulse
// (a dispatcher case that sets its owner's drawing modifier every step) and
// its ring aura (a script that spawns a ring primitive), with screenshots in
// the artifacts folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"
#include "tools/writers/SampleEffects.h"

namespace {

// Pixels of the wave ring's colour, each channel within a little of it (the texture is filtered).
int RingPixels(const WindowCapture& capture) {
    auto within = [](std::uint32_t a, std::uint32_t b, int shift) {
        return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) <= 24;
    };
    int n = 0;
    for (std::uint32_t p : capture.pixels)
        n += within(p, kSampleWaveColour, 16) && within(p, kSampleWaveColour, 8) && within(p, kSampleWaveColour, 0);
    return n;
}

// Pixels where the aura's yellow wall shows over the map: red and green well above blue.
int AuraPixels(const WindowCapture& capture) {
    int n = 0;
    for (std::uint32_t p : capture.pixels) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        n += r > 150 && g > 130 && r - b > 90 && g - b > 70;
    }
    return n;
}

TEST(EffectSamplePlay, TheMapsEffectsDrawOnThePlayerAndTheMerchant) {
    int ringPixels = 0, auraPixels = 0;
    auto drive = [&](WindowHand& hand, SampleWorld& world) -> std::string {
        std::string failure;
        if (!PlayIntoSampleMap(hand, world, "effects", "sesame", "effect-play", failure)) return failure;
        // The shock wave loops for minutes: its ring shows in some frame; only a hang runs out of time.
        WaitUntil(
            [&] {
                ringPixels = RingPixels(hand.Capture());
                return ringPixels > 40;
            },
            kScreenGuardMs);
        hand.Shot("effect-play-5-shock-wave.bmp");
        Sleep(700);
        hand.Shot("effect-play-6-wave-and-pulse.bmp");
        WaitUntil(
            [&] {
                auraPixels = AuraPixels(hand.Capture());
                return auraPixels > 40;
            },
            kScreenGuardMs);
        hand.Shot("effect-play-7-ring-aura.bmp");
        return "";
    };
    for (const std::string& f : PlaySample("effectplay", drive)) ADD_FAILURE() << f;
    EXPECT_GT(ringPixels, 40) << "the shock wave's ring never showed around the player";
    EXPECT_GT(auraPixels, 40) << "the ring aura never showed around the merchant";
}

}  // namespace
