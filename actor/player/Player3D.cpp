/*
 * Draws a player from four models that share one skeleton and one clock. SetAppearance loads the
 * head first and binds the other parts to it, SetAction picks the animation played on the head,
 * and StepClock turns elapsed time into the head's pose. Render then draws the head and hands its
 * pose to the parts, so without a loaded head nothing is drawn.
 */
#include "actor/player/Player3D.h"

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/model/ModelActor.h"
#include "actor/player/PlayerActor.h"
#include "engine/render/Renderer.h"
#include "platform/log/Trace.h"

namespace {

constexpr int kLastState = 45;
constexpr int kBow = 11;
constexpr int kSpeedCapMs = 432;

}  // namespace

CPlayer3D::~CPlayer3D() {
    HideDualGauge(m_dualGauge);
    FreeModels();
}

// Frees the bound parts before the head that owns their skeleton. SetAppearance also runs this
// before each load, so a changed appearance starts with no animation left on the old head.
void CPlayer3D::FreeModels() {
    // The controls belong to the head model's instance.
    StopModelAnimations(m_animControls);
    for (CModelMeshes* model : {&m_hairModel, &m_bodyModel, &m_trousersModel, &m_headModel}) model->Free();
}

std::string CPlayer3D::PartModelName(const std::string& headName, const char* code, bool hair) {
    const std::size_t at = headName.find('@');
    if (at == std::string::npos || at + 3 > headName.size()) return {};
    std::string name = headName;
    name.replace(at + 1, 2, code);
    if (!hair) return name;
    const std::size_t underscore = name.find('_');
    if (underscore == std::string::npos || underscore > at) return {};
    return name.replace(underscore + 1, at - underscore - 1, "99");
}

void CPlayer3D::SetAppearance(int job, int sex, int head, int weapon, int accessory1, int accessory2,
                              int accessory3, int shield, int headPalette, int bodyPalette) {
    SetSex(sex);
    SetJob(job);
    m_headPalette = headPalette;
    m_usePalette = bodyPalette;
    SetHead(head);
    SetWeapon(weapon);
    SetAccessory1(accessory1);
    SetAccessory2(accessory2);
    SetAccessory3(accessory3);
    SetShield(shield);
    UpdateImfName();
    UpdateHeadPalette();
    UpdateBodyPalette();

    FreeModels();
    const std::string headName = kHeadModel;
    // A missing head ends the load here, before the parts that need its skeleton; Render tests for
    // the same case.
    if (!m_headModel.Load(headName.c_str())) return;
    const struct {
        CModelMeshes* model;
        const char* code;
        bool hair;
    } parts[] = {{&m_hairModel, "hr", true}, {&m_bodyModel, "bd", false}, {&m_trousersModel, "pt", false}};
    // A part that fails to load is left unbound and the others still load.
    for (const auto& part : parts)
        if (part.model->Load(PartModelName(headName, part.code, part.hair).c_str()))
            part.model->Res()->BindToSkeleton(*m_headModel.Res());
    m_clock.Start();
    m_animClock = 0.0f;
}

void CPlayer3D::SetAppearanceEx(int job, int sex, int head, int weaponPair, int accessory1, int accessory2,
                                int accessory3, int unused, int headPalette, int bodyPalette, std::uint32_t option) {
    (void)unused, (void)option;
    // The unsigned cast keeps a high half of 0x8000 or more from turning negative in the shift.
    // 0x083904B1 splits into weapon 1201 and shield 2105.
    const auto pair = static_cast<std::uint32_t>(weaponPair);
    SetAppearance(job, sex, head, static_cast<int>(pair & 0xFFFFu), accessory1, accessory2, accessory3,
                  static_cast<int>(pair >> 16), headPalette, bodyPalette);
}

void CPlayer3D::SetAction(int actionBase, int ignored, int playMode) {
    CGameActor::SetAction(actionBase, ignored, playMode);
    const int number = CModelActor::AnimationOfAction(actionBase);
    m_prevAnim = m_curAnim;
    m_curAnim = number;
    // The old animation is stopped and the clock set to zero before the new one is played, so it
    // starts from its first moment.
    StopModelAnimations(m_animControls);
    m_animClock = 0.0f;
    PlayModelAnimation(m_headModel, m_animControls, number, playMode == 1);
}

void CPlayer3D::StepClock() {
    m_animClock += m_clock.Step();
    if (C3dGrannyModelRes* res = m_headModel.Res())
        if (ModelInstance* instance = m_headModel.Instance()) res->UpdatePose(m_animClock, *instance);
}

