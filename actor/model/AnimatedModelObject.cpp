/*
 * Shows a model that plays one animation, fades and then ends: OnProcess counts ticks for the fade
 * and the end, while Render moves the animation on by time.
 */
#include "actor/model/AnimatedModelObject.h"

namespace {

constexpr int kDeadAnim = 3;
constexpr std::size_t kNameSize = 260;

int GreyShade(const C3dVector& normal, const C3dVector& light) {
    // A light share of 0 gives 155 and 1 gives 255.
    return static_cast<int>(100.0f * CModelMeshes::LightShare(normal, light) + 155.0f);
}

}  // namespace

CAnimatedModelObject::CAnimatedModelObject(const char* modelName) {
    m_modelName = modelName ? modelName : "";
    if (m_modelName.size() >= kNameSize) m_modelName.resize(kNameSize - 1);
    m_meshes.Load(m_modelName.c_str());
    m_clock.Start();
    if (C3dGrannyModelRes* res = m_meshes.Res())
        m_control = res->PlayAnimation(kDeadAnim, *m_meshes.Instance(), m_control, 1);
}

CAnimatedModelObject::~CAnimatedModelObject() {
    // Stopped first, since the animation plays on the instance that belongs to the meshes.
    C3dGrannyModelRes::StopAnimation(m_control);
    m_control = nullptr;
    m_meshes.Free();
}

bool CAnimatedModelObject::OnProcess() {
    ++m_ticks;
    // The mask wraps negative values: tick 100 gives -12, which becomes 244.
    if (m_ticks >= kFadeStart) m_alpha = static_cast<std::uint8_t>((88 - m_ticks) & 0xFF);
    return m_ticks < kLastTick;
}

void CAnimatedModelObject::Render(const C3dMatrix& view) {
    m_animClock += 2.0f * m_clock.Step();
    const C3dMatrix model = ModelPlacement(m_modelName.c_str(), m_facing, m_pos);
    CModelMeshes::DrawArgs args;
    args.model = &model;
    args.view = &view;
    const C3dVector light = view.TransformVector({0.0f, -300.0f, 0.0f});
    // A zero vector has no direction to normalize and is passed as it is.
    args.light = light.Length() > 0 ? light.Normalized() : light;
    args.shade = GreyShade;
    args.alpha = m_alpha;
    m_meshes.Draw(m_animClock, args);
}
