// The fixture of the script-family tests: a fake host whose random numbers the
// test seeds, an owner at a set place, effects made by id with their table life,
// and the primitives and sounds they leave.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/TexMgr.h"
#include "tests/effect/EffectTestHost.h"

// The scripts called directly: those that only ids of 491 and above reach (their dispatch is elsewhere)
// and those whose other arguments no id below 491 passes.
class EffectScriptProbe {
public:
    using Step = std::function<void(CEffect&)>;
    static void Script328(CEffect& e, int set) { e.Script328(set); }
    static void Script454(CEffect& e, int quiet) { e.Script454(quiet); }
    static void Script467(CEffect& e, const char* texture, int frame, int type) { e.Script467(texture, frame, type); }
    static void Script428(CEffect& e, int type) { e.Script428(type); }
    static void Script429(CEffect& e, int type) { e.Script429(type); }
    static void Script430(CEffect& e, int type) { e.Script430(type); }
    static void Script432(CEffect& e, int type, int angle) { e.Script432(type, angle); }
    static void Script433(CEffect& e, int type) { e.Script433(type); }
    static void Script435(CEffect& e, int type) { e.Script435("effect\\storm2.tga", type); }
    static void Script338(CEffect& e, int part) { e.Script338(part, 0); }
    static void Script20(CEffect& e, int variant) { e.Script20(variant); }
    static void Script119(CEffect& e, int type) { e.Script119(type); }
    static void Script138(CEffect& e, int textureSwitch) { e.Script138(textureSwitch); }
    static void Script805(CEffect& e, int angle) { e.Script805(angle, "effect\\ring_white.tga", 0); }
    static void Script830Pair(CEffect& e) { e.Script830Pair(); }
    static void Script804B(CEffect& e, int type) { e.Script804B(type); }
    static void SpawnOrbitingOrbs(CEffect& e, int type) { e.SpawnOrbitingOrbs(type); }
    static void Script573(CEffect& e, int type) { e.Script573(type); }
    // One step of each id of 491 and above that these families serve, as its dispatch calls the scripts.
    static std::vector<std::pair<int, Step>> HighIdSteps() {
        std::vector<std::pair<int, Step>> steps = {
            {837, [](CEffect& e) { e.Script441(); }},
            {826, [](CEffect& e) { e.Script454(2); }},
            {510, [](CEffect& e) { e.Script328(1); }},
            {503, [](CEffect& e) { e.Script503(); }},
            {803, [](CEffect& e) { for (int k = 0; k < 10; ++k) e.Script467("", 1 + 30 * k, 0); }},
            {808, [](CEffect& e) { for (int k = 0; k < 5; ++k) e.Script467("", 1 + 30 * k, 2); }},
            {887, [](CEffect& e) { e.Script330(8); }},
            {888, [](CEffect& e) { e.Script888(0, 0); e.Script888(0, 180); }},
            {781, [](CEffect& e) { e.Script781(0, 0); e.Script781(0, 180); }},
            {753, [](CEffect& e) { e.Script435("effect\\storm2.tga", 8); }},
            {796, [](CEffect& e) { e.Script435("effect\\storm2.tga", 10); }},
            {726, [](CEffect& e) { e.Script726B("effect\\freeze_a.bmp"); }},
            {618, [](CEffect& e) { e.Script618(); }},
            {582, [](CEffect& e) { e.Script338(11, 0); e.Script338(10, 0); }},
            {777, [](CEffect& e) { e.Script456(2); }},
            {779, [](CEffect& e) { e.Script456(3); }},
            {772, [](CEffect& e) { e.Script20(1); }},
            {924, [](CEffect& e) { e.Script20(1); }},
            {493, [](CEffect& e) { e.Script493(); }},
            {942, [](CEffect& e) { e.Script942(); }},
            {718, [](CEffect& e) { e.Script138(1); }},
            {792, [](CEffect& e) { e.Script792(); }},
            {925, [](CEffect& e) { e.Script925(); }},
            {824, [](CEffect& e) { e.Script824(); }},
        };
        const std::pair<int, int> pulses[] = {{722, 7}, {724, 8}, {725, 2}, {778, 3}, {780, 4}, {786, 5}, {812, 6}};
        for (const auto& pulse : pulses) {
            const int type = pulse.second;
            steps.push_back({pulse.first, [type](CEffect& e) { e.Script119(type); }});
        }
        return steps;
    }
};

// The fake host of the effect tests, an owner and what the effects left in
// the world.
class EffectWorldTest : public ::testing::Test {
protected:
    // The primitives in the world, in spawn order.
    std::vector<CEffectPrimitive*> Spawned() const {
        std::vector<CEffectPrimitive*> out;
        for (const auto& object : host.world)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object.get())) out.push_back(p);
        return out;
    }
    std::vector<CEffectPrimitive*> OfKind(int kind) const {
        std::vector<CEffectPrimitive*> out;
        for (CEffectPrimitive* p : Spawned())
            if (p->m_kind == kind) out.push_back(p);
        return out;
    }
    std::vector<std::string> Waves() const {
        std::vector<std::string> out;
        for (const auto& w : host.waves) out.push_back(w.file);
        return out;
    }

    EffectTestHost host;
    CRenderObject owner;
};

class ScriptFamilyTest : public EffectWorldTest {
protected:
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(49);
        g_reducedEffects = false;
    }

    // An effect of the id on the owner; life -1 keeps the table's.
    std::unique_ptr<CEffect> Make(int id, int life = -1, CRenderObject* on = nullptr) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(on ? on : &owner, id, 0.0f, 0.0f, 0.0f);
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // The frames at which a step of the effect spawned something, over the frames 0 .. last.
    std::vector<int> SpawnFrames(CEffect& effect, int last) {
        std::vector<int> frames;
        for (int frame = 0; frame <= last; ++frame) {
            const std::size_t before = host.world.size();
            effect.m_frame = frame;
            effect.OnProcess();
            if (host.world.size() > before) frames.push_back(frame);
        }
        return frames;
    }
    void Clear() {
        host.world.clear();
        host.waves.clear();
        host.modeMsgs.clear();
    }
    // The name of texture i of the primitive: without a device every texture is the blank one and the
    // expected name is given back.
    static std::string TextureName(const CEffectPrimitive& p, int i, const char* expected) {
        if (!p.m_textures || i >= p.m_texCount || !p.m_textures[i]) return "";
        const auto* texture = static_cast<const C3dTexture*>(p.m_textures[i]);
        return texture == &g_blankTexture ? expected : texture->m_name;
    }
};
