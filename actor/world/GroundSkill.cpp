/*
 * Runs a ground unit from tables keyed by its kind. Enter stores the ids, visibility and position,
 * then applies the kind's entry rule; ChangeKind swaps the kind later, and both build models
 * through ShowTrapModel, which needs m_bodyVisible and m_pos set beforehand. OnProcess looks the
 * kind up as periodic, held or counting and advances m_effectTicks, the counter these share.
 * HitThrough splits a hit into timed records queued on the target. The model and its resource
 * handle are kept and released as a pair, and a held effect may end by itself, so its pointer is
 * checked before use.
 */
#include "actor/world/GroundSkill.h"

#include <algorithm>
#include <initializer_list>

#include "actor/ActorHost.h"
#include "actor/ActorRecords.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/RsmRes.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"

namespace {

constexpr const char* kFireWallWave = "effect\\EF_FireWall.wav";
constexpr const char* kPortalWave = "effect\\EF_Portal.wav";
constexpr const char* kFlameCircleWave = "effect\\\xc8\xad\xbf\xb0\xc1\xf8.wav";

// What entering shows by kind: pick box, the effect kept for kind 140, the model and one extra.
enum EntryExtra { kNoExtra, kFireWallSound, kEffect145, kRareFlameSound };
struct EntryRule {
    int first, last;
    int pickable;
    int trigger;
    bool model;
    EntryExtra extra;
};
// A kind outside these rows enters with no sound, model or trigger effect. Kind 138 asks for a
// model but has no row in kTrapModels, so none is built.
constexpr EntryRule kEntryRules[] = {
    {127, 127, 0, -1, false, kFireWallSound}, {237, 237, 0, -1, false, kFireWallSound},
    {138, 138, 1, -1, true, kNoExtra},        {144, 145, 1, -1, true, kNoExtra},
    {147, 147, 1, -1, true, kNoExtra},        {153, 153, 1, -1, true, kNoExtra},
    {229, 229, 1, -1, true, kNoExtra},        {143, 143, 1, 106, true, kNoExtra},
    {148, 148, 1, -1, true, kEffect145},      {149, 149, 1, 139, true, kNoExtra},
    {150, 150, 1, 99, true, kNoExtra},        {151, 151, 1, 108, true, kNoExtra},
    {152, 152, 1, 107, true, kNoExtra},       {189, 189, 0, -1, false, kRareFlameSound},
    {188, 188, 0, -1, false, kNoExtra},       {220, 221, 0, -1, false, kNoExtra},
    {235, 235, 0, -1, false, kNoExtra},       {190, 190, 0, 107, false, kNoExtra},
    {191, 191, 0, 99, false, kNoExtra},       {194, 194, 0, 99, false, kNoExtra},
    {192, 192, 0, 139, false, kNoExtra},      {193, 193, 0, 108, false, kNoExtra},
    {210, 213, 0, 139, true, kNoExtra},       {214, 214, 0, 107, true, kNoExtra},
    {217, 217, 0, 107, true, kNoExtra},       {215, 215, 0, 108, true, kNoExtra},
    {216, 216, 0, 107, true, kEffect145},     {218, 218, 1, 464, false, kNoExtra},
    {222, 222, 1, 464, false, kNoExtra},      {228, 228, 0, 106, false, kNoExtra},
    {230, 233, 1, 106, false, kNoExtra},      {240, 240, 1, 106, false, kNoExtra},
    {141, 141, 1, -1, false, kNoExtra},
};

// Launched again every (life of the effect - k) ticks, with a sound at the listener.
struct PeriodicRule {
    int first, last;
    int effect;
    int k;
    const char* wave;
};
// The kinds of a range share one effect here: 240 to 244 each launch 916, unlike the ranges of
// kHeldRules.
constexpr PeriodicRule kPeriodicRules[] = {
    {126, 126, 315, 7, nullptr},  {127, 127, 25, 7, nullptr},   {237, 237, 25, 7, nullptr},
    {129, 129, 316, 8, nullptr},  {130, 130, 91, 8, nullptr},   {136, 136, 97, 8, nullptr},
    {142, 142, 95, 20, nullptr},  {178, 178, 341, 8, nullptr},  {189, 189, 634, 1, nullptr},
    {190, 190, 638, 1, nullptr},  {191, 191, 639, 1, nullptr},  {192, 192, 640, 1, nullptr},
    {193, 193, 641, 1, nullptr},  {194, 194, 642, 1, nullptr},  {202, 202, 883, 7, nullptr},
    {205, 205, 825, 8, nullptr},  {206, 206, 827, 8, nullptr},  {207, 207, 828, 8, nullptr},
    {208, 208, 829, 8, nullptr},  {218, 218, 856, 8, "effect\\REVERBERATION.wav"},
    {219, 219, 857, 8, "effect\\rainstorm.wav"},                {220, 220, 920, 7, nullptr},
    {221, 221, 926, 7, nullptr},  {222, 222, 860, 8, "effect\\POEMOFNETHERWORLD.wav"},
    {228, 228, 929, 1, "effect\\S\xbf\xf6\xb8\xd3.wav"},         {230, 230, 912, 1, nullptr},
    {231, 231, 916, 1, kFireWallWave},                          {232, 232, 917, 1, kFireWallWave},
    {233, 233, 918, 1, kFireWallWave},
    {234, 234, 919, 1, "effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav"},
    {235, 235, 921, 1, "effect\\S\xbd\xba\xc6\xe7\xc7\xc7\xbd\xba\xc6\xae.wav"},
    {239, 239, 465, 1, nullptr},  {240, 244, 916, 1, kFireWallWave},
};
constexpr int kPortalKind = 128;  // its effect depends on the effects option
constexpr int kPortalEffect = 317, kPortalEffectAlways = 36, kPortalK = 8;

// Launched once and kept alive while the unit lasts; a range maps onto consecutive effects.
struct HeldRule {
    int first, last;
    int effect;
};
// Kind 160 lies two past 158, so it holds effect 278 + 2 = 280.
constexpr HeldRule kHeldRules[] = {
    {131, 131, 319}, {132, 132, 318}, {135, 135, 138}, {141, 141, 74},  {146, 146, 171}, {154, 154, 239},
    {155, 155, 240}, {156, 156, 241}, {157, 157, 242}, {158, 165, 278}, {166, 166, 277}, {167, 175, 286},
    {177, 177, 302}, {179, 179, 370}, {180, 180, 374}, {182, 182, 405}, {183, 183, 404}, {184, 184, 522},
    {185, 185, 517}, {187, 187, 620}, {188, 188, 631}, {195, 195, 74},  {196, 196, 74},  {197, 197, 138},
    {199, 199, 674}, {200, 200, 671}, {201, 201, 672}, {203, 203, 142}, {204, 204, 822}, {224, 224, 171},
    {225, 225, 772}, {226, 226, 783}, {227, 227, 784}, {238, 238, 939},
};
constexpr int kQuakeKind = 203;
constexpr int kHeldLifeStep = 21;  // frames added to a held effect each tick

// Counting kinds launch nothing: the counter wraps at the life of the effect - 1.
struct CountingRule {
    int first, last;
    int effect;
};
constexpr CountingRule kCountingRules[] = {
    {210, 210, 739}, {211, 211, 740}, {212, 212, 741}, {213, 213, 742}, {214, 217, 743},
};

// The names are raw bytes written as hex escapes. A hex escape takes in every hex digit that
// follows it, so the names are split into adjacent literals before digits such as 01; joining them
// would change the last byte.
#define QV_TRAP "\xbf\xdc\xba\xce\xbc\xd2\xc7\xb0\\\xc6\xae\xb7\xa6"
#define QV_TRAP3 "event\\3\xc2\xf7\xc6\xae\xb7\xa6_"
struct TrapModel {
    int kind;
    const char* file;
};
// A row here does not by itself put a model up on entry: 218, 222 and 230 have files, but their
// entry rules leave the model out, so it comes with AM_SHOW_TRAP_MODEL or a change of kind.
constexpr TrapModel kTrapModels[] = {
    {143, QV_TRAP "03_3.rsm"},
    {218, QV_TRAP "03_3.rsm"},
    {222, QV_TRAP "03_3.rsm"},
    {230, QV_TRAP "03_3.rsm"},
    {144, QV_TRAP "02.rsm"},
    {145, QV_TRAP "01.rsm"},
    {203, QV_TRAP "01.rsm"},
    {147, QV_TRAP "03.rsm"},
    {148, QV_TRAP "03_6.rsm"},
    {149, QV_TRAP "03_4.rsm"},
    {150, QV_TRAP "03_5.rsm"},
    {151, QV_TRAP "03_2.rsm"},
    {152, QV_TRAP "04.rsm"},
    {153, QV_TRAP "05.rsm"},
    {210, QV_TRAP3 "\xba\xaf\xc8\xad" "01.rsm"},
    {211, QV_TRAP3 "\xba\xaf\xbc\xf6" "01.rsm"},
    {212, QV_TRAP3 "\xba\xaf\xc1\xf6" "01.rsm"},
    {213, QV_TRAP3 "\xba\xaf\xc7\xb3" "01.rsm"},
    {214, QV_TRAP3 "\xc8\xad" "01.rsm"},
    {215, QV_TRAP3 "\xbc\xf6" "01.rsm"},
    {216, QV_TRAP3 "\xc7\xb3" "01.rsm"},
    {217, QV_TRAP3 "\xc1\xf6" "01.rsm"},
    {229, QV_TRAP3 "\xb0\xa1\xbd\xc3" "01.rsm"},
};
#undef QV_TRAP
#undef QV_TRAP3

// Both ends of a range are included and the first matching row wins; null means the kind has no
// rule in that table.
template <typename Rule, std::size_t N>
const Rule* FindRule(const Rule (&rules)[N], int kind) {
    for (const Rule& r : rules)
        if (kind >= r.first && kind <= r.last) return &r;
    return nullptr;
}

constexpr int kMaxHits = 36;
constexpr std::uint32_t kHitSpacingMs = 200;
constexpr float kMsToMotionFactor = 1.0f / 288.0f;
constexpr std::uint32_t kSayColour = 0x00FF8080;

}  // namespace

