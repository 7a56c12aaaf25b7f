// Small notices about actors already in sight: one leaves (and why), is
// stopped or put at a cell, turns, shows an emotion or changes one look value.
#include <cstdint>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundSkill.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/scene/3dAttr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "wnd/item/UIMerchantItemShopWnd.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// The NPC talk and shop windows a death closes.
constexpr int kClosedOnDeath[] = {WID_ESC48, WID_SAYDIALOG, WID_CHOOSE, WID_YESNO, WID_ITEMSHOP, WID_ITEMPURCHASE,
                                  WID_ITEMSELL};
constexpr int kMsgIncapacitated = 695;
constexpr int kServiceDeathBox = 4;
constexpr int kPetEventDied = 3, kPetReactionDied = 2;
constexpr int kLogoutEffect = 314, kLogoutEffectLife = 600;
constexpr int kTeleportEffect = 304, kTeleportEffectLife = 300;
enum : int { kVanishOutOfSight = 0, kVanishDied = 1, kVanishLoggedOut = 2, kVanishTeleported = 3 };

// OnActorVanish calls this for actors that go out of sight or teleport, but not for deaths or
// logouts. Nothing is sent while the messenger window is closed.
void TellMessenger(std::uint32_t id) {
    if (UIWindow* messenger = windowMgr.GetWindow(WID_MESSENGERGROUP))
        messenger->SendMsg(nullptr, UM_COMMAND, WID_MESSENGERGROUP, static_cast<std::intptr_t>(id), 0);
}

bool IsUser(std::uint32_t id) { return id == static_cast<std::uint32_t>(g_session.m_userActorId); }

// Another player's shop window is open on the shop of this account.
bool IsShopOpenOn(std::uint32_t id) {
    // The cast gives null both when no such window is open and when the window is of another
    // class, so the owner is compared only on a real shop window.
    const auto* shop = dynamic_cast<const UIMerchantItemShopWnd*>(windowMgr.GetWindow(WID_MERCHANTITEMSHOP));
    return shop && shop->m_ownerId == id;
}

}  // namespace

