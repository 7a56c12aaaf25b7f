/*
 * Runs the main chat window: a strip of tabs with one log list per tab, an input row with a
 * whisper name box, and the detached tabs that live in windows of their own. Lines come in through
 * UM_SETCHATLINE and go to the tabs whose filter takes their kind; a typed line goes out through
 * the current mode as a whisper or a chat command. The records in g_chatWndInfoMain, the lists in
 * m_tabLists and the items of m_tabBar share one index, so a change to one needs the same change
 * to the others. The height moves in steps 0 to 15, where 0 leaves just the input row, and
 * SetSizeStep lays everything out again. The tab records are written to the layout file when the
 * window is destroyed.
 */
#include "wnd/social/UIChatWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "session/WindowState.h"
#include "engine/font/FrameText.h"
#include "engine/input/Mouse.h"
#include "session/ModeMsgId.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "res/file/File.h"
#include "res/file/SafePath.h"
#include "session/Session.h"
#include "ui/TextMarkup.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIMenuList.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIWhisperNameEditBox.h"
#include "wnd/social/ChatSubWndInfo.h"
#include "wnd/social/UISubChatWnd.h"

namespace {

const std::string kBasic = "유저인터페이스\\basic_interface\\";
constexpr std::uint32_t kKey = 0xFFFF00FF, kGrey = 0x8E8E8E, kWhite = 0xFFFFFF, kRed = 0xFF;
constexpr std::uint32_t kBodyColour = 0x66000000, kOtherTabColour = 0x99000000;
// Children that should not be seen are moved to this place outside the window instead of being
// hidden or deleted, so bringing one back takes another Move.
constexpr int kParked = -100;
constexpr int kMsgNotAscii = 190, kMsgNoWhisperNames = 192, kMsgToAll = 85, kMsgToParty = 86, kMsgToGuild = 437;
constexpr int kMsgTabsFull = 1578, kMsgStripFull = 1776;
constexpr int kCmdOptionShow = 131;
constexpr int kDropDownW = 112, kDropDownRow = 16;
constexpr char kLayoutFile[] = "data\\ChatWndInfo_U.lua";

CMode* Mode() { return g_modeMgr.GetCurMode(); }
std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }
const char* Text(std::intptr_t a) { return reinterpret_cast<const char*>(a); }

int InitialTabWidth() {
    switch (g_serviceType) {
    case 1:
    case 7:
    case 11: return 110;
    case 18: return 90;
    default: return 71;
    }
}

// The button starts parked; LayoutTitleButtons gives it its place once a size step is set. The
// second and third looks share the "_b" picture.
UIBitmapButton* TitleButton(UIWindow* parent, const std::string& name, int id) {
    const std::string base = kBasic + name;
    return MakeBitmapButton(parent, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", kParked, kParked, id);
}

// Appends one tab's Lua table. A main tab has no place of its own, so its geometry is written as
// zeros. The fixed buffer holds just numbers and short labels, at most about 120 characters; the
// name, whose length is open, is added to the string directly.
void AppendBlock(std::string* out, int n, const ChatSubWndInfo& info, bool main) {
    char line[160];
    std::snprintf(line, sizeof line, "ChatSubWnd_%d = {\r\n\tXPos = %d,\r\n\tYPos = %d,\r\n\tWidth = %d,\r\n\tHeight = %d,\r\n",
                  n, main ? 0 : info.x, main ? 0 : info.y, main ? 0 : info.width, main ? 0 : info.height);
    *out += line;
    // The name as an escaped string: a quote or "]]" in it stays part of the name.
    *out += std::string("\tTabState = \"") + (main ? "On" : "Off") + "\",\r\n\tTabName = " + LuaQuote(info.name) + ",\r\n";
    // The file counts options from 1 and the array from 0: options[0] is written as option1.
    for (int k = 0; k < ChatSubWndInfo::kOptionCount; ++k) {
        std::snprintf(line, sizeof line, "\toption%d = %d,\r\n", k + 1, info.options[k] ? 1 : 0);
        *out += line;
    }
    *out += "}\r\n\r\n";
}

// The range check comes first because kind is used as an index. A filter counts as on just for the
// value 1.
bool TakesKind(const ChatSubWndInfo& info, int kind) {
    return kind >= 0 && kind < ChatSubWndInfo::kOptionCount && info.options[kind] == 1;
}

}  // namespace

std::string ChatWndInfoText(int canDragWnd) {
    std::string out = std::string("CanDragWnd = ") + (canDragWnd == 1 ? "1" : "0") + "\r\n\r\n";
    // One counter runs through both maps, so two main tabs and one detached tab give blocks 1, 2
    // and 3, the third with TabState "Off".
    int n = 1;
    for (const auto& entry : g_chatWndInfoMain) AppendBlock(&out, n++, entry.second, true);
    for (const auto& entry : g_chatWndInfoDetached) AppendBlock(&out, n++, entry.second, false);
    return out;
}

// Tries "Chat_<name>.txt", then "_001", "_002" and so on until a path is free, so an earlier log
// is not overwritten. The suffix buffer holds even the largest int: "_2147483647.txt" is 15
// characters and the terminator.
std::string ChatLogPath(const std::string& folder, const std::string& name) {
    const std::string base = folder + "\\Chat_" + SafeFileNamePart(name, 64);
    std::string path = base + ".txt";
    for (int number = 1; SystemPathExists(path.c_str()); ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%03d.txt", number);
        path = base + suffix;
    }
    return path;
}

void ConnectChatWindows(WindowMgrLink& link) {
    link.makeSubChatWnd = [](int index) -> UIWindow* {
        auto* window = new UISubChatWnd;
        // m_index is the window's key in g_chatWndInfoDetached; AttachSubWindow finds the record
        // by it, so it is set before the window is handed out.
        window->m_index = index;
        return window;
    };
}

UIChatWnd::UIChatWnd() {
    m_tabWidth = InitialTabWidth();
    windowMgr.CHATWNDSTICKON = 1;
}

// The layout is saved while the records still describe this window. The manager then drops the two
// input boxes OnCreate registered, since they are children of this window and must not be used
// after it.
UIChatWnd::~UIChatWnd() {
    WriteChatWndInfo();
    windowMgr.SetChatInputBoxes(nullptr, nullptr);
}

