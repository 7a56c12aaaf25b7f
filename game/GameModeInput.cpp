// The per-frame mouse step of the game mode: windows first, then the camera,
// then the actor or item under the mouse and the pending targets; the follow
// step, the target marker, the cursor snap and the weight rule.
#include <algorithm>
#include <cstdint>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "engine/math/Intersect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/MapQuadTree.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/View.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

// 0 means nobody is followed. ProcessPlayerTarget sets it on a press with Shift; ProcessFollow
// clears it.
std::uint32_t g_followTargetId = 0;
// Set while Shift is held; the actors read it when they build their pick boxes.
int g_pickShiftHeld = 0;

namespace {
constexpr int kOverweightPercent = 90;
constexpr int kOverweightText = 307;
constexpr int kCaptureSkill = 10000;
constexpr int kCompanionSkill = 231;
constexpr int kWarpPortalJob = 45;
constexpr int kStatWeight = 24, kStatMaxWeight = 25;
constexpr int kSittingState = 6;
// Milliseconds since m_lastClickTime: the least gap between two walking clicks, and the wait
// before each step of a walk with the button held.
constexpr std::uint32_t kClickWalkGap = 225, kHoldWalkDelay = 600;
constexpr std::uint32_t kCellWalkable = 0x6600FFAA, kCellWarn = 0xFEFFFF00, kCellBlocked = 0xFEFF0000;
// Milliseconds: how often a follow step is taken, how long a vanished target is waited for, and
// how often deferred redraws run.
constexpr std::uint32_t kFollowStep = 1000, kFollowGrace = 10000, kDeferredRedrawInterval = 1000;

// g_followLostSince is 0 while the followed actor can be found; otherwise it holds the time it was
// first missed.
std::uint32_t g_followLastStep = 0, g_followLostSince = 0;

// Null both when nothing lies under the mouse and when the box found is not an ActorPickBox.
const ActorPickBox* PickUnderMouse() {
    return dynamic_cast<const ActorPickBox*>(
        g_pickTree.FindAt(static_cast<float>(g_mouse.GetX()), static_cast<float>(g_mouse.GetY())));
}
}  // namespace

// Without a world or a player the message is dropped, so callers need not check for either.
void CGameMode::SendUserMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, message, a, b, c);
}

// True means the action must be refused. It also puts up the notice, so call it only for an action
// really being tried, and after the cheaper tests.
bool CGameMode::IsOverweightForAction() {
    if (m_skillTargetMode != 0 && m_skillTargetId == kCaptureSkill) return false;
    const std::int64_t weight = g_session.GetStatusValue(kStatWeight);
    // At least 1, so a maximum that is still zero cannot cause a division by zero.
    const std::int64_t maximum = std::max<std::int64_t>(g_session.GetStatusValue(kStatMaxWeight), 1);
    // Whole-number percent: 1799 of 2000 gives 89 and passes, 1800 gives 90 and is refused. The
    // 64-bit values keep the product with 100 from overflowing.
    if (weight * 100 / maximum < kOverweightPercent) return false;
    ShowMsgTextNotice(kOverweightText, 0x0000FF);
    return true;
}

// Mode 0 attacks and modes 2 and 4 use the selected skill on the actor; in other modes nothing is
// sent. Flag 0 asks for a continuous attack, 1 for a single one, as StartAttack passes them.
void CGameMode::UseActionOnTarget(std::uint32_t id, int flag) {
    if (IsOverweightForAction()) return;
    if (m_skillTargetMode == 0) {
        SendUserMsg(AM_USER_ATTACK, id, flag, 0);
    } else if (m_skillTargetMode == 2 || m_skillTargetMode == 4) {
        SendUserMsg(AM_PROCEEDSKILL, id, m_skillTargetId, m_skillTargetRange);
        SendUserMsg(AM_USER_SET_SKILL_PARAM, m_skillTargetLevel, 0, 0);
    }
}

