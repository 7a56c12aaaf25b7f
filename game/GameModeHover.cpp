// What the pick box under the mouse and the two pending targets do: the
// cursor, the remembered target and the press's action (attack, skill, NPC
// talk, pick-up, ground-skill unit, companion orders).
#include <algorithm>
#include <cstdint>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/npc/AiHost.h"
#include "actor/player/UserPlayer.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "session/Session.h"

namespace {
// These numbers are the values of pick.kind. ProcessWorldMouse and UpdateMouseSnap compare the
// same field with bare 1, 3 and 4, so renumbering here means changing them too.
enum PickClass { kPickActor = 0, kPickItem = 1, kPickUnit = 2, kPickNoTarget = 3, kPickCompanion = 4 };
// Numbers for SetMouseCursor; the mouse step in GameModeInput.cpp passes 0, 5 and 10 as literals
// with the same meaning.
enum Cursor { kCursorNormal = 0, kCursorTalk = 1, kCursorAttack = 5, kCursorPortal = 7, kCursorPickup = 9,
              kCursorAimNone = 10, kCursorAimValid = 11 };
constexpr int kWarpPortalJob = 45;
constexpr int kDead = 3;
// An actor with this value in m_petMark shows the normal cursor, not the attack one, while no
// skill is aimed at actors.
constexpr int kNoTargetMark = 100;
constexpr int kCompanionSkill = 231;  // aimed at companions of any owner
constexpr std::uint16_t kNpcContact = 0x0090;

bool IsNpcJob(int job) { return job >= 46 && job <= 999; }
bool IsMonsterJob(int job) { return job >= 1001 && job <= 3999; }
bool IsHomunculusJob(int job) { return job >= 6001 && job <= 6016; }
// A null actor counts as not alive, so the result of a failed lookup can be passed straight in.
bool Alive(const CGameActor* actor) { return actor && actor->m_state != kDead; }

// Units that show the attack cursor, and those a press uses in any aiming mode.
bool ShowsAttackCursor(int kind, bool freeAttack) {
    static const int kFree[] = {141, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 190, 191, 192,
                                193, 194, 203, 210, 211, 212, 213, 214, 215, 216, 217, 218, 222, 229,
                                230, 231, 232, 233, 240};
    // Each kind here is also in kFree, so a free-attack map adds attack cursors and takes none
    // away.
    static const int kOther[] = {141, 143, 152, 218, 222, 230};
    return freeAttack ? std::find(std::begin(kFree), std::end(kFree), kind) != std::end(kFree)
                      : std::find(std::begin(kOther), std::end(kOther), kind) != std::end(kOther);
}
// Uses the short list on every map: what a press does to a unit does not depend on the free-attack
// flag, though the cursor does.
bool IsTrapUnit(int kind) { return ShowsAttackCursor(kind, false); }

// The map flags that decide whether players and companions may be fought.
struct MapRules {
    bool a = false, b = false, freeAttack = false, s = false;
};
// Without a world the first three flags stay false; s comes from the session and is filled in
// either way.
MapRules RulesOf(const CWorld* world) {
    MapRules r;
    if (world) {
        r.a = world->m_isPvpMap != 0;
        r.b = world->m_mapFlag3 != 0;
        r.freeAttack = world->m_isFreeAttackMap != 0;
    }
    r.s = g_session.m_mapInfoFlag17 != 0;
    return r;
}

// Guild id 0 means no guild, so two actors without one are not taken for guild mates. A null actor
// gives false.
bool SameGuild(const CWorld* world, const CGameActor* actor) {
    const int own = world && world->m_player ? world->m_player->GetGuildId() : 0;
    return actor && own != 0 && actor->GetGuildId() == own;
}
bool PartyMember(std::uint32_t id) { return g_session.IsPartyMember(static_cast<int>(id), true); }
bool AimsAtActor(int skillTargetMode) { return skillTargetMode == 2 || skillTargetMode == 4; }

// The player rules for a player-type actor (the pick's tag; Shift, inverted by a listed skill), then "/ns".
bool PlayerMay(const CWorld* world, const CGameActor* actor, std::uint32_t id, bool tag, bool invert) {
    const MapRules rules = RulesOf(world);
    // Shift allows the action and a listed skill swaps that: Shift up with a listed skill gives
    // false != true, so true. The rules below can raise this to true but never take it back.
    bool may = ShiftKeyHeld() != invert;
    if (g_session.GetMapInfo7() && !PartyMember(id)) may = true;
    else if (g_session.GetMapInfo8() && actor && !SameGuild(world, actor)) may = true;
    // On a free-attack map this step spares guild mates, not party members; elsewhere it is party
    // membership that spares.
    if (rules.freeAttack) {
        if (actor && !SameGuild(world, actor)) may = true;
    } else if ((tag || rules.a || rules.b || rules.s) && !PartyMember(id)) {
        may = true;
    }
    return may || g_optionFlags.m_isNoShift;
}

// The cursor over a player-type actor or a mercenary.
int MayCursor(bool may, bool alive, bool aiming) {
    if (may && alive) return aiming ? kCursorAimValid : kCursorAttack;
    return aiming && alive ? kCursorAimNone : kCursorNormal;
}
}  // namespace