// The flag is only raised here, not cleared. Outside state 2, or when no attack control exists,
// the motion counts as finished at once.
void CPlayer3D::ProcessMotion() {
    StepClock();
    const ModelControl* attack = m_animControls[kAttackAnim];
    if (!(m_state == 2 && attack && attack->DurationLeft() >= 0.1f)) m_motionFinished = 1;
}

// 216 ms gives a factor of 0.5, and 600 ms is capped to give 1.0. With weapon 11 the same 600 ms
// gives about 1.39.
void CPlayer3D::SetMotionSpeed(int ms) {
    if (m_weapon != kBow && ms > kSpeedCapMs) ms = kSpeedCapMs;
    m_speedFactor = static_cast<float>(ms) / static_cast<float>(kSpeedCapMs);
}

void CPlayer3D::SetState(int state) {
    if (state < -1 || state > kLastState) {
        Trace("UNKNOWN PCSTATE");
        return;
    }
    // Read before the base call, which can change m_state. State -1 passes the range test and
    // reaches the base class, but it does not count as accepted and so fires nothing.
    const bool accepted = m_state != 3 && !m_stateLocked && state != -1;
    CGameActor::SetState(state);
    if (accepted && state == 2 && m_weapon == kBow)
        ActorHost().LaunchBullet(*this, m_targetId, m_attackMotion * m_motionDelay, GetJob());
}

std::intptr_t CPlayer3D::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                 std::intptr_t v3) {
    switch (message) {
    case AM_STAND_ENTRY:
    case AM_STAND_ENTRY2:
    case AM_NEW_ENTRY:
    case AM_NEW_ENTRY2:
        // A null record is ignored, yet the message still counts as handled and does not reach the
        // base class.
        if (v1)
            EnterPlayerStanding(*this, message, *reinterpret_cast<const ActorEntryRecord*>(v1), static_cast<int>(v2),
                                m_headDir);
        return 0;
    case AM_MOVE_ENTRY:
    case AM_MOVE_ENTRY2:
    case AM_PLACED_MOVE_ENTRY:
    case AM_PLACED_MOVE_ENTRY2:
        if (v1) EnterPlayerMoving(*this, message, *reinterpret_cast<const ActorMoveEntryRecord*>(v1), m_headDir);
        return 0;
    case AM_SHOW_DUAL_GAUGE:
        ShowDualGauge(m_dualGauge, static_cast<int>(v1), static_cast<int>(v2), m_screenX, m_screenY);
        return 0;
    case AM_HIDE_DUAL_GAUGE: HideDualGauge(m_dualGauge); return 0;
    case AM_ATTACHED_PULSE: return 0;
    case AM_SET_MOTION:
        // A motion number from outside is taken only in states 0 and 6, so it cannot disturb the
        // others.
        if (m_state == 0 || m_state == 6) m_motion = static_cast<int>(v1);
        return 0;
    case AM_MOUNT_ON:
    case AM_MOUNT_OFF: return 0;  // the models do not change with the mount
    case AM_SET_PAIR:
        // The rank comes in the second value and its points in the first.
        m_pkRank = static_cast<int>(v2);
        m_pkRankValue = static_cast<int>(v1);
        return 0;
    default: return CGameActor::SendMsg(sender, message, v1, v2, v3);
    }
}

bool CPlayer3D::OnProcess() {
    ProcessSightEffects();
    ProcessPendingHits();
    UpdateAttachedWindows();
    return ProcessState();
}

void CPlayer3D::Render(const C3dMatrix& view) {
    // The clock advances before the early return, so the animation keeps time while the actor is
    // not drawn.
    StepClock();
    if (m_id == 0xFFFFFFFF || !m_headModel.Res()) return;
    C3dMatrix scale, placed;
    scale.MakeScale(m_modelScale, m_modelScale, m_modelScale);
    // The scale is applied first and the placement after it, so m_modelScale does not stretch the
    // distance to m_pos.
    MatrixMultiply(placed, scale, ModelPlacement(kHeadModel, 180.0f - m_angle, m_pos));
    CModelMeshes::DrawArgs args;
    args.model = &placed;
    args.view = &view;
    args.alpha = m_modelAlpha;
    args.light = WeatherLight(view);
    args.shade = WeatherShade;
    m_headModel.Draw(m_animClock, args);
    // The parts are bound to the head's skeleton and take its pose.
    args.pose = &m_headModel.Res()->Data().composite;
    for (CModelMeshes* part : {&m_hairModel, &m_bodyModel, &m_trousersModel}) part->Draw(m_animClock, args);
    if (g_renderer) {
        float screenX = 0, screenY = 0, rhw = 0;
        // The dual gauge message places its window at the screen position stored here.
        g_renderer->ProjectPoint(m_pos, view, screenX, screenY, rhw);
        SetScreenPos(screenX, screenY);
    }
}
