/*
 * Gives actors their sprites, animations, gauges and per-frame work by job number: below 1000 come
 * NPCs, among them a few special jobs without a drawn frame, and above them monsters, homunculi
 * and mercenaries. SetState turns a state into an action base and adds the screen direction;
 * Render later draws that action and leaves the screen position and depth scale that MoveGauges
 * uses on the next tick. OnProcess runs the tick: hits, motion, the companion's AI host, then
 * gauges and marks. Mercenaries are put together from up to eight sprites, other bodies come from
 * one. Cell registration follows the state, so the position has to be settled before a state
 * registers it.
 */
#include "actor/npc/NpcActor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/ActorRecords.h"
#include "actor/npc/ActorAiWorld.h"
#include "actor/npc/AiHost.h"
#include "actor/player/PlayerActor.h"
#include "actor/world/AttachedSprite.h"
#include "engine/device/ActRes.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"
#include "session/ModeMsgId.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIDualBarGauge.h"
#include "ui/controls/UIDualBarPtrGauge.h"

namespace {

// Render draws no sprite frame for these four: the portal gets a pick box, plus a shadow when
// effects are off, the area job a pick box only, and the other two nothing.
constexpr int kPortalJob = 45, kPeriodicJob = 104, kAreaJob = 111, kSilentJob = 139;
constexpr int kPortalEffect = 321;
constexpr int kHiddenSilhouetteState = 184;

// Without a renderer the base height of 480 is used, which makes the gauge offset of 12/480 of the
// height exactly 12.
int ScreenHeight() { return g_renderer ? g_renderer->GetHeight() : 480; }

// The mercenary's layer sprites: "인간족\머리통\남\", "_남", "인간족\머리통\여\", "_여";
// the weapons "인간족\용병\" + "활용병_활", "창용병_창", "검용병_검" and the trails "창용병_창_검광",
// "검용병_검_검광"; the headgear folder "악세사리\".
constexpr char kMaleHead[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xB3\xB2\\";
constexpr char kMaleWord[] = "_\xB3\xB2";
constexpr char kFemaleHead[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\";
constexpr char kFemaleWord[] = "_\xBF\xA9";
constexpr char kBow[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEB\xBA\xB4\\\xC8\xB0\xBF\xEB\xBA\xB4_\xC8\xB0";
constexpr char kSpear[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEB\xBA\xB4\\\xC3\xA2\xBF\xEB\xBA\xB4_\xC3\xA2";
constexpr char kSword[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEB\xBA\xB4\\\xB0\xCB\xBF\xEB\xBA\xB4_\xB0\xCB";
constexpr char kTrailWord[] = "_\xB0\xCB\xB1\xA4";
constexpr char kGearFolder[] = "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\";
// By job - 6017: "여\여_털모자" (0 and the default), "여\여_골든헤드기어", ... "남\남_태양신의모자".
constexpr const char* kHeadgear[] = {
    "\xBF\xA9\\\xBF\xA9_\xC5\xD0\xB8\xF0\xC0\xDA",
    "\xBF\xA9\\\xBF\xA9_\xB0\xF1\xB5\xE7\xC7\xEC\xB5\xE5\xB1\xE2\xBE\xEE",
    "\xBF\xA9\\\xBF\xA9_\xB4\xEB\xC7\xFC\xB1\xDD\xB9\xE6\xBF\xEF",
    "\xBF\xA9\\\xBF\xA9_\xBF\xA4\xB8\xAE\xBD\xBA\xB8\xF0\xC0\xDA",
    "\xBF\xA9\\\xBF\xA9_\xB0\xA1\xBA\xCE\xC5\xB0\xB0\xA1\xB8\xE9",
    "\xBF\xA9\\\xBF\xA9_\xBF\xA9\xBF\xD5\xC0\xC7\xC5\xF5\xB1\xB8",
    "\xBF\xA9\\\xBF\xA9_\xC1\xF6\xB8\xA3\xC5\xB8\xBD\xBA\xB0\xA1\xB8\xE9",
    "\xBF\xA9\\\xBF\xA9_\xBD\xC7\xB9\xF6\xC6\xBC\xBE\xC6\xB6\xF3",
    "\xBF\xA9\\\xBF\xA9_\xB0\xED\xBE\xE7\xC0\xCC\xB8\xF0\xC0\xDA",
    "\xBF\xA9\\\xBF\xA9_\xBF\xB9\xBB\xDB\xB8\xAE\xBA\xBB",
    "\xB3\xB2\\\xB3\xB2_\xB0\xA3\xC8\xA3\xB8\xF0",
    "\xB3\xB2\\\xB3\xB2_\xB0\xCB\xC0\xBA\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3",
    "\xB3\xB2\\\xB3\xB2_\xB0\xED\xBA\xED\xB8\xB0\xB0\xA1\xB8\xE9\x34\xC8\xA3",
    "\xB3\xB2\\\xB3\xB2_\xBE\xE7\xB8\xF0\xC0\xDA",
    "\xB3\xB2\\\xB3\xB2_\xB1\xCD\xC2\xFA\xC0\xBA\xB3\xCA\xB1\xB8\xB8\xAE",
    "\xB3\xB2\\\xB3\xB2_\xB5\xB7\xC0\xD2\xC0\xBA\xC0\xDA\xC0\xC7\xB8\xB6\xC0\xBD",
    "\xB3\xB2\\\xB3\xB2_\xB8\xB6\xB8\xAE\xBF\xC0\xB3\xDD\xB8\xF0\xC0\xDA",
    "\xB3\xB2\\\xB3\xB2_\xB6\xF3\xC0\xCC\xBF\xC2\xB8\xB6\xBD\xBA\xC5\xA9",
    "\xB3\xB2\\\xB3\xB2_\xC5\xAC\xB7\xCE\xBD\xBA\xC7\xEF\xB8\xE4",
    "\xB3\xB2\\\xB3\xB2_\xB7\xCE\xB5\xE5\xC4\xAB\xC8\xA3\xC0\xC7\xBB\xD4",
    "\xB3\xB2\\\xB3\xB2_\xB9\xDD\xC3\xA2\xB0\xED",
    "\xB3\xB2\\\xB3\xB2_\xBA\xD0\xB3\xEB\xC0\xD4",
    "\xB3\xB2\\\xB3\xB2_\xC4\xDA\xB3\xA2\xB8\xAE\xB8\xF0\xC0\xDA",
    "\xB3\xB2\\\xB3\xB2_\xBE\xDF\xB1\xB8\xB8\xF0\xC0\xDA",
    "\xB3\xB2\\\xB3\xB2_\xC0\xE5\xB7\xCA\xB0\xC7",
    "\xB3\xB2\\\xB3\xB2_\xBA\xCE\xBF\xEB",
    "\xB3\xB2\\\xB3\xB2_\xC5\xB8\xC0\xCC\xB0\xC5\xB8\xB6\xBD\xBA\xC5\xA9",
    "\xB3\xB2\\\xB3\xB2_\xC3\xCA\xBD\xC2\xB4\xDE\xC5\xF5\xB1\xB8",
    "\xB3\xB2\\\xB3\xB2_\xBF\xA3\xC1\xA9\xB8\xB5\xB8\xF0\xC0\xDA",
    "\xB3\xB2\\\xB3\xB2_\xC5\xC2\xBE\xE7\xBD\xC5\xC0\xC7\xB8\xF0\xC0\xDA",
};
// Layers 5 to 7 of jobs 6026, 6036 and 6046: "여\여_꽃잎", "남\남_토스트"; "여\여_요정의귀",
// "남\남_요정의귀"; "여\여_미스틱로즈", "남\남_타키우스눈가리개", "남\남_사이클롭스아이".
struct ExtraGear {
    // Layer and job together are the key. A pair without a row, such as layer 5 with job 6046,
    // gives an empty stem and the layer is skipped.
    int layer, job;
    const char* name;
};
constexpr ExtraGear kExtraGear[] = {
    {5, 6026, "\xBF\xA9\\\xBF\xA9_\xB2\xC9\xC0\xD9"},
    {5, 6036, "\xB3\xB2\\\xB3\xB2_\xC5\xE4\xBD\xBA\xC6\xAE"},
    {6, 6026, "\xBF\xA9\\\xBF\xA9_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD"},
    {6, 6036, "\xB3\xB2\\\xB3\xB2_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD"},
    {6, 6046, "\xB3\xB2\\\xB3\xB2_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD"},
    {7, 6026, "\xBF\xA9\\\xBF\xA9_\xB9\xCC\xBD\xBA\xC6\xBD\xB7\xCE\xC1\xEE"},
    {7, 6036, "\xB3\xB2\\\xB3\xB2_\xC5\xB8\xC5\xB0\xBF\xEC\xBD\xBA\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3"},
    {7, 6046, "\xB3\xB2\\\xB3\xB2_\xBB\xE7\xC0\xCC\xC5\xAC\xB7\xD3\xBD\xBA\xBE\xC6\xC0\xCC"},
};
// Layer 0 is the body, 1 the head, 2 the weapon, 3 its trail, 4 the headgear and 5 to 7 the extra
// gear. DrawMercenary tests these numbers directly, so a new layer can't be put in between without
// changing its conditions.
constexpr int kMercenaryLayers = 8;
constexpr std::uint32_t kLookPulse = 1u << 3, kLookSway = 1u << 6;

}  // namespace

// Returns the path without its extension; an empty string means that the job has no such layer.
// The weapon class follows from the job: bow up to 6026, spear from 6027 to 6036, sword above.
std::string CNpcActor::MercenaryLayerStem(int job, int layer) {
    const bool bow = job <= 6026, spear = job >= 6027 && job <= 6036;
    switch (layer) {
    case 1: {
        // The head number runs from 1 to 23 and wraps: job 6017 gives 15, job 6025 gives 23 and
        // job 6026 gives 1.
        const std::string number = std::to_string(job % 23 + 1);
        return bow ? kFemaleHead + number + kFemaleWord : kMaleHead + number + kMaleWord;
    }
    case 2: return bow ? kBow : spear ? kSpear : kSword;
    // The trail is the weapon's own stem plus a suffix, so it changes with the weapon name. The
    // bow has none.
    case 3: return bow ? std::string() : std::string(spear ? kSpear : kSword) + kTrailWord;
    case 4: {
        // Job 6017 gives index 0 and job 6046 gives 29, the last entry. An index outside the table
        // falls back to entry 0 instead of reading past the end.
        const int index = job - 6017;
        const int count = static_cast<int>(sizeof kHeadgear / sizeof kHeadgear[0]);
        return std::string(kGearFolder) + kHeadgear[index > 0 && index < count ? index : 0];
    }
    default:
        for (const ExtraGear& g : kExtraGear)
            if (g.layer == layer && g.job == job) return std::string(kGearFolder) + g.name;
        return std::string();
    }
}

// Body, head, weapon, trail and headgear, each from its own sprite: the head on the body's
// anchor, the headgear on the head's; the pulse only on body and head.
void CNpcActor::DrawMercenary(const C3dMatrix& view, int job) {
    SpriteProjection p{};
    if (!ProjectSprite(view, 1.0f, p)) return;
    // The rectangle starts inside out, left and top at the far screen edges and right and bottom
    // at 0. It is stored only if something was drawn; otherwise just the position is set.
    SpriteScreenRect rect{p.screenW, p.screenH, 0.0f, 0.0f, p.rhw};
    CResMgr* mgr = CResMgr::GetInstance();
    const CActRes* bodyAct = GetActRes();
    // Each action takes eight numbers, one per direction, so 0 to 7 are the standing action in its
    // eight directions.
    const bool standing = m_action < 8;
    CResHandle headAct;
    float headDx = 0.0f, headDy = 0.0f;
    bool drawn = false;
    // Without the body's action file nothing is drawn at all, because the head is placed on the
    // body's anchor and the headgear on the head's.
    for (int layer = 0; layer < kMercenaryLayers && bodyAct; ++layer) {
        CResHandle ownAct, ownSpr;
        const CActRes* act = bodyAct;
        const CSprRes* spr = GetSprRes();
        if (layer > 0) {
            const std::string stem = MercenaryLayerStem(job, layer);
            if (stem.empty()) continue;
            ownAct = mgr->Get((stem + ".act").c_str());
            ownSpr = mgr->Get((stem + ".spr").c_str());
            act = ownAct.As<CActRes>();
            spr = ownSpr.As<CSprRes>();
        }
        // A layer whose files fail to load is left out and the others still draw. If that is the
        // head, headAct stays empty and the headgear gets no offset.
        if (!act || !spr) continue;
        // While standing, body, head and main headgear hold motion 0, and the other layers follow
        // m_motion. The anchor lookups below pick motion 0 under the same condition, so the
        // offsets match the body and head frames that are drawn.
        const int motion = standing && (layer <= 1 || layer == 4) ? 0 : m_motion;
        const CMotion& frame = act->GetMotion(m_action, motion);
        ClipDraw how;
        how.lookBits = layer <= 1 ? kLookPulse | kLookSway : kLookSway;
        float dx = 0.0f, dy = 0.0f;
        if (layer == 1) {
            // Kept beyond this pass of the loop because layers 4 to 7 need the head's anchors. The
            // layer order matters: the head must come before its gear.
            headAct = ownAct;
            if (FirstAnchors(bodyAct->GetMotion(m_action, standing ? 0 : m_motion), frame, dx, dy)) {
                headDx = dx;
                headDy = dy;
            }
            how.dx = headDx;
            how.dy = headDy;
        } else if (layer >= 4) {
            const CActRes* head = headAct.As<CActRes>();
            if (head && FirstAnchors(head->GetMotion(m_action, standing ? 0 : m_motion), frame, dx, dy)) {
                how.dx = dx;
                how.dy = dy;
            }
            // Gear offsets add up: with the head at (2, -30) from the body and the gear at (1, -5)
            // from the head, the gear lands at (3, -35). Without a matching anchor it keeps the
            // head's offset alone.
            how.dx += headDx;
            how.dy += headDy;
            how.blend = 1;
            // Gives each gear layer its own depth step, from 0.0001 for layer 4 to 0.00022 for
            // layer 7, so that pieces drawn over each other don't share one depth.
            how.depthExtra = static_cast<float>(layer - 4) * 0.00004f + 0.0001f;
        }
        const std::uint32_t* palette = spr->m_pal;
        // Declared outside the condition so that the handle lasts until DrawClips has used the
        // palette. Only the body takes the actor's own palette; if that doesn't load, the sprite's
        // palette stays.
        CResHandle paletteRes;
        if (layer == 0 && m_usePalette) paletteRes = mgr->Get(m_paletteName.c_str());
        if (const CPaletteRes* pal = paletteRes.As<CPaletteRes>()) palette = pal->m_pal;
        // The |= matters: a short-circuiting || would stop drawing after the first layer that
        // succeeds.
        drawn |= DrawClips(p, *spr, frame, palette, how, rect);
    }
    if (drawn) UpdateScreenRect(rect, p.sx, p.sy);
    else SetScreenPos(p.sx, p.sy);
    m_lookReset = 1;
}

// Starting the timer at creation makes the first periodic effect wait one full period instead of
// firing on the first tick.
CNpcActor::CNpcActor() : m_lastPeriodicTime(NowMs()) {}

CNpcActor::~CNpcActor() {
    if (m_ownGauge) windowMgr.RemoveWindow(m_ownGauge);
    if (m_otherGauge) windowMgr.RemoveWindow(m_otherGauge);
    // The host slots are void pointers, and deleting one of those would run no destructor, so the
    // deletes go through the accessors.
    delete HomunAiHost();
    delete MercAiHost();
    m_homunAiHost = m_merAiHost = nullptr;
}

// The mercenary test has to come before the homunculus range, since jobs 6017 to 6046 lie inside
// 6001 to 6052. A null name gives the folder followed directly by the extension.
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
    // Only the lowest bit counts, so a value of 3 is stored as 1.
    m_sex = sex & 1;
    m_specialSprite = false;
    // The name is scratch space for the lookup; only whether one exists is kept.
    char name[64] = {};
    if (g_session.GetSpecialSpriteName(job, name)) m_specialSprite = true;
}

// Reports the cell under the current m_pos, so position changes must come first. Special jobs are
// neither registered nor unregistered.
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
        // The base class handles the entry first, and the visibility and emblem set afterwards
        // have the last word. v1 carries a pointer to the entry record; when it is null only the
        // base handling runs.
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

// The user's own companion gets a gauge bound to the session's values, so the arguments are
// ignored and the bars follow the session by themselves. Another actor's gauge shows just the
// numbers passed in and needs a new message for each change. Either gauge is made on first use and
// then reused.
void CNpcActor::ShowDualGauge(std::intptr_t current, std::intptr_t maximum) {
    CSession& s = g_session;
    UIWindow* gauge = nullptr;
    if (s.IsOwnCompanion(static_cast<int>(m_id))) {
        if (!m_ownGauge) {
            m_ownGauge = new UIDualBarPtrGauge;
            // The sources are bound only when the gauge is made, so m_objectType must be set
            // before the first gauge message.
            switch (m_objectType) {
            case 8:
                m_ownGauge->SetBar1Source(&s.m_homunHp, &s.m_homunMaxHp);
                m_ownGauge->SetBar2Source(&s.m_homunSp, &s.m_homunMaxSp);
                break;
            case 9:
                m_ownGauge->SetBar1Source(&s.m_mercHp, &s.m_mercMaxHp);
                m_ownGauge->SetBar2Source(&s.m_mercSp, &s.m_mercMaxSp);
                break;
            case 10:
                m_ownGauge->SetBar1Source(&s.m_gaugeTargetHp, &s.m_gaugeTargetMaxHp);
                m_ownGauge->SetBar2Source(&s.m_gaugeTargetSp, &s.m_gaugeTargetMaxSp);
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
    // Half of the gauge's width of 60 centres it on the actor. The offset below grows with the
    // screen: 12 at a height of 480, 24 at 960. Multiplying before dividing keeps the integer
    // result from dropping to 0.
    gauge->Move(m_screenX - 30, m_screenY + ScreenHeight() * 12 / 480);
}

void CNpcActor::SetSpecialState(int job) {
    switch (job) {
    case kPortalJob:
        if (m_xSize < 10) m_xSize = 10;
        if (m_ySize < 10) m_ySize = 10;
        // Launched once per actor. While the body is hidden the flag stays 0, so a later state
        // change can still launch the effect.
        if (!m_portalEffectShown && m_bodyVisible) {
            LaunchEffect(kPortalEffect, 0, 0, 0);
            m_portalEffectShown = 1;
        }
        break;
    case kPeriodicJob: m_pos.y -= 5.0f * static_cast<float>(m_ySize); break;
    case kAreaJob:
        Trace("m_xSize(%d) m_ySize(%d)", m_xSize, m_ySize);
        // Render passes half of these sizes as half extents, so a size of 6 becomes 12 here and
        // the pick box reaches 6 units to each side before scaling.
        m_xSize *= 2;
        m_ySize *= 2;
        break;
    default: break;
    }
}

// A state of -1 changes nothing. The branches choose the action base, and the common end derives
// the facing action, stores the state and restarts the motion clock. The early returns in state 4
// skip that end and keep the running action.
void CNpcActor::SetState(int state) {
    if (state == -1) return;
    const int job = GetJob();
    if (IsSpecialJob(job)) {
        SetSpecialState(job);
    } else if (job < 1000) {
        SetAction(0, 0, 0);
        RegisterCell();
    } else {
        // An actor already in state 4 is put on its hit position before the new state is handled,
        // because RegisterCell reads m_pos.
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
                // An action from 40 upward isn't cut short by a hit: its motion goes on, and state
                // and start time stay as they were.
                ProcessMotion();
                return;
            }
        } else {
            SetMonsterState(state);
        }
    }
    // Base 8 with direction 3 gives action 11.
    m_action = m_actionBase + GetScreenDir(m_angle);
    // Stored last, since SetMonsterState still compares with the previous state.
    m_state = state;
    m_motionStartTime = NowMs();
}

// A pet performance 1..4 plays its action and, for the user's pet, asks for its talk; any
// other value plays action 40 with no talk.
void CNpcActor::PlayPetPerformance() {
    // Both tables are indexed by tag minus 1 and must stay in step: tag 3 plays action 56 and asks
    // for event 9.
    static constexpr int kActions[] = {40, 48, 56, 64}, kEvents[] = {7, 8, 9, 5};
    const bool known = m_pickTag >= 1 && m_pickTag <= 4;
    SetAction(known ? kActions[m_pickTag - 1] : 40, 0, 1);
    const CSession& s = g_session;
    const int key = known ? s.MakePetTalkKey(GetJob(), kEvents[m_pickTag - 1], CSession::GetHungerLevel(s.m_petHunger))
                          : 0;
    // The test for -1 comes before the cast, as -1 would turn into the id 0xFFFFFFFF.
    if (s.m_petActorId != -1 && static_cast<std::uint32_t>(s.m_petActorId) == m_id)
        ActorHost().SendModeMsg(MM_REQ_PKT_01A9, key, 0, 0);
    // Clearing the tag makes the performance play once; the next state 0 just stands.
    m_pickTag = 0;
    m_motionFinished = 0;
    RegisterCell();
}

// A frozen actor's mark plays its ending once.
void CNpcActor::EndFreezeMark() {
    if (m_condition != 2) return;
    SendMsg(this, AM_HIDE_FREEZE_MARK, 0, 0, 0);
    SendMsg(this, AM_FREEZE_MARK_ONCE, 0, 0, 0);
}

// Turns a state into an action base and the flags that go with it. A state not listed keeps the
// current action, though SetState still stores it.
void CNpcActor::SetMonsterState(int state) {
    const int job = GetJob();
    const bool mercBody = IsMercenaryBodyJob(job);
    // Under conditions 1 and 2, walking and attacking leave m_motionFrozen alone. Death clears it
    // regardless.
    const bool held = m_condition == 1 || m_condition == 2;
    switch (state) {
    case 0:
        m_isDead = 0;
        m_pickable = 1;
        SetAction(0, 0, 0);
        if (m_pickTag != 0) {
            PlayPetPerformance();
        } else {
            // The talk timer restarts only on entering state 0 from another state, so repeated
            // stand orders don't push it back.
            if (m_state != 0) m_petTalkTime = NowMs();
            ActorHost().ClearCompanionMoves();
            RegisterCell();
        }
        break;
    case 1:
        if (!held) m_motionFrozen = 0;
        SetAction(8, 0, 0);
        // A walking actor gives up its cell; standing or attacking registers it again.
        UnregisterCell();
        break;
    case 2:
        if (!held) m_motionFrozen = 0;
        if (m_objectType == 8)
            SetAction(ActorRandom() % 2 == 0 ? 48 : 16, 0, 1);
        else
            SetAction(mercBody ? 80 : 16, 0, 1);
        // Must be set before the launch below, which multiplies it by the motion delay to time the
        // shot.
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
        // Runs after the choice by object type and overrides it: a mercenary body of type 9 ends
        // with 96, not 16.
        if (mercBody) SetAction(96, 0, 1);
        break;
    case 10:
        EndFreezeMark();
        m_isDead = 0;
        // The motion counts as finished and is held still, so the actor stays in its standing
        // pose.
        m_motionFinished = 1;
        m_motionFrozen = 1;
        SetAction(0, 0, 1);
        break;
    default: break;
    }
}

bool CNpcActor::OnProcess() {
    int alpha = 255;
    // When this fails the tick ends with false, and neither the motion nor the AI host runs.
    if (!GetFadeAlpha(alpha)) return false;
    const std::uint32_t now = NowMs();
    if (m_hitFlash && now > m_hitTime + 100) {
        m_hitColor = 0xFFFF0000;
        m_hitFlash = 0;
    }
    bool result = true;
    const int job = GetJob();
    if (job == kPeriodicJob) {
        // For this job m_xSize is the period in seconds and m_moveSpeed the effect number: a size
        // of 5 fires once more than 5000 ms have passed.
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
        // A tinted actor moves back toward white by 8 per channel on each tick.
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
    // A reference to the member itself, so that the assignment below stores the new host in the
    // actor.
    void*& slot = kind == 0 ? m_homunAiHost : m_merAiHost;
    auto* host = static_cast<CAiHost*>(slot);
    if (!host) {
        slot = new CAiHost(kind, AiWorld());
        return;
    }
    if (!host->HasState()) {
        // The script option is read only here, so a change of it has no effect while a state is
        // open. A successful load shows the gauge; the zeros don't matter because the own gauge
        // reads the session.
        if (host->Load(CAiHost::ScriptFile(kind, userAi)) == 0) SendMsg(this, AM_SHOW_DUAL_GAUGE, 0, 0, 0);
        return;
    }
    // The result can be ignored: after a script error the state is closed, so the next tick goes
    // back to the load branch.
    host->Tick(m_id);
}

void CNpcActor::MoveGauges() {
    const int scaled = ScreenHeight() * 12 / 480;
    const int x = m_screenX - 30;
    // Unlike the first placement, the offset here also follows the depth scale: at a height of 960
    // and a scale of 1.5 it is 36 pixels.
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
    // One of the two messages goes out on each tick, so the mark follows a change of mode or
    // target without remembering the last one.
    SendMsg(this, marked ? AM_SHOW_CURSOR_MARK : AM_HIDE_CURSOR_MARK, 0, 0, 0);
}

void CNpcActor::UpdateNpcMark() {
    int kind = 0, state = 0;
    const bool found = ActorHost().FindNpcMark(m_id, &kind, &state);
    if (found && kind != 0) {
        // An unchanged mark is left running. If creation failed, m_npcMark is null and the next
        // tick tries again.
        if (m_npcMark && m_npcMarkKind == kind && m_npcMarkState == state) return;
        if (m_npcMark) m_npcMark->SendMsg(this, AM_END, 0, 0, 0);
        // Kind 1 asks for sprite 36, 38 or 40 in states 0, 1 and 2; another state asks for 0.
        const int request = state == 0 ? kind + 35 : state == 1 ? kind + 37 : state == 2 ? kind + 39 : 0;
        m_npcMark = ActorHost().CreateAttachedSprite(request, m_pos, m_id);
        if (m_npcMark) {
            m_attached.push_back(m_npcMark);
            m_npcMark->SendMsg(this, AM_ATTACH, 0, 0, 0);
        }
        // Kind and state must fit 16 bits, or the comparison above would fail and the mark would
        // be rebuilt on each tick.
        m_npcMarkKind = static_cast<std::int16_t>(kind);
        m_npcMarkState = static_cast<std::int16_t>(state);
        return;
    }
    if (m_npcMark) m_npcMark->SendMsg(this, AM_END, 0, 0, 0);
    m_npcMark = nullptr;
    m_npcMarkKind = m_npcMarkState = 0;
}

// Gives an actor without a drawn frame a screen rectangle around its projected position. Half a
// width of 50 at depth scale 1 and width scale 1.5 reaches 75 pixels to each side. It also sets
// the m_depthScale that MoveGauges reads.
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
        // With effects off the portal's own effect can't mark the spot, so a shadow three times
        // the normal zoom does.
        if (!ActorHost().ShowEffects()) DrawShadow(view, m_zoom * 3.0f);
        return;
    case kPeriodicJob:
    case kSilentJob: return;
    case kAreaJob: return ProjectPickBox(view, static_cast<float>(m_xSize / 2), static_cast<float>(m_ySize / 2));
    default: break;
    }
    const int variant = job >= 1000 && job <= 3998 ? 1 : 0;
    // Must come before the m_visible return below, which would drop the very actors this status
    // shows. Mercenary bodies are left out of it.
    if (!IsMercenaryBodyJob(job) && g_session.IsStatusActive(kHiddenSilhouetteState) && (!m_visible || !m_bodyVisible)) {
        SetColor(-1, 0, 0, 0);
        DrawFrame(view, variant);
        return;
    }
    if (!m_visible) return;
    // The shadow needs a full top colour byte, so an actor that is partly faded has none.
    if (GetColorByte(24) == 255) DrawShadow(view, m_zoom);
    // With the body hidden the position is still projected, so gauges keep following the actor.
    if (!m_bodyVisible) return ProjectToScreen(view);
    if (IsMercenaryBodyJob(job)) DrawMercenary(view, job);
    else DrawFrame(view, variant);
}
