// STR playback of an effect: key frames applied per layer, finished layers,
// the texture-frame modes, the end of the animation and hostile files.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "effect/Effect.h"
#include "effect/StrLayerState.h"
#include "engine/render/StrRes.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/ByteMutator.h"
#include "tools/writers/EffectWriter.h"

namespace {

StrWriteKey Key(int frame, int kind, float x = 320.0f) {
    StrWriteKey k;
    k.frame = frame;
    k.kind = kind;
    k.x = x;
    return k;
}

StrWriteLayer Layer(std::vector<StrWriteKey> keys, int textures = 1) {
    StrWriteLayer layer;
    for (int i = 0; i < textures; ++i) layer.textures.push_back("tex" + std::to_string(i) + ".bmp");
    layer.keys = std::move(keys);
    return layer;
}

class EffectStr : public ::testing::Test {
protected:
    // A new effect of the id playing the clip; ids without a file of their own keep it.
    std::unique_ptr<CEffect> Play(const StrWriteClip& clip, int id = 105) {
        const std::vector<std::uint8_t> bytes = WriteStr(clip);
        m_res.LoadFromMemory("test.str", bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        effect->TakeStr(CResHandle(&m_res));
        return effect;
    }
    // StepStr at the effect's frames from 0, as the dispatcher steps it.
    static bool Step(CEffect& e) {
        const bool on = e.StepStr(0.0f, -80.0f, 0.0f);
        ++e.m_frame;
        return on;
    }
    EffectTestHost m_host;
    CRenderObject m_owner;
    CStrRes m_res;  // outlives the effects that hold it
};

TEST_F(EffectStr, ALayerRunsFromItsFirstKeyAndFinishesAfterItsLast) {
    StrWriteClip clip;
    clip.layers = {Layer({Key(0, 0)}), Layer({Key(0, 0, 100.0f), Key(10, 0, 200.0f)}), Layer({Key(5, 0)})};
    auto effect = Play(clip);
    CEffect& e = *effect;
    EXPECT_EQ(e.m_strLayersToEnd, 3);
    for (int frame = 0; frame <= 11; ++frame) {
        ASSERT_TRUE(Step(e)) << frame;
        EXPECT_EQ(e.m_strLayerDrawn[1], frame <= 10 ? 1 : 0) << frame;
        EXPECT_EQ(e.m_strLayerDrawn[2], frame >= 5 ? 1 : 0) << frame;
        if (frame < 10) {
            EXPECT_EQ(e.m_strLayers[1].m_x, 100.0f) << frame;
        }
    }
    EXPECT_EQ(e.m_strLayers[1].m_x, 200.0f);
    EXPECT_EQ(e.m_strKeyIndex[1], -1);
    // Single-key layers (0 and 2) never finish: the animation goes on.
    EXPECT_EQ(e.m_strLayersDone, 1);
}

TEST_F(EffectStr, ADeltaKeyAtTheFrameOfAnAbsoluteOneTakesOverFromTheNextFrame) {
    StrWriteClip clip;
    StrWriteKey delta = Key(0, 1, 5.0f);
    delta.y = 0.0f;
    delta.colour[3] = -10.0f;
    clip.layers = {Layer({}), Layer({Key(0, 0, 100.0f), delta, Key(3, 0, 50.0f)})};
    auto effect = Play(clip);
    CEffect& e = *effect;
    // Layer 0 has no keys: it is not waited for.
    EXPECT_EQ(e.m_strLayersToEnd, 1);
    const struct {
        float x, alpha;
    } expected[] = {{100.0f, 255.0f}, {105.0f, 245.0f}, {110.0f, 235.0f}, {50.0f, 255.0f}};
    for (const auto& x : expected) {
        ASSERT_TRUE(Step(e));
        EXPECT_EQ(e.m_strLayers[1].m_x, x.x);
        EXPECT_EQ(e.m_strLayers[1].m_color[3], x.alpha);
    }
    // The last key came at frame 3: the animation is over and stays over; the layer stays marked.
    EXPECT_FALSE(Step(e));
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(e.m_strLayerDrawn[1], 1);
}

TEST(StrLayerState, TextureFrameModes) {
    const struct {
        int mode, textures;
        float from, speed, key;
        int sinceKey;
        float to;
    } cases[] = {
        {0, 8, 6, 3, 0, 0, 6},    {1, 8, 2, 0, 2, 0, 4},     {2, 8, 6, 3, 0, 0, 7},  {2, 8, 1, 3, 0, 0, 4},
        {3, 8, 6, 3, 0, 0, 1},    {4, 8, 1, 3, 0, 0, 6},     {4, 8, 5, 3, 0, 0, 2},  {6, 8, 6, 3, 0, 0, 6},
        // Mode 5 swings between 0 and the last texture: 7 textures, last index 6.
        {5, 7, 0, 1, 0, 4, 4},    {5, 7, 0, 1, 0, 8, 4},     {5, 7, 0, 1, 0, 12, 0}, {5, 7, 0, 1, 0, 13, 1},
        // With a single texture (or none) mode 5 shows frame 0.
        {5, 1, 0, 1, 0, 9, 0},    {5, 0, 3, 1, 0, 9, 0},
    };
    for (const auto& c : cases) {
        StrLayerState s;
        s.m_texFrame = c.from;
        StrKey key{};
        key.kind = 1;
        key.texStep = c.mode;
        key.texStepAmount = c.speed;
        key.texture = c.key;
        AddStrDelta(s, key, c.textures, c.sinceKey);
        EXPECT_EQ(s.m_texFrame, c.to) << "mode " << c.mode << " from " << c.from << " since " << c.sinceKey;
    }
}

TEST(StrLayerState, TheTextureShownStaysWithinTheLayer) {
    const struct {
        float frame;
        int textures, index;
    } cases[] = {{2.7f, 4, 2}, {-3.0f, 4, 0}, {9.0f, 4, 3}, {1e30f, 4, 3}, {-1e30f, 4, 0}, {2.0f, 0, 0}};
    for (const auto& c : cases) {
        StrLayerState s;
        s.m_texFrame = c.frame;
        EXPECT_EQ(StrTextureIndex(s, c.textures), c.index) << c.frame;
    }
}

TEST_F(EffectStr, WithoutAnAnimationTheStepReportsTheEnd) {
    CEffect none;
    none.Init(&m_owner, 105, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(none.GetStr(), nullptr);
    EXPECT_FALSE(none.StepStr(0.0f, -80.0f, 0.0f));
    // An STR id whose file is missing: its case ends at the first step.
    CEffect missing;
    missing.Init(&m_owner, 157, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(missing.GetStr(), nullptr);
    EXPECT_FALSE(missing.OnProcess());
}

TEST_F(EffectStr, HowTheCasesTakeTheEndOfTheirAnimation) {
    StrWriteClip clip;
    clip.layers = {Layer({}), Layer({Key(0, 0), Key(2, 0)})};
    const struct {
        int id;
        bool alive;       // after 13 steps with life 20
        int frame;        // m_frame then (or at the end)
        bool restarted;   // the layer plays from its first key again
    } cases[] = {
        {157, false, 3, false},  // ends with the animation at its fourth step
        {145, true, 1, true},    // loops: the rewind takes the frame back to 0
        {130, true, 13, false},  // holds the last frame; its life becomes 9999
        {391, true, 13, false},
    };
    for (const auto& c : cases) {
        auto effect = Play(clip, c.id);
        effect->m_life = 20;
        bool alive = true;
        for (int step = 0; step < 13 && alive; ++step) alive = effect->OnProcess();
        EXPECT_EQ(alive, c.alive) << c.id;
        EXPECT_EQ(effect->m_frame, c.frame) << c.id;
        EXPECT_EQ(effect->m_strKeyIndex[1] == -1, !c.restarted) << c.id;
        if (c.alive && !c.restarted) {
            EXPECT_EQ(effect->m_strLayerDrawn[1], 1) << c.id;
        }
    }
    auto strike = Play(clip, 130);
    strike->OnProcess();
    EXPECT_EQ(strike->m_life, 9999);
}

TEST_F(EffectStr, HostileFilesLoadRefusedOrPlaySafely) {
    StrWriteClip clip;
    StrWriteKey spin = Key(1, 1);
    spin.texStep = 5;
    spin.texStepAmount = 1e30f;
    clip.layers = {Layer({Key(0, 0)}), Layer({Key(0, 0), spin, Key(4, 0)}, 3), Layer({Key(2, 0)}, 0)};
    const std::vector<std::uint8_t> good = WriteStr(clip);
    // A file of another version gets the loader's box; nothing else may.
    BoxRecorder boxes;
    std::mt19937 rng(48);
    const int cuts = static_cast<int>(good.size());
    for (int round = 0; round < cuts + 300; round += round < cuts ? 5 : 1) {
        std::vector<std::uint8_t> bytes = good;
        if (round < cuts) bytes.resize(static_cast<std::size_t>(round));
        else MutateBytes(bytes, rng, {60, 61, 110, 111, 0x94, 0x7FFFFFF});
        CStrRes res;
        const bool loaded = res.LoadFromMemory("hostile.str", bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        if (round < cuts) {
            EXPECT_FALSE(loaded) << "cut at " << round;
        }
        CEffect effect;
        effect.Init(&m_owner, 105, 0.0f, 0.0f, 0.0f);
        effect.TakeStr(CResHandle(&res));
        EXPECT_EQ(effect.GetStr() != nullptr, loaded);
        for (int frame = 0; frame < 8; ++frame, ++effect.m_frame) effect.StepStr(0.0f, -80.0f, 0.0f);
        effect.TakeStr(CResHandle());
    }
    for (const std::string& text : boxes.Texts()) EXPECT_EQ(text, "LoadAniClip: Version is incorrect");
}

}  // namespace
