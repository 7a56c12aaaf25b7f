/*
 * Registers the character windows with the window manager: a table of rules, steps that run around
 * creating and closing particular windows, hot-key handlers, and the roles and groups through
 * which the manager finds them. RegisterCharWindows is the entry point and the helpers above it
 * are the callbacks it hands over. They share state through the window records, the session and
 * the dungeon record, so a record named in the table is often the one a step or a key reads later.
 */
#include "wnd/char/CharWindows.h"

#include <iterator>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/MemorialDunInfo.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/char/UIDetailLevelWnd.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/char/UIHomunInfoWnd.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UIItemParamChangeDisplayWnd.h"
#include "wnd/char/UILevelUpWnds.h"
#include "wnd/char/UIMapZoomWnd.h"
#include "wnd/char/UIMemorialDunWnd.h"
#include "wnd/char/UIMercenaryInfoWnd.h"
#include "wnd/char/UIMonInfoWnd.h"
#include "wnd/char/UIOptionWnd.h"
#include "wnd/char/UIPetInfoWnd.h"
#include "wnd/char/UIQuestButtonWnd.h"
#include "wnd/char/UIQuestDetailWnd.h"
#include "wnd/char/UIQuickSlotWnd.h"
#include "wnd/char/UIShortcutWnd.h"
#include "wnd/char/UISkillListWnd.h"
#include "wnd/char/UIStatusWnd.h"
#include "wnd/char/UITimedPopupWnd.h"

