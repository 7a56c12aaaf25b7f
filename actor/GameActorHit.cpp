// Hits and deaths: the queued hits shown when their time comes (sound,
// effects, number, the hit reaction and the combat log), and dying.
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/tables/EquipClasses.h"

namespace {

constexpr std::uint32_t kUserLineColour = 0xFFFF;
constexpr std::uint32_t kPartyLineColour = 0xC8C8FF;
constexpr int kUserLineType = 15;
constexpr int kPartyLineType = 16;

// HandleHitMsg reads v1 of these messages as a HitRecord pointer. The three ids that AM_QUEUE_HIT
// and its siblings put into queued records must stay in this list, or those hits would come due
// and show nothing.
bool IsHitMessage(int message) {
    switch (message) {
    case AM_HIT:
    case AM_HIT_MULTI:
    case AM_HIT_CRITICAL:
    case AM_HIT_LUCKY:
    case AM_HIT_COLORED:
    case AM_HIT_COLORED2:
    case AM_HIT_QUEUED:
    case AM_HIT_129:
    case AM_HIT_132: return true;
    default: return false;
    }
}

}  // namespace

void CGameActor::SetMotionSpeed(int ms) {
    // The factor is 1/432, so 432 ms is full scale: 216 gives 0.5, and anything above 432 is held
    // at 1.0.
    m_speedFactor = m_keptSpeedFactor = static_cast<float>(ms < 432 ? ms : 432) * 0.0023148148f;
}

// The record is copied, so the caller's may go away before the hit is due. A second value of zero
// means that there is none, and the record then keeps its own msgId instead of the one passed in.
void CGameActor::QueueHit(const HitRecord& record, int msgId, std::intptr_t secondValue) {
    HitRecord copy = record;
    if (secondValue != 0) {
        copy.secondValue = static_cast<std::int32_t>(secondValue);
        copy.msgId = msgId;
    }
    m_pendingHits.push_back(copy);
}

// This actor is the one being hit. If it has a player job, the line tells of damage taken by the
// user or a party member; otherwise it tells of damage dealt by them. At most one line is written,
// and hits between others are not logged.
void CGameActor::WriteCombatLog(const HitRecord& r) {
    CActorHost& host = ActorHost();
    const auto name = [&host](std::uint32_t id) {
        // An empty name from the host is replaced by message 1604, so the line still reads as a
        // sentence.
        std::string n = host.GetActorName(id);
        return n.empty() ? std::string(GetMsgString(1604)) : n;
    };
    const auto user = static_cast<std::uint32_t>(g_session.m_userActorId);
    const MsgArg damage(r.damage);
    if (IsPlayerJob(GetJob())) {
        // The user is tested before the party, so the user's own hits get the user's line and
        // colour even when the party test would match too.
        if (r.targetId == user)
            host.AddChatLine(FillFormat(GetMsgString(1605), {name(r.attackerId), damage}).c_str(), kUserLineColour,
                             kUserLineType);
        else if (g_session.IsPartyMember(static_cast<int>(r.targetId), true))
            host.AddChatLine(FillFormat(GetMsgString(1606), {name(r.targetId), name(r.attackerId), damage}).c_str(),
                             kPartyLineColour, kPartyLineType);
    } else {
        if (r.attackerId == user)
            host.AddChatLine(FillFormat(GetMsgString(1607), {name(r.targetId), damage}).c_str(), kUserLineColour,
                             kUserLineType);
        else if (g_session.IsPartyMember(static_cast<int>(r.attackerId), true))
            host.AddChatLine(FillFormat(GetMsgString(1608), {name(r.attackerId), name(r.targetId), damage}).c_str(),
                             kPartyLineColour, kPartyLineType);
    }
}

void CGameActor::ProcessPendingHits() {
    const std::uint32_t now = NowMs();
    for (auto it = m_pendingHits.begin(); it != m_pendingHits.end();) {
        // Due times need not be in order in the list, so a hit that is not yet due is stepped over
        // and the scan goes on.
        if (now < it->dueTime) {
            ++it;
            continue;
        }
        // The handler gets a pointer to this copy. The iterator stays in use across SendMsg, so
        // nothing called from there may remove this entry.
        HitRecord record = *it;
        // Misses and negative damage are shown but not logged.
        if (record.damage > 0) WriteCombatLog(record);
        // The record stays listed while it shows: the last hit of a dying actor counts itself.
        SendMsg(this, record.msgId, reinterpret_cast<std::intptr_t>(&record), 0, 0);
        it = m_pendingHits.erase(it);
    }
}

