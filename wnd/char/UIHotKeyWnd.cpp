/*
 * Lists the key bindings by tab and lets the user press a new key for the selected row. Edits
 * collect in m_pending, one map per tab, and reach the script functions only when ID_OK runs
 * ApplyChanges; ID_CANCEL drops them and keeps the window open. GetRow lays the pending edits over
 * the session's bindings, so drawing, conflict search and key capture see the same state. OnDraw
 * also sets the title and button bar heights that the mouse code uses. The chat mode check box is
 * the exception: it takes effect at once.
 */
#include "wnd/char/UIHotKeyWnd.h"

#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "session/WindowState.h"
#include "app/text/MsgFormat.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIMenuList.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/social/UIChatWnd.h"

namespace {

enum : int {
    kMsgPressKey = 1486,
    kMsgNotSingle = 1487,
    kMsgNotAllowed = 1488,
    kMsgKeyInUse = 1489,
    kMsgTabShortcut = 1491,
    kMsgTitle = 1494,
    kMsgUnspecified = 1700,
    kMsgSaved = 1707,
    kMsgNotAssigned = 1518,
    kMsgChatModeOption = 1775,
};
enum : int { kVkTab = 9, kVkEscape = 27, kVkShift = 16, kVkCtrl = 17, kVkAlt = 18, kVkSpace = 32, kVkNumLock = 144 };
// The interface tab's entry that starts the chat line: it takes keys that work while typing.
constexpr int kInterfaceTab = 1, kChatLineEntry = 31;
constexpr int kPromptBytes = 60;

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kLine = 0xC0C0C0;
constexpr std::uint32_t kKeyCell = 0xDFFFFE, kSelected = 0xE1E1FF;

std::string Ui(const char* name) { return std::string("유저인터페이스\\") + name; }

UIBitmapButton* NamedButton(UIWindow* parent, const char* base, int id, int x, int y) {
    return MakeBitmapButton(parent, Ui(base) + ".bmp", Ui(base) + "_a.bmp", Ui(base) + "_b.bmp", x, y, id, nullptr, 1,
                            1);
}

CScriptMgr& Scripts() { return *g_session.GetScriptMgr(); }

// A binding from one of the "dd>ddss" script functions; false when the call fails.
bool ScriptBinding(const char* function, int tab, int index, HotKeyInfo* out) {
    int key = 0, modifier = 0;
    const char* text = nullptr;
    const char* name = nullptr;
    // Tabs count from 0 here and from 1 in the scripts, so tab 0 goes out as 1, while index passes
    // unchanged. ApplyChanges makes the same shift.
    if (!Scripts().Call(function, "dd>ddss", tab + 1, index, &key, &modifier, &text, &name)) return false;
    out->first = key;
    out->second = modifier;
    // The script may hand back null texts, and building a std::string from null is undefined, so
    // they become empty strings.
    out->firstText = text ? text : "";
    out->secondText = name ? name : "";
    return true;
}

}  // namespace

// The prompt belongs to the window manager, not to this window's children, so it has to be removed
// by hand. IsLive comes first because the pointer may refer to a window already removed.
UIHotKeyWnd::~UIHotKeyWnd() {
    for (auto& map : m_pending) map.clear();
    // While the manager removes every window the prompt goes with the rest.
    if (m_keyPrompt && windowMgr.IsLive(m_keyPrompt)) windowMgr.RemoveWindow(m_keyPrompt);
}

void UIHotKeyWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("");
    m_keyPrompt = new UIBalloonText;
    m_keyPrompt->Create(w, 20);
    m_keyPrompt->SetText(GetMsgString(kMsgPressKey), kPromptBytes);
    m_keyPrompt->SetShow(0);
    windowMgr.AddWindow(m_keyPrompt);
    m_tabStrip = new UIMenuList;
    m_tabStrip->Setup(1, 90, 17, 0, 0, 0, 0, 0, 0, 0, 0);
    // The tab captions are consecutive message ids: tab 0 takes 1491 and tab 1 takes 1492.
    for (int tab = 0; tab < kTabs; ++tab) m_tabStrip->AddItem(GetMsgString(kMsgTabShortcut + tab));
    m_tabStrip->m_curItem = 0;
    m_tabStrip->Move(3, 20);
    AddChild(m_tabStrip);
    NamedButton(this, "btn_ok", ID_OK, w - 139, h - 25);
    NamedButton(this, "btn_cancel", ID_CANCEL, w - 92, h - 25);
    NamedButton(this, "btn_reset", kReset, 5, h - 25);
    NamedButton(this, "btn_close", ID_CLOSE, w - 46, h - 25);
    m_chatModeCheck = new UICheckBox;
    m_chatModeCheck->SetBitmapsAndCaption(Ui("checkbox_1.bmp").c_str(), Ui("checkbox_0.bmp").c_str(),
                                          GetMsgString(kMsgChatModeOption));
    m_chatModeCheck->Create(150, 12);
    m_chatModeCheck->Move(80, h - 22);
    m_chatModeCheck->m_state = WindowState().m_bCanSetChatMode ? 1 : 0;
    AddChild(m_chatModeCheck);
}

// Turns a visible row into the binding's index and returns both; -1 means there is no such row. A
// pending edit wins over the session's binding, but only if it carries a name, so each edit has to
// keep secondText.
std::pair<int, HotKeyInfo> UIHotKeyWnd::GetRow(int tab, int row) {
    if (tab < 0 || tab >= kTabs) return {-1, HotKeyInfo()};
    const int index = g_session.ToHotKeyIndex(tab, row);
    if (index == -1) return {-1, HotKeyInfo()};
    const auto pending = m_pending[tab].find(index);
    if (pending != m_pending[tab].end() && !pending->second.secondText.empty()) return {index, pending->second};
    return {index, g_session.GetHotKey(tab, index)};
}

void UIHotKeyWnd::SetPending(int tab, int index, const HotKeyInfo& record) {
    if (tab < 0 || tab >= kTabs || index < 0) return;
    m_pending[tab][index] = record;
}

// With rows 20 pixels high and 10 to a column, for instance, a point 45 pixels below the top is
// row 2 on the left half and row 12 on the right. Points in the margins or the button bar, or past
// the tab's last binding, give -1.
int UIHotKeyWnd::RowAt(int x, int y) {
    const int top = RowsTop();
    if (x < m_sideMargin || x > m_w - m_sideMargin || y < top || y > m_h - m_buttonBarHeight - 3) return -1;
    int row = (y - top) / m_rowHeight;
    if (x > m_w / 2) row += m_rowsPerColumn;
    return row < g_session.GetHotKeyCount(m_curTab) ? row : -1;
}

void UIHotKeyWnd::PlacePrompt(const char* text, std::uint32_t colour) {
    m_keyPrompt->SetText(text, kPromptBytes);
    m_keyPrompt->m_textColor = colour;
    const int line = m_selectedRow % m_rowsPerColumn - 1;
    m_keyPrompt->Move(m_x + (m_w - m_keyPrompt->m_w) / 2, m_y + RowsTop() + line * m_rowHeight);
    m_keyPrompt->Invalidate();
}