namespace {

using namespace window_rows;

// Each row gives an id, its class, size and place, a record or nullptr, and flags. The ids whose
// steps use SavedOpen below point at the show field of the same record as their row.
// WID_OTHEREQUIP shares class, size and place with WID_EQUIP but has no record, so the two do not
// share one.
const WindowRule kRules[] = {
    QV_WND(WID_BASICINFO, UIBasicInfoWnd, 220, 112, A(0), A(0), &BASICINFOWNDINFO, LEADER | STAY | NOREC),
    QV_WND(WID_EQUIP, UIEquipWnd, 280, 147, CX(185), SY(300), &EQUIPWNDINFO, DOCK),
    QV_WND(WID_STATUS, UIStatusWnd, 280, 103, NM, NM, &STATUSWNDINFO, DOCK | NOREC),
    QV_WND(WID_OPTION, UIOptionWnd, 250, 60, CX(185), SY(300), &OPTIONWNDINFO, DOCK),
    QV_WND(WID_MAPZOOM, UIMapZoomWnd, 12, 24, FW(29), A(17), nullptr, NOREC),
    QV_WND(WID_BASELEVELUP, UIBaseLevelUpWnd, 43, 43, FW(43), FH(43), nullptr, NOREC),
    QV_WND(WID_SHORTCUT, UIShortcutWnd, 280, 34, CX(200), SY(200), &SHORTCUTWNDINFO,
           DOCK | KEEP | NOSHOW | STAY | NOREC),
    QV_WND(WID_SKILLLIST, UISkillListWnd, 560, 400, CX(50), SY(50), &SKILLLISTWNDINFO, 0),
    QV_WND(WID_JOBLEVELUP, UIJobLevelUpWnd, 43, 43, A(0), FH(43), nullptr, NOREC),
    QV_WND(WID_ITEMPARAMCHANGEDISPLAY, UIItemParamChangeDisplayWnd, 280, 34, CX(185), SY(300, -34),
           &ITEMPARAMCHANGEDISPLAYWNDINFO, NOREC),
    QV_WND(WID_DETAILLEVEL, UIDetailLevelWnd, 260, 175, CX(200), SY(200), &DETAILLEVELWNDINFO, 0),
    QV_WND(WID_TIMEDPOPUP, UITimedPopupWnd, 180, 32, CX(220), A(51), nullptr, 0),
    QV_WND(WID_MONINFO, UIMonInfoWnd, 400, 200, A(0), A(0), nullptr, NOMEM | NOSHOW | STAY),
    QV_WND(WID_PETINFO, UIPetInfoWnd, 280, 160, CX(185), SY(400, -60), &PETINFOWNDINFO, 0),
    QV_WND(WID_HOMUNINFO, UIHomunInfoWnd, 280, 180, CX(185), SY(400, -60), &HOMUNINFOWNDINFO, 0),
    QV_WND(WID_MERCENARYINFO, UIMercenaryInfoWnd, 280, 180, CX(185), SY(400, -60), &MERCENARYINFOWNDINFO, 0),
    QV_WND(WID_QUESTDETAIL, UIQuestDetailWnd, 350, 375, CX(10), SY(50), nullptr, 0),
    QV_WND(WID_MEMORIALDUN, UIMemorialDunWnd, 200, 150, SP, SP, nullptr, 0),
    QV_WND(WID_OTHEREQUIP, UIEquipWnd, 280, 147, CX(185), SY(300), nullptr, DOCK),
    QV_WND(WID_QUESTBUTTON, UIQuestButtonWnd, 43, 43, FW(43), FH(43), nullptr, 0),
    QV_WND(WID_HOTKEY, UIHotKeyWnd, 0, 0, SP, SP, nullptr, LUA | NOREC),
    QV_NONE(WID_LUAPLACED157, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED158, LUA | NOCLASS | NOREC),
    QV_WND(WID_QUICKSLOT, UIQuickSlotWnd, 0, 0, SP, SP, &QUICKSLOTWNDINFO, LUA | NOMEM | NOREC),
    QV_NONE(WID_LUAPLACED165, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED166, LUA | NOCLASS),
    QV_NONE(WID_LUAPLACED167, LUA | NOCLASS),
};

// The game mode is the current mode while it exists; it answers MM_ID_9 with its map name.
bool IsOutdoorMap() {
    CMode* mode = g_modeMgr.GetGameMode() ? g_modeMgr.GetCurMode() : nullptr;
    // Without a game mode or a map name the answer is false, so the zoom buttons are not brought
    // up by FollowBasicInfo.
    if (!mode) return false;
    const auto* mapName = reinterpret_cast<const char*>(mode->SendMsg(MM_ID_9, 0, 0, 0));
    return mapName && !g_session.IsIndoorMap(mapName);
}

// The windows the basic-information window brings back as their records say.
void FollowBasicInfo(UIWindowMgr& mgr, int, UIWindow*) {
    // A window is made here only if its record says it is to show, so one the player left closed
    // stays closed.
    if (ITEMWNDINFO.show) mgr.MakeWindow(WID_ITEM);
    if (EQUIPWNDINFO.show) mgr.MakeWindow(WID_EQUIP);
    if (OPTIONWNDINFO.show) mgr.MakeWindow(WID_OPTION);
    if (SKILLLISTWNDINFO.show) mgr.MakeWindow(WID_SKILLLIST);
    if (QUESTWNDINFO.show) mgr.DeleteWindow(WID_QUEST);
    if (IsOutdoorMap()) mgr.MakeWindow(WID_MAPZOOM);
    // The chat window and the shortcut bar are not made here; they are only shown or hidden by
    // their stored values.
    mgr.ShowWindow(WID_CHAT, mgr.m_chatWndShow);
    mgr.ShowWindow(WID_SHORTCUT, SHORTCUTWNDINFO.show);
    mgr.ShowWindow(WID_ITEMDROPCNT, 0);
    if (MESSENGERGROUPWNDINFO.show) mgr.MakeWindow(WID_MESSENGERGROUPTAB);
}

// The equipment window shows the player's own or another player's (WID_OTHEREQUIP).
void CreateEquip(int id, UIWindow* window, int w, int h) {
    // The flag is set before Create, so the window already knows whose equipment it shows while it
    // is being built. Both equipment ids come through here, and only WID_OTHEREQUIP gives 1.
    if (auto* equip = dynamic_cast<UIEquipWnd*>(window)) equip->m_isOtherPlayer = id == WID_OTHEREQUIP ? 1 : 0;
    window->Create(w, h);
}

// A saved place of the dungeon window, else the left edge at 310.
void PlaceMemorialDun(const UIWindowMgr&, UIWindow* window, int, int) {
    // Both coordinates must be 0 or more; a saved (-1, 50) counts as no place at all and gives (0,
    // 310).
    const bool saved = g_memorialDunInfo.x >= 0 && g_memorialDunInfo.y >= 0;
    window->Move(saved ? g_memorialDunInfo.x : 0, saved ? g_memorialDunInfo.y : 310);
}

// The shortcut bar's keys (0-35): slot action % 9 of row action / 9.
void PressShortcutKey(UIWindowMgr& mgr, int action) {
    // Action 20 is slot 20 % 9 = 2 of row 20 / 9 = 2, both counted from 0. Without a bar the key
    // does nothing.
    if (UIWindow* bar = mgr.GetWindowById(WID_SHORTCUT))
        bar->SendMsg(nullptr, UM_SHORTCUTKEY, action % 9, action / 9, 0);
}

// The keys that are the basic-information window's commands.
void SendBasicCommand(UIWindowMgr& mgr, int action) {
    int command = 0;
    // The cases must match the list of actions registered for this handler below; an action
    // missing here is dropped by the default branch.
    switch (action) {
    case 36: command = 140; break;
    case 37: command = 133; break;
    case 38: command = 134; break;
    case 39: command = 299; break;
    case 42: command = 152; break;
    case 43: command = 185; break;
    case 45: command = 132; break;
    default: return;
    }
    if (UIWindow* basic = mgr.GetWindowById(WID_BASICINFO)) basic->SendMsg(nullptr, UM_COMMAND, command, 0, 0);
}

// Key 49: the minimap drawn opaque, with its zoom buttons, or back to see-through; not on indoor maps.
void StepMinimap(UIWindowMgr& mgr, int) {
    CMode* mode = g_modeMgr.GetGameMode() ? g_modeMgr.GetCurMode() : nullptr;
    const auto* map = mode ? reinterpret_cast<const char*>(mode->SendMsg(MM_ID_9, 0, 0, 0)) : nullptr;
    // Only a map known to be indoors stops the key. Without a mode or a map name it goes on,
    // whereas IsOutdoorMap answers false in that case.
    if (map && g_session.IsIndoorMap(map)) return;
    // Starting see-through and without the zoom window, one press makes that window and turns the
    // map opaque. The next restores the see-through colour and leaves the window. On the one
    // after, DeleteWindow succeeds, which ends the condition early, so nothing is made and the
    // colour stays.
    if (mgr.M_MINIMAPARGB == 0xFFFFFFFF)
        mgr.M_MINIMAPARGB = 0xAAFFFFFF;
    else if (!mgr.DeleteWindow(WID_MAPZOOM) && mgr.MakeWindow(WID_MAPZOOM))
        mgr.M_MINIMAPARGB = 0xFFFFFFFF;
}

// Key 58: the dungeon window shown or hidden, made when missing.
void FlipMemorialDun(UIWindowMgr& mgr, int) {
    // A window that exists is only hidden or shown, not deleted and built again.
    if (UIWindow* dungeon = mgr.GetWindowById(WID_MEMORIALDUN))
        dungeon->SetShow(dungeon->m_show ? 0 : 1);
    else
        mgr.MakeWindow(WID_MEMORIALDUN);
}

// Keys 59 to 61: a creature's window while the player has it and the basic-information window is open.
void ToggleCreatureInfo(UIWindowMgr& mgr, int action) {
    // The pet has no test of its own here, as the Admit step for WID_PETINFO checks for one. The
    // other two are tested here by their session flags and again by id in their Admit steps.
    if (!mgr.GetWindowById(WID_BASICINFO)) return;
    if (action == 59)
        mgr.ToggleWindow(WID_PETINFO);
    else if (action == 60 && g_session.m_hasHomunculus)
        mgr.ToggleWindow(WID_HOMUNINFO);
    else if (action == 61 && g_session.m_hasMercenary)
        mgr.ToggleWindow(WID_MERCENARYINFO);
}

// Hot key 68: the compact layout's menu shown or hidden.
void FlipSecondDisplay(UIWindowMgr& mgr, int) {
    // The cast yields null both for a missing window and for one of another class, and the key
    // then does nothing.
    if (auto* info = dynamic_cast<UIBasicInfoWnd*>(mgr.GetWindowById(WID_BASICINFO))) {
        info->m_secondDisplayFlag = info->m_secondDisplayFlag ? 0 : 1;
        info->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    }
}

}  // namespace