void CGameActor::ShowHit(int message, const HitRecord& r) {
    CActorHost& host = ActorHost();
    const std::uint32_t now = NowMs();
    // A cell of -1 means that the record names no place, so the actor's own position is used.
    if (r.cellX == -1 || r.cellY == -1) {
        m_hitPosX = m_pos.x;
        m_hitPosZ = m_pos.z;
    } else {
        host.CellToWorld(r.cellX, r.cellY, &m_hitPosX, &m_hitPosZ);
    }
    // A lucky hit takes the branch for no damage, whatever the record says.
    int damage = message == AM_HIT_LUCKY ? 0 : r.damage;
    bool special = false;
    // Negative damage is shown as a positive number in its own style: -50 appears as 50 with
    // colour value 114. kHiddenDamage is left as it is, so that AM_SHOW_NUMBER can recognise it
    // and draw nothing.
    if (damage < 0 && damage != kHiddenDamage) {
        damage = -damage;
        special = true;
    }
    const int job = GetJob();
    const bool playerJob = IsPlayerJob(job);
    const bool colored = message == AM_HIT_COLORED || message == AM_HIT_COLORED2;
    // The attacker, looked up once and only by a branch that reads it: a scan of the actors per hit.
    bool attackerLooked = false;
    CGameActor* attackerFound = nullptr;
    const auto attacker = [&]() -> CGameActor* {
        if (!attackerLooked) {
            attackerLooked = true;
            const auto user = static_cast<std::uint32_t>(g_session.m_userActorId);
            // Either lookup may yield null, so every caller of this lambda checks the result
            // before reading it.
            attackerFound = r.attackerId == user ? host.GetPlayer() : host.FindActor(r.attackerId);
        }
        return attackerFound;
    };
    if (damage == 0) {
        if (message == AM_HIT_LUCKY) {
            SendMsg(this, AM_MSG_MARK_ONCE2, 0, 0, 0);
        } else if (CGameActor* a = attacker()) {
            const int aj = a->GetJob();
            // The balloon colour depends on the attacker's job, not on this actor's. If the
            // attacker is not found, nothing is shown for the miss.
            if (aj < 45 || aj >= 4000)
                SendMsg(this, AM_SHOW_BALLOON, static_cast<std::intptr_t>(0xFFFF0000u), 0, 0);
            else if (IsOwnActor() && (g_session.IsStatusActive(19) || g_session.IsStatusActive(104)))
                SendMsg(this, AM_EFFECT_336, 0, 0, 0);
            else
                SendMsg(this, AM_SHOW_BALLOON, static_cast<std::intptr_t>(0xFFFFFFFFu), 0, 0);
        }
    } else {
        m_hitTime = now;
        // Skill id -2 leaves out the flash and the sound; the effects and the number below still
        // appear.
        if (r.skillId == -2) {
            m_hitFlash = 0;
        } else {
            m_hitFlash = 1;
            if (colored) m_hitColor = r.skillId == 198 ? 0xFF042BA4 : r.skillId == 184 ? 0xFF505050 : 0xFFFF0000;
            const char* wave = nullptr;
            // The sound is chosen in order: a fixed one for coloured hits, then one by this
            // actor's job if it is a player job, and otherwise one by the attacker's weapon. An
            // unknown attacker counts as weapon 0.
            if (colored) {
                wave = g_session.GetWeaponHitWaveName(-1);
            } else if (playerJob) {
                wave = g_session.GetJobHitWaveName(job);
            } else {
                int weapon = 0;
                if (CGameActor* a = attacker()) {
                    const int aj = a->GetJob();
                    weapon = a->GetWeapon();
                    // For these jobs only the low 16 bits count, so 0x20001 becomes 1. This has to
                    // come before the test against 1000, which the uncut value would pass.
                    if (aj == 12 || aj == 4013 || aj == 4035) weapon &= 0xFFFF;
                    // Values above 1000 are turned into a weapon class; smaller ones are passed on
                    // as they are.
                    if (weapon > 1000) weapon = GetWeaponClass(weapon);
                }
                wave = g_session.GetWeaponHitWaveName(weapon);
            }
            if (wave && *wave) PlayActorWave(wave);
        }
        if (CSceneObject* effect = LaunchEffect(r.effectId)) effect->SendMsg(this, AM_EFFECT_PRESET, 1, 0, 0);
        // This skill turns the actor instead of launching its skill effect. An angle of 300
        // becomes 390 and then 30.
        if (r.skillId == 122) {
            m_angle += 90.0f;
            if (m_angle > 360.0f) m_angle -= 360.0f;
        } else if (CSceneObject* effect = LaunchEffect(r.skillId)) {
            effect->SendMsg(this, AM_EFFECT_PRESET, 1, 0, 0);
            CGameActor* a = r.skillId == 216 || r.skillId == 217 ? attacker() : nullptr;
            if (a) {
                // A copy of the attacker's position is passed by address and lives only until this
                // block ends.
                C3dVector at = a->m_pos;
                effect->SendMsg(this, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 0);
            }
        }
        const auto number = [this](int value, std::uint32_t colour, int kind) {
            SendMsg(this, AM_SHOW_NUMBER, value, static_cast<std::intptr_t>(colour), kind);
        };
        if (special) {
            number(damage, 114, 0);
        } else {
            // Critical is tested first, so it decides the colour for every job. The job is that of
            // the actor being hit.
            if (message == AM_HIT_CRITICAL) {
                number(damage, 0xFFFFFF00, 16);
                SendMsg(this, AM_MSG_MARK_ONCE, 0, 0, 0);
            } else if (job < 45 || job >= 4000) {
                number(damage, 0xFFFF0000, 14);
            } else if (message == AM_HIT_129) {
                // Hits 129 and 132 show the second value in place of the damage, while a queued
                // hit shows both.
                number(r.secondValue, 0xFFFFFFFF, 22);
                SendMsg(this, AM_BLUE_MSG_ONCE, 0, 0, 0);
            } else if (message == AM_HIT_132) {
                number(r.secondValue, 0xFFFFFFFF, 22);
            } else if (message == AM_HIT_QUEUED) {
                number(damage, 0xFFFFFFFF, 21);
                number(r.secondValue, 0xFFFFFF00, 22);
            } else {
                number(damage, 0xFFFFFFFF, 14);
            }
            const float factor = r.motionFactor;
            // A dead actor (state 3) is not pulled back into the hit state, multi hits cause no
            // reaction, and an actor with a player job keeps its attack (state 2). Negative damage
            // never comes this far.
            if (m_state != 3 && message != AM_HIT_MULTI && (!playerJob || m_state != 2)) {
                SetState(4);
                // A factor above 1 becomes the repeat limit. One between 0 and 1 scales the delay
                // of a player job and replaces that of others: with a delay of 4 and a factor of
                // 0.5 the results are 2 and 0.5. Zero or less changes neither.
                if (factor > 1.0f) m_repeatLimit = factor;
                else if (factor > 0.0f) m_motionDelay = playerJob ? factor * m_motionDelay : factor;
            }
        }
    }
    // Completes a death that Die() put off.
    if (m_dieAfterHits && m_pendingHits.size() <= 1) SendMsg(this, AM_DEAD_STATE, 0, 0, 0);
}