void CGameMode::UseSkillOnPickedTarget(std::uint32_t id) {
    if (m_isDead || (m_skillTargetMode != 2 && m_skillTargetMode != 4)) return;
    // Only a mode 4 skill may be used on the user's own actor.
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId) && m_skillTargetMode != 4) return;
    if (IsOverweightForAction()) return;
    SendUserMsg(AM_PROCEEDSKILL, id, m_skillTargetId, m_skillTargetRange);
    SendUserMsg(AM_USER_SET_SKILL_PARAM, m_skillTargetLevel, 0, 0);
}

void CGameMode::StartAttack(std::uint32_t target) {
    const bool freeAttack = m_world && m_world->m_isFreeAttackMap;
    // Ctrl or the no-Ctrl option makes the attack continuous, but on a free-attack map both are
    // ignored and each attack is a single one.
    const bool continuous = !freeAttack && (CtrlKeyHeld() || g_session.m_isNoCtrl);
    // A refused continuous attack still counts as one: the lock ends it.
    UseActionOnTarget(target, continuous ? 0 : 1);
    m_continuousAttack = continuous ? 1 : 0;
}

// -1 leaves a timer as it is. The parameters are 64 bits wide so that the clock value 0xFFFFFFFF
// is not mistaken for -1.
void CGameMode::SetFollowTimers(std::int64_t lastStep, std::int64_t lostSince) {
    if (lastStep != -1) g_followLastStep = static_cast<std::uint32_t>(lastStep);
    if (lostSince != -1) g_followLostSince = static_cast<std::uint32_t>(lostSince);
}

// Decides who gets the mouse: an action lock first, then a pending monster, a pending player and
// last the actor or item under the cursor. The result goes on to ProcessGroundClick, where 0 or 2
// leaves the ground usable.
int CGameMode::ProcessWorldMouse(int windowResult, const ActorPickBox* pick) {
    // Mode 1 aims at a cell, so actors are passed over and the ground step takes the press.
    if (m_skillTargetMode == 1) return windowResult;
    const MouseButtonState primary = PrimaryButton();
    int result = windowResult;
    if (m_actionLock) {
        SetMouseCursor(5);
        if (m_continuousAttack && primary == MOUSE_PRESSED) SendMsg(MM_ID_26, 0, 0, 0);
        if (m_continuousAttack && primary != MOUSE_PRESSED) {
            SetMouseCursor(0);
            if (!pick) return windowResult;
            result = 0;
        } else if (!m_continuousAttack) {
            // While the button that started a single attack stays down, 1 keeps the ground step
            // from turning it into a walk.
            if (primary == MOUSE_HELD) return 1;
            // A single attack's lock ends once the button is no longer held and nothing is picked
            // or pending.
            if (!pick && !m_pendingPlayerTarget && !m_pendingMonsterTarget) m_actionLock = 0;
        }
    }
    if (!m_actionLock && !pick) {
        if (m_continuousAttack || primary == MOUSE_PRESSED) return windowResult;
        // Moving onto empty ground forgets both targets; with the mouse still they are kept, even
        // if the actor itself has walked out from under it.
        if (IsMouseMoved()) m_pendingPlayerTarget = m_pendingMonsterTarget = 0;
        return windowResult;
    }
    // A pending target goes before the current pick, so it stays selected while others cross the
    // cursor. A continuous attack skips this part.
    if (!m_continuousAttack) {
        if (m_pendingMonsterTarget) {
            if (pick && pick->kind == 3) {
                SetMouseCursor(0);
                return 0;
            }
            // A companion under the mouse is handled at once, ahead of the remembered monster.
            if (pick && pick->kind == 4) {
                SetMouseCursor(0);
                ShowHoverBalloon(pick->id);
                return ProcessPickedObject(*pick, result);
            }
            if (CGameActor* actor = m_world ? m_world->FindActor(m_pendingMonsterTarget) : nullptr)
                return ProcessMonsterTarget(result, actor);
            // The actor has left the world, so its id is forgotten and the next frame starts from
            // the pick.
            m_pendingMonsterTarget = 0;
            return result;
        }
        if (m_pendingPlayerTarget) {
            if (CGameActor* actor = m_world ? m_world->FindActor(m_pendingPlayerTarget) : nullptr) {
                if (m_continuousAttack && actor->m_state == 3) m_continuousAttack = 0;
                return ProcessPlayerTarget(result, actor);
            }
            m_pendingPlayerTarget = 0;
            return result;
        }
    }
    // Needs a result of 0: if a window took the mouse, the actor behind it must not react.
    if (pick && result == 0) {
        ShowHoverBalloon(pick->id);
        return ProcessPickedObject(*pick, 0);
    }
    return result;
}