CGroundSkill::CGroundSkill() {
    SetJob(126);
    m_bodyVisible = 0;
    m_pickable = 0;
    m_sayWnd = nullptr;
}

CGroundSkill::~CGroundSkill() {
    RemoveTrapModel();
    DropHeldEffect();
}

const char* CGroundSkill::TrapModelFile(int kind) {
    for (const TrapModel& m : kTrapModels)
        if (m.kind == kind) return m.file;
    return nullptr;
}

// Skill ids without an effect of their own give 0 up to 492 and -1 above it, so 492 gives 0 and
// 493 gives -1. The range 428 to 430 shares effect 583.
int CGroundSkill::HitEffectOfSkill(int skillId) {
    switch (skillId) {
    case 18: return 49;
    case 79: return 152;
    case 85: return 52;
    case 89: return 51;
    default: break;
    }
    if (skillId >= 428 && skillId <= 430) return 583;
    return skillId > 492 ? -1 : 0;
}

std::intptr_t CGroundSkill::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                    std::intptr_t v3) {
    switch (message) {
    case AM_SKILL_UNIT_ENTRY:
        if (v1) Enter(*reinterpret_cast<const SkillUnitRecord*>(v1));
        return 0;
    case AM_SKILL_UNIT_KIND: ChangeKind(static_cast<int>(v1)); return 0;
    case AM_SHOW_TRAP_MODEL:
        if (!m_bodyVisible) {
            // Set first, because ShowTrapModel returns at once for a hidden unit; the test above
            // makes a repeated message do nothing.
            m_bodyVisible = 1;
            ShowTrapModel(TrapModelFile(GetJob()));
        }
        return 0;
    case AM_SKILL_HIT:
        if (v1) HitThrough(*reinterpret_cast<const SkillHitRecord*>(v1));
        return 0;
    case AM_SAY:
        Say(reinterpret_cast<const char*>(v1), kSayColour);
        return 0;
    default: return CGameActor::SendMsg(sender, message, v1, v2, v3);
    }
}

