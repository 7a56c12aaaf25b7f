/*
 * Drives an actor drawn as a 3D model, from its job and action down to the draw call. SetJobAndSex
 * loads the meshes and has to come before SetAction, since an animation started without a loaded
 * model does nothing. OnProcess turns the drawn heading a step per tick, while Render advances the
 * pose and draws it. ProcessMotion and Render step the same clock, so time used by one is not
 * counted again by the other. The animation controls play on the loaded instance, so they are
 * stopped before the meshes are freed or reloaded.
 */
#include "actor/model/ModelActor.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/model/AnimatedModelObject.h"
#include "engine/device/3dTexture.h"
#include "engine/device/BitmapRes.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "session/ModeMsgId.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"

namespace {

constexpr std::size_t kNameSize = 260;
constexpr int kFlagJob = 722;
constexpr int kEmblemSize = 24;
constexpr int kTrailJob = 1181, kTrailMesh = 28, kTrailVertex = 64, kTrailEffect = 373;
constexpr int kAttackAnim = 2, kStandAnim = 0;

// Maps the light share 0..1 to 155..255, so a side turned away stays fairly bright: share 0 gives
// 155, 0.5 gives 205 and 1 gives 255.
int FlagShade(const C3dVector& normal, const C3dVector& light) {
    return static_cast<int>(100.0f * CModelMeshes::LightShare(normal, light) + 155.0f);
}

}  // namespace

CModelActor::CModelActor(const char* modelName) {
    m_modelName = modelName ? modelName : "";
    // A name of 260 characters or more is cut to 259, and a null name was already turned into an
    // empty one.
    if (m_modelName.size() >= kNameSize) m_modelName.resize(kNameSize - 1);
}

CModelActor::~CModelActor() {
    // The controls go first, while the instance they play on still exists.
    StopAllAnimations();
    m_meshes.Free();
    delete m_emblemTexture;
}

int CModelActor::AnimationOfAction(int actionBase) {
    switch (actionBase) {
    case 8: return 1;
    case 24: return 5;
    case 32: return 11;
    case 40: return 12;
    case 48: return 4;
    case 64: return 3;
    case 80:
    case 88: return 2;
    default: return 0;
    }
}

void CModelActor::StopAllAnimations() { StopModelAnimations(m_animControls); }

void CModelActor::PlayAnimation(int number, bool once) { PlayModelAnimation(m_meshes, m_animControls, number, once); }

void CModelActor::SetJobAndSex(int job, int sex, int flag) {
    (void)flag;
    SetJob(job);
    SetSex(sex);
    // Load frees the old instance at once, so its controls must be stopped before it. The clock
    // restarts afterwards, which keeps the loading time out of the first step.
    StopAllAnimations();
    m_meshes.Load(m_modelName.c_str());
    m_clock.Start();
    m_animClock = 0.0f;
    if (job == kFlagJob) {
        m_modelKind = 2;
        char name[kNameSize] = {};
        g_session.GetEmblemFileName(name, GetGuildId(), GetEmblemVersion());
        if (!CResMgr::GetInstance()->Exists(name)) ActorHost().SendModeMsg(MM_REQ_GUILD_0151, GetGuildId(), 0, 0);
    } else if (job == 1181 || job == 1284) {
        m_modelKind = 1;
        if (C3dGrannyModelRes* res = m_meshes.Res()) res->m_sideRadius = res->m_topRadius = 30.0f;
    } else {
        m_modelKind = 0;
    }
}

void CModelActor::SetAction(int actionBase, int ignored, int playMode) {
    (void)ignored;
    const int number = AnimationOfAction(actionBase);
    // State and animation share one number here: action 80 stores 2 in both, and ProcessMotion
    // later tests the state while StepClock tests the animation.
    m_state = number;
    m_curAnim = number;
    StopAllAnimations();
    m_animClock = 0.0f;
    PlayAnimation(number, playMode == 1);
}

void CModelActor::StepClock(float divisor) {
    // The pose runs at two units a second: 0.5 s adds 1.0 with divisor 1, and 2.0 with divisor
    // 0.5.
    m_animClock += 2.0f * m_clock.Step() / divisor;
    if (C3dGrannyModelRes* res = m_meshes.Res())
        if (ModelInstance* instance = m_meshes.Instance()) res->UpdatePose(m_animClock, *instance);
    if (m_curAnim != kAttackAnim) return;
    const ModelControl* control = m_animControls[kAttackAnim];
    // A missing control counts as a finished attack, so the actor cannot stay stuck in animation
    // 2.
    if (control && control->DurationLeft() > 0.0f) return;
    m_curAnim = kStandAnim;
    PlayAnimation(kStandAnim, false);
    // A factor of 1 ends the extra stepping in ProcessMotion, which runs only for factors strictly
    // between 0 and 1.
    m_keptSpeedFactor = 1.0f;
}

void CModelActor::ProcessMotion() {
    m_motionFinished = m_state == 2 ? 0 : 1;
    if (m_state == 2 && m_keptSpeedFactor < 1.0f && m_keptSpeedFactor > 0.0f) StepClock(m_keptSpeedFactor);
}