void UIChatWnd::WriteChatWndInfo() {
    const std::string text = ChatWndInfoText(g_session.m_canDragWnd);
    // The data may all be in archives: the folder is made for the file.
    if (!IsFolder("data")) MakeFolder("data");
    CFile file;
    // A file that cannot be opened is passed over silently; the layout is then just not saved.
    if (!file.Open(kLayoutFile, CFile::kWrite)) return;
    file.Write(text.data(), static_cast<std::uint32_t>(text.size()));
    file.Close();
}

void UIChatWnd::OnCreate(int w, int h) {
    // A first guess of the step from the height: 132 gives (132 - 90) / 42 + 1 = 2, and 216 or
    // more gives 4. UM_SETWNDINFO later sets the stored step through OnPlacement.
    m_state = h > kInputHeight ? std::min((h - 90) / 42 + 1, 4) : 0;
    m_tabWidth = 0;
    m_lockIconX = w - 20;
    m_tabBar = new UIMenuList;
    m_tabBar->Setup(1, InitialTabWidth(), kTabHeight, 0, 1, kWhite, kGrey, kWhite, kWhite, 0, 0);
    m_tabBar->Move(3, 0);
    AddChild(m_tabBar);
    m_detachButton = TitleButton(this, "stickoff", kCmdDetach);
    m_optionButton = TitleButton(this, "battle_option2", kCmdOption);
    m_addTabButton = TitleButton(this, "battle_option", kCmdNewTab);
    m_closeTabButton = TitleButton(this, "wnd_mini", kCmdDeleteTab);
    // Items and lists are added in the map's order, which is what makes tab i, list i and record i
    // belong together. The lists start 114 - 44 = 70 pixels high unless kInputHeight is larger,
    // and SetSizeStep gives them their real size.
    for (const auto& entry : g_chatWndInfoMain) {
        m_tabBar->AddItem(entry.second.name.c_str());
        m_tabLists.push_back(MakeTabList(70 + 44));
    }
    m_tabBar->m_curItem = 0;
    // Tabs share the strip's width evenly, and the test keeps an empty set of records from
    // dividing by zero. The same division is repeated wherever a tab is added, removed or renamed.
    if (!m_tabLists.empty()) m_tabWidth = m_tabBar->m_w / static_cast<int>(m_tabLists.size());
    // Tabs that were detached when the layout was stored come back as windows with their stored
    // place and size.
    for (const auto& entry : g_chatWndInfoDetached)
        windowMgr.MakeSubChatWindow(entry.first, entry.second.x, entry.second.y, entry.second.width, entry.second.height);
    windowMgr.m_subChatCount = static_cast<int>(g_chatWndInfoDetached.size());

    // Both boxes sit on the input row, 20 pixels above the bottom edge. ApplyChatModeLayout
    // repeats these x positions, so a change here has to be made there as well.
    const auto place = [this, h](UIEditBox* box, int x, int bw, int maxLength) {
        box->Create(bw, 16);
        box->m_maxLength = maxLength;
        box->SetBackColor(240, 240, 240);
        box->Move(x, h - 20);
        AddChild(box);
    };
    place(m_msgBox = new UIHistoryEditBox, 110, 460, 88);
    place(m_whisperBox = new UIWhisperNameEditBox, 6, 90, kNameBytes);
    windowMgr.SetChatInputBoxes(m_msgBox, m_whisperBox);
    m_focusBox = m_msgBox;
    windowMgr.SetFocusWindow(m_focusBox);
    m_defOkId = ID_OK;

    m_resizer = new UIResizer;
    m_resizer->SetDirection(UIResizer::kLeft);
    m_resizer->SetBitmap((kBasic + "dialog_mid.bmp").c_str());
    // The size is kept at 1 by 1 or more, even if the picture gives the grip no size.
    m_resizer->Create(std::max(m_resizer->m_w, 1), std::max(m_resizer->m_h, 1));
    m_resizer->Move(2, h - m_resizer->m_h);
    AddChild(m_resizer);
    const char* const bottomLooks[3][3] = {{"dialog_btn0", "dialog_btn1", "dialog_btn2"},
                                           {"sys_base_off", "sys_base_on", "sys_base_on"},
                                           {"sys_base_off", "sys_base_on", "sys_base_on"}};
    // The ids go with the looks by position: the first button opens the whisper names, the second
    // grows the window by a step and the third opens the list of chat targets.
    const int bottomIds[3] = {kCmdWhisperList, kCmdGrow, kCmdTargetList};
    for (int i = 0; i < 3; ++i)
        m_bottomButtons[i] =
            MakeBitmapButton(this, kBasic + bottomLooks[i][0] + ".bmp", kBasic + bottomLooks[i][1] + ".bmp",
                             kBasic + bottomLooks[i][2] + ".bmp", 0, 0, bottomIds[i]);
    m_bottomButtons[0]->Move(97, h - 21);
    m_bottomButtons[1]->Move(586, h - 17);
    m_bottomButtons[2]->Move(572, h - 17);
    // The invisible grip on the log's top edge.
    auto* top = new UIResizer;
    top->SetDirection(UIResizer::kTop);
    top->SetColors(static_cast<int>(kKey), static_cast<int>(kKey));
    top->Create(w - 26, 6);
    top->Move(3, 16);
    AddChild(top);

    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    // The box is kept in screen coordinates, inset by 3 pixels and starting 16 below the top,
    // under the tab strip. Move and Resize have to keep it in line with the window.
    m_transBox = TransBox{sx + 3, sy + 16, w - 6, h - 40, 0, kBodyColour, 0};
    windowMgr.OnChatWndLayout();
    // When the input row may not be switched off, chat mode is forced on here, so the row is laid
    // out and focused from the start.
    if (!WindowState().m_bCanSetChatMode) {
        WindowState().m_chatMode = 1;
        ApplyChatModeLayout();
        windowMgr.SetFocusWindow(m_focusBox);
    }
}