// Kind 0 is the homunculus, any other value the mercenary. The result is null unless the actor is
// in the world and its AI host has state, so callers need only a null check before sending it
// orders.
CGameActor* CGameMode::FindLoadedCompanion(int kind) const {
    const int id = kind == 0 ? g_session.m_homunId : g_session.m_merId;
    CGameActor* companion = m_world ? m_world->FindActor(static_cast<std::uint32_t>(id)) : nullptr;
    const void* host = !companion ? nullptr : kind == 0 ? companion->m_homunAiHost : companion->m_merAiHost;
    return host && static_cast<const CAiHost*>(host)->HasState() ? companion : nullptr;
}

// Compares with the position ProcessInput stores at the end of a frame, so it tells of movement
// since the previous frame.
bool CGameMode::IsMouseMoved() const { return g_mouse.GetX() != m_prevMouseX || g_mouse.GetY() != m_prevMouseY; }

// An attack order takes two presses with Alt: the first arms it for a target, the second on the
// same target sends it. The homunculus listens to the secondary button, the mercenary to the
// primary one.
void CGameMode::CommandCompanionOnActor(int kind, std::uint32_t target) {
    const bool present = kind == 0 ? g_session.m_hasHomunculus != 0 : g_session.m_hasMercenary != 0;
    const MouseButtonState button = kind == 0 ? SecondaryButton() : PrimaryButton();
    if (!AltKeyHeld() || !present || button != MOUSE_PRESSED) return;
    CGameActor* companion = FindLoadedCompanion(kind);
    // Slot 0 is the command and the last slot the target. The skill command 7 uses the same target
    // slot, while the move command 1 puts its cell in slots 1 and 2.
    const std::int32_t attack[6] = {3, 0, 0, 0, 0, static_cast<std::int32_t>(target)};
    CompanionOrder& order = m_companionOrders[kind];
    // With Shift the order goes out at once through SetAiResMsg, and an armed order stays as it
    // was.
    if (ShiftKeyHeld()) {
        if (companion) companion->SetAiResMsg(attack, kind);
    } else if (order.attackPending && order.target == target) {
        if (companion) companion->SetAiMsg(attack, kind);
        order.attackPending = 0;
    } else {
        // Another target arms the order afresh. Pressing on 500, then 600, then 600 again sends
        // the attack on 600 with the third press.
        SetMouseCursor(kCursorAimValid);
        order.target = target;
        order.x = order.y = 0;
        order.movePending = 0;
        order.attackPending = 1;
    }
    // Set even when the companion is not loaded: it tells orderCompanion in ProcessGroundCell,
    // which runs later in the frame, not to take the same press as a move order.
    order.consumed = 1;
}

// True means the press is used up, even if the companion was not loaded to receive the command;
// callers then stop before the user's own attack.
bool CGameMode::CommandCompanionSkill(int kind, std::uint32_t target) {
    const bool skillOfKind = kind == 0 ? CSession::IsHomunSkill(m_skillTargetId) : CSession::IsMercenarySkill(m_skillTargetId);
    const bool present = kind == 0 ? g_session.m_hasHomunculus != 0 : g_session.m_hasMercenary != 0;
    if (!skillOfKind || !present || PrimaryButton() != MOUSE_PRESSED || m_skillTargetMode == 0) return false;
    const std::int32_t command[6] = {7, 0, 0, m_skillTargetLevel, m_skillTargetId, static_cast<std::int32_t>(target)};
    if (CGameActor* companion = FindLoadedCompanion(kind)) companion->SetAiMsg(command, kind);
    return true;
}