void CGroundSkill::Enter(const SkillUnitRecord& r) {
    CActorHost& host = ActorHost();
    m_unitId = r.m_unitId;
    m_id = static_cast<std::uint32_t>(r.m_unitId);
    SetJob(r.m_job);
    const bool own = r.m_creatorId == g_session.m_userActorId;
    // Only the low byte of m_visible counts. A unit hidden by it is still shown to its creator and
    // to the creator's party.
    m_bodyVisible = (r.m_visible & 0xFF) || own || g_session.IsPartyMember(r.m_creatorId, false) ? 1 : 0;
    host.CellToWorld(r.m_x, r.m_y, &m_pos.x, &m_pos.z);
    m_pos.y = host.GetGroundHeight(m_pos.x, m_pos.z);
    m_triggerEffect = -1;
    const EntryRule* rule = FindRule(kEntryRules, r.m_job);
    if (!rule) return;
    m_pickable = static_cast<std::uint8_t>(rule->pickable);
    m_triggerEffect = rule->trigger;
    if (rule->model) ShowTrapModel(TrapModelFile(r.m_job));
    switch (rule->extra) {
    case kFireWallSound: PlayUnitWave(kFireWallWave); break;
    case kEffect145:
        if (!HasEffect(145)) LaunchEffect(145);
        break;
    case kRareFlameSound:
        if ((ActorRandom() & 7) == 0) PlayUnitWave(kFlameCircleWave);
        break;
    case kNoExtra: break;
    }
}