// Sets how far the drawn cursor is pulled towards the centre of the picked box. The offset is
// cleared first, so it does not outlast the frame in which the box was picked.
void CGameMode::UpdateMouseSnap(const ActorPickBox* pick, int windowResult) {
    m_cursorOffsetX = m_cursorOffsetY = 0.0f;
    if (windowResult != 0) return;
    const bool aiming = m_skillTargetMode == 2 || m_skillTargetMode == 4;
    g_session.m_monsterSnapOn = aiming ? g_session.m_monsterSnapOn_Skill : g_session.m_monsterSnapOn_NoSkill;
    if (!pick) return;
    bool snap;
    // The companion skill snaps to companions alone, whatever the snap options say.
    if (m_skillTargetId == kCompanionSkill && m_skillTargetMode != 0)
        snap = pick->kind == 4;
    else
        snap = (g_session.m_monsterSnapOn && pick->job > 1000 && pick->job < 3999) ||
               (g_session.m_isItemSnap && pick->kind == 1);
    if (!snap) return;
    // Box centre minus mouse: edges at 100 and 140 with the mouse at 110 give 120 - 110, an offset
    // of 10 to the right.
    m_cursorOffsetX = (pick->left + pick->right) / 2.0f - static_cast<float>(g_mouse.GetX());
    m_cursorOffsetY = (pick->top + pick->bottom) / 2.0f - static_cast<float>(g_mouse.GetY());
}

void CGameMode::UpdateTargetMarker() {
    // A followed actor goes before the attacked one, and the attacked one counts only during the
    // action lock.
    const std::uint32_t id = g_followTargetId ? g_followTargetId : m_actionLock ? m_lastAttackTarget : 0;
    if (!id) {
        SendMsg(MM_ID_5, 0, 0, 0);
        return;
    }
    CGameActor* actor = m_world ? m_world->FindActor(id) : nullptr;
    // An id whose actor cannot be found sends nothing, so the marker stays as it was last set.
    if (!actor) return;
    ShowTargetBalloon(actor);
    if (actor->GetJob() == kWarpPortalJob)
        SendMsg(MM_ID_5, 0, 0, 0);
    else
        SendMsg(MM_ID_4, static_cast<int>(actor->m_pos.x), static_cast<int>(actor->m_pos.z), 0);
}

// Walks after the followed actor, at most one step in each period of kFollowStep, and gives up
// when the user touches the primary button or the actor stays away too long.
void CGameMode::ProcessFollow() {
    if (!g_followTargetId) return;
    if (PrimaryButton() != MOUSE_UP) {
        g_followTargetId = 0;
        g_followLastStep = g_followLostSince = 0;
        return;
    }
    const std::uint32_t now = NowMs();
    CGameActor* actor = m_world ? m_world->FindActor(g_followTargetId) : nullptr;
    if (!actor) {
        if (!g_followLostSince) g_followLostSince = now;
        // Unsigned subtraction stays right when the millisecond clock wraps around. An actor
        // missed at 5000 is given up after 15000; if it returns sooner, the lost time is cleared
        // below.
        if (now - g_followLostSince > kFollowGrace) {
            g_followTargetId = 0;
            g_followLastStep = g_followLostSince = 0;
        }
        return;
    }
    g_followLostSince = 0;
    if (now - g_followLastStep <= kFollowStep) return;
    g_followLastStep = now;
    int x = actor->m_cellX, y = actor->m_cellY;
    CUserPlayer* user = m_world->m_player;
    // A seated user, or one with a chat room open, turns towards the target instead of walking.
    if (windowMgr.GetWindow(WID_CHATROOM) || (user && user->m_state == kSittingState)) {
        SendUserMsg(AM_USER_TURN_TO_CELL, x, y, 0);
    } else if (CanMoveToCell(x, y) || FindFreeCellOnLine(&x, &y)) {
        windowMgr.DeleteWindow(WID_POPUPMENU);
        SendUserMsg(AM_USER_WALK_TO, x, y, 0);
    }
}