// Works in two passes. The first sets cursor, result and pending target for whatever is hovered;
// the second acts only in a frame where a button goes down. The result steers ProcessGroundCell: 0
// and 2 let it cast on the cell or walk, 1 does not.
int CGameMode::ProcessPickedObject(const ActorPickBox& pick, int result) {
    const std::uint32_t userId = static_cast<std::uint32_t>(g_session.m_userActorId);
    const bool own = pick.id == userId;
    CGameActor* actor = m_world ? (own && m_world->m_player ? m_world->m_player : m_world->FindActor(pick.id)) : nullptr;
    const MapRules rules = RulesOf(m_world.get());
    const MouseButtonState primary = PrimaryButton(), secondary = SecondaryButton();
    const bool held = primary == MOUSE_HELD, eitherHeld = held || secondary == MOUSE_HELD;
    const bool aiming = AimsAtActor(m_skillTargetMode);
    const bool invert = aiming && g_aimSkillListed;
    const bool shift = ShiftKeyHeld();
    // Hovering may claim a new target only with the primary button up and no action lock, so
    // passing over others does not replace the target of a running attack.
    const bool idle = primary == MOUSE_UP && !m_actionLock;
    const bool noShift = g_optionFlags.m_isNoShift != 0;
    const int job = pick.job;
    const bool playerJob = CGameActor::IsPlayerJob(job);
    const bool ownHomunculus = g_session.IsOwnHomunculus(static_cast<int>(pick.id));
    const bool ownMercenary = g_session.IsOwnMercenary(static_cast<int>(pick.id));
    // Leaves out rules.b, which only PlayerMay reads.
    const bool anyFightFlag = rules.a || rules.freeAttack || rules.s;

    // The user's own actor skips the hover pass but still reaches the press pass, where a mode 4
    // skill can target it.
    if (!own) switch (pick.kind) {
    case kPickActor:
        if (job == kWarpPortalJob) {
            SetMouseCursor(kCursorPortal);
            result = 2;
        } else if (playerJob) {
            const bool may = PlayerMay(m_world.get(), actor, pick.id, pick.tag != 0, invert);
            SetMouseCursor(MayCursor(may, Alive(actor), aiming));
            result = may && Alive(actor) ? 1 : 0;
            // A player who may be attacked is remembered at once; one who may not is remembered
            // only while idle, and gives way to a pending monster.
            if (result || (idle && !m_pendingMonsterTarget)) m_pendingPlayerTarget = pick.id;
        } else if (IsNpcJob(job)) {
            SetMouseCursor(kCursorTalk);
            // Holding the button gives 2, so a walk with the button held carries on when the mouse
            // passes over an NPC.
            result = held ? 2 : 1;
        } else if (IsMonsterJob(job)) {
            // The reverse of the player rule: for monsters Shift forbids, and a listed skill swaps
            // that. This value only picks the cursor; the press pass works out its own.
            bool may = (!shift) != invert;
            if (noShift) may = true;
            if ((g_session.GetMapInfo8() || rules.freeAttack) && SameGuild(m_world.get(), actor)) may = false;
            // From the press that starts an attack until the button is released, the cursor is
            // left alone.
            if (m_releasedSinceAttack) {
                if (may)
                    SetMouseCursor(aiming ? kCursorAimValid
                                          : actor && actor->m_petMark == kNoTargetMark ? kCursorNormal : kCursorAttack);
                else
                    SetMouseCursor(aiming ? kCursorAimNone : kCursorNormal);
            }
            result = eitherHeld ? 2 : 1;
            if (idle) m_pendingMonsterTarget = pick.id;
        } else {
            result = 1;
        }
        break;
    case kPickItem:
        SetMouseCursor(kCursorPickup);
        result = held ? 2 : 1;
        break;
    case kPickUnit:
        SetMouseCursor(m_skillTargetMode == 5 ? kCursorAimNone
                                              : ShowsAttackCursor(job, rules.freeAttack) ? kCursorAttack : kCursorNormal);
        result = held ? 2 : 1;
        break;
    case kPickNoTarget:
        SetMouseCursor(kCursorNormal);
        result = 0;
        break;
    case kPickCompanion:
        if (IsHomunculusJob(job)) {
            SetMouseCursor(kCursorNormal);
            result = 0;
            // A homunculus can be targeted by skill 231 whoever owns it; otherwise it takes a
            // fight flag and another owner.
            if (m_skillTargetId == kCompanionSkill || (anyFightFlag && !ownHomunculus)) {
                result = 1;
                if (Alive(actor)) {
                    // The attack cursor needs flag a or a free-attack map, and a homunculus that
                    // is not the user's own.
                    SetMouseCursor((!rules.a && !rules.freeAttack) || ownHomunculus ? kCursorAimValid : kCursorAttack);
                    // A homunculus is remembered as a monster target and a mercenary as a player
                    // target, which decides whose rules apply to it in the following frames.
                    m_pendingMonsterTarget = pick.id;
                }
            }
        } else {
            const bool may = shift != invert || (anyFightFlag && !ownMercenary);
            SetMouseCursor(MayCursor(may, Alive(actor), aiming));
            result = may && Alive(actor) ? 1 : 0;
            if (result) m_pendingPlayerTarget = pick.id;
        }
        break;
    default: break;
    }

    // Hovering ends here; what follows runs only in the frame a button goes down.
    if (primary != MOUSE_PRESSED && secondary != MOUSE_PRESSED) return result;
    const bool alt = AltKeyHeld();
    switch (pick.kind) {
    case kPickActor:
        if (job == kWarpPortalJob) break;
        if (IsNpcJob(job)) {
            CUserPlayer* user = m_world ? m_world->m_player : nullptr;
            // State 6 is sitting, so a seated user can talk to an NPC too.
            if (user && (user->m_state == 0 || user->m_state == 6) && actor) {
                SendUserMsg(AM_USER_TURN_TO_CELL, actor->m_cellX, actor->m_cellY, 0);
                // Two bytes of opcode, four of id and a closing 1, low bytes first: id 0x01020304
                // is sent as 90 00 04 03 02 01 01.
                std::uint8_t packet[7] = {kNpcContact & 0xFF, kNpcContact >> 8};
                const std::uint32_t id = pick.id;
                for (int i = 0; i < 4; ++i) packet[2 + i] = static_cast<std::uint8_t>(id >> (8 * i));
                packet[6] = 1;
                // The cap keeps the send inside the seven-byte array if the table gives a larger
                // length.
                SendPacket(packet, std::min(GetPacketSize(kNpcContact), static_cast<int>(sizeof packet)));
            }
        } else if (IsMonsterJob(job)) {
            bool may = (!shift) != invert;
            if (noShift) may = true;
            CommandCompanionOnActor(0, pick.id);
            CommandCompanionOnActor(1, pick.id);
            // The homunculus skill is tried whatever the Shift rule says, the mercenary skill only
            // if may holds. Either one ends the press, so the user does not attack as well.
            if (CommandCompanionSkill(0, pick.id) || (may && CommandCompanionSkill(1, pick.id))) break;
            // Alt is left out because Alt with a press is a companion order.
            if (primary == MOUSE_PRESSED && may && !alt) {
                SendMsg(MM_ID_26, 1, 0, 0);
                m_lastAttackTarget = m_pendingMonsterTarget = pick.id;
                m_releasedSinceAttack = 0;
                StartAttack(pick.id);
            } else if (!m_continuousAttack && primary == MOUSE_RELEASED) {
                m_pendingMonsterTarget = 0;
            }
        } else if (playerJob) {
            bool may = shift != invert;
            if (pick.tag || rules.a || rules.s) may = true;
            if (!may) break;
            if (primary == MOUSE_PRESSED && CSession::IsMercenarySkill(m_skillTargetId) && m_skillTargetMode != 0 &&
                g_session.m_hasMercenary) {
                CommandCompanionSkill(1, userId);
                break;
            }
            // The user can only be their own target with a mode 4 skill, as in
            // UseSkillOnPickedTarget.
            if (own && m_skillTargetMode != 4) break;
            SendMsg(MM_ID_26, 1, 0, 0);
            m_lastAttackTarget = m_pendingMonsterTarget = pick.id;
            m_releasedSinceAttack = 0;
            StartAttack(pick.id);
        }
        break;
    case kPickItem:
        // An aimed skill suppresses the pick-up.
        if (primary == MOUSE_PRESSED && m_skillTargetMode == 0) SendUserMsg(AM_USER_PICKUP, pick.id, 0, 0);
        break;
    case kPickUnit:
        // A unit from the short list reacts in any aiming mode unless skill 215 to 218 is
        // selected; other units need mode 5. Unit 141 with skill 216 selected is left alone.
        if (IsTrapUnit(job) ? !(m_skillTargetId >= 215 && m_skillTargetId <= 218) : m_skillTargetMode == 5)
            SendUserMsg(AM_USER_CELL_SKILL, pick.id, m_skillTargetMode, 0);
        break;
    case kPickNoTarget:
        SetMouseCursor(kCursorNormal);
        result = 0;
        break;
    case kPickCompanion:
        SetMouseCursor(kCursorNormal);
        if (IsHomunculusJob(job)) {
            if (m_skillTargetId != kCompanionSkill && (!anyFightFlag || ownHomunculus)) break;
            result = 0;
            if (anyFightFlag && !ownHomunculus) SetMouseCursor(kCursorAttack);
            // Calls UseActionOnTarget with flag 1 instead of going through StartAttack, so Ctrl
            // does not make this a continuous attack.
            UseActionOnTarget(pick.id, 1);
            m_continuousAttack = 0;
        } else {
            bool may = shift != invert;
            if (pick.tag || anyFightFlag) may = true;
            result = 0;
            if ((ownMercenary && m_skillTargetMode != 4) || !may) break;
            UseActionOnTarget(pick.id, 1);
        }
        break;
    default: break;
    }
    return result;
}