void CGroundSkill::ChangeKind(int kind) {
    SetJob(kind);
    if (kind == kPortalKind) PlayUnitWave(kPortalWave);
    if (kind == 140 && m_triggerEffect != -1)
        if (CSceneObject* effect = LaunchEffect(m_triggerEffect)) {
            C3dVector at = m_pos;
            // The position passes as the address of a local, so it is valid only until SendMsg
            // returns.
            effect->SendMsg(this, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 0);
        }
    // Makes the next tick launch a periodic effect whose period is at most 36000, rather than wait
    // out the count left by the former kind.
    m_effectTicks = 36000;
    // A kind without a model file leaves the present model standing, because ShowTrapModel ignores
    // null; a trap that turns into kind 140 keeps its model this way.
    ShowTrapModel(TrapModelFile(kind));
}

void CGroundSkill::HitThrough(const SkillHitRecord& r) {
    CActorHost& host = ActorHost();
    // A count from the packet beyond what a skill hits stands for one hit, as in the actors' playback.
    const int count = r.m_hitCount >= 1 && r.m_hitCount <= kMaxHits ? r.m_hitCount : 1;
    // The division drops the remainder: 100 over 3 hits gives 33 each, and the running sums sent
    // are 33, 66 and 99.
    const int perHit = r.m_damage / count;
    const auto targetId = static_cast<std::uint32_t>(r.m_targetId);
    CGameActor* target =
        r.m_targetId == g_session.m_userActorId ? host.GetPlayer() : host.FindActor(targetId);
    if (target) {
        HitRecord hit;
        hit.targetId = m_targetId;
        hit.msgId = AM_HIT;
        hit.damage = perHit;
        hit.attackerId = static_cast<std::uint32_t>(m_unitId);
        hit.cellX = r.m_cellX;
        hit.cellY = r.m_cellY;
        hit.effectId = HitEffectOfSkill(r.m_skillId);
        hit.skillId = -1;
        hit.secondValue = r.m_level;
        // Milliseconds over 288: a delay of 576 gives a factor of 2.
        hit.motionFactor = static_cast<float>(r.m_targetDelay) * kMsToMotionFactor;
        const std::uint32_t now = NowMs();
        std::intptr_t sum = 0;
        for (int i = 0; i < count; ++i) {
            // The first hit is due at once and the others follow 200 ms apart, so 36 hits stretch
            // over 7 seconds.
            hit.dueTime = now + static_cast<std::uint32_t>(i) * kHitSpacingMs;
            sum += perHit;
            target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<std::intptr_t>(&hit), sum, 0);
        }
    }
    if (m_trapModel) m_trapModel->m_dirty = true;
}