// Makes a log list parked to the left of the window. The caller must put it into m_tabLists at its
// tab's index; RefreshTabs or SetSizeStep then brings it into view if it is the current one.
UIChatListBox* UIChatWnd::MakeTabList(int h) {
    auto* list = new UIChatListBox;
    list->Create(0, 0, m_w - 8, std::max(h - 44, kInputHeight), 1);
    list->Move(-m_w - 100, -100);
    AddChild(list);
    return list;
}

void UIChatWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    m_transBox.w = w - 6;
    m_transBox.h = h - 16;
}

// After the base class has moved the window, the screen box is worked out again and the toggle
// window is told the new bottom-right corner, which it sits on. Other methods call Move with the
// unchanged position just to get these two updates.
void UIChatWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    m_transBox.x = sx + 3;
    m_transBox.y = sy + 16;
    if (UIWindow* toggle = windowMgr.GetWindow(WID_CHATTOGGLE))
        toggle->SendMsg(this, UM_COMMAND, 135, m_x + m_w, m_y + m_h);
}

// Leaves step, height and position in the manager's fields; OnPlacement reads the step and
// position back from there.
void UIChatWnd::StoreInfo() {
    windowMgr.M_CHATWNDSTATUS = m_state;
    windowMgr.M_CHATWNDHEIGHT = m_h;
    windowMgr.M_CHATWNDX = m_x;
    windowMgr.M_CHATWNDY = m_y;
}

// The detached windows follow the main one when it is shown or hidden. The snap rectangle is
// registered on show and removed on hide, so other windows do not snap to a hidden one.
void UIChatWnd::SetShow(int show) {
    UIFrameWnd::SetShow(show);
    if (show) {
        windowMgr.UpdateSnapRect(this);
        Invalidate();
    } else {
        windowMgr.RemoveSnapRect(this);
    }
    for (UIChatListBox* list : m_tabLists) list->SetShow(show);
    for (const auto& entry : g_chatWndInfoDetached)
        if (UIWindow* sub = windowMgr.GetSubChatWindow(entry.first)) sub->SetShow(show);
}

// Sets the log's height step and lays out all that depends on it. Steps wrap: 16 or more becomes 0
// and a negative one becomes 15. While this window holds the mouse capture the step stays as it
// is, though an open drop-down list is closed even then.
void UIChatWnd::SetSizeStep(int step) {
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    if (windowMgr.GetCaptureWindow() == this) return;
    if (step >= 16) step = 0;
    if (step < 0) step = 15;
    m_state = step;
    Invalidate();
    // Step 1 is 14 * 4 + 40 = 96 pixels high and step 15 is 14 * 18 + 40 = 292, so a step adds 14
    // pixels.
    const int height = step == 0 ? kInputHeight : 14 * (step + 3) + 40;
    // The bottom edge is taken before Resize changes m_h. The window then moves up or down by the
    // difference, so it grows upwards and the input row stays where it was.
    const int bottom = m_y + m_h;
    Resize(m_w, height);
    UIFrameWnd::Move(m_x, bottom - height);
    Move(m_x, m_y);
    for (std::size_t i = 0; i < m_tabLists.size(); ++i) {
        UIChatListBox* list = m_tabLists[i];
        // At step 0 the lists keep their last size and wrapping, as none is in view. Otherwise all
        // of them are wrapped again, not just the current one, so switching tabs needs no further
        // layout.
        if (step > 0) {
            list->ResizeRewrap(m_w - 8, height - 44, 1);
            list->Invalidate();
        }
        if (step > 0 && static_cast<int>(i) == m_curTab)
            list->Move(5, 18);
        else
            list->Move(-100 - m_w, -100);
    }
    if (m_tabBar) m_tabBar->Move(step == 0 ? kParked : 3, step == 0 ? kParked : 0);
    // The input row's positions are counted from m_h, so this has to follow the resize.
    ApplyChatModeLayout();
    LayoutTitleButtons();
}

// Places the buttons from right to left, starting at the lock icon, with 2 pixels between them.
// With the icon at 580 and buttons 12 wide, the close button lands at 566 and the add button at
// 552. At step 0 there is no title strip and they are parked.
void UIChatWnd::LayoutTitleButtons() {
    UIBitmapButton* order[] = {m_closeTabButton, m_addTabButton, m_detachButton, m_optionButton};
    int x = m_lockIconX;
    for (UIBitmapButton* button : order) {
        if (!button) continue;
        if (m_state == 0) {
            button->Move(kParked, kParked);
            continue;
        }
        x -= button->m_w + 2;
        button->Move(x, 4);
    }
}

// Shows or parks the whole input row according to chat mode. A part that was not made is skipped,
// which lets this run before OnCreate has finished.
void UIChatWnd::ApplyChatModeLayout() {
    const bool on = WindowState().m_chatMode != 0;
    const auto at = [on](UIWindow* w, int x, int y) {
        if (w) w->Move(on ? x : kParked, on ? y : kParked);
    };
    at(m_whisperBox, 6, m_h - 20);
    at(m_msgBox, 110, m_h - 20);
    if (m_resizer) at(m_resizer, 3, m_h - m_resizer->m_h);
    at(m_bottomButtons[0], 97, m_h - 21);
    at(m_bottomButtons[1], 586, m_h - 17);
    at(m_bottomButtons[2], 572, m_h - 17);
    Invalidate();
}

void UIChatWnd::ToggleChatMode() {
    if (WindowState().m_chatMode && WindowState().m_bCanSetChatMode) {
        // Enter on a filled line sends it and keeps the row.
        if (m_msgBox && m_msgBox->GetTextLength() > 0) return;
        WindowState().m_chatMode = 0;
        ApplyChatModeLayout();
        return;
    }
    // Reached when the mode is off, and also when it is on but may not be switched off. In both
    // cases the row is shown and the focused box is emptied, so typing starts on a blank line.
    WindowState().m_chatMode = 1;
    ApplyChatModeLayout();
    if (m_focusBox) {
        windowMgr.SetFocusWindow(m_focusBox);
        m_focusBox->SetText("");
    }
    if (!WindowState().m_bCanSetChatMode) SetSizeStep(m_state);
}

