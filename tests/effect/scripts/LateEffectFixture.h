// The fixture of the late script families' tests: an effect on a fake host
// (logic ticks set, sounds, mode messages and world objects kept), seeded
// random draws, and the primitives the effect spawned.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "engine/math/Trig.h"
#include "platform/log/Trace.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/effect/ScriptFamilyFixture.h"

class LateEffects : public EffectWorldTest {
protected:
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(11);
        SetTraceSink([this](const std::string& line) { trace.push_back(line); });
    }
    void TearDown() override {
        SetTraceSink(nullptr);
    }
    // An effect of the id on the owner at (10, 0, 20); life -1 keeps the table's.
    std::unique_ptr<CEffect> Make(int id, int life = -1, C3dVector target = {30.0f, -5.0f, 60.0f}) {
        host.world.clear();
        host.waves.clear();
        host.modeMsgs.clear();
        owner.m_pos = C3dVector{10.0f, 0.0f, 20.0f};
        auto effect = std::make_unique<CEffect>();
        effect->Init(&owner, id, 0.0f, 0.0f, 0.0f);
        effect->m_target = target;
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // Steps (one logic tick each) until the frame is reached or the effect ends.
    static void RunTo(CEffect& effect, int frame) {
        while (effect.m_frame < frame)
            if (!effect.OnProcess()) break;
    }
    // The frames on which a step spawned, over the first n steps.
    std::vector<int> SpawnFrames(CEffect& effect, int n) {
        std::vector<int> frames;
        for (int k = 0; k < n; ++k) {
            const std::size_t before = Spawned().size();
            const int frame = effect.m_frame;
            if (!effect.OnProcess()) break;
            if (Spawned().size() > before) frames.push_back(frame);
        }
        return frames;
    }
    // The texture's name; without a device every texture is the blank one, and "?" is given back.
    static std::string TextureName(const CEffectPrimitive& p, int index = 0) {
        if (!p.m_textures || index >= p.m_texCount || !p.m_textures[index]) return "";
        const auto* texture = static_cast<const C3dTexture*>(p.m_textures[index]);
        return texture == &g_blankTexture ? "?" : texture->m_name;
    }

    std::vector<std::string> trace;
};