// Returns -1 if a companion skill took the press, 1 if the user's attack was started and 0 if
// nothing was. Callers leave early only on the negative value.
int CGameMode::ActOnPendingTarget(std::uint32_t target, bool companionOrders, bool may) {
    if (companionOrders) CommandCompanionOnActor(0, target);
    if (CommandCompanionSkill(0, target)) return -1;
    if (companionOrders) CommandCompanionOnActor(1, target);
    if (may && CommandCompanionSkill(1, target)) return -1;
    if (PrimaryButton() != MOUSE_PRESSED || !may || AltKeyHeld()) return 0;
    SendMsg(MM_ID_26, 1, 0, 0);
    m_releasedSinceAttack = 0;
    m_lastAttackTarget = target;
    StartAttack(target);
    return 1;
}

int CGameMode::ProcessPlayerTarget(int result, CGameActor* actor) {
    if (!actor) return result;
    const bool aiming = AimsAtActor(m_skillTargetMode);
    const bool may = PlayerMay(m_world.get(), actor, actor->m_id, actor->m_pickTag != 0, aiming && g_aimSkillListed);
    SetMouseCursor(MayCursor(may, Alive(actor), aiming));
    if (may && Alive(actor)) result = 1;
    // The companions take orders on players only where the user may attack them.
    const bool open = may || RulesOf(m_world.get()).freeAttack;
    if (ActOnPendingTarget(actor->m_id, open && Alive(actor) && m_skillTargetMode == 0, may) < 0) return result;
    // The overweight test stands last because it shows a notice; it must run only when a follow is
    // really asked for.
    if (PrimaryButton() == MOUSE_PRESSED && ShiftKeyHeld() && !IsOverweightForAction()) {
        SendMsg(MM_ID_26, 1, 0, 0);
        g_followTargetId = actor->m_id;
        m_releasedSinceAttack = 0;
    }
    // A moved mouse drops the target, so the next frame goes back to what is under the cursor. The
    // balloon call then receives 0.
    if (IsMouseMoved()) m_pendingPlayerTarget = 0;
    ShowHoverBalloon(m_pendingPlayerTarget);
    return result;
}