void UIHotKeyWnd::OnLBtnDown(int x, int y) {
    if (y < m_titleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const int old = m_selectedRow;
    m_selectedRow = RowAt(x, y);
    if (m_selectedRow == -1) {
        m_keyPrompt->SetShow(0);
    } else {
        PlacePrompt(GetMsgString(kMsgPressKey), kWhite);
        m_keyPrompt->SetShow(1);
        windowMgr.BringToTop(m_keyPrompt);
    }
    if (m_selectedRow != old) Invalidate();
}

void UIHotKeyWnd::OnRBtnDown(int, int) { windowMgr.BringToTop(m_keyPrompt); }

// Returns true only when an edit was stored. The variable c starts as the window manager's verdict
// on the key and is revised in steps: the chat line entry applies stricter rules, then a usable
// key is checked for conflicts. KEY_IGNORED ends quietly, KEY_MODIFIER and KEY_NOT_HOTKEY end with
// a yellow message, and other values go on to store the edit.
bool UIHotKeyWnd::CaptureKey(int keyResult) {
    int c = keyResult;
    PlacePrompt(GetMsgString(kMsgPressKey), kWhite);
    Invalidate();
    if (m_selectedRow < 0) return false;
    const int key = windowMgr.GetCurKeyCode(), modifier = windowMgr.GetCurModifier();
    // The chat line entry refuses Alt, Ctrl and Shift, whether as the key or as its modifier.
    // Space pressed alone becomes KEY_MODIFIER and shows kMsgNotSingle, and another unmodified key
    // must pass IsHotKeyPassThroughKey.
    if (m_curTab == kInterfaceTab && GetRow(m_curTab, m_selectedRow).first == kChatLineEntry) {
        const auto isModifier = [](int k) { return k == kVkAlt || k == kVkCtrl || k == kVkShift; };
        if (isModifier(key) || isModifier(modifier))
            c = UIWindowMgr::KEY_NOT_HOTKEY;
        else if (key == kVkSpace || key == kVkNumLock)
            c = modifier != 0 ? UIWindowMgr::KEY_HOTKEY : UIWindowMgr::KEY_MODIFIER;
        else if (c == UIWindowMgr::KEY_HOTKEY && modifier == 0 &&
                 !UIWindowMgr::IsHotKeyPassThroughKey(static_cast<unsigned>(key)))
            c = UIWindowMgr::KEY_NOT_HOTKEY;
    }
    if (c == UIWindowMgr::KEY_HOTKEY) {
        // KEY_ESCAPE serves here as the value for "go on and store". Whether the row is bound or
        // cleared is decided further down by key, not by c.
        c = UIWindowMgr::KEY_ESCAPE;
        bool decided = false;
        for (int tab = 0; tab < kTabs && !decided; ++tab) {
            const int rows = g_session.GetHotKeyCount(tab);
            for (int row = 0; row < rows && !decided; ++row) {
                // Reading through GetRow makes unsaved edits count: a key freed earlier in this
                // window no longer conflicts, and one just assigned does. The search covers the
                // tabs in order and stops at the first match.
                const auto r = GetRow(tab, row);
                if (r.second.first != key || r.second.second != modifier) continue;
                decided = true;
                // The row already has this key, so there is nothing to store.
                if (tab == m_curTab && row == m_selectedRow) {
                    c = UIWindowMgr::KEY_IGNORED;
                    break;
                }
                const std::string question = FormatMsgText(GetMsgString(kMsgKeyInUse), {r.second.secondText});
                if (windowMgr.ErrorMsg(question.c_str(), 2, 1, 0, 0, "message") == ID_YES) {
                    // The former owner loses its key but keeps its name; without the name GetRow
                    // would ignore the edit and show the old binding again.
                    HotKeyInfo cleared;
                    cleared.secondText = r.second.secondText;
                    SetPending(tab, r.first, cleared);
                    c = UIWindowMgr::KEY_ESCAPE;
                } else {
                    c = UIWindowMgr::KEY_IGNORED;
                }
            }
        }
    }
    if (c == UIWindowMgr::KEY_IGNORED) return false;
    if (c == UIWindowMgr::KEY_MODIFIER || c == UIWindowMgr::KEY_NOT_HOTKEY) {
        PlacePrompt(GetMsgString(c == UIWindowMgr::KEY_MODIFIER ? kMsgNotSingle : kMsgNotAllowed), kYellow);
        Invalidate();
        return false;
    }
    const auto row = GetRow(m_curTab, m_selectedRow);
    if (row.first == -1) return false;
    HotKeyInfo record;
    record.secondText = row.second.secondText;
    // Escape skips this block, so the stored record has a name but key 0 and no text, which
    // unbinds the row.
    if (key != kVkEscape) {
        record.first = key;
        record.second = modifier;
        record.firstText = row.second.firstText;
        const char* text = nullptr;
        if (Scripts().Call("GetKeyDes", "dd>s", key, modifier, &text) && text && *text) record.firstText = text;
    }
    SetPending(m_curTab, row.first, record);
    Invalidate();
    return true;
}

// Hands each edit to the script before the single save, so the saved file includes them all. An
// unbound row goes out with key 0 and modifier 0. The maps are not emptied here; the caller
// deletes the window next.
void UIHotKeyWnd::ApplyChanges() {
    for (int tab = 0; tab < kTabs; ++tab)
        for (const auto& edit : m_pending[tab])
            Scripts().Call("ChangeUserHotKey", "ddsdd", tab + 1, edit.first, edit.second.secondText.c_str(),
                           edit.second.first, edit.second.second);
    Scripts().Call("SaveUserHotKeys", "s", kUserKeysFile);
    // strnlen keeps the read within the array even if g_curDir has no terminator.
    const std::string folder(g_curDir, strnlen(g_curDir, sizeof g_curDir));
    const std::string line = FormatMsgText(GetMsgString(kMsgSaved), {folder.substr(0, 256), kUserKeysFile});
    windowMgr.SendMsg(UIM_CHAT_LINE, reinterpret_cast<std::intptr_t>(line.c_str()), kYellow, 0);
}

// Replaces the pending edits with the original bindings rather than changing anything at once:
// ID_OK still has to apply them, and ID_CANCEL takes the reset back. Rows without a named user
// binding, or without an original one, get no edit.
void UIHotKeyWnd::ResetToDefaults() {
    m_selectedRow = -1;
    Invalidate();
    for (int tab = 0; tab < kTabs; ++tab) {
        m_pending[tab].clear();
        const int rows = g_session.GetHotKeyCount(tab);
        for (int row = 0; row < rows; ++row) {
            const int index = g_session.ToHotKeyIndex(tab, row);
            if (index == -1) continue;
            HotKeyInfo user, original;
            if (!ScriptBinding("GetUserHotKeyInfo", tab, index, &user) || user.secondText.empty()) continue;
            if (ScriptBinding("GetOriginalHotKeyInfo", tab, index, &original)) SetPending(tab, index, original);
        }
    }
}

// Stores the option even when no chat window exists. Turning it on only repaints the chat window;
// turning it off also sets m_chatMode to 1, lays the chat window out again, and focuses and
// empties its message box.
void UIHotKeyWnd::SetChatModeOption(int state) {
    WindowState().m_bCanSetChatMode = state != 0 ? 1 : 0;
    auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.GetWindow(WID_CHAT));
    if (!chat) return;
    if (state != 0) {
        chat->Invalidate();
        return;
    }
    WindowState().m_chatMode = 1;
    chat->ApplyChatModeLayout();
    if (chat->m_msgBox) {
        windowMgr.SetFocusWindow(chat->m_msgBox);
        chat->m_msgBox->SetText("");
    }
    chat->SetCurTab(chat->m_curTab);
}

