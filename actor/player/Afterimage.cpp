/*
 * Copies a player's pose, layer names and identity once, then changes little but the colour.
 * OnProcess subtracts m_fadeStep from m_color and reports the end, SendMsg sets the colour and the
 * step it works with, and Render draws what is left. The kind given at construction decides when
 * fading starts, which tint applies and which layers appear.
 */
#include "actor/player/Afterimage.h"

#include "actor/ActorOptions.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "platform/time/Clock.h"
#include "session/Session.h"

namespace {

constexpr std::uint32_t kTintStep = 0x08000000;
constexpr int kLateEffect = 793;
constexpr std::uint32_t kStillTicks = 105;

}  // namespace

CPlayerAfterimage::CPlayerAfterimage(const CPlayerActor& source) : CPlayerAfterimage(source, Kind::kPlain) {}

CPlayerAfterimage::CPlayerAfterimage(const CPlayerActor& p, Kind kind) : m_kind(kind) {
    m_visible = 1;
    m_hasShadow = 0;
    m_motionStartTime = NowMs();
    m_pos = p.m_pos;
    m_depthScale = p.m_depthScale;
    m_offsetX = p.m_offsetX;
    m_zoom = p.m_zoom;
    m_actionBase = p.m_actionBase;
    m_action = p.m_action;
    m_motion = p.m_motion;
    SetActRes(p.GetActName());
    m_isCursor = p.m_isCursor;
    m_depthBias = p.m_depthBias;
    m_isDead = p.m_isDead;
    m_hitFlash = p.m_hitFlash;
    m_rotation = p.m_rotation;
    m_usePalette = 0;
    m_headPalette = p.m_headPalette;
    m_option = p.m_option;
    m_headPaletteName = p.m_headPaletteName;
    SetLayerSpritesByName(p.CopyLayerSpriteNames());
    SetLayerActionsByName(p.CopyLayerActionNames());
    m_imfName = p.m_imfName;
    m_guildId = p.GetGuildId();
    m_id = p.m_id;
    SetSex(p.m_sex);
    SetJob(p.GetJob());
}

bool CPlayerAfterimage::OnProcess() {
    if (m_kind != Kind::kPlain) ++m_frameCount;
    // Testing before subtracting keeps the unsigned colour from wrapping round to opaque. A plain
    // copy tinted to alpha 180 with step 8 takes 22 steps down to alpha 4, and the next call
    // returns false.
    if (m_color < m_fadeStep) return false;
    if (m_kind != Kind::kLingering) {
        m_color -= m_fadeStep;
        return true;
    }
    if (m_frameCount == 110) LaunchEffect(kLateEffect);
    // The first fade falls on tick 108, the first multiple of 4 above 105, so two ticks before the
    // effect.
    if (m_frameCount > kStillTicks && m_frameCount % 4 == 0) m_color -= m_fadeStep;
    return true;
}

std::intptr_t CPlayerAfterimage::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                         std::intptr_t v3) {
    switch (message) {
    case 0:
        if (m_kind == Kind::kWeapon) SetColor(180, 255, 55, 55);
        else SetColor(180, static_cast<int>(v1), static_cast<int>(v2), static_cast<int>(v3));
        m_fadeStep = kTintStep;
        return 0;
    case 1: {
        // The mask can only clear alpha bits: alpha 180 with mask 127 leaves 52.
        const std::uint32_t alpha = (m_color >> 24) & static_cast<std::uint32_t>(v1) & 0xFFu;
        m_color = (m_color & 0x00FFFFFFu) | alpha << 24;
        m_fadeStep = static_cast<std::uint32_t>(v2) << 24;
        return 0;
    }
    case 2: m_storedValue = static_cast<std::int32_t>(v1); return 0;
    case 3: m_motionFrozen = 1; return 0;
    default: return CPlayerActor::SendMsg(sender, message, v1, v2, v3);
    }
}

void CPlayerAfterimage::Render(const C3dMatrix& view) {
    if (IsOptionHide(m_option) || IsOptionCloak(m_option) || IsOptionHide2(m_option)) return;
    if (m_kind == Kind::kWeapon) {
        if (m_visible && m_bodyVisible) RenderLayers(view, 0, 1);
        else ProjectToScreen(view);
        return;
    }
    if (!m_visible) {
        // A copy that is not drawn here still updates its screen position.
        ProjectToScreen(view);
        return;
    }
    // On this service type an administrator's copy is drawn only when it carries the user's own
    // actor id.
    if (g_serviceType == 4 && IsAdminAccount(m_id) && m_id != static_cast<std::uint32_t>(g_session.m_userActorId))
        return;
    if (m_hasShadow) DrawShadow(view, m_zoom);
    if (!m_bodyVisible) ProjectToScreen(view);
    else if (IsOperator2Account(m_id)) RenderOperatorBody(view, 0);
    else RenderLayers(view, 0, 0);
}