// The wave gets the unit's horizontal offset from the player, with height left out. Without a
// player the offset is counted from the world origin.
void CGroundSkill::PlayUnitWave(const char* name) {
    CActorHost& host = ActorHost();
    const CGameActor* player = host.GetPlayer();
    const C3dVector from = player ? player->m_pos : C3dVector{};
    host.PlayWave(name, {m_pos.x - from.x, 0.0f, m_pos.z - from.z});
}

bool CGroundSkill::OnProcess() {
    UpdateAttachedWindows();
    ProcessPendingHits();
    CActorHost& host = ActorHost();
    const int kind = GetJob();
    // An effect ended meanwhile (by itself or by a message) is no longer held.
    if (m_heldEffect && !HasEffectObject(m_heldEffect)) m_heldEffect = nullptr;
    const PeriodicRule* periodic = FindRule(kPeriodicRules, kind);
    if (periodic || kind == kPortalKind) {
        int effect = periodic ? periodic->effect : host.ShowEffects() ? kPortalEffect : kPortalEffectAlways;
        const int k = periodic ? periodic->k : kPortalK;
        // Signed 64-bit arithmetic lets a life shorter than k give a negative period, which
        // launches on every tick. With a life of 100 and a k of 8 the period is 92: the launching
        // tick leaves the counter at 1, and it reaches 92 on the 92nd tick after.
        const long long period = static_cast<long long>(host.GetEffectLife(effect)) - k;
        if (static_cast<long long>(m_effectTicks) >= period) {
            LaunchEffect(effect);
            m_effectTicks = 0;
            if (periodic && periodic->wave) host.PlayWave(periodic->wave, {0.0f, 0.0f, 0.0f});
        }
        ++m_effectTicks;
    } else if (const HeldRule* held = FindRule(kHeldRules, kind)) {
        // A failed launch leaves the pointer null, so the next tick tries again; an effect that
        // ended was cleared above and is launched anew.
        if (!m_heldEffect) m_heldEffect = LaunchEffect(held->effect + kind - held->first);
        if (m_heldEffect) host.ExtendEffectLife(m_heldEffect, kHeldLifeStep);
        if (kind == kQuakeKind) host.SendModeMsg(MM_START_QUAKE, 0, 0, 0);
        ++m_effectTicks;
    } else if (const CountingRule* counting = FindRule(kCountingRules, kind)) {
        const long long period = static_cast<long long>(host.GetEffectLife(counting->effect)) - 1;
        // With a life of 50 the counter runs from 1 to 48 and then returns to 1 instead of
        // reaching 49; the initial 36000 also drops to 1 on the first tick.
        if (static_cast<long long>(++m_effectTicks) >= period) m_effectTicks = 1;
    } else {
        ++m_effectTicks;
    }
    return true;
}

