/*
 * Makes one sprite button per emotion at the start and then turns pages by moving them: LayOut
 * sets those of m_curPage on a grid and parks the others outside the window. Mouse moves set
 * m_hoverIndex, a cell of the shown page, and the press and double-click handlers act on that cell
 * rather than on their own coordinates, through HoverValid and EmotionIndex. Sprite actions,
 * command texts and the request itself come from script functions, and a step whose function is
 * absent is skipped.
 */
#include "wnd/social/UIEmotionWnd.h"

#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextButton.h"
#include "wnd/social/ChatWndParts.h"
#include "wnd/social/SocialText.h"
#include "wnd/social/UIChatMacroWnd.h"
#include "wnd/social/UIChatWnd.h"

namespace {

constexpr int kLeft = 11, kTop = 28, kButtonSize = 40, kOut = -100;
constexpr std::size_t kCommandBytes = 255;

std::string PageText(int page) {
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", page, static_cast<int>(UIEmotionWnd::kPageCount));
    return text;
}

// The button starts parked, because LayOut decides whether and where it shows.
UITextButton* PageButton(UIWindow* parent, int text, int id) {
    auto* button = new UITextButton;
    button->Setup(GetMsgString(text), 0x9FB3E1, 0, 12, false);
    button->m_hotTextColor = 0x9A9AFF;
    button->SetToolTip(GetMsgString(text));
    button->SetId(id);
    button->Move(kOut, kOut);
    parent->AddChild(button);
    return button;
}

}  // namespace

void UIEmotionWnd::OnCreate(int, int) {
    m_hoverIndex = m_lastHoverIndex = -1;
    MakeCloseButton("Alt+L");
    CScriptMgr* scripts = g_session.GetScriptMgr();
    // Without the script function the buttons keep their default action.
    const bool hasActions = scripts && scripts->HasFunction("GetEmotionActionByWndIdx");
    for (int i = 0; i < kEmotionCount; ++i) {
        auto* button = new UISpriteButton;
        button->Create(kButtonSize, kButtonSize);
        button->SetSprite("이팩트\\emotion.");
        button->Move(kOut, kOut);
        button->m_motion = 5;
        int action = -1;
        // Only a successful call with a result of zero or more replaces the button's action.
        if (hasActions && scripts->Call("GetEmotionActionByWndIdx", "d>d", i, &action) && action >= 0)
            button->m_action = action;
        button->SetId(kButtonId);
        AddChild(button);
        m_buttons[i] = button;
    }
    m_prevButton = PageButton(this, 1053, kPrevId);
    m_nextButton = PageButton(this, 1054, kNextId);
    // LayOut moves every emotion button and both page buttons, so all of them must exist by now.
    LayOut();
}

void UIEmotionWnd::LayOut() {
    int x = kLeft, y = kTop;
    for (int i = 0; i < kEmotionCount; ++i) {
        // The three pages hold emotions 0 to 29, 30 to 59 and 60 to 63.
        if (i >= (m_curPage - 1) * kPerPage && i < m_curPage * kPerPage) {
            m_buttons[i]->Move(x, y);
            // The next button would start at x + 47 and end at x + 87, so the row breaks when that
            // is not inside the window. A width of 300 gives six columns, from x 11 to x 246.
            if (x + 87 < m_w) {
                x += kCell;
            } else {
                x = kLeft;
                y += kCell;
            }
        } else {
            m_buttons[i]->Move(kOut, kOut);
        }
    }
    const std::string text = PageText(m_curPage);
    const int width = GetTextWidth(text.c_str(), 0, 0, 12, false);
    const int textX = (m_w - width) / 2;
    // A page button with no page to go to is parked; otherwise it stands 10 pixels beside the page
    // text, whose width is measured anew each time.
    if (m_curPage > 1) m_prevButton->Move(textX - m_prevButton->m_w - 10, m_h - 22);
    else m_prevButton->Move(kOut, kOut);
    if (m_curPage < kPageCount) m_nextButton->Move(textX + width + 10, m_h - 22);
    else m_nextButton->Move(kOut, kOut);
    // On another page the same cell stands for another emotion, so the hover is dropped.
    m_hoverIndex = -1;
    Invalidate();
}

int UIEmotionWnd::CellAt(int x, int y) const {
    const int columns = (m_w - kLeft) / kCell;
    int index = (x - kLeft) / kCell + columns * ((y - 20) / kCell);
    // On page 3, cell 4 would be emotion 64, one past the last, and becomes -1. On the full pages
    // a point below the grid can still give 30 or more, which HoverValid turns down.
    if ((m_curPage - 1) * kPerPage + index >= kEmotionCount) index = -1;
    return index;
}

void UIEmotionWnd::OnProcess() {
    // Animated pictures change without any input, so their buttons are redrawn from here.
    for (UISpriteButton* button : m_buttons)
        if (button && button->m_isAnimated) button->Invalidate();
}

void UIEmotionWnd::OnDraw() {
    const int bar = DrawTitleBar(true, GetMsgString(542));
    DrawBackground(bar, nullptr);
    if (HoverValid()) {
        const int columns = (m_w - kLeft) / kCell;
        // Turns the cell back into its grid place: with six columns, cell 14 is row 2, column 2. A
        // very narrow window has no columns, hence the test before the division.
        const int row = columns > 0 ? m_hoverIndex / columns : 0;
        const int column = m_hoverIndex - columns * row;
        DrawRoundBox(kLeft + kCell * column, kTop + kCell * row, kButtonSize, kButtonSize, ColorChip(14, 6));
    }
    const std::string text = PageText(m_curPage);
    TextOut((m_w - GetTextWidth(text.c_str(), 0, 0, 12, false)) / 2, m_h - 20, text.c_str(), 0, 0, 12, 0);
}

void UIEmotionWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (!HoverValid()) return;
    const char* found = nullptr;
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts || !scripts->HasFunction("GetEmotionMsg")) return;
    if (!scripts->Call("GetEmotionMsg", "d>s", EmotionIndex(), &found) || !found) return;
    const std::string command = BoundedText(found, kCommandBytes);
    // An open macro window takes the command, and the chat input is then left alone.
    if (auto* macros = dynamic_cast<UIChatMacroWnd*>(windowMgr.GetWindow(WID_CHATMACRO))) {
        macros->SetLineText(command.c_str(), -1);
        return;
    }
    if (auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.GetWindow(WID_CHAT)))
        if (chat->m_msgBox) {
            // The command is only put into the box, in place of its former text; nothing is sent
            // from here.
            chat->m_msgBox->SetText(command.c_str());
            chat->m_msgBox->Invalidate();
        }
}

void UIEmotionWnd::OnLBtnDblClk(int, int) {
    if (!HoverValid()) return;
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (scripts && scripts->HasFunction("ReqEmotionByIndex")) scripts->Call("ReqEmotionByIndex", "d", EmotionIndex());
}

void UIEmotionWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    m_hoverIndex = CellAt(x, y);
    if (m_hoverIndex != m_lastHoverIndex) {
        Invalidate();
        m_lastHoverIndex = m_hoverIndex;
    }
}

std::intptr_t UIEmotionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                    std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_EMOTION);
            return 0;
        }
        return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    case UM_TEXTBUTTON_CLICK:
        // The limits are checked here as well as in LayOut, so m_curPage stays between 1 and
        // kPageCount whichever button message arrives.
        if (a == kPrevId && m_curPage > 1) --m_curPage;
        else if (a == kNextId && m_curPage < kPageCount) ++m_curPage;
        LayOut();
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
