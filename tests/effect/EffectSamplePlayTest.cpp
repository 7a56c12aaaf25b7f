// The sample map's effects in the whole program under Wine: the player's
// shock wave (an STR animation the sample data holds), the merchant's pulse
// (a dispatcher case that sets its owner's drawing modifier every step), its
// ring aura (a script that spawns a ring primitive) and the snow the map's
// weather record starts, with screenshots in the artifacts folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/SamplePlayDriver.h"
#include "tests/support/peer/SampleWorld.h"
#include "tools/writers/SampleEffectFamilies.h"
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

// Flakes over the map: small patches of the flake's colour in the part of the
// screen no window covers (below the basic-information window and the minimap,
// above the chat window). A light's glow or a window's text is larger or lies
// outside; one patch is one flake, or a few touching.
int SnowFlakes(const WindowCapture& capture) {
    constexpr int kLeft = 220, kTop = 140, kRight = 630, kBottom = 380, kMostPixels = 40;
    if (capture.width < kRight || capture.height < kBottom) return 0;
    // The flake's white, each channel within the last step of a 16-bit screen.
    const auto flake = [&](int x, int y) {
        const std::uint32_t p = capture.At(x, y);
        for (int shift : {16, 8, 0})
            if (static_cast<int>((p >> shift) & 0xFF) < static_cast<int>((kSampleSnowFlakeColour >> shift) & 0xFF) - 5)
                return false;
        return true;
    };
    std::vector<char> seen(static_cast<std::size_t>(capture.width) * capture.height, 0);
    int flakes = 0;
    for (int y = kTop; y < kBottom; ++y)
        for (int x = kLeft; x < kRight; ++x) {
            if (seen[static_cast<std::size_t>(y) * capture.width + x] || !flake(x, y)) continue;
            std::vector<std::pair<int, int>> patch = {{x, y}};
            seen[static_cast<std::size_t>(y) * capture.width + x] = 1;
            for (std::size_t i = 0; i < patch.size(); ++i) {
                const auto [px, py] = patch[i];
                const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& [nx, ny] : next) {
                    if (nx < kLeft || nx >= kRight || ny < kTop || ny >= kBottom) continue;
                    char& mark = seen[static_cast<std::size_t>(ny) * capture.width + nx];
                    if (mark || !flake(nx, ny)) continue;
                    mark = 1;
                    patch.emplace_back(nx, ny);
                }
            }
            flakes += patch.size() <= kMostPixels;
        }
    return flakes;
}

TEST(EffectSamplePlay, TheMapsEffectsDrawOnThePlayerAndTheMerchant) {
    int ringPixels = 0, auraPixels = 0, snowFlakes = 0;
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
        // The map's weather record starts the snow at entry; its flakes gather over some hundred frames.
        WaitUntil(
            [&] {
                snowFlakes = SnowFlakes(hand.Capture());
                return snowFlakes >= 12;
            },
            kScreenGuardMs);
        hand.Shot("effect-play-8-snow.bmp");
        return "";
    };
    for (const std::string& f : PlaySample("effectplay", drive)) ADD_FAILURE() << f;
    EXPECT_GT(ringPixels, 40) << "the shock wave's ring never showed around the player";
    EXPECT_GT(auraPixels, 40) << "the ring aura never showed around the merchant";
    EXPECT_GE(snowFlakes, 12) << "the snow of the sample map's weather record never showed over the map";
}

}  // namespace
