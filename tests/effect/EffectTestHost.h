// The actor host of the effect tests: logic ticks set by the test, and the
// sounds, mode messages and world objects the effects hand it, kept.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/NullActorHost.h"

class EffectTestHost : public CNullActorHost {
public:
    EffectTestHost() { SetActorHost(this); }
    ~EffectTestHost() override { SetActorHost(nullptr); }
    int LogicTicks() override { return ticks; }
    float GetViewHeading() override { return heading; }
    float GetViewLatitude() override { return latitude; }
    void PlayWave(const char* fileName, const C3dVector& offset) override { waves.push_back({fileName, offset}); }
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t, std::intptr_t) override {
        modeMsgs.push_back({message, static_cast<int>(a)});
        return 0;
    }
    // Owned here, as the world owns them.
    void AddWorldObject(CSceneObject* object) override { world.emplace_back(object); }

    struct Wave {
        std::string file;
        C3dVector offset;
    };
    int ticks = 1;
    float heading = 0.0f;
    float latitude = -45.0f;
    std::vector<Wave> waves;
    std::vector<std::pair<int, int>> modeMsgs;
    std::vector<std::unique_ptr<CSceneObject>> world;
};