bool CModelActor::OnProcess() {
    ProcessMotion();
    ProcessSightEffects();
    ProcessPendingHits();
    const bool result = ProcessState();
    // Only whole degrees survive the wrap: 725.5 becomes 5.
    if (m_angle > 360.0f) m_angle = static_cast<float>(static_cast<int>(m_angle) % 360);
    // The flag starts at 1, so the first tick takes the heading directly instead of turning toward
    // it from 0.
    if (m_snapFacing) {
        m_snapFacing = 0;
        m_facing = 180.0f - m_angle;
        return result;
    }
    if (m_facing > 360.0f) m_facing = std::fmod(m_facing, 360.0f);
    if (m_facing < 0.0f) m_facing += 360.0f;
    const int target = static_cast<int>(180.0f - static_cast<float>(static_cast<int>(m_angle)));
    // c is how far the heading lies past the target, brought into 0..359. Heading 150 with target
    // 130 gives 20 and turns by -6; heading 100 gives -30, then 330, and turns by +6. The rest
    // zone is 0 to 12 on one side only: heading 125 gives 355, steps to 131 and then stays.
    int c = static_cast<int>(m_facing - static_cast<float>(target));
    if (c > 360 || c < -360) c %= 360;
    if (c < 0) c += 360;
    if (c > 12) m_facing += c > 179 ? 6.0f : -6.0f;
    return result;
}

void CModelActor::MakeEmblemTexture() {
    // Starts as opaque black, so a missing file gives a black emblem and an image smaller than 24
    // by 24 leaves black around it. A larger image is cropped.
    std::vector<std::uint32_t> pixels(kEmblemSize * kEmblemSize, 0xFF000000u);
    char name[kNameSize] = {};
    g_session.GetEmblemFileName(name, GetGuildId(), GetEmblemVersion());
    if (CResMgr::GetInstance()->Exists(name)) {
        const CResHandle handle = CResMgr::GetInstance()->Get(name);
        if (const auto* image = handle.As<CBitmapRes>())
            for (int y = 0; y < kEmblemSize && y < image->m_height; ++y)
                for (int x = 0; x < kEmblemSize && x < image->m_width; ++x)
                    pixels[static_cast<std::size_t>(y * kEmblemSize + x)] = image->GetColor(x, y);
    }
    m_emblemTexture = CreateTextureFromPixels(kEmblemSize, kEmblemSize, pixels.data(), 0, false);
}

void CModelActor::Render(const C3dMatrix& view) {
    // Stepped before the early returns, so a hidden actor's animation keeps running.
    StepClock(1.0f);
    if (m_hideMode == 1 || m_hideMode == 2) return;
    const bool flag = m_modelKind == 2;
    if (!flag && m_id == 0xFFFFFFFF) return;
    if (!g_renderer) return;
    C3dVector at = m_pos;
    if (!flag) at = {m_pos.x - 2.0f, m_pos.y, m_pos.z - 2.0f};
    const C3dMatrix model = ModelPlacement(m_modelName.c_str(), m_facing, at);
    float screenX = 0, screenY = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, screenX, screenY, rhw);

    CModelMeshes::DrawArgs args;
    args.model = &model;
    args.view = &view;
    args.alpha = m_modelAlpha;
    if (flag) {
        // The eye's direction in the world is the view's third column.
        C3dVector eyeDirection;
        view.GetColumnZ(eyeDirection);
        // A zero-length direction is passed on as it is, because it cannot be normalised.
        args.light = ViewLight(eyeDirection.Length() > 0 ? eyeDirection.Normalized() : eyeDirection, view);
        args.shade = FlagShade;
        // Built at the first draw that needs it, then kept until the actor is destroyed.
        if (!m_emblemTexture) MakeEmblemTexture();
        args.mesh1Texture = m_emblemTexture;
    } else {
        args.light = WeatherLight(view);
        args.shade = WeatherShade;
    }
    m_meshes.Draw(m_animClock, args);

    int count = 0;
    if (GetJob() == kTrailJob)
        if (const ModelPnt332* v = m_meshes.DrawnVertices(kTrailMesh, &count); v && count > kTrailVertex) {
            // The drawn vertices are in model space, so the model matrix takes vertex 64 to the
            // world. The effect is launched with the offset from the actor's position, not with
            // the world point.
            const ModelPnt332& p = v[kTrailVertex];
            const C3dVector w = model.TransformPoint({p.position[0], p.position[1], p.position[2]});
            LaunchEffect(kTrailEffect, w.x - m_pos.x, w.y - m_pos.y, w.z - m_pos.z, static_cast<int>(-m_facing));
        }

    GrannyScreenRect box;
    C3dMatrix toWorld;
    MatrixInverse(toWorld, view);
    // The translation of the inverted view matrix is the eye's position in the world.
    const C3dVector eye{toWorld.t0, toWorld.t1, toWorld.t2};
    if (m_meshes.Res() && m_meshes.Res()->IsOnScreen(box, view, model, eye)) {
        const SpriteScreenRect rect{box.left, box.top, box.right, box.bottom, box.w};
        UpdateScreenRect(rect, screenX, screenY);
    } else {
        SetScreenPos(screenX, screenY);
    }
}

void CModelActor::LeaveFadingCopy() {
    auto* copy = new CAnimatedModelObject(m_modelName.c_str());
    copy->m_pos = m_pos;
    copy->m_facing = m_facing;
    ActorHost().AddWorldObject(copy);
}