int CGameMode::ProcessMonsterTarget(int result, CGameActor* actor) {
    if (!actor) return result;
    bool may = !ShiftKeyHeld();
    if (AimsAtActor(m_skillTargetMode)) {
        if (g_aimSkillListed) may = !may;
        SetMouseCursor(kCursorAimValid);
    } else if (actor->m_petMark == kNoTargetMark) {
        SetMouseCursor(kCursorNormal);
    } else if (!g_session.GetMapInfo8() && !RulesOf(m_world.get()).freeAttack) {
        SetMouseCursor(kCursorAttack);
    } else if (SameGuild(m_world.get(), actor)) {
        may = false;
        SetMouseCursor(kCursorNormal);
    }
    if (g_optionFlags.m_isNoShift) may = true;
    result = 1;
    if (ActOnPendingTarget(actor->m_id, true, may) < 0) return result;
    const MouseButtonState primary = PrimaryButton();
    // A single attack forgets its monster on release, or once the mouse moves with the button up.
    // A continuous attack keeps it through both.
    if (!m_continuousAttack && primary == MOUSE_RELEASED) m_pendingMonsterTarget = 0;
    if (IsMouseMoved() && !m_continuousAttack && primary == MOUSE_UP) m_pendingMonsterTarget = 0;
    ShowHoverBalloon(m_pendingMonsterTarget);
    // Cleared after the balloon call, so a dead monster is still passed to it this once and
    // forgotten from the next frame.
    if (!Alive(actor)) m_pendingMonsterTarget = 0;
    return result;
}