// Finds the nearest ground cell the mouse ray hits. False leaves x and y untouched; true means
// both were written.
bool CGameMode::PickCellUnderMouse(int* x, int* y) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    SceneGraphNode* root = m_world ? m_world->GetSceneGraph() : nullptr;
    if (!g_renderer || !m_view || !attr || !root) return false;
    C3dRay ray;
    g_renderer->BuildPickRay(static_cast<float>(g_mouse.GetX()), static_cast<float>(g_mouse.GetY()), m_view->GetEye(),
                             m_view->GetInverseViewMatrix(), ray);
    CRayQuery query;
    // Only the scene leaves the ray crosses are searched, which spares testing every cell of the
    // map.
    query.Collect(ray.origin, ray.direction, root);
    float best = 999999.0f;
    for (const SceneGraphNode* leaf : query.m_leaves) {
        const CellRect& cells = leaf->m_attrCells;
        for (int cy = cells.top; cy <= cells.bottom; ++cy)
            for (int cx = cells.left; cx <= cells.right; ++cx) {
                const float d = attr->RayCellDistance(ray, cx, cy);
                // Cells can lie behind one another along the ray, as on a slope, so the smallest
                // distance wins.
                if (d < best) best = d, *x = cx, *y = cy;
            }
    }
    return best < 999999.0f;
}

void CGameMode::UpdateCoverModels() {
    const CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    SceneGraphNode* root = m_world ? m_world->GetSceneGraph() : nullptr;
    // Any of these can be missing, and the ray needs all of them.
    if (!user || !root || !g_renderer || !m_view) return;
    // From the eye through a point a little above the player's anchor, as far as the player.
    const int x = user->m_screenX, y = static_cast<int>(user->m_screenY - 23 * g_renderer->GetHeightScale());
    C3dRay ray;
    g_renderer->BuildPickRay(static_cast<float>(x), static_cast<float>(y), m_view->GetEye(),
                             m_view->GetInverseViewMatrix(), ray);
    ray.length = m_view->m_curDistance + user->m_pos.y - 16;
    CRayQuery query;
    query.Collect(ray.origin, ray.direction, root);
    for (SceneGraphNode* leaf : query.m_leaves)
        for (C3dModelInstance* model : leaf->m_models) model->CheckCover(ray);
}

int CGameMode::ProcessGroundClick(int result) {
    // Modes 2 to 4 do not act on a cell, so the ray search is skipped.
    if (m_skillTargetMode >= 2 && m_skillTargetMode <= 4) return result;
    int x = 0, y = 0;
    return PickCellUnderMouse(&x, &y) ? ProcessGroundCell(result, x, y) : result;
}