void CGameActor::Die() {
    // The host is told while m_id is still the old one; the next line may change it.
    ActorHost().OnActorDies(m_id);
    // An actor that leaves a fading copy gives up its id: 2000 becomes 98000.
    if (LeavesFadingCopy()) m_id = 100000 - m_id;
    // Player jobs fall at once. Other actors with hits still queued are only marked, and ShowHit
    // or AM_ATTACK_MOTION sends AM_DEAD_STATE when at most one hit is left.
    if (m_pendingHits.empty() || IsPlayerJob(GetJob())) SetState(3);
    else m_dieAfterHits = 1;
}

std::intptr_t CGameActor::HandleHitMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                       std::intptr_t v3) {
    (void)v3;
    if (IsHitMessage(message)) {
        // A null record shows nothing, but the message still counts as handled and goes no
        // further.
        if (v1) ShowHit(message, *reinterpret_cast<const HitRecord*>(v1));
        return 1;
    }
    switch (message) {
    case AM_QUEUE_HIT:
    case AM_QUEUE_HIT2:
    case AM_QUEUE_HIT3:
        if (v1)
            QueueHit(*reinterpret_cast<const HitRecord*>(v1),
                     message == AM_QUEUE_HIT ? AM_HIT_QUEUED : message == AM_QUEUE_HIT2 ? AM_HIT_129 : AM_HIT_132, v2);
        return 1;
    case AM_SHOW_NUMBER: {
        const int value = static_cast<int>(v1);
        // Hidden numbers are still drawn for a user with privilege 7.
        if (ActorHost().HidesNumbers() && !g_session.IsPrivileged(7)) return 1;
        if (value == kHiddenDamage) return 1;
        ShowNumber(sender, value, static_cast<std::uint32_t>(v2), static_cast<int>(v3));
        return 1;
    }
    case AM_DIE: Die(); return 1;
    case AM_DEAD_STATE:
        // More than one place sends this message, so an actor that is already dead must not enter
        // state 3 again.
        if (m_state != 3) SetState(3);
        return 1;
    default: return 0;
    }
}
