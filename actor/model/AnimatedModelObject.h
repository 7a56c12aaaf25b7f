// The fading copy a model actor leaves: the same model playing its dead
// animation (3) once more, fading out from tick 356 and gone after tick 600.
#pragma once
#include <cstdint>
#include <string>

#include "actor/SceneObject.h"
#include "actor/model/ModelMeshes.h"

class CAnimatedModelObject : public CSceneObject {
public:
    static constexpr int kFadeStart = 356, kLastTick = 600;

    explicit CAnimatedModelObject(const char* modelName);
    ~CAnimatedModelObject() override;

    // False at tick 600 (alpha 0 by then).
    bool OnProcess() override;
    void Render(const C3dMatrix& view) override;

    CModelMeshes m_meshes;
    ModelControl* m_control = nullptr;
    CModelClock m_clock;
    float m_animClock = 0.0f;
    float m_facing = 0.0f;
    C3dVector m_pos;
    std::int32_t m_ticks = 0;
    std::uint8_t m_alpha = 255;
    std::string m_modelName;
};
