/*
 * Registers the chat, dialog, input, mail and related windows with the window manager, which then
 * handles them by id. RegisterSocialWindows hands over the rows of kRules and then attaches steps
 * to the ids that need more than a row, such as a size known only at run time or a reason to
 * refuse. After that it binds hot key actions, roles and the ranked key groups. The step and key
 * functions keep no state of their own; they work on the manager, g_session and the global window
 * records.
 */
#include "wnd/social/SocialWindows.h"

#include <cstdint>
#include <iterator>

#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRuleRows.h"
#include "ui/WndInfo.h"
#include "wnd/social/UIAuctionWnd.h"
#include "wnd/social/UICartSelectWnd.h"
#include "wnd/social/UIChatBanLogWnd.h"
#include "wnd/social/UIChatMacroWnd.h"
#include "wnd/social/UIChatOptionWnd.h"
#include "wnd/social/UIChatRoomChangeWnd.h"
#include "wnd/social/UIChatRoomMakeWnd.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIChatToggleWnd.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UICommandListWnd.h"
#include "wnd/social/UIDropDownListWnd.h"
#include "wnd/social/UIEmotionWnd.h"
#include "wnd/social/UIEsc129Wnd.h"
#include "wnd/social/UIEsc19Wnd.h"
#include "wnd/social/UIEsc48Wnd.h"
#include "wnd/social/UIExchangeAcceptWnd.h"
#include "wnd/social/UIFriendRequestWnd.h"
#include "wnd/social/UIInputWnd.h"
#include "wnd/social/UIItemCompositionWnd.h"
#include "wnd/social/UIItemIdentifyWnd.h"
#include "wnd/social/UIItemListWnds.h"
#include "wnd/social/UIMailListWnd.h"
#include "wnd/social/UIMailReadWnd.h"
#include "wnd/social/UINpcInputNumWnd.h"
#include "wnd/social/UINpcInputStrWnd.h"
#include "wnd/social/UINumberedBoxes.h"
#include "wnd/social/UIOk116Wnd.h"
#include "wnd/social/UIOkCancel101Wnd.h"
#include "wnd/social/UIOkCancel20Wnd.h"
#include "wnd/social/UIOneLineTextWnd.h"
#include "wnd/social/UIPartySettingWnd.h"
#include "wnd/social/UIPlaceholderListWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UISayDialogWnd.h"
#include "wnd/social/UISelectDestWnd.h"
#include "wnd/social/UISkillListSubWnd.h"
#include "wnd/social/UISkillTextInputWnd.h"
#include "wnd/social/UISlotMachineWnd.h"
#include "wnd/social/UISubChatWnd.h"
#include "wnd/social/UISystemMenuWnd.h"
#include "wnd/social/UITextInput84Wnd.h"
#include "wnd/social/UITipWnd.h"
#include "wnd/social/UIWorldMapWnd.h"
#include "wnd/social/UIYesNo104Wnd.h"
#include "wnd/social/UIYesNo105Wnd.h"
#include "wnd/social/UIYesNo110Wnd.h"
#include "wnd/social/UIYesNo119Wnd.h"
#include "wnd/social/UIYesNo138Wnd.h"
#include "wnd/social/UIYesNo163Wnd.h"
#include "wnd/social/UIYesNo35Wnd.h"
#include "wnd/social/UIYesNo70Wnd.h"
#include "wnd/social/UIYesNo72Wnd.h"
#include "wnd/social/UIYesNoWnd.h"