// [2..5] actor id  [6] vanish type
void CGameMode::OnActorVanish(const char* packet) {
    // One notice covers four reasons for leaving. Death is the only one that keeps the actor in
    // the world; the others end in remove(), so whatever needs the actor's position or object has
    // to run before that call.
    const std::uint32_t id = U32At(packet, 2);
    const int type = U8At(packet, 6);
    // The name record goes for every vanish type, death included, and whether or not the actor is
    // found.
    m_actorNameRecords.erase(id);
    CGameActor* actor = FindNoticeActor(id);
    // MM_DEL_NPC_POS follows only when RemoveActor reports success, so an id the world does not
    // hold sends nothing.
    const auto remove = [&] {
        if (m_world && m_world->RemoveActor(id)) SendMsg(MM_DEL_NPC_POS, static_cast<std::intptr_t>(id), 0, 0);
    };
    switch (type) {
    case kVanishOutOfSight:
        if (actor) {
            // The fade is sent while the actor is still in the world. MM_DEL_NPC_POS goes out here
            // as well, without waiting for the result of RemoveActor.
            actor->SendMsg(nullptr, AM_FADE_OUT, 0, 0, 0);
            SendMsg(MM_DEL_NPC_POS, static_cast<std::intptr_t>(id), 0, 0);
        }
        remove();
        TellMessenger(id);
        return;
    case kVanishDied: {
        if (actor) {
            CUserPlayer* user = m_world ? m_world->m_player : nullptr;
            // The user lets go of a target that has died; a target with another id is left alone.
            if (user && user->m_targetId == id) user->m_targetId = 0;
            actor->SendMsg(nullptr, AM_DIE, 0, 0, 0);
            const int job = actor->GetJob();
            // Jobs 1001 to 3998, object type 9 and companions send MM_DEL_NPC_POS at death. For
            // other actors it waits until a later vanish notice removes them.
            if ((job >= 1001 && job <= 3998) || actor->m_objectType == 9 || IsCompanionJob(job))
                SendMsg(MM_DEL_NPC_POS, static_cast<std::intptr_t>(id), 0, 0);
        }
        // From here on only the user's own death is handled. The death of another actor ends here
        // with its object still in the world.
        if (!IsUser(id)) return;
        if (m_world && m_world->m_player) {
            // The stop goes first, so the user is no longer moving or acting when the death
            // message arrives.
            m_world->m_player->SendMsg(nullptr, AM_USER_STOP, 0, 0, 0);
            m_world->m_player->SendMsg(nullptr, AM_DIE, 0, 0, 0);
        }
        // Both flags are set even when the world or the player object is absent, and before the
        // talk and shop windows close.
        m_npcTalkLock = 1;
        m_isDead = 1;
        for (int wnd : kClosedOnDeath) windowMgr.DeleteWindow(wnd);
        // An id of -1 means no pet. A pet that has an id but is not in the world stays silent too.
        if (g_session.m_petActorId != -1 && m_world &&
            m_world->FindActor(static_cast<std::uint32_t>(g_session.m_petActorId))) {
            const int hunger = CSession::GetHungerLevel(g_session.m_petHunger);
            const int intimacy = CSession::GetIntimacyLevel(g_session.m_petIntimacy);
            // The talk key depends on the pet's job and hunger, the reaction on hunger and
            // intimacy. Both requests go out at each death, unlike the attack lines in
            // OnActorAction, which pass a 25 in 100 roll first.
            SendMsg(MM_REQ_PKT_01A9, g_session.MakePetTalkKey(g_session.m_petJob, kPetEventDied, hunger), 0, 0);
            SendMsg(MM_REQ_PKT_01A9, g_session.GetPetReaction(hunger, intimacy, kPetReactionDied), 0, 0);
        }
        if (g_serviceType == kServiceDeathBox) {
            windowMgr.ErrorMsg(GetMsgString(kMsgIncapacitated), 0, 1, 1, 0, "message");
            // With this service type the message box takes the place of the system menu step
            // below.
            return;
        }
        if (!windowMgr.DeleteWindow(WID_SYSTEMMENU)) windowMgr.MakeWindow(WID_SYSTEMMENU);
        return;
    }
    case kVanishLoggedOut:
        // The effect is launched at a position, not on the actor, so it does not need the actor
        // that remove() takes away below. The position must therefore be read first.
        if (actor) ActorHost().LaunchEffectAtPos(actor->m_pos, kLogoutEffect, kLogoutEffectLife);
        // If the user is browsing the shop of the player who logs out, the shop windows close and
        // the stored lists are emptied, so no goods of an absent seller remain.
        if (IsShopOpenOn(id)) {
            SendMsg(MM_CLOSE_VENDING_WNDS, 0, 0, 0);
            g_session.ClearPlayerShopLists();
        }
        remove();
        return;
    case kVanishTeleported:
        // An actor with this option leaves without the effect, which would otherwise show where it
        // had been.
        if (actor && !IsOptionHide2(actor->m_option))
            ActorHost().LaunchEffectAtPos(actor->m_pos, kTeleportEffect, kTeleportEffectLife);
        remove();
        TellMessenger(id);
        return;
    // An unknown type still removes the actor, but without an effect or a word to the messenger.
    default: remove(); return;
    }
}

// [2..5] actor id  [6..7] x  [8..9] y
void CGameMode::OnActorStopAt(const char* packet) {
    // The cell goes to the actor as a move order, so the actor handles the change itself;
    // OnActorPlace writes the position directly instead.
    if (CGameActor* actor = FindNoticeActor(U32At(packet, 2)))
        actor->SendMsg(nullptr, AM_MOVE_TO, I16At(packet, 6), I16At(packet, 8), 0);
}

