#include "actor/npc/NpcActor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/ActorRecords.h"
#include "actor/npc/ActorAiWorld.h"
#include "actor/npc/AiHost.h"
#include "actor/world/AttachedSprite.h"
#include "engine/render/Renderer.h"
#include "game/ModeMsgId.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIDualBarGauge.h"
#include "ui/controls/UIDualBarPtrGauge.h"

namespace {

constexpr int kPortalJob = 45, kPeriodicJob = 104, kAreaJob = 111, kSilentJob = 139;
constexpr int kPortalEffect = 321;
constexpr int kHiddenSilhouetteState = 184;

int ScreenHeight() { return g_renderer ? g_renderer->GetHeight() : 480; }

}  // namespace

CNpcActor::CNpcActor() : m_lastPeriodicTime(NowMs()) {}

CNpcActor::~CNpcActor() {
    if (m_ownGauge) windowMgr.RemoveWindow(m_ownGauge);
    if (m_otherGauge) windowMgr.RemoveWindow(m_otherGauge);
    delete HomunAiHost();
    delete MercAiHost();
    m_homunAiHost = m_merAiHost = nullptr;
}

std::string CNpcActor::SpritePath(int job, const char* resourceName, const char* extension) {
    const char* folder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";  // monsters
    if (job < 1000)
        folder = "NPC\\";
    else if (IsMercenaryBodyJob(job))
        folder = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\";  // the human body folder
    else if (job >= 6001 && job <= 6052)
        folder = "homun\\";
    return std::string(folder) + (resourceName ? resourceName : "") + extension;
}

void CNpcActor::SetJobSprite(int job) {
    m_shadowZoom = g_session.GetJobSizeFactor(job);
    const char* name = g_session.GetJobResName(job);
    SetSprRes(SpritePath(job, name, ".spr").c_str());
    SetActRes(SpritePath(job, name, ".act").c_str());
}

void CNpcActor::SetJobAndSex(int job, int sex, int flag) {
    (void)flag;
    SetJob(job);
    m_sex = sex & 1;
    m_specialSprite = false;
    char name[64] = {};
    if (g_session.GetSpecialSpriteName(job, name)) m_specialSprite = true;
}

void CNpcActor::RegisterCell() {
    if (IsSpecialJob(GetJob())) return;
    int x = 0, y = 0, subX = 0, subY = 0;
    ActorHost().WorldToCellSub(m_pos.x, m_pos.z, &x, &y, &subX, &subY);
    ActorHost().SendModeMsg(MM_SET_NPC_POS, static_cast<std::intptr_t>(m_id), x, y);
}

void CNpcActor::UnregisterCell() {
    if (IsSpecialJob(GetJob())) return;
    ActorHost().SendModeMsg(MM_DEL_NPC_POS, static_cast<std::intptr_t>(m_id), 0, 0);
}

std::intptr_t CNpcActor::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                 std::intptr_t v3) {
    if (message == AM_NEW_ENTRY) {
        const std::intptr_t result = CGameActor::SendMsg(sender, message, v1, v2, v3);
        if (const auto* entry = reinterpret_cast<const ActorEntryRecord*>(v1)) {
            m_visible = CSession::IsVisibleNpcJob(entry->m_job) ? 1 : 0;
            SetGuildEmblem(entry->m_guildId, entry->m_emblemVersion);
        }
        return result;
    }
    if (message == AM_SHOW_DUAL_GAUGE) {
        ShowDualGauge(v1, v2);
        return 0;
    }
    return CGameActor::SendMsg(sender, message, v1, v2, v3);
}

void CNpcActor::ShowDualGauge(std::intptr_t current, std::intptr_t maximum) {
    CSession& s = g_session;
    UIWindow* gauge = nullptr;
    if (s.IsOwnCompanion(static_cast<int>(m_id))) {
        if (!m_ownGauge) {
            m_ownGauge = new UIDualBarPtrGauge;
            switch (m_objectType) {
            case 8:
                m_ownGauge->SetBar1Source(&s.m_homunHp, &s.m_homunMaxHp);
                m_ownGauge->SetBar2Source(&s.m_homunSp, &s.m_homunMaxSp);
                break;
            case 9:
                m_ownGauge->SetBar1Source(&s.m_mercHp, &s.m_mercMaxHp);
                m_ownGauge->SetBar2Source(&s.m_mercSp, &s.m_mercMaxSp);
                break;
            default: break;  // an unbound gauge draws nothing
            }
            m_ownGauge->Create(60, 9);
            windowMgr.AddWindowAtBack(m_ownGauge);
        }
        gauge = m_ownGauge;
    } else {
        if (!m_otherGauge) {
            m_otherGauge = new UIDualBarGauge;
            m_otherGauge->Create(60, 5);
            windowMgr.AddWindowAtBack(m_otherGauge);
        }
        m_otherGauge->SetBar1(static_cast<int>(current), static_cast<int>(maximum));
        m_otherGauge->SetBar2(0, 0);
        gauge = m_otherGauge;
    }
    gauge->Move(m_screenX - 30, m_screenY + ScreenHeight() * 12 / 480);
}