void CGroundSkill::Render(const C3dMatrix& view) {
    if (!m_bodyVisible) {
        ProjectToScreen(view);
        return;
    }
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
    m_depthScale = g_renderer->ScaleToScreen(rhw) / 1.34f;
    // There is no sprite to measure, so the rectangle is built around the projected point, two
    // scaled units to each side, and goes through UpdateScreenRect as a sprite's would.
    const float halfW = 2.0f * m_depthScale * g_renderer->m_hScale;
    const float halfH = 2.0f * m_depthScale * g_renderer->m_vScale;
    UpdateScreenRect({x - halfW, y - halfH, x + halfW, y + halfH, rhw}, x, y);
}

void CGroundSkill::UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) {
    if (m_pickable) {
        // Computed once, at the first call for a pickable unit, and shared by every unit after
        // that; a later change of the width scale does not alter it.
        static const float minSize = 34.0f * (g_renderer ? g_renderer->GetWidthScale() : 1.0f);
        ActorPickBox box;
        box.left = std::min(rect.minX, rect.maxX);
        box.right = std::max(rect.minX, rect.maxX);
        box.top = rect.minY;
        box.bottom = rect.maxY;
        // This adds 50 more than a ground item does, so a unit and an item with the same rhw get
        // different scores.
        box.score1 = box.score2 = rect.rhw + 350.0f;
        box.id = static_cast<std::uint32_t>(m_unitId);
        box.job = GetJob();
        box.kind = 2;
        box.tag = 0;
        PadPickBox(box, minSize, true);
        EmitPickBox(box);
    }
    SetScreenPos(screenX, screenY);
}

void CGroundSkill::RemoveTrapModel() {
    if (!m_trapModel) return;
    // The scene graph lets go before the instance is deleted, and the handle is dropped last
    // because the instance points into that resource.
    ActorHost().RemoveSceneModel(m_trapModel);
    delete m_trapModel;
    m_trapModel = nullptr;
    m_trapFile = CResHandle();
}

void CGroundSkill::DropHeldEffect() {
    // The member is cleared first and the copy is then checked against the carried effects, since
    // the effect may have ended after the last tick. Its entry leaves m_effects before the message
    // goes out, so the unit no longer lists it when it reacts.
    CSceneObject* effect = m_heldEffect;
    m_heldEffect = nullptr;
    if (!effect || !HasEffectObject(effect)) return;
    m_effects.erase(std::remove_if(m_effects.begin(), m_effects.end(),
                                   [effect](const CarriedEffect& e) { return e.effect == effect; }),
                    m_effects.end());
    effect->SendMsg(this, AM_OWNER_GONE, 0, 0, 0);
}

void CGroundSkill::ShowTrapModel(const char* file) {
    if (!file || !m_bodyVisible) return;
    // The old model and the held effect go before the new file is loaded, so a file that gives no
    // model or has no nodes leaves the unit with neither.
    RemoveTrapModel();
    DropHeldEffect();
    CResHandle handle = CResMgr::GetInstance()->Get(file);
    const CRsmRes* model = handle.As<CRsmRes>();
    if (!model || model->Nodes().empty()) return;
    auto* instance = new C3dModelInstance;
    instance->m_animSpeed = 1.0f / 3.0f;
    instance->m_position = m_pos;
    instance->Create(*model);
    instance->m_name = file;
    instance->SetFrame(3);
    instance->m_animType = 0;
    static const C3dVector kLightDir{0.5f, 0.7f, 0.5f};
    static const float kDiffuse[3] = {1.0f, 1.0f, 1.0f}, kAmbient[3] = {0.5f, 0.5f, 0.5f};
    instance->ApplyLighting(kLightDir, kDiffuse, kAmbient);
    m_trapModel = instance;
    // Moving the handle into the member keeps hold of the resource while the instance uses it; the
    // local handle would end with this call.
    m_trapFile = std::move(handle);
    ActorHost().InsertSceneModel(instance);
}