// [2..5] actor id  [6..7] x  [8..9] y
void CGameMode::OnActorPlace(const char* packet) {
    CGameActor* actor = FindNoticeActor(U32At(packet, 2));
    if (!actor) return;
    float wx = 0.0f, wz = 0.0f;
    // The packet holds cells while m_pos is in world units, so the cell is converted before
    // anything is stored.
    CellToWorld(I16At(packet, 6), I16At(packet, 8), &wx, &wz);
    actor->m_pos.x = wx;
    actor->m_pos.z = wz;
    // The height is sampled at the new x and z. Without a world or its attribute map the old
    // height stays.
    if (m_world && m_world->m_attr) actor->m_pos.y = m_world->m_attr->GetHeight(wx, wz);
}

// [2..5] actor id  [6..7] head direction  [8] body direction
void CGameMode::OnActorTurn(const char* packet) {
    CGameActor* actor = FindNoticeActor(U32At(packet, 2));
    if (!actor) return;
    // Turns direction 0 to 7 into degrees with a half turn added: 0 gives 180, 4 gives 0 and 6
    // gives 90. The remainder keeps the result between 0 and 315 even for a larger byte.
    actor->m_angle = static_cast<float>((U8At(packet, 8) + 4) % 8 * 45);
    actor->SendMsg(nullptr, AM_SET_MOTION, I16At(packet, 6), 0, 0);
}

// [2..5] actor id  [6] emotion
void CGameMode::OnActorEmotion(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    // Ignored actors are dropped before the lookup, so their emotions are never played.
    if (g_session.IsIgnoredActor(static_cast<int>(id))) return;
    if (CGameActor* actor = FindNoticeActor(id)) actor->SendMsg(nullptr, AM_EMOTION, U8At(packet, 6), 0, 0);
}

// [2..5] actor id  [6] look type  [7] value
void CGameMode::OnLookChangeShort(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    const int type = U8At(packet, 6);
    const int value = U8At(packet, 7);
    constexpr int kLookTypes = 9, kBodyPalette = 7;
    // The session copy is updated before the actor is looked up, so the user's look is kept even
    // when no actor is found. The limit of 9 also keeps type a valid index for m_look.
    if (IsUser(id) && type < kLookTypes) {
        if (type == 0) {
            if (g_session.m_look[kBodyPalette] < 2) g_session.m_look[kBodyPalette] = value >= 4001 && value <= 4007;
            // The job is stored before the windows and the skill tree are rebuilt, so both run
            // with the new job in place.
            g_session.m_job = value;
            g_session.RefreshAllWindows();
            g_session.RebuildSkillTree();
        } else {
            g_session.m_look[type] = value;
        }
    }
    CGameActor* actor = FindNoticeActor(id);
    if (!actor) {
        // An id that belongs to no actor may be a skill unit on the ground. For look type 0 the
        // value is then its new kind; other look types are dropped.
        if (m_world && type == 0)
            if (CGroundSkill* skill = m_world->FindGroundSkill(id)) skill->SendMsg(nullptr, AM_SKILL_UNIT_KIND, value, 0, 0);
        return;
    }
    switch (type) {
    case 0:
        // The job is set first because the three updates take no arguments and work from what the
        // actor already holds. A new head, below, leaves the body palette alone.
        actor->SetJob(value);
        actor->UpdateImfName();
        actor->UpdateHeadPalette();
        actor->UpdateBodyPalette();
        break;
    case 1:
        actor->SetHead(value);
        actor->UpdateImfName();
        actor->UpdateHeadPalette();
        break;
    case 2: actor->SetWeapon(value); break;
    case 3: actor->SetAccessory1(value); break;
    case 4: actor->SetAccessory2(value); break;
    case 5: actor->SetAccessory3(value); break;
    case 6: actor->SetHeadPalette(value); break;
    case 7: actor->SetBodyPalette(value); break;
    case 8: actor->SetShield(value); break;
    default: break;
    }
}