void CNpcActor::SetSpecialState(int job) {
    switch (job) {
    case kPortalJob:
        if (m_xSize < 10) m_xSize = 10;
        if (m_ySize < 10) m_ySize = 10;
        if (!m_portalEffectShown && m_bodyVisible) {
            LaunchEffect(kPortalEffect, 0, 0, 0);
            m_portalEffectShown = 1;
        }
        break;
    case kPeriodicJob: m_pos.y -= 5.0f * static_cast<float>(m_ySize); break;
    case kAreaJob:
        Trace("m_xSize(%d) m_ySize(%d)", m_xSize, m_ySize);
        m_xSize *= 2;
        m_ySize *= 2;
        break;
    default: break;
    }
}

void CNpcActor::SetState(int state) {
    if (state == -1) return;
    const int job = GetJob();
    if (IsSpecialJob(job)) {
        SetSpecialState(job);
    } else if (job < 1000) {
        SetAction(0, 0, 0);
        RegisterCell();
    } else {
        if (m_state == 4) {
            m_pos.x = m_hitPosX;
            m_pos.z = m_hitPosZ;
        }
        if (state == 4) {
            if (HasOverride()) return;
            if (IsMercenaryBodyJob(job)) {
                SetAction(48, 0, 1);
            } else if (m_action < 40) {
                SetAction(24, 0, 1);
                RegisterCell();
            } else {
                ProcessMotion();
                return;
            }
        } else {
            SetMonsterState(state);
        }
    }
    m_action = m_actionBase + GetScreenDir(m_angle);
    m_state = state;
    m_motionStartTime = NowMs();
}

// A frozen actor's mark plays its ending once.
void CNpcActor::EndFreezeMark() {
    if (m_condition != 2) return;
    SendMsg(this, AM_HIDE_FREEZE_MARK, 0, 0, 0);
    SendMsg(this, AM_FREEZE_MARK_ONCE, 0, 0, 0);
}

void CNpcActor::SetMonsterState(int state) {
    const int job = GetJob();
    const bool mercBody = IsMercenaryBodyJob(job);
    const bool held = m_condition == 1 || m_condition == 2;
    switch (state) {
    case 0:
        m_isDead = 0;
        m_pickable = 1;
        SetAction(0, 0, 0);
        if (m_pickTag >= 1 && m_pickTag <= 4) {
            static const int kActions[] = {40, 48, 56, 64};
            SetAction(kActions[m_pickTag - 1], 0, 1);
            m_pickTag = 0;
            m_motionFinished = 0;
            RegisterCell();
        } else if (m_pickTag != 0) {
            SetAction(40, 0, 1);
            m_pickTag = 0;
            m_motionFinished = 0;
            RegisterCell();
        } else {
            if (m_state != 0) m_petTalkTime = NowMs();
            ActorHost().ClearCompanionMoves();
            RegisterCell();
        }
        break;
    case 1:
        if (!held) m_motionFrozen = 0;
        SetAction(8, 0, 0);
        UnregisterCell();
        break;
    case 2:
        if (!held) m_motionFrozen = 0;
        if (m_objectType == 8)
            SetAction(ActorRandom() % 2 == 0 ? 48 : 16, 0, 1);
        else
            SetAction(mercBody ? 80 : 16, 0, 1);
        m_attackMotion = static_cast<float>(GetAttackMotion());
        RegisterCell();
        LaunchRangedAttack(m_targetId, m_motionDelay * m_attackMotion);
        break;
    case 3:
        m_ovRangeOn = m_ovSequenceOn = m_ovPingPongOn = 0;
        m_motionFrozen = 0;
        EndFreezeMark();
        m_isDead = 1;
        m_pickable = 0;
        SetAction(mercBody ? 64 : 32, 0, 1);
        UnregisterCell();
        break;
    case 7:
        if (m_objectType == 9)
            SetAction(16, 0, 1);
        else if (m_objectType == 8 || m_objectType == 10)
            SetAction(40, 0, 1);
        if (mercBody) SetAction(96, 0, 1);
        break;
    case 10:
        EndFreezeMark();
        m_isDead = 0;
        m_motionFinished = 1;
        m_motionFrozen = 1;
        SetAction(0, 0, 1);
        break;
    default: break;
    }
}

bool CNpcActor::OnProcess() {
    int alpha = 255;
    if (!GetFadeAlpha(alpha)) return false;
    const std::uint32_t now = NowMs();
    if (m_hitFlash && now > m_hitTime + 100) {
        m_hitColor = 0xFFFF0000;
        m_hitFlash = 0;
    }
    bool result = true;
    const int job = GetJob();
    if (job == kPeriodicJob) {
        if (now > m_lastPeriodicTime + static_cast<std::uint32_t>(m_xSize) * 1000u) {
            m_lastPeriodicTime = now;
            LaunchEffect(m_moveSpeed, 0, 0, 0);
        }
    } else if (job == kAreaJob) {
        ProcessPendingHits();
        UpdateAttachedWindows();
        result = ProcessState();
    } else if (job != kPortalJob && job != kSilentJob) {
        ApplyConditionFreeze();
        ProcessSightEffects();
        ProcessPendingHits();
        if (m_color != 0xFFFFFFFF) AddColor(8, 8, 8, 8);
        UpdateAttachedWindows();
        result = ProcessState();
    }
    if (m_petMark != 100) PlayMotionSounds();
    if (g_session.IsOwnHomunculus(static_cast<int>(m_id))) RunAiHost(0, g_session.onHoUserAI != 0);
    if (g_session.IsOwnMercenary(static_cast<int>(m_id))) RunAiHost(1, g_session.onMerUserAI != 0);
    MoveGauges();
    UpdateTargetMark();
    if (job >= 45 && job <= 999) UpdateNpcMark();
    return result;
}