// The order matters: companion moves and the mercenary's ground skill go first, then the user's
// ground skill, then the cell cursor and walking. Each earlier step that uses the press returns
// before the next.
int CGameMode::ProcessGroundCell(int result, int x, int y) {
    const MouseButtonState primary = PrimaryButton(), secondary = SecondaryButton();
    // A companion's move order: Alt with its button (0 homunculus: secondary, 1 mercenary: primary).
    auto orderCompanion = [&](int kind) {
        CompanionOrder& order = m_companionOrders[kind];
        // The press was already used on an actor by CommandCompanionOnActor this frame, so it
        // clears the mark and gives no move.
        if (order.consumed) {
            order.consumed = 0;
            return;
        }
        CGameActor* companion = FindLoadedCompanion(kind);
        const std::int32_t move[6] = {1, x, y, 0, 0, 0};
        if (ShiftKeyHeld()) {
            if (companion) companion->SetAiResMsg(move, kind);
            return;
        }
        order.x = x, order.y = y;
        // A move order disarms a half-given attack, so the next press on that actor arms it again
        // instead of sending it.
        order.target = 0;
        order.attackPending = 0;
        if (companion) companion->SetAiMsg(move, kind);
        order.movePending = 1;
    };
    if (g_session.m_hasHomunculus && secondary == MOUSE_PRESSED) {
        if (AltKeyHeld()) {
            orderCompanion(0);
            return result;
        }
        // A press without Alt forgets whatever order was half given.
        m_companionOrders[0] = CompanionOrder();
    }
    if (g_session.m_hasMercenary && primary == MOUSE_PRESSED) {
        if (AltKeyHeld()) {
            orderCompanion(1);
            return result;
        }
        m_companionOrders[1] = CompanionOrder();
        CGameActor* mercenary = FindLoadedCompanion(1);
        if (m_skillTargetMode == 1 && CSession::IsMercenarySkill(m_skillTargetId) && mercenary &&
            (mercenary->m_state == 0 || mercenary->m_state == 1 || mercenary->m_state == 4)) {
            // Command 8 is the skill on a cell: the cell is in slots 1 and 2, level and skill id
            // in 3 and 4, and the target slot stays 0.
            const std::int32_t skill[6] = {8, x, y, m_skillTargetLevel, m_skillTargetId, 0};
            mercenary->SetAiMsg(skill, 1);
            return 1;
        }
    }
    if (m_skillTargetMode == 1 && primary == MOUSE_PRESSED && (result == 0 || result == 2)) {
        SendUserMsg(AM_USER_SKILL_ON_CELL, m_skillTargetId, x, y);
        SendUserMsg(AM_USER_SET_SKILL_PARAM, m_skillTargetLevel, 0, 0);
        return 1;
    }
    // Ctrl, a map change under way, a result that claims the mouse or a running drag stops both
    // the cell cursor and walking.
    if (CtrlKeyHeld() || m_leavingMap || (result != 0 && result != 2) || m_dragInfo.m_dragType != 0) return result;
    m_cellCursorOn = g_session.m_cellCursorOption;
    if (m_cellCursorOn) {
        const int type = GetCellType(x, y);
        m_cellCursorX = x, m_cellCursorY = y;
        m_cellCursorWarning = IsCellBlocked(x, y) ? 1 : 0;
        // Cell type 5 gets the warning colour even when the cell is blocked as well.
        m_cellCursorColour = type == 5 ? kCellWarn : m_cellCursorWarning ? kCellBlocked : kCellWalkable;
    }
    const std::uint32_t now = NowMs();
    CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    // Waiting for a release since the last attack keeps a button still held from that attack from
    // turning into a walk. Each step resets m_lastClickTime, so held walking repeats at intervals
    // of a little over 600 ms.
    const bool holdWalk = primary == MOUSE_HELD && now - m_lastClickTime > kHoldWalkDelay && m_releasedSinceAttack &&
                          user && user->m_pendingMode == 0;
    const bool clickWalk = primary == MOUSE_PRESSED && secondary != MOUSE_HELD && now - m_lastClickTime > kClickWalkGap;
    if (!holdWalk && !clickWalk) return result;
    m_lastClickTime = now;
    if (ShiftKeyHeld() || windowMgr.GetWindow(WID_CHATROOM) || (user && user->m_state == kSittingState)) {
        SendUserMsg(AM_USER_TURN_TO_CELL, x, y, 0);
    } else if (CanMoveToCell(x, y) || FindFreeCellOnLine(&x, &y)) {
        windowMgr.DeleteWindow(WID_POPUPMENU);
        SendUserMsg(AM_USER_WALK_TO, x, y, 0);
    }
    return result;
}