namespace {

using namespace window_rows;

// Each row ties a window id to its class, size, position, saved record (or null) and flags. A size
// here can be a mere starting point: the chat window's height of 0, the world map's 0 x 0 and the
// party setting's 180 are replaced or adjusted by Size steps in RegisterSocialWindows. Two classes
// serve two ids each, UISubChatWnd and UISkillListSubWnd, so their steps must tell the windows
// apart by id or record.
const WindowRule kRules[] = {
    QV_WND(WID_CHAT, UIChatWnd, 600, 0, NM, NM, nullptr, NOSHOW | SIZE | NOREC),
    QV_WND(WID_PLACEHOLDERLIST, UIPlaceholderListWnd, 200, 120, CX(185), SY(300), nullptr,
           NOMEM | NOSHOW | STAY | NOREC),
    QV_WND(WID_SAYDIALOG, UISayDialogWnd, 280, 180, CX(200), SY(100), &SAYDIALOGWNDINFO, NOREC),
    QV_WND(WID_CHOOSE, UIChooseWnd, 280, 120, CX(200), SY(300), &CHOOSEWNDINFO, NOREC),
    QV_WND(WID_POPUPMENU, UIPopupMenuWnd, 4, 4, CX(200), SY(300), nullptr, NOREC),
    QV_WND(WID_ESC19, UIEsc19Wnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_OKCANCEL20, UIOkCancel20Wnd, 280, 120, CX(185), SY(300), nullptr, NOMEM | NOSHOW | STAY | NOREC),
    QV_WND(WID_YESNO, UIYesNoWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_DROPDOWNLIST, UIDropDownListWnd, 16, 16, CX(200), SY(300), nullptr, NOREC),
    QV_WND(WID_CHATROOMMAKE, UIChatRoomMakeWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_CHATROOM, UIChatRoomWnd, 280, 120, CX(200), SY(300), &CHATROOMWNDINFO, NOREC),
    QV_WND(WID_INPUT, UIInputWnd, 176, 46, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_CHATROOMCHANGE, UIChatRoomChangeWnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_EXCHANGEACCEPT, UIExchangeAcceptWnd, 280, 120, CX(200), SY(200), &EXCHANGEACCEPTWNDINFO, NOREC),
    QV_WND(WID_YESNO35, UIYesNo35Wnd, 280, 120, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_TIP, UITipWnd, 280, 180, CX(200), SY(120), nullptr, 0),
    QV_WND(WID_SELECTDEST, UISelectDestWnd, 280, 120, CX(200), SY(300), nullptr, NOREC),
    QV_WND(WID_ESC48, UIEsc48Wnd, 280, 120, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_ONELINETEXT, UIOneLineTextWnd, 34, 34, A(0), A(0), nullptr, 0),
    QV_WND(WID_PARTYSETTING, UIPartySettingWnd, 130, 180, CX(200), SY(120), &PARTYSETTINGWNDINFO, SIZE),
    QV_WND(WID_SKILLTEXTINPUT, UISkillTextInputWnd, 280, 48, CX(185), CY(180), nullptr, 0),
    QV_WND(WID_NPCINPUTNUM, UINpcInputNumWnd, 176, 46, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_YESNO70, UIYesNo70Wnd, 280, 120, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_YESNO72, UIYesNo72Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_ITEMIDENTIFY, UIItemIdentifyWnd, 200, 200, CX(200), SY(200), &ITEMIDENTIFYWNDINFO, NOREC),
    QV_WND(WID_ITEMCOMPOSITION, UIItemCompositionWnd, 200, 200, CX(200), SY(200), &ITEMCOMPOSITIONWNDINFO, NOREC),
    QV_WND(WID_DIALOG81, UIDialog81Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOREC),
    QV_WND(WID_TEXTINPUT84, UITextInput84Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOMEM | NOSHOW | STAY),
    QV_WND(WID_CHATMACRO, UIChatMacroWnd, 375, 260, CX(185), SY(300, -60), &CHATMACROWNDINFO, 0),
    QV_WND(WID_EMOTION, UIEmotionWnd, 246, 330, CX(185), SY(400, -60), &EMOTIONWNDINFO, 0),
    QV_WND(WID_ITEMLIST90, UIItemList90Wnd, 200, 200, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_SLOTMACHINE, UISlotMachineWnd, 196, 256, HW(-98), HH(-128), nullptr, NOREC),
    QV_WND(WID_ITEMLIST94, UIItemList94Wnd, 200, 200, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_CARTSELECT, UICartSelectWnd, 372, 98, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_ITEMLIST99, UIItemList99Wnd, 200, 200, CX(200), SY(200), nullptr, REPLACE | NOREC),
    QV_WND(WID_NPCINPUTSTR, UINpcInputStrWnd, 346, 46, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_OKCANCEL101, UIOkCancel101Wnd, 280, 120, CX(185), SY(300, -60), nullptr, NOMEM | NOSHOW | STAY | NOREC),
    QV_WND(WID_CHATBANLOG, UIChatBanLogWnd, 500, 400, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_YESNO104, UIYesNo104Wnd, 280, 120, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_YESNO105, UIYesNo105Wnd, 280, 120, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_FRIENDREQUEST, UIFriendRequestWnd, 280, 120, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_YESNO110, UIYesNo110Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_COMMANDLIST, UICommandListWnd, 250, 200, CX(400), SY(200), nullptr, 0),
    QV_WND(WID_HOMUNSKILLLIST, UISkillListSubWnd, 280, 120, CX(200), SY(200), &HOMUNSKILLLISTWNDINFO, 0),
    QV_WND(WID_OK116, UIOk116Wnd, 280, 48, CX(185), CY(180), nullptr, NOREC),
    QV_WND(WID_MAILLIST, UIMailListWnd, 300, 400, CX(100), SY(100), nullptr, 0),
    QV_WND(WID_MAILREAD, UIMailReadWnd, 300, 400, CX(400), SY(100), nullptr, 0),
    QV_WND(WID_YESNO119, UIYesNo119Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
    QV_WND(WID_AUCTION, UIAuctionWnd, 550, 300, CX(200), SY(100), nullptr, 0),
    QV_WND(WID_MERSKILLLIST, UISkillListSubWnd, 280, 120, CX(200), SY(200), &MERSKILLLISTWNDINFO, 0),
    QV_WND(WID_ESC129, UIEsc129Wnd, 280, 143, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_SUBCHATST, UISubChatWnd, 300, 95, NM, NM, &SUBCHATWNDST, NOSHOW | NOREC),
    QV_WND(WID_SUBCHATBT, UISubChatWnd, 300, 95, NM, NM, &SUBCHATWNDBT, NOSHOW | NOREC),
    QV_WND(WID_CHATOPTION, UIChatOptionWnd, 280, 200, CX(400), SY(200), nullptr, 0),
    QV_WND(WID_CHATTOGGLE, UIChatToggleWnd, 5, 5, NM, NM, nullptr, NOREC),
    QV_WND(WID_YESNO138, UIYesNo138Wnd, 280, 120, CX(200), SY(200), nullptr, NOREC),
    QV_WND(WID_WORLDMAP, UIWorldMapWnd, 0, 0, A(0), A(0), nullptr, SIZE),
    QV_WND(WID_SYSTEMMENU, UISystemMenuWnd, 280, 143, CX(185), SY(300), nullptr, 0),
    QV_WND(WID_YESNO163, UIYesNo163Wnd, 280, 120, CX(200), SY(200), nullptr, 0),
};

// A mail window is refused while a shop window is open (the chat line says so).
bool AdmitMail(UIWindowMgr& mgr, int, UIWindow**) {
    // The presence of the WID_MERCHANTITEM window is the whole test; neither its contents nor its
    // visibility matters.
    if (!mgr.GetWindowById(WID_MERCHANTITEM)) return true;
    ShowRefusalLine(mgr, 1173);
    return false;
}

// The sub chat windows start hidden under their id, with their record.
void AddSubChat(const WindowRule& rule, UIWindow* window) {
    // Both sub chat ids create the same class, so the id and the rule's record are what make the
    // two windows different.
    window->SetId(rule.id);
    window->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(rule.record), 0, 0);
    // Hiding comes last, so the window ends up hidden whatever the record message did to its shown
    // state.
    window->SetShow(0);
}

// The skill list of a creature reads its list while it is created.
void CreateCreatureSkills(int id, UIWindow* window, int w, int h) {
    // The mode must be set before Create, or the window would read its list under the wrong mode:
    // 1 for WID_HOMUNSKILLLIST, 2 for the other id that uses this step. A window of another class
    // is still created, just without a mode.
    if (auto* list = dynamic_cast<UISkillListSubWnd*>(window)) list->m_mode = id == WID_HOMUNSKILLLIST ? 1 : 2;
    window->Create(w, h);
}

// Key 55: the chat window's next size, hidden after the last; a hidden one shown again.
void StepChatWindow(UIWindowMgr& mgr, int) {
    UIWindow* chat = mgr.GetWindowById(WID_CHAT);
    if (!chat) return;
    // A press on a visible chat window moves it one state on. When the state comes back to 0 the
    // round is complete and the window is hidden, so the next press takes the other branch.
    if (chat->m_show) {
        chat->SendMsg(nullptr, UM_NEXTSTATE, 0, 0, 0);
        if (chat->m_state == 0) mgr.ShowWindow(WID_CHAT, 0);
    } else {
        // The window is shown before it is told to lay itself out; its state is still 0 from the
        // round that hid it, if this key did so.
        mgr.ShowWindow(WID_CHAT, 1);
        chat->SendMsg(nullptr, UM_CHATMODELAYOUT, 0, 0, 0);
    }
}

// Keys 44, 47, 50 and 51: a window toggled while the basic-information window is open.
void ToggleByKey(UIWindowMgr& mgr, int action) {
    // The test stands before the switch, so it holds for all four keys.
    if (!mgr.GetWindowById(WID_BASICINFO)) return;
    // The cases must match the list of actions that RegisterSocialWindows binds to this function.
    // A new key needs an entry in both places, since an action without a case does nothing.
    switch (action) {
    case 44: mgr.ToggleWindow(WID_WORLDMAP); break;
    case 47: mgr.ToggleWindow(WID_EMOTION); break;
    case 50: mgr.ToggleWindow(WID_CHATMACRO); break;
    case 51: mgr.ToggleWindow(WID_COMMANDLIST); break;
    default: break;
    }
}

// Hot key 67: the chat mode, with the focus in the chat window's input or nowhere.
void ToggleChatModeByKey(UIWindowMgr& mgr, int) {
    if (!mgr.GetWindowById(WID_BASICINFO)) return;
    auto* chat = dynamic_cast<UIChatWnd*>(mgr.GetWindowById(WID_CHAT));
    // The cast also gives null when there is no chat window, so one test covers a missing window
    // and one of another class.
    if (!chat || !WindowState().m_bCanSetChatMode) return;
    // While another control has the focus the key is ignored, so typing there does not switch the
    // chat mode. No focus at all, or focus in the chat input, lets it through.
    if (mgr.GetFocusWindow() && !mgr.IsChatEditFocused()) return;
    chat->ToggleChatMode();
    // The focus is asked for again because ToggleChatMode may have moved it; the return message
    // must go to the window that has it now.
    if (UIWindow* focus = mgr.GetFocusWindow()) focus->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
}

}  // namespace