std::intptr_t UIHotKeyWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) {
    if (message == UM_CAPTUREKEY) return CaptureKey(static_cast<int>(a)) ? 1 : 0;
    if (message == UM_TABCHANGED) {
        if (a != m_curTab && a >= 0 && a < kTabs) {
            // A row number means something only within its tab, so the selection is dropped. The
            // pending edits of the old tab stay in their own map.
            m_selectedRow = -1;
            m_curTab = static_cast<int>(a);
            m_tabStrip->m_curItem = m_curTab;
            m_tabStrip->Invalidate();
            Invalidate();
        }
        return 0;
    }
    if (message == UM_COMMAND) {
        switch (a) {
        case ID_OK:
            // Has to run before the window is deleted, because the edits go with it.
            ApplyChanges();
            windowMgr.DeleteWindow(WID_HOTKEY);
            return 0;
        case ID_CLOSE: windowMgr.DeleteWindow(WID_HOTKEY); return 0;
        case ID_CANCEL:
            m_selectedRow = -1;
            for (auto& map : m_pending) map.clear();
            Invalidate();
            return 0;
        case kReset: ResetToDefaults(); return 0;
        case kChatModeCheck:
            if (sender == m_chatModeCheck) SetChatModeOption(static_cast<int>(b));
            return 0;
        default: break;
        }
    }
    return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIHotKeyWnd::OnDraw() {
    if (m_h == m_titleHeight) return;
    // The bars are drawn first because their results give the heights used below, and RowAt and
    // OnLBtnDown use them until the next repaint.
    m_titleHeight = DrawTitleBar(true, GetMsgString(kMsgTitle));
    m_buttonBarHeight = DrawButtonBar(2, 1);
    DrawBackground(m_titleHeight, "");
    const int top = RowsTop(), half = m_w / 2;
    const int rows = g_session.GetHotKeyCount(m_curTab);
    int drawn = 0;
    for (int r = 0; r < rows; ++r) {
        const auto row = GetRow(m_curTab, r);
        const HotKeyInfo& info = row.second;
        if (info.secondText.empty()) continue;
        // A key without a description shows kMsgUnspecified, while key 0 means that nothing is
        // bound and shows kMsgNotAssigned.
        const char* keyText = !info.firstText.empty() ? info.firstText.c_str()
                              : info.first != 0       ? GetMsgString(kMsgUnspecified)
                                                      : GetMsgString(kMsgNotAssigned);
        const bool left = drawn / m_rowsPerColumn == 0;
        const int nameX = left ? m_sideMargin : half;
        const int keyX = left ? half - m_keyCellWidth : m_w - m_keyCellWidth - m_sideMargin;
        const int y = top + (drawn % m_rowsPerColumn) * m_rowHeight;
        DrawBox(keyX, y, m_keyCellWidth, 19, kKeyCell);
        if (drawn == m_selectedRow) DrawBox(nameX + 1, y, half - m_sideMargin - 1, 19, kSelected);
        DrawBox(nameX, y + 19, m_rowLine + m_keyCellWidth, 1, kLine);
        DrawBox(keyX, y, 1, 20, kLine);
        const int nameWidth = GetTextWidth(info.secondText.c_str(), 0, 0, 12, false);
        TextOut(nameX + (half - m_sideMargin - m_keyCellWidth - nameWidth) / 2, y + 5, info.secondText.c_str(), 0, 0, 12,
                kBlack);
        TextOut(keyX + (m_keyCellWidth - GetTextWidth(keyText, 0, 0, 12, false)) / 2, y + 5, keyText, 0, 0, 12, kBlack);
        ++drawn;
    }
    const int frameHeight = m_h - (m_sideMargin * 2 + m_buttonBarHeight + 20 + m_titleHeight);
    DrawBoxOutline(3, top, m_w - 6, frameHeight, kLine);
    DrawBox(half, top, 1, frameHeight, kLine);
    DrawBox(3, top - 3, 1, 3, kLine);
    DrawBox(m_w - 4, top - 3, 1, 3, kLine);
    DrawBox(m_tabStrip->m_w + 3, top - 3, m_w - 6 - m_tabStrip->m_w, 1, kLine);
    // Uses the same line as PlacePrompt, one above the selected row, so this white box lies where
    // the prompt window is placed.
    if (m_selectedRow >= 0)
        DrawBox((m_w - m_keyPrompt->m_w) / 2, top + (m_selectedRow % m_rowsPerColumn - 1) * m_rowHeight,
                m_keyPrompt->m_w, 19, kWhite);
}