// One frame of mouse handling. Windows see the mouse first, and their result w decides whether the
// world may react; the pick is taken once and shared by the menu, the snap and the world step.
void CGameMode::ProcessInput() {
    g_mouse.Update();
    int w = windowMgr.ProcessInput();
    windowMgr.ProcessWindows();
    UpdateNameBalloons();
    UpdateBalloon();
    UpdateHook();
    ProcessCameraDrag();
    ProcessWheel(w);
    ProcessEmblemRequests();
    const std::uint32_t now = NowMs();
    if (now - m_lastDeferredRedrawTime > kDeferredRedrawInterval) {
        windowMgr.RunDeferredRedraws();
        m_lastDeferredRedrawTime = now;
    }
    // From here on 2 counts as 0, so the world reacts. ProcessWheel above still gets the unchanged
    // value.
    if (w == 2) w = 0;
    if (m_skillTargetMode != 0) {
        const int dz = g_mouse.GetDz();
        // With a skill selected the wheel sends these messages, unless it already served a
        // shortcut this frame; the flag is cleared below so that it does not carry over.
        if (!m_wheelServedShortcut && dz > 0) SendMsg(MM_ID_93, 1, 0, 0);
        if (!m_wheelServedShortcut && dz < 0) SendMsg(MM_ID_94, 1, 0, 0);
    }
    m_wheelServedShortcut = 0;
    const MouseButtonState primary = PrimaryButton();
    if (primary == MOUSE_RELEASED) {
        SendUserMsg(AM_USER_CONTINUE, 0, 0, 0);
        SendMsg(MM_ID_17, g_mouse.GetX(), g_mouse.GetY(), 0);
        windowMgr.DeleteWindow(WID_POPUPMENU);
        // Must come before the world step, which relies on it for the monster cursor and for held
        // walking.
        m_releasedSinceAttack = 1;
    }
    g_pickShiftHeld = ShiftKeyHeld() ? 1 : 0;
    const ActorPickBox* pick = PickUnderMouse();
    if (!windowMgr.GetWindow(WID_EXCHANGE)) {
        ActorMenuInput input;
        input.primaryHeld = primary == MOUSE_HELD;
        input.shiftHeld = ShiftKeyHeld();
        input.secondaryReleased = SecondaryButton() == MOUSE_RELEASED;
        // Compared with the stored press position, so a right button released after a drag can be
        // told from a plain click.
        input.releasedWherePressed = g_mouse.GetX() == m_rightPressX && g_mouse.GetY() == m_rightPressY;
        input.mouseX = g_mouse.GetX();
        input.mouseY = g_mouse.GetY();
        ActorMenuPick menuPick;
        if (pick) menuPick = {pick->id, pick->job, pick->kind};
        OpenActorMenu(pick ? &menuPick : nullptr, w, input);
    }
    UpdateMouseSnap(pick, w);
    UpdateCoverModels();
    int result;
    // While one of these windows is open, the world gets no clicks.
    const bool blocked = windowMgr.GetWindow(WID_EXCHANGE) || windowMgr.GetWindow(WID_ITEMSTORE) ||
                         windowMgr.GetWindow(WID_MAILLIST) || windowMgr.GetWindow(WID_MAILREAD) ||
                         windowMgr.GetWindow(WID_AUCTION);
    if (!m_npcTalkLock && !m_isDead && !blocked) {
        // The inner call runs first: its result tells the ground step whether an actor or item has
        // already claimed the mouse.
        result = ProcessGroundClick(ProcessWorldMouse(w, pick));
        UpdateTargetMarker();
    } else {
        if (pick && w == 0) ShowHoverBalloon(pick->id);
        result = w;
    }
    if (primary == MOUSE_PRESSED) {
        SendMsg(MM_ID_71, 0, 0, 0);
        // Done after the ground step, so the press that ends the wait does not itself walk. With a
        // leaving time of 10000, a press at 15001 clears the flag and the next one can move.
        if (now > m_leavingTime + 5000) m_leavingMap = 0;
        // Set only after the ground step, which has to compare with the previous press; set any
        // earlier, the gap would be about 0 and no click would walk.
        m_lastClickTime = now;
    }
    if (g_optionFlags.m_isShowStateInfo) UpdateStateIconTooltip(g_mouse.GetX(), g_mouse.GetY());
    // A result of 0 means nothing claimed the mouse, so the resting cursor replaces whatever the
    // steps above chose. A held secondary button keeps the present cursor when no skill is
    // selected.
    if (m_skillTargetMode != 0 && result == 0) SetMouseCursor(10);
    if (m_skillTargetMode == 0 && result == 0 && SecondaryButton() != MOUSE_HELD) SetMouseCursor(0);
    // Stored last because IsMouseMoved compares with these during the whole frame.
    m_prevMouseX = g_mouse.GetX();
    m_prevMouseY = g_mouse.GetY();
}