void RegisterSocialWindows(UIWindowMgr& mgr) {
    // The row count comes from the array itself, so a window added to kRules needs no second
    // change here.
    mgr.AddWindowRules(kRules, std::size(kRules));

    // The chat window places itself from the manager's options; its drop-down
    // list goes first when it closes, and its shown option with it.
    const WindowSteps none;
    // A chat window that is already held gets the same message as a new one, with 0 in place of a
    // record. Its height is read from the manager's option when the window is sized, which is why
    // the table can leave it at 0.
    mgr.SetWindowSteps(WID_CHAT, none.Reuse([](UIWindow* held) { held->SendMsg(nullptr, UM_SETWNDINFO, 0, 0, 0); })
                                     .Size([](const UIWindowMgr& m, int*, int* h) { *h = m.M_CHATWNDHEIGHT; })
                                     .Added([](const WindowRule&, UIWindow* window) {
                                         window->SendMsg(nullptr, UM_SETWNDINFO, 0, 0, 0);
                                     })
                                     .Closing([](UIWindowMgr& m, int) {
                                         // The list is a window of its own with its own id, so it
                                         // would stay on screen if the chat window closed without
                                         // removing it.
                                         m.DeleteWindow(WID_DROPDOWNLIST);
                                         return false;
                                     })
                                     .Closed([](UIWindowMgr& m, int) { m.m_chatWndShow = 0; }));

    // A held window is hidden as well, so asking for a sub chat leaves it hidden whether it is new
    // or reused. One set of steps serves both ids, because AddSubChat takes the id and the record
    // from the rule.
    const WindowSteps subChat = none.Reuse([](UIWindow* held) { held->SetShow(0); }).Added(AddSubChat);
    mgr.SetWindowSteps(WID_SUBCHATST, subChat);
    mgr.SetWindowSteps(WID_SUBCHATBT, subChat);

    // The chat room takes its record as its room (message 53).
    mgr.SetWindowSteps(WID_CHATROOM, none.Added([](const WindowRule& rule, UIWindow* window) {
        // The record's address travels as an integer, so the receiver has to turn it back into a
        // pointer to the same type.
        window->SendMsg(nullptr, 53, reinterpret_cast<std::intptr_t>(rule.record), 0, 0);
    }));

    mgr.SetWindowSteps(WID_PARTYSETTING, none.Size([](const UIWindowMgr&, int*, int* h) {
        // The table's height of 180 stays for a user without a party; with at least one member the
        // window is made 245 high. The choice is made when the window is sized, so a party joined
        // later does not change it through this step.
        if (g_session.GetPartyMemberCount() > 0) *h = 245;
    }));

    // The map covers the whole screen, whose size is not known when the table is built, so both
    // values are read from the manager each time. Bringing it to the top keeps other windows from
    // covering it.
    mgr.SetWindowSteps(WID_WORLDMAP, none.Size([](const UIWindowMgr& m, int* w, int* h) {
                                             *w = m.GetScreenWidth();
                                             *h = m.GetScreenHeight();
                                         })
                                         .Follow([](UIWindowMgr& m, int, UIWindow* window) { m.BringToTop(window); }));

    // Escape closes the chat options.
    mgr.SetWindowSteps(WID_CHATOPTION, none.EscapePresses(ID_CLOSE));

    // One set of steps for both mail windows, so reading a mail is refused under the same
    // condition as opening the list.
    const WindowSteps mail = none.Admit(AdmitMail);
    mgr.SetWindowSteps(WID_MAILLIST, mail);
    mgr.SetWindowSteps(WID_MAILREAD, mail);

    // The address of the record's show field is handed over, not its value, so the field can be
    // read after the record has been loaded. Both lists share the creation step, which picks the
    // mode by id.
    mgr.SetWindowSteps(WID_HOMUNSKILLLIST, none.Create(CreateCreatureSkills).SavedOpen(&HOMUNSKILLLISTWNDINFO.show));
    mgr.SetWindowSteps(WID_MERSKILLLIST, none.Create(CreateCreatureSkills).SavedOpen(&MERSKILLLISTWNDINFO.show));

    for (int action : {44, 47, 50, 51}) mgr.SetHotKeyAction(action, ToggleByKey);
    mgr.SetHotKeyAction(54, [](UIWindowMgr& m, int) {
        // The option must be 0 or 1 for the subtraction to switch it. It belongs to the manager
        // and not to the window, so it can be read while no chat window exists; the Closed step
        // above sets it to 0, and the next press then asks for the window to be shown.
        if (m.GetWindowById(WID_BASICINFO)) m.ShowWindow(WID_CHAT, 1 - m.m_chatWndShow);
    });
    mgr.SetHotKeyAction(55, StepChatWindow);
    mgr.SetHotKeyAction(65, [](UIWindowMgr& m, int) {
        // The order of the tests makes this a toggle. An open window is deleted and the chain ends
        // there, even if the party is gone; only when there was none to delete does the member
        // count decide whether one is made. Without a party the key can therefore close the window
        // but not open it.
        if (m.GetWindowById(WID_BASICINFO) && !m.DeleteWindow(WID_PARTYSETTING) && g_session.GetPartyMemberCount() > 0)
            m.MakeWindow(WID_PARTYSETTING);
    });
    mgr.SetHotKeyAction(67, ToggleChatModeByKey);

    // What the manager's own services reach of this family.
    mgr.SetRoleWindow(WindowRole::Chat, WID_CHAT);
    // The two sub chat windows have separate roles although they share a class and their steps, so
    // the manager can reach each of them by its place.
    mgr.SetRoleWindow(WindowRole::SubChatTop, WID_SUBCHATST);
    mgr.SetRoleWindow(WindowRole::SubChatBottom, WID_SUBCHATBT);
    mgr.SetRoleWindow(WindowRole::ChatToggle, WID_CHATTOGGLE);
    mgr.SetRoleWindow(WindowRole::ChatRoom, WID_CHATROOM);
    mgr.SetRoleWindow(WindowRole::WorldMap, WID_WORLDMAP);
    mgr.SetRoleWindow(WindowRole::DropDownList, WID_DROPDOWNLIST);
    mgr.SetRoleWindow(WindowRole::SayDialog, WID_SAYDIALOG);
    mgr.SetRoleWindow(WindowRole::SystemMenu, WID_SYSTEMMENU);
    mgr.SetRoleWindow(WindowRole::AutoReply, WID_OK116);
    // The rank comes from the position in the list, starting at 1, so the order of the ids is
    // meaningful. An id put in the middle moves all later ones down by one rank.
    int rank = 0;
    for (int id :
         {WID_ESC48, WID_NPCINPUTNUM, WID_NPCINPUTSTR, WID_CHOOSE, WID_SAYDIALOG, WID_DROPDOWNLIST, WID_SELECTDEST})
        mgr.AddGroupWindow(WindowGroup::EnterKey, id, ++rank);
    // Each group counts from 1 again: WID_CHOOSE is fourth for the Enter key but first for the up
    // and down keys. The four windows here keep the relative order they have in the Enter group.
    rank = 0;
    for (int id : {WID_CHOOSE, WID_SAYDIALOG, WID_DROPDOWNLIST, WID_SELECTDEST})
        mgr.AddGroupWindow(WindowGroup::UpDownKeys, id, ++rank);
}