// Made on one tick, loaded on the next, ticked from the third. A script that failed is loaded
// again only once its file has changed (the host answers at once until then).
void CNpcActor::RunAiHost(int kind, bool userAi) {
    void*& slot = kind == 0 ? m_homunAiHost : m_merAiHost;
    auto* host = static_cast<CAiHost*>(slot);
    if (!host) {
        slot = new CAiHost(kind, AiWorld());
        return;
    }
    if (!host->HasState()) {
        if (host->Load(CAiHost::ScriptFile(kind, userAi)) == 0) SendMsg(this, AM_SHOW_DUAL_GAUGE, 0, 0, 0);
        return;
    }
    host->Tick(m_id);
}

void CNpcActor::MoveGauges() {
    const int scaled = ScreenHeight() * 12 / 480;
    const int x = m_screenX - 30;
    const int y = static_cast<int>(static_cast<float>(m_screenY) + static_cast<float>(scaled) * m_depthScale);
    for (UIWindow* gauge : {static_cast<UIWindow*>(m_ownGauge), static_cast<UIWindow*>(m_otherGauge)}) {
        if (!gauge) continue;
        gauge->Move(x, y);
        gauge->Invalidate();
    }
}

void CNpcActor::UpdateTargetMark() {
    const CSession& s = g_session;
    const bool marked = (s.m_homunCommandMode && s.m_homunCommandTarget == m_id) ||
                        (s.m_mercCommandMode && s.m_mercCommandTarget == m_id);
    SendMsg(this, marked ? AM_SHOW_CURSOR_MARK : AM_HIDE_CURSOR_MARK, 0, 0, 0);
}

void CNpcActor::UpdateNpcMark() {
    int kind = 0, state = 0;
    const bool found = ActorHost().FindNpcMark(m_id, &kind, &state);
    if (found && kind != 0) {
        if (m_npcMark && m_npcMarkKind == kind && m_npcMarkState == state) return;
        if (m_npcMark) m_npcMark->SendMsg(this, AM_END, 0, 0, 0);
        const int request = state == 0 ? kind + 35 : state == 1 ? kind + 37 : state == 2 ? kind + 39 : 0;
        m_npcMark = ActorHost().CreateAttachedSprite(request, m_pos, m_id);
        if (m_npcMark) {
            m_attached.push_back(m_npcMark);
            m_npcMark->SendMsg(this, AM_ATTACH, 0, 0, 0);
        }
        m_npcMarkKind = static_cast<std::int16_t>(kind);
        m_npcMarkState = static_cast<std::int16_t>(state);
        return;
    }
    if (m_npcMark) m_npcMark->SendMsg(this, AM_END, 0, 0, 0);
    m_npcMark = nullptr;
    m_npcMarkKind = m_npcMarkState = 0;
}

void CNpcActor::ProjectPickBox(const C3dMatrix& view, float halfWidth, float halfHeight) {
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    m_depthScale = g_renderer->ScaleToScreen(rhw) / 1.34f;
    const float w = halfWidth * m_depthScale * g_renderer->GetWidthScale();
    const float h = halfHeight * m_depthScale * g_renderer->GetHeightScale();
    UpdateScreenRect(SpriteScreenRect{x - w, y - h, x + w, y + h, rhw}, x, y);
}

void CNpcActor::Render(const C3dMatrix& view) {
    const int job = GetJob();
    switch (job) {
    case kPortalJob:
        if (!m_bodyVisible) return ProjectToScreen(view);
        ProjectPickBox(view, 50.0f, 50.0f);
        if (!ActorHost().ShowEffects()) DrawShadow(view, m_zoom * 3.0f);
        return;
    case kPeriodicJob:
    case kSilentJob: return;
    case kAreaJob: return ProjectPickBox(view, static_cast<float>(m_xSize / 2), static_cast<float>(m_ySize / 2));
    default: break;
    }
    const int variant = job >= 1000 && job <= 3998 ? 1 : 0;
    if (!IsMercenaryBodyJob(job) && g_session.IsStatusActive(kHiddenSilhouetteState) && (!m_visible || !m_bodyVisible)) {
        SetColor(-1, 0, 0, 0);
        DrawFrame(view, variant);
        return;
    }
    if (!m_visible) return;
    if (GetColorByte(24) == 255) DrawShadow(view, m_zoom);
    // The mercenary-body jobs draw their body sprite like any other frame.
    if (m_bodyVisible)
        DrawFrame(view, variant);
    else
        ProjectToScreen(view);
}