void RegisterCharWindows(UIWindowMgr& mgr) {
    // The count is taken from the array, so a new row needs no change here.
    mgr.AddWindowRules(kRules, std::size(kRules));

    // A constant, empty starting point: each chain below begins from it, so no window picks up the
    // steps of another.
    const WindowSteps none;
    // Once the basic-information window is up, the windows that go with it are brought back from
    // their records.
    mgr.SetWindowSteps(WID_BASICINFO, none.Follow(FollowBasicInfo));
    mgr.SetWindowSteps(WID_OTHEREQUIP, none.Create(CreateEquip));
    // Closing the player's own equipment window also deletes the status window. The other player's
    // window, registered just above, has no such step.
    mgr.SetWindowSteps(WID_EQUIP,
                       none.Create(CreateEquip).SavedOpen(&EQUIPWNDINFO.show).Closed([](UIWindowMgr& m, int) {
                           m.DeleteWindow(WID_STATUS);
                       }));
    mgr.SetWindowSteps(WID_STATUS, none.SavedOpen(&STATUSWNDINFO.show).Follow([](UIWindowMgr& m, int, UIWindow*) {
        // Opening the status window removes the base level-up button.
        m.DeleteWindow(WID_BASELEVELUP);
    }));
    mgr.SetWindowSteps(WID_OPTION, none.SavedOpen(&OPTIONWNDINFO.show));
    // Opening the skill list removes the job level-up button, and closing the list takes the skill
    // description window with it.
    mgr.SetWindowSteps(WID_SKILLLIST,
                       none.SavedOpen(&SKILLLISTWNDINFO.show)
                           .Follow([](UIWindowMgr& m, int, UIWindow*) { m.DeleteWindow(WID_JOBLEVELUP); })
                           .Closing([](UIWindowMgr& m, int) {
                               m.DeleteWindow(WID_SKILLDESCRIBE);
                               return false;
                           }));

    // Windows of what the player may lack: none without it.
    mgr.SetWindowSteps(WID_ITEMPARAMCHANGEDISPLAY,
                       none.Admit([](UIWindowMgr&, int, UIWindow**) { return g_serviceType != 15; }));
    // An id of -1 means there is no such creature, and the window is then refused. The homunculus
    // and mercenary windows follow the same rule.
    mgr.SetWindowSteps(WID_PETINFO,
                       none.Admit([](UIWindowMgr&, int, UIWindow**) { return g_session.m_petActorId != -1; }));
    mgr.SetWindowSteps(WID_HOMUNINFO,
                       none.Admit([](UIWindowMgr&, int, UIWindow**) { return g_session.m_homunId != -1; }));
    mgr.SetWindowSteps(WID_MERCENARYINFO,
                       none.Admit([](UIWindowMgr&, int, UIWindow**) { return g_session.m_merId != -1; }));
    // The window needs a dungeon name to be admitted. The state is 1 from when it opens until it
    // closes.
    mgr.SetWindowSteps(WID_MEMORIALDUN,
                       none.Admit([](UIWindowMgr&, int, UIWindow**) { return !g_memorialDunInfo.name.empty(); })
                           .Place(PlaceMemorialDun)
                           .Follow([](UIWindowMgr&, int, UIWindow*) { g_memorialDunInfo.state = 1; })
                           .Closed([](UIWindowMgr&, int) {
                               // Closing also drops the name, so the window is not admitted again
                               // until a new one is set.
                               ClearMemorialDunName();
                               g_memorialDunInfo.state = 0;
                           }));

    // The shortcut bar asked for again stays as it is.
    mgr.SetWindowSteps(WID_SHORTCUT, none.Reuse([](UIWindow*) {}));

    // The 36 actions are 4 rows of 9 slots, and PressShortcutKey relies on the range starting at
    // 0.
    for (int action = 0; action <= 35; ++action) mgr.SetHotKeyAction(action, PressShortcutKey);
    // Keep this list in step with the switch in SendBasicCommand, which ignores an action it does
    // not know.
    for (int action : {36, 37, 38, 39, 42, 43, 45}) mgr.SetHotKeyAction(action, SendBasicCommand);
    mgr.SetHotKeyAction(49, StepMinimap);
    mgr.SetHotKeyAction(53, [](UIWindowMgr& m, int) {
        // The key acts on a bar that already exists and does not make one; the show value of the
        // bar's record goes along with the message.
        if (UIWindow* bar = m.GetWindowById(WID_SHORTCUT)) bar->SendMsg(nullptr, UM_RESIZE, 3, SHORTCUTWNDINFO.show, 0);
    });
    mgr.SetHotKeyAction(58, FlipMemorialDun);
    // These numbers are the ones ToggleCreatureInfo compares with, so an action added here needs a
    // branch there.
    for (int action : {59, 60, 61}) mgr.SetHotKeyAction(action, ToggleCreatureInfo);
    mgr.SetHotKeyAction(68, FlipSecondDisplay);

    // What the manager's own services reach of this family.
    mgr.SetRoleWindow(WindowRole::BasicInfo, WID_BASICINFO);
    // A role lets the manager reach a window by its purpose, so a window that takes over a purpose
    // must be named here as well.
    mgr.SetRoleWindow(WindowRole::MapZoom, WID_MAPZOOM);
    mgr.SetRoleWindow(WindowRole::HotKeys, WID_HOTKEY);
    mgr.SetRoleWindow(WindowRole::MemorialDun, WID_MEMORIALDUN);
    mgr.SetRoleWindow(WindowRole::ShortcutBar, WID_SHORTCUT);
    mgr.SetRoleWindow(WindowRole::QuickSlots, WID_QUICKSLOT);
    mgr.SetRoleWindow(WindowRole::SkillList, WID_SKILLLIST);
    // Both equipment ids join the group, so the other player's window is redrawn like the player's
    // own.
    for (int id : {WID_EQUIP, WID_OTHEREQUIP}) mgr.AddGroupWindow(WindowGroup::RedrawnEachStep, id, id);
    mgr.AddGroupWindow(WindowGroup::ItemRefresh, WID_SHORTCUT, 2);
    mgr.AddGroupWindow(WindowGroup::ItemRefresh, WID_QUICKSLOT, 3);
}
