/*
 * Covers the actor's basic state: job and kind tests, guild emblem, fade-out, ranged attacks and
 * the companion command buffers. The job in use is not stored but worked out from m_baseJob and
 * m_option at each call, so a new option word can change the answer of every job test. Requests to
 * the game mode go through ActorHost(), while pick boxes go to a replaceable sink. FadeOut sets
 * the end time that GetFadeAlpha later compares with the same clock.
 */
#include "actor/GameActor.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"

int g_userPoisoned = 0;
int g_userBlinded = 0;
std::uint8_t g_stateEffectReapplyCount = 0;

namespace {

constexpr int kBulletJobs[] = {1016, 1189, 1253, 1258, 1276, 1282, 1285, 1410, 1412, 1420, 1453, 1455, 1473,
                               1495, 1498, 1500, 1531, 1550, 1555, 1688, 1865, 2021};
constexpr int kAttackSpriteJobs[] = {1020, 1068, 1704, 1709, 1781, 1884, 1886, 1988};

// Takes the list by reference to an array so that its length is deduced; a plain pointer would not
// compile.
template <std::size_t N>
bool In(const int (&list)[N], int v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// The tree gets a heap copy, so the caller's box may be a local.
void TreeSink(const ActorPickBox& box) { g_pickTree.Insert(new ActorPickBox(box)); }

PickBoxSink g_pickSink = &TreeSink;

}  // namespace

void SetPickBoxSink(PickBoxSink sink) { g_pickSink = sink ? sink : &TreeSink; }
void EmitPickBox(const ActorPickBox& box) { g_pickSink(box); }

CGameActor::CGameActor() {
    const std::uint32_t now = NowMs();
    m_hasShadow = 1;
    m_pickable = 1;
    m_motionStartTime = now;
    m_lastTickTime = now;
    m_lastServerTime = g_session.GetServerTime();
    // Both gauge times start in the past, the end five seconds after the start.
    m_gaugeEndTime = now - 5000;
    m_gaugeStartTime = now - 10000;
    m_pos = C3dVector{};
    m_angle = 0.0f;
    m_action = m_actionBase = m_motion = m_state = m_playMode = 0;
}

CGameActor::~CGameActor() {
    RemoveBoxes();
    std::list<CSceneObject*> attached;
    // Emptied before the messages go out, so a reply that changes m_attached cannot disturb the
    // loop.
    attached.swap(m_attached);
    for (CSceneObject* object : attached)
        if (object) object->SendMsg(this, AM_OWNER_DELETED, 0, 0, 0);
}

void CGameActor::SetAction(int actionBase, int ignored, int playMode) {
    CRenderObject::SetAction(actionBase, ignored, playMode);
    // Each new action drops the turn lock and the attack motion, so a caller that wants either
    // must set it after this call.
    m_noTurn = 0;
    m_attackMotion = -1.0f;
}

int CGameActor::GetJob() const { return CSession::GetMountedJob(m_baseJob, m_option); }

// The sprite follows the job in use, so m_option has to be up to date before this call.
void CGameActor::SetJob(int job) {
    m_baseJob = CSession::BaseJobOf(job);
    SetJobSprite(GetJob());
}

bool CGameActor::IsPlayerJob(int job) { return (job >= 0 && job <= 27) || (job >= 4001 && job <= 5999); }

bool CGameActor::IsMonsterActor(const CGameActor* actor) {
    if (!actor) return false;
    const int job = actor->GetJob();
    return job >= 1001 && job <= 3999 && !(job >= 2114 && job <= 2125) && actor->m_objectType != 9;
}

void CGameActor::SetJobAndSex(int job, int sex, int flag) {
    (void)flag;
    SetJob(job);
    SetSex(sex);
}

bool CGameActor::IsOwnActor() const { return m_id == static_cast<std::uint32_t>(g_session.m_userActorId); }

bool CGameActor::LeavesFadingCopy() const {
    const int job = GetJob();
    return (job >= 29 && job <= 3999) || m_objectType == 9 || IsCompanionJob(job);
}

// Counts either a dead actor in state 3 or one still waiting for its last hits, and in both cases
// only kinds that leave a copy.
bool CGameActor::IsCorpse() const { return ((m_state == 3 && m_isDead) || m_dieAfterHits) && LeavesFadingCopy(); }

void CGameActor::SetGuildEmblem(int guildId, int emblemVersion) {
    // An id below 1 leaves the stored guild and emblem as they are.
    if (guildId < 1) return;
    m_guildId = guildId;
    const int job = GetJob();
    // The guild id is already stored by now; only the emblem part is skipped. Job 722 goes on even
    // with version 0.
    if (emblemVersion < 1 && job != 722) return;
    if (!IsPlayerJob(job) && !(job >= 1285 && job <= 1287) && job != 722) return;
    m_emblemVersion = emblemVersion;
    char name[260] = {};
    g_session.GetEmblemFileName(name, guildId, emblemVersion);
    // The file name carries guild and version, so a missing file means this emblem has to be
    // requested.
    if (!CResMgr::GetInstance()->Exists(name))
        ActorHost().SendModeMsg(MM_ACTOR_REQUEST_EMBLEM, guildId, 0, 0);
}

void CGameActor::PlayActorWave(const char* name) {
    const CGameActor* player = ActorHost().GetPlayer();
    // Without a player the origin stands in for the listener, and the offset is the actor's own
    // position.
    const C3dVector listener = player ? player->m_pos : C3dVector{};
    ActorHost().PlayWave(name, C3dVector{m_pos.x - listener.x, m_pos.y - listener.y, m_pos.z - listener.z});
}

void CGameActor::FadeOut() {
    // Cleared at once, so a comparison with the old server id no longer matches the fading actor.
    m_id = 0xFFFFFFFF;
    m_auraShown = 0;
    m_hasShadow = 0;
    m_fadeEndTime = NowMs() + 510;
    // 0 means no fade in GetFadeAlpha, so a sum that wraps to exactly 0 is moved to 1.
    if (m_fadeEndTime == 0) m_fadeEndTime = 1;
}

bool CGameActor::GetFadeAlpha(int& alpha) const {
    alpha = 255;
    if (!m_fadeEndTime) return true;
    const std::uint32_t now = NowMs();
    if (now >= m_fadeEndTime) return false;
    const std::uint32_t left = m_fadeEndTime - now;
    // Half the time left is the alpha: 510 ms gives 255, 300 ms gives 150. The bound keeps the
    // result from passing 255.
    if (left < 512) alpha = static_cast<int>(left / 2);
    return true;
}

// Only ever sets the freeze; other conditions leave m_motionFrozen unchanged.
void CGameActor::ApplyConditionFreeze() {
    if (m_condition == 1 || m_condition == 2) m_motionFrozen = 1;
}

void CGameActor::LaunchRangedAttack(std::uint32_t targetId, float value) {
    const int job = GetJob();
    // The bullet jobs are tested first, and a job found there makes no attack sprite.
    if (In(kBulletJobs, job) || (job >= 1664 && job <= 1667) || (job >= 6017 && job <= 6026))
        ActorHost().LaunchBullet(*this, targetId, value, job);
    else if (In(kAttackSpriteJobs, job) || (job >= 1957 && job <= 1961))
        ActorHost().CreateMonsterAttackSprite(*this, targetId, value, job);
}

void CGameActor::LeaveFadingCopy() { ActorHost().LeaveFadingCopy(*this); }

std::int32_t* CGameActor::GetAiMsg(int kind) { return kind == 0 || kind == 1 ? m_aiMsg[kind] : nullptr; }
std::int32_t* CGameActor::GetAiResMsg(int kind) { return kind == 0 || kind == 1 ? m_aiResMsg[kind] : nullptr; }

void CGameActor::SetAiMsg(const std::int32_t* command, int kind) {
    // Copies one whole row of six 32-bit values, so command must point to at least that many. A
    // null command or another kind changes nothing.
    if (std::int32_t* to = GetAiMsg(kind); to && command) std::memcpy(to, command, sizeof m_aiMsg[0]);
}

void CGameActor::SetAiResMsg(const std::int32_t* command, int kind) {
    if (std::int32_t* to = GetAiResMsg(kind); to && command) std::memcpy(to, command, sizeof m_aiResMsg[0]);
}