// Brings the current tab's list to its place and parks the others. With showLists 0, or at step 0,
// no list moves and the strip, the window and the options window are just refreshed.
void UIChatWnd::RefreshTabs(int showLists) {
    if (showLists && m_state > 0)
        for (std::size_t i = 0; i < m_tabLists.size(); ++i) {
            if (static_cast<int>(i) == m_curTab) {
                m_tabLists[i]->Move(5, 18);
                m_tabLists[i]->Invalidate();
            } else {
                m_tabLists[i]->Move(-m_w - 100, -100);
            }
        }
    TellOptionWindow(m_curTab, 1, 2);
    if (m_tabBar) m_tabBar->Invalidate();
    Invalidate();
}

void UIChatWnd::SetCurTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(m_tabLists.size())) return;
    m_curTab = tab;
    if (m_tabBar) m_tabBar->m_curItem = tab;
    RefreshTabs(1);
}

// Does nothing unless the options window is open. The mode says what happened: 2 follows a switch
// or rename and 1 a deletion, while OnCommand sends 0 itself when it opens that window.
void UIChatWnd::TellOptionWindow(int index, int isMain, int mode) {
    if (UIWindow* option = windowMgr.GetWindow(WID_CHATOPTION)) option->SendMsg(this, UM_COMMAND, kCmdOptionShow, index, isMain, mode);
}

void UIChatWnd::ShowRedLine(int msgId) {
    windowMgr.SendMsg(3, 0, 0, 0, 0);
    windowMgr.SendMsg(1, Arg(GetMsgString(msgId)), kRed, 0, 0);
}

