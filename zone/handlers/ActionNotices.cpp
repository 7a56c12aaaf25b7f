// Action notices: an actor acts on a target at a server time (an attack of
// one of several kinds or another action); the acting actor plays it and
// queues the hit. On the way the user's pet or an attacking monster may speak.
#include <cstdint>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "actor/ActorHost.h"
#include "actor/player/UserPlayer.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/Session.h"
#include "zone/handlers/CombatSupport.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// The damage of a notice the client ignores.
constexpr int kIgnoredDamage = -30000;
constexpr int kDefaultMotion = 1440;
constexpr int kFixedAttackMotion = 432, kFixedAttackedMotion = 288;
constexpr int kPetEventAttack = 1;
constexpr int kMonsterEventAttack = 0;
constexpr std::uint32_t kTalkColour = 0xfafafa;

bool IsNonAttack(int type) { return type >= 1 && type <= 3; }

void Send(CGameActor* receiver, const ActionRecord& record) {
    if (receiver) receiver->SendMsg(nullptr, AM_ACTION, reinterpret_cast<std::intptr_t>(&record), 0, 0);
}

}  // namespace

// 0x008a: [2] actor [6] target [10] start [14] attack motion [18] attacked motion
// [22] i16 damage [24] i16 count [26] u8 type [27] i16 second damage
void CGameMode::OnAction(const char* packet) {
    OnActorAction(U32At(packet, 2), U32At(packet, 6), U32At(packet, 10), I32At(packet, 14), I32At(packet, 18),
                  I16At(packet, 22), I16At(packet, 24), U8At(packet, 26), I16At(packet, 27));
}

// 0x02e1: as 0x008a with [22] i32 damage [26] i16 count [28] u8 type [29] i32 second damage
void CGameMode::OnAction2(const char* packet) {
    OnActorAction(U32At(packet, 2), U32At(packet, 6), U32At(packet, 10), I32At(packet, 14), I32At(packet, 18),
                  I32At(packet, 22), I16At(packet, 26), U8At(packet, 28), I32At(packet, 29));
}

// 0x03e2..0x040b: [2] length, then the fields of 0x02e1 two bytes later
void CGameMode::OnAction3(const char* packet) {
    OnActorAction(U32At(packet, 4), U32At(packet, 8), U32At(packet, 12), I32At(packet, 16), I32At(packet, 20),
                  I32At(packet, 24), I16At(packet, 28), U8At(packet, 30), I32At(packet, 31));
}

void CGameMode::OnActorAction(std::uint32_t actorId, std::uint32_t targetId, std::uint32_t startTime,
                              int attackMotion, int attackedMotion, int damage, int count, int actionType,
                              int secondDamage) {
    if (damage == kIgnoredDamage || !m_world) return;
    ActionRecord record{};
    record.m_damage = damage;
    record.m_secondDamage = secondDamage;
    record.m_actionType = actionType;
    record.m_targetId = static_cast<std::int32_t>(targetId);
    record.m_startTime = static_cast<std::int32_t>(startTime);
    record.m_count = count;
    record.m_spare1 = record.m_spare2 = -1;
    record.m_attackMotion = attackMotion == 0 ? kDefaultMotion : attackMotion;
    record.m_attackedMotion =
        attackedMotion == 0 && actionType != 0 && actionType != 4 ? kDefaultMotion : attackedMotion;

    if (actorId == static_cast<std::uint32_t>(g_session.m_userActorId)) {
        CUserPlayer* user = m_world->m_player;
        if (!user) return;
        const bool petOut = g_session.m_petActorId != -1 &&
                            m_world->FindActor(static_cast<std::uint32_t>(g_session.m_petActorId)) != nullptr;
        if (user->m_state == 0 && user->m_targetId != targetId && !IsNonAttack(actionType) && petOut) {
            const int hunger = CSession::GetHungerLevel(g_session.m_petHunger);
            const int intimacy = CSession::GetIntimacyLevel(g_session.m_petIntimacy);
            if (ActorRandom() % 100 < 25) {
                SendMsg(MM_REQ_PKT_01A9, g_session.MakePetTalkKey(g_session.m_petJob, kPetEventAttack, hunger), 0, 0);
                SendMsg(MM_REQ_PKT_01A9, g_session.GetPetReaction(hunger, intimacy, 0), 0, 0);
            }
        }
        Send(user, record);
        return;
    }
    CGameActor* actor = m_world->FindActor(actorId);
    if (!actor) return;
    if (actor->m_state == 0 && actor->m_targetId != targetId) {
        if (IsNonAttack(actionType)) {
            Send(actor, record);
            return;
        }
        std::string line;
        g_session.GetMonsterTalk(actor->GetJob(), kMonsterEventAttack, 0, line, static_cast<int>(actorId));
        if (!line.empty()) {
            actor->SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>(line.c_str()), 0, 0);
            if (g_session.m_isHideTalkMsg != 1 && g_session.m_isHideTalkMsg2 != 1) ChatLine(line.c_str(), kTalkColour, 0);
        }
    }
    Send(actor, record);
}

// 0x008b: [2] actor [6] target [10] start [14] i16 spare 1 [16] i16 spare 2 [18] i16 damage [20] i16 count [22] u8 type
void CGameMode::OnActorActionFixed(const char* packet) {
    const int damage = I16At(packet, 18);
    if (damage == kIgnoredDamage) return;
    ActionRecord record{};
    record.m_damage = damage;
    record.m_secondDamage = 0;
    record.m_actionType = U8At(packet, 22);
    record.m_targetId = static_cast<std::int32_t>(U32At(packet, 6));
    record.m_startTime = static_cast<std::int32_t>(U32At(packet, 10));
    record.m_count = I16At(packet, 20);
    record.m_spare1 = I16At(packet, 14);
    record.m_spare2 = I16At(packet, 16);
    record.m_attackMotion = kFixedAttackMotion;
    record.m_attackedMotion = kFixedAttackedMotion;
    Send(FindNoticeActor(U32At(packet, 2)), record);
}
