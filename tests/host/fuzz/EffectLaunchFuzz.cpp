// Launches an effect of a hostile id on a hostile STR file and steps it with
// its primitives. Input: [0..3] effect id (signed, little-endian), [4..5]
// steps (at most 400), [6] which of eight passes have logic ticks, [7] bit 0
// reduced effects, then the STR file. Every step must keep the animation's
// counters inside the layers' keys, and the effect and its primitives end
// cleanly.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "actor/NullActorHost.h"
#include "tests/host/NativeHooks.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/render/StrRes.h"

namespace {

class FuzzHost : public CNullActorHost {
public:
    int LogicTicks() override { return ticks; }
    void AddWorldObject(CSceneObject* object) override { world.emplace_back(object); }
    int ticks = 1;
    std::vector<std::unique_ptr<CSceneObject>> world;
};

constexpr int kMaxSteps = 400;

void CheckStr(const CEffect& effect) {
    const CStrRes* str = effect.GetStr();
    if (effect.m_strLayersDone < 0 || effect.m_strLayersToEnd < 0 || effect.m_strLayersToEnd > kEffectStrLayers)
        std::abort();
    if (!str) return;
    const int layers = str->GetLayerCount() < kEffectStrLayers ? str->GetLayerCount() : kEffectStrLayers;
    for (int i = 0; i < layers; ++i) {
        const int index = effect.m_strKeyIndex[i];
        if (index < -1 || index > str->GetLayer(i).keyCount) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool connected = (ConnectNativeHooks(), true);  // the hooks as start-up connects them
    (void)connected;
    if (size < 8) return 0;
    const std::int32_t id = static_cast<std::int32_t>(static_cast<std::uint32_t>(data[0]) | data[1] << 8 |
                                                      data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24);
    int steps = data[4] | data[5] << 8;
    if (steps > kMaxSteps) steps = kMaxSteps;
    const std::uint8_t tickMask = data[6];
    g_reducedEffects = (data[7] & 1) != 0;

    FuzzHost host;
    SetActorHost(&host);
    {
        CRenderObject owner;
        CStrRes res;
        auto effect = std::make_unique<CEffect>();
        effect->Init(&owner, id, 0.0f, 0.0f, 0.0f);
        if (size > 8) {
            res.LoadFromMemory("fuzz.str", data + 8, static_cast<std::uint32_t>(size - 8));
            effect->TakeStr(CResHandle(&res));
        }
        for (int step = 0; step < steps; ++step) {
            host.ticks = (tickMask >> (step % 8)) & 1;
            const bool alive = effect->OnProcess();
            CheckStr(*effect);
            for (std::size_t i = 0; i < host.world.size();) {
                if (host.world[i]->OnProcess()) ++i;
                else host.world.erase(host.world.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (!alive) break;
        }
        effect.reset();
        host.world.clear();
    }
    SetActorHost(nullptr);
    g_reducedEffects = false;
    return 0;
}