void UIChatWnd::OnDraw() {
    ClearSurfaceRect(kKey, 0, m_h - kInputHeight, m_w, m_h);
    DrawBox(4, m_h - kInputHeight, m_w - 8, 1, kGrey);
    // The frame leaves out the part of its top line under the tabs, so the strip and the log read
    // as one shape.
    if (windowMgr.CHATWNDSTICKON && LogOpen()) {
        const int tabs = static_cast<int>(m_tabLists.size()) * m_tabWidth;
        DrawBox(3, 16, 1, m_h - 16, kWhite);
        DrawBox(tabs + 3, 16, m_w - tabs - 10, 1, kWhite);
        DrawBox(m_w - 6, 16, 1, 1, kGrey);
        DrawBox(m_w - 5, 17, 1, 1, kGrey);
        DrawBox(m_w - 4, 18, 1, m_h - 18, kGrey);
    }
    if (WindowState().m_chatMode) {
        int bw = 0, bh = 0;
        MeasureBitmap((kBasic + "dialog_bg.bmp").c_str(), false, &bw, &bh);
        DrawBitmapByName(0, m_h - bh, (kBasic + "dialog_bg.bmp").c_str(), true);
    }
    if (m_state > 0) {
        if (WindowState().m_bCanSetChatMode) {
            const std::string icon = kBasic + (WindowState().m_chatMode ? "chatmode_on.bmp" : "chatmode_off.bmp");
            int iw = 0, ih = 0;
            MeasureBitmap(icon.c_str(), false, &iw, &ih);
            // The icon goes just left of the option button, the leftmost of the title buttons. Its
            // x is kept because OnLBtnDown tests clicks against the place where it was last drawn.
            m_chatModeIconX = (m_optionButton ? m_optionButton->m_x : m_lockIconX) - iw - 2;
            DrawBitmapByName(m_chatModeIconX, 4, icon.c_str(), true);
        }
        DrawBitmapByName(m_lockIconX, 4, (kBasic + (g_session.m_canDragWnd ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp")).c_str(), true);
    }
}

void UIChatWnd::OnLBtnDown(int x, int y) {
    // Clicks outside the strip from y 1 to 20 go to the base class, after the focus has gone back
    // to the input box. Clicks inside the strip are tested against the two icons and do not reach
    // the base class.
    if (y < 1 || y > 20) {
        if (m_focusBox) windowMgr.SetFocusWindow(m_focusBox);
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_state <= 0) return;
    if (y < 14 && x > m_lockIconX && x < m_lockIconX + 9) {
        g_session.m_canDragWnd = g_session.m_canDragWnd ? 0 : 1;
        // The old icon's area is cleared first, so no pixel of it shows around the other picture.
        ClearSurfaceRect(kKey, m_lockIconX, 4, m_lockIconX + 15, 13);
        Invalidate();
    }
    if (WindowState().m_bCanSetChatMode && y < 14 && x > m_chatModeIconX && x < m_chatModeIconX + 14) {
        WindowState().m_chatMode = WindowState().m_chatMode ? 0 : 1;
        // The layout is applied if the manager knows this object as the main chat window;
        // otherwise just the flag changes.
        if (windowMgr.GetWindow(WID_CHAT) == this) ApplyChatModeLayout();
        Invalidate();
    }
}

// Moves count while this window holds the capture, that is during a drag; OnLBtnUp keeps the same
// rule.
void UIChatWnd::OnMouseMove(int x, int y) {
    if (windowMgr.GetCaptureWindow() == this) UIFrameWnd::OnMouseMove(x, y);
}

void UIChatWnd::OnLBtnUp(int x, int y) {
    if (windowMgr.GetCaptureWindow() == this) UIFrameWnd::OnLBtnUp(x, y);
}

bool UIChatWnd::GetTransBoxInfo2(TransBox* box) {
    if (box) *box = m_transBox;
    return true;
}

void UIChatWnd::DrawTransBoxes() {
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    if (m_state > 0) {
        const int x = sx + 3, y = sy;
        for (int i = 0; i < static_cast<int>(m_tabLists.size()); ++i) {
            // The current tab's box starts one pixel higher and is one pixel taller than the
            // others, so all of them end on the same line.
            if (i == m_curTab)
                DrawFilledBox(x + i * m_tabWidth + 1, y + 1, m_tabWidth - 1, kTabHeight, kBodyColour);
            else
                DrawFilledBox(x + i * m_tabWidth + 1, y + 2, m_tabWidth - 1, kTabHeight - 1, kOtherTabColour);
        }
        DrawFilledBox(m_transBox.x + 1, m_transBox.y + 1, m_transBox.w - 2, m_transBox.h - 1, m_transBox.colour);
    } else {
        DrawFilledBox(sx, sy + m_h - kInputHeight, m_w, m_h, m_transBox.colour);
    }
}

// Moves about three steps at a time along 1, 4, 7, 10 and 13. From 3 upwards t is 6 and the step 6
// + 1 - 0 = 7; from 4 downwards t is 1 and the step 1. From 13 upwards the result is 16, which
// SetSizeStep wraps to 0. From 0, going up gives 1 and going down wraps to 15.
void UIChatWnd::StepBy(int direction) {
    if (m_state == 0) {
        SetSizeStep(direction);
        return;
    }
    const int t = m_state + 3 * direction;
    SetSizeStep(t > 0 ? t + 1 - t % 3 : 0);
}

// Turns the height dragged with the top grip into a step: 72 to 85 gives 1, 86 gives 2, and 268 or
// more gives 15. Below 72 the log closes. SetSizeStep runs just when the step differs, so small
// movements do not wrap all the lists again.
void UIChatWnd::OnTopGripResize(int h) {
    if (h < 72) {
        if (m_state != 0) SetSizeStep(0);
        return;
    }
    const int step = std::min(15, (h - 72) / 14 + 1);
    if (step != m_state) SetSizeStep(step);
}

void UIChatWnd::OnPlacement() {
    const int sw = windowMgr.GetScreenWidth(), sh = windowMgr.GetScreenHeight();
    // A stored position that would put part of the window off the screen is replaced by the
    // bottom-left corner. The test uses the height before the stored step is applied; SetSizeStep
    // then keeps the bottom edge, so the window grows upwards from there.
    if (windowMgr.M_CHATWNDY > sh - m_h || windowMgr.M_CHATWNDX > sw - m_w || windowMgr.M_CHATWNDX < 0 ||
        windowMgr.M_CHATWNDY < 0) {
        windowMgr.M_CHATWNDX = 0;
        windowMgr.M_CHATWNDY = sh - m_h;
    }
    UIFrameWnd::Move(windowMgr.M_CHATWNDX, windowMgr.M_CHATWNDY);
    SetSizeStep(windowMgr.M_CHATWNDSTATUS);
    Move(m_x, m_y);
}

std::intptr_t UIChatWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    // Stepping, the top grip and kMsgOpenStep work just while the window is stuck on. kMsgSetStep
    // is not held back by this, so a step can be set directly at any time.
    const bool stuck = windowMgr.CHATWNDSTICKON != 0;
    switch (message) {
    case kMsgStep:
        if (stuck) StepBy(a == 0 ? 1 : -1);
        return 0;
    case UM_PAGEUP:
    case UM_PAGEDOWN:
        if (m_curTab >= 0 && m_curTab < static_cast<int>(m_tabLists.size())) {
            UIChatListBox* list = m_tabLists[static_cast<std::size_t>(m_curTab)];
            // A list whose rows all fit is not scrolled.
            if (list->RowCount() > list->VisibleRows())
                list->SendMsg(this, message == UM_PAGEUP ? UM_SCROLLPAGEUP : UM_SCROLLPAGEDOWN, 0, 0, 0);
        }
        return 0;
    case UM_COMMAND: OnCommand(static_cast<int>(a), b); return 0;
    case UM_RESIZE:
        if (stuck && a == UIResizer::kTop) OnTopGripResize(static_cast<int>(c));
        return 0;
    case kMsgSetStep: SetSizeStep(static_cast<int>(a)); return 0;
    case kMsgOpenStep:
        if (stuck && m_state == 0) SetSizeStep(1);
        return 0;
    case UM_TABCHANGED:
        // Choosing the tab that is already current redraws it without moving the lists.
        if (a != m_curTab) {
            m_curTab = static_cast<int>(a);
            RefreshTabs(1);
        } else {
            RefreshTabs(0);
        }
        return 0;
    case UM_SETWNDINFO: OnPlacement(); return 0;
    case UM_CHATMODELAYOUT: ApplyChatModeLayout(); return 0;
    case UM_SAVECHATLOG: SaveChatLog(); return 0;
    case UM_SETCHATLINE: FileChatLine(Text(a), static_cast<std::uint32_t>(b), static_cast<int>(c), Text(d)); return 0;
    case UM_COMBOBOX_SELECTED: OnDropDownChoice(static_cast<int>(a)); return 0;
    case UM_FOCUSINPUT:
        if (m_msgBox) windowMgr.SetFocusWindow(m_msgBox);
        return 0;
    case kMsgDropWhisperName: DropWhisperName(Text(a)); return 0;
    case kMsgIgnored: return 0;
    case kMsgRenamed: OnRenamed(sender, Text(a), static_cast<int>(b), static_cast<int>(c)); return 0;
    case kMsgDetach: DetachTab(sender, static_cast<int>(a)); return 0;
    case kMsgAttach: AttachSubWindow(sender); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIChatWnd::OnCommand(int id, std::intptr_t value) {
    switch (id) {
    case ID_OK: SendTypedLine(); return;
    case kCmdOption:
        if (UIWindow* option = windowMgr.MakeWindow(WID_CHATOPTION))
            option->SendMsg(this, UM_COMMAND, kCmdOptionShow, m_curTab, 1, 0);
        return;
    case kCmdDeleteTab: DeleteCurrentTab(); return;
    case kCmdGrow: SendMsg(this, kMsgStep, 0, 0, 0); return;
    case kCmdWhisperList: OpenWhisperList(); return;
    case kCmdTargetList: OpenTargetList(); return;
    case kCmdSetWhisperName: windowMgr.SetWhisperName(Text(value)); return;
    case kCmdStickOn:
        windowMgr.CHATWNDSTICKON = 1;
        m_curTab = 0;
        // Sticking on has to open the log, so a saved step of 0 is raised to 1. The first tab
        // becomes current before SetSizeStep, which places the list of m_curTab.
        if (m_savedStep == 0) m_savedStep = 1;
        SetSizeStep(m_savedStep);
        Invalidate();
        return;
    // Passing this window as the sender tells DetachTab that the button was used, so the new
    // window does not start a drag.
    case kCmdDetach: SendMsg(this, kMsgDetach, m_curTab, 0, 0); return;
    case kCmdNewTab: NewTab(); return;
    default: return;
    }
}

// Sends the input line along one of several ways, tried in order: a whisper if a name is filled in
// and the line does not start with '/', then an emotion phrase, then the command parser, which
// also gets plain talk. With chat mode switched off nothing is sent.
void UIChatWnd::SendTypedLine() {
    if (!m_msgBox || (!WindowState().m_chatMode && WindowState().m_bCanSetChatMode)) return;
    // The text is copied before AddHistory, so whatever that does to the box cannot change the
    // line being sent.
    const std::string text = m_msgBox->GetText() ? m_msgBox->GetText() : "";
    m_msgBox->AddHistory();
    m_focusBox = m_msgBox;
    windowMgr.SetFocusWindow(m_msgBox);
    if (text.empty()) return;
    if (g_serviceType == kServiceAmerica && !CSession::IsAsciiText(text.c_str())) {
        windowMgr.SendMsg(1, Arg(GetMsgString(kMsgNotAscii)), kRed, 0);
        return;
    }
    CMode* mode = Mode();
    const std::string name = m_whisperBox && m_whisperBox->GetText() ? m_whisperBox->GetText() : "";
    if (!name.empty() && text[0] != '/') {
        // The whisper message carries just the name, so the text has to be in m_chatText before it
        // is sent.
        WindowState().m_chatText = text;
        if (mode) mode->SendMsg(MM_CHAT_WHISPER, Arg(name.c_str()), 0, 0);
        return;
    }
    // An emotion phrase is the emotion script's; nothing more is sent.
    if (g_session.GetEmotionFromChat(text.c_str())) return;
    int command = 0;
    std::string args[3];
    const int at = g_session.ParseChatCommand(text.c_str(), &command, args);
    // The parser returns an offset into the line, and the rest from there becomes the chat text.
    // An offset equal to the length gives an empty text; a larger one would make substr throw, so
    // it is left out along with negative ones.
    if (at >= 0 && static_cast<std::size_t>(at) <= text.size())
        WindowState().m_chatText = text.substr(static_cast<std::size_t>(at));
    if (mode) mode->SendMsg(MM_CHATCOMMAND, command, Arg(args), 0);
}

// Files one incoming line in the tabs and detached windows whose filter takes its kind. It settles
// the speaker first, then cuts the text into pieces once for all the main lists.
void UIChatWnd::FileChatLine(const char* text, std::uint32_t colour, int kind, const char* name) {
    if (!text) return;
    // The kind indexes the 21 filter options; anything else has no filter to pass.
    if (kind < 0 || kind >= ChatSubWndInfo::kOptionCount) return;
    std::string speaker = name ? name : "";
    const std::string line = text;
    // For these kinds the speaker is read from the line itself: "Ann : hi" gives "Ann", whatever
    // name was passed. Without " :", or with it at the very start, the passed name stays.
    if (kind == 1 || kind == 3 || kind == 4) {
        const std::size_t p = line.find(" :");
        if (p != std::string::npos && p > 0) speaker = line.substr(0, p);
    }
    if (speaker.size() > static_cast<std::size_t>(kNameBytes)) {
        // With these two service types a line whose speaker is too long is dropped whole;
        // elsewhere the name is cut to kNameBytes.
        if (g_serviceType == 10 || g_serviceType == 15) return;
        speaker = TruncateTextBytes(speaker.c_str(), kNameBytes);
    }
    // The player's own lines are filed without a speaker.
    if (speaker == g_session.GetPlayerName()) speaker.clear();
    std::vector<std::string> pieces;
    SplitTextLines(text, &pieces, kLineBytes);
    // Kind 20 and red lines of kind 0 pass over the filters, so they show up in all tabs and
    // detached windows.
    const bool everywhere = kind == 20 || (kind == 0 && colour == kRed);
    std::size_t i = 0;
    for (const auto& entry : g_chatWndInfoMain) {
        UIChatListBox* list = i < m_tabLists.size() ? m_tabLists[i] : nullptr;
        // The counter goes up before the filter can skip the record; otherwise the following
        // records would be paired with the wrong lists.
        ++i;
        if (!list || !(everywhere || TakesKind(entry.second, kind))) continue;
        // The uncut line is kept beside its pieces.
        list->KeepRawLine(text, colour, speaker.c_str());
        for (const std::string& piece : pieces) list->AddLine(piece.c_str(), colour, speaker.c_str());
    }
    for (const auto& entry : g_chatWndInfoDetached) {
        if (!(everywhere || TakesKind(entry.second, kind))) continue;
        if (UIWindow* sub = windowMgr.GetSubChatWindow(entry.first))
            sub->SendMsg(this, UM_SETCHATLINE, Arg(text), colour, Arg(speaker.c_str()));
    }
}

void UIChatWnd::SaveChatLog() {
    const std::string folder = std::string(g_curDir) + "\\Chat";
    if (!IsFolder(folder.c_str()) && !MakeFolder(folder.c_str())) return;
    // Saves one list to a free path and reports it with a green line. A failed save gives no line
    // and does not stop the other tabs from being saved.
    const auto save = [&folder](const UIChatListBox* list, const std::string& name) {
        if (!list) return;
        const std::string path = ChatLogPath(folder, name);
        if (!list->SaveText(path.c_str())) return;
        const std::string saved = path + " is Saved.";
        windowMgr.SendMsg(3, 0, 0, 0, 0);
        windowMgr.SendMsg(1, Arg(saved.c_str()), 0xFF00, 0, 0);
    };
    std::size_t i = 0;
    for (const auto& entry : g_chatWndInfoMain) {
        const UIChatListBox* list = i < m_tabLists.size() ? m_tabLists[i] : nullptr;
        ++i;
        if (!entry.second.name.empty()) save(list, entry.second.name);
    }
    for (const auto& entry : g_chatWndInfoDetached)
        if (auto* sub = dynamic_cast<UISubChatWnd*>(windowMgr.GetSubChatWindow(entry.first)))
            save(sub->m_chatList, sub->m_title);
}

void UIChatWnd::OpenWhisperList() {
    // The drop-down answers with just an index, so this records which list is open: 0 for whisper
    // names, 1 for targets. OnDropDownChoice decides by it.
    m_dropDownKind = 0;
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    const auto& names = m_whisperBox->m_names;
    const int n = static_cast<int>(names.size());
    if (n < 1) {
        ShowRedLine(kMsgNoWhisperNames);
        return;
    }
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    for (const std::string& name : names) list->SendMsg(this, UM_ADDITEM, Arg(name.c_str()), 0, 0);
    // The blank row after the names lets the player clear the whisper name; its index is
    // names.size().
    list->SendMsg(this, UM_ADDITEM, Arg(""), 0, 0);
    list->SendMsg(this, UM_SETCURSEL, m_whisperBox->m_nameIndex, 0, 0);
    // Two names and the blank row take 3 * 16 = 48 pixels; from four names on the height stays at
    // 80.
    const int h = std::min((n + 1) * kDropDownRow, 80);
    list->Resize(kDropDownW, h);
    list->SendMsg(this, UM_SETPARENTID, WID_CHAT, 0, 0);
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    list->Move(sx + 1, sy + m_h - kInputHeight - h + 1);
}

void UIChatWnd::OpenTargetList() {
    m_dropDownKind = 1;
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    // The order matters: the chosen row's index is stored as m_chatTarget, so everyone is 0, the
    // party 1 and the guild 2.
    for (int id : {kMsgToAll, kMsgToParty, kMsgToGuild}) list->SendMsg(this, UM_ADDITEM, Arg(GetMsgString(id)), 0, 0);
    list->SendMsg(this, UM_SETCURSEL, g_session.m_chatTarget, 0, 0);
    list->Resize(kDropDownW, 48);
    list->SendMsg(this, UM_SETPARENTID, WID_CHAT, 0, 0);
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    list->Move(sx + m_w - 115 + 1, sy + m_h - kInputHeight - 47);
}

void UIChatWnd::OnDropDownChoice(int index) {
    if (m_dropDownKind == 0) {
        auto& names = m_whisperBox->m_names;
        const int n = static_cast<int>(names.size());
        if (index >= 0 && index <= n) {
            // The qualified call uses the plain edit box's SetText, even if the whisper box has
            // its own. Index n is the blank row and empties the name.
            m_whisperBox->UIEditBox::SetText(index == n ? "" : names[static_cast<std::size_t>(index)].c_str());
            m_whisperBox->m_nameIndex = index;
        }
        windowMgr.SetFocusWindow(m_whisperBox);
        windowMgr.SetFocusWindow(m_msgBox);
        return;
    }
    g_session.m_chatTarget = index;
    static const int kColours[3][3] = {{0, 0, 0}, {128, 0, 128}, {0, 128, 128}};
    // The colour of the typed text shows the target: black for everyone, purple for the party and
    // teal for the guild.
    if (index >= 0 && index < 3) m_msgBox->SetTextColor(kColours[index][0], kColours[index][1], kColours[index][2]);
    Invalidate();
}

void UIChatWnd::DropWhisperName(const char* name) {
    if (!name || !m_whisperBox) return;
    auto& names = m_whisperBox->m_names;
    const auto it = std::find(names.begin(), names.end(), std::string(name));
    if (it == names.end()) return;
    const int at = static_cast<int>(it - names.begin());
    names.erase(it);
    int& cur = m_whisperBox->m_nameIndex;
    // Keeps the selection on the same name after the removal. With three names and the third
    // selected, dropping the first moves the index from 2 to 1; dropping the third leaves 2, which
    // is now the blank row.
    if (at == cur)
        cur = static_cast<int>(names.size());
    else if (at < cur)
        --cur;
}

// Wipes the tab strip up to the given x. Callers pass the width from before a change where the
// strip has shrunk, so the end of the old strip does not stay on the surface.
void UIChatWnd::ClearStrip(int right) {
    ClearSurfaceRect(kKey, 3, 0, right, m_tabBar ? m_tabBar->m_h : kTabHeight);
}

void UIChatWnd::OnRenamed(UIWindow* sender, const char* name, int index, int formerWidth) {
    if (!LogOpen()) return;
    // Senders other than the strip just get the log area cleared; the renaming below is for the
    // strip.
    if (sender != m_tabBar) {
        ClearSurfaceRect(kKey, 5, 18, m_w - 6, m_h - 26);
        return;
    }
    if (!name) return;  // the strip starting a draw
    const auto it = g_chatWndInfoMain.find(index);
    if (it != g_chatWndInfoMain.end()) it->second.name = name;
    if (!m_tabLists.empty()) m_tabWidth = m_tabBar->m_w / static_cast<int>(m_tabLists.size());
    if (m_focusBox) windowMgr.SetFocusWindow(m_focusBox);
    TellOptionWindow(m_curTab, 1, 2);
    // The strip may have become narrower with the new name, so its former width is cleared when it
    // is given.
    ClearStrip((formerWidth ? formerWidth : m_tabBar->m_w) + 3);
    LayoutTitleButtons();
    Invalidate();
}

void UIChatWnd::NewTab() {
    const int mainCount = static_cast<int>(g_chatWndInfoMain.size());
    const int total = mainCount + static_cast<int>(g_chatWndInfoDetached.size());
    if (total >= m_maxTabs) {
        windowMgr.ErrorMsg(GetMsgString(kMsgTabsFull), 0, 1, 0, 0, nullptr);
        return;
    }
    ChatSubWndInfo info;
    info.name = "NewTab_" + std::to_string(total + 1);
    // 90 pixels are kept free for the title buttons. With 71 pixel tabs in a 600 pixel window
    // seven fit, 497 against 510; an eighth would need 568 and becomes a detached window instead.
    if ((mainCount + 1) * m_tabWidth <= m_w - 90) {
        // The count serves as the new key, which relies on the keys running from 0 without gaps.
        g_chatWndInfoMain[mainCount] = info;
        m_tabBar->AddItem(info.name.c_str());
        m_tabWidth = m_tabBar->m_w / (mainCount + 1);
        m_tabLists.push_back(MakeTabList(m_h));
        ClearStrip(m_tabBar->m_w + 3);
        m_curTab = mainCount;
        m_tabBar->m_curItem = mainCount;
        RefreshTabs(1);
        LayoutTitleButtons();
        return;
    }
    const int index = static_cast<int>(g_chatWndInfoDetached.size());
    // The record goes in first, so it is already there under the window's index when the window is
    // made.
    g_chatWndInfoDetached[index] = info;
    windowMgr.MakeSubChatWindow(index, -1, -1, 0, 0);
    windowMgr.m_subChatCount = static_cast<int>(g_chatWndInfoDetached.size());
}

void UIChatWnd::DeleteCurrentTab() {
    // The last tab stays: the width below is divided by the number of lists left.
    if (m_tabLists.size() <= 1 || m_curTab < 0 || m_curTab >= static_cast<int>(m_tabLists.size())) return;
    const int deleted = m_curTab;
    RemoveChatRecord(&g_chatWndInfoMain, deleted);
    DeleteChild(m_tabLists[static_cast<std::size_t>(deleted)]);
    m_tabLists.erase(m_tabLists.begin() + deleted);
    m_tabBar->RemoveItem(deleted);
    m_tabWidth = m_tabBar->m_w / static_cast<int>(m_tabLists.size());
    // The strip has already shrunk, so one more tab width is added to reach the end of the old
    // one.
    ClearStrip(m_tabBar->m_w + 3 + m_tabWidth);
    // The tab to the left becomes current; after deleting tab 0, the tab that moves into its place
    // does.
    if (m_curTab > 0) --m_curTab;
    m_tabBar->m_curItem = m_curTab;
    RefreshTabs(1);
    LayoutTitleButtons();
    TellOptionWindow(deleted, 1, 1);
}

// Turns the current tab into a window of its own, if windows may be dragged and another tab
// remains. The tab argument does not choose what is detached; it just serves to work out the grab
// point of a drag.
void UIChatWnd::DetachTab(UIWindow* sender, int tab) {
    if (g_session.m_canDragWnd != 1 || m_tabLists.size() <= 1) return;
    if (m_curTab < 0 || m_curTab >= static_cast<int>(m_tabLists.size())) return;
    const int index = static_cast<int>(g_chatWndInfoDetached.size());
    // The record is copied before RemoveChatRecord takes it out of the main map.
    g_chatWndInfoDetached[index] = g_chatWndInfoMain[m_curTab];
    RemoveChatRecord(&g_chatWndInfoMain, m_curTab);
    m_tabBar->RemoveItem(m_curTab);
    m_tabWidth = m_tabBar->m_w / static_cast<int>(g_chatWndInfoMain.size());
    auto* sub = dynamic_cast<UISubChatWnd*>(windowMgr.MakeSubChatWindow(index, -1, -1, 0, 0));
    windowMgr.m_subChatCount = static_cast<int>(g_chatWndInfoDetached.size());
    if (sub) {
        UIChatListBox* list = m_tabLists[static_cast<std::size_t>(m_curTab)];
        // The lines have to be copied before DeleteChild ends the list that holds them.
        sub->m_chatList->CopyLines(list);
        DeleteChild(list);
        m_tabLists.erase(m_tabLists.begin() + m_curTab);
        ClearStrip(m_tabBar->m_w + 3 + m_tabWidth);
        if (m_curTab > 0) --m_curTab;
        m_tabBar->m_curItem = m_curTab;
        RefreshTabs(1);
        if (sender != this) {
            // A tab dragged out of the strip: the new window goes on with the drag.
            windowMgr.ReleaseCaptureWindow();
            int sx = 0, sy = 0;
            GetGlobalCoor(&sx, &sy);
            sub->Move(sx, sy);
            // The new window lies at this window's corner, and the grabbed tab's offset is taken
            // off the mouse position. Grabbing tab 2 at x 150 with 71 pixel tabs gives 150 - 142 =
            // 8, a point within the first tab's width.
            sub->OnLBtnDown(g_mouse.GetX() - tab * m_tabWidth - sx, g_mouse.GetY() - sy);
        }
    }
    LayoutTitleButtons();
}

// Takes a detached window back in as the last tab. It is refused silently when dragging is locked,
// when the sender is not a sub window with a record, or when the strip has no room for another tab
// of the present width.
void UIChatWnd::AttachSubWindow(UIWindow* sender) {
    auto* sub = dynamic_cast<UISubChatWnd*>(sender);
    if (g_session.m_canDragWnd != 1 || !sub || m_tabBar->m_w + m_tabWidth > m_w - 90) return;
    const auto it = g_chatWndInfoDetached.find(sub->m_index);
    if (it == g_chatWndInfoDetached.end()) return;
    const int mainCount = static_cast<int>(g_chatWndInfoMain.size());
    // Tabs share one width, so a long name widens them all: a 120 pixel name as the fifth tab
    // needs 600 pixels. If that does not fit, the player is told and the window stays detached.
    if (GetTextWidth(it->second.name.c_str(), 0, 0, 12, false) * (mainCount + 1) > m_w - 90) {
        ShowRedLine(kMsgStripFull);
        windowMgr.BringToTop(sub);
        return;
    }
    // The index is kept in a local because it is still needed to delete the window it came from.
    const int index = sub->m_index;
    g_chatWndInfoMain[mainCount] = it->second;
    m_tabBar->AddItem(it->second.name.c_str());
    m_tabWidth = m_tabBar->m_w / (mainCount + 1);
    RemoveChatRecord(&g_chatWndInfoDetached, index);
    UIChatListBox* list = MakeTabList(m_h);
    // Record and lines are both copied before the window is deleted; after that neither sub nor
    // the iterator may be used.
    list->CopyLines(sub->m_chatList);
    m_tabLists.push_back(list);
    windowMgr.DeleteSubChatWindow(index);
    // With one record gone, the remaining windows' indexes have to be matched to the detached
    // records again.
    RenumberSubChatWindows();
    ClearStrip(m_tabBar->m_w + 3);
    m_curTab = mainCount;
    m_tabBar->m_curItem = mainCount;
    RefreshTabs(1);
    LayoutTitleButtons();
}
