/*
 * Runs a detached chat tab window that keeps its place, size and title in the entry of
 * g_chatWndInfoDetached under m_index. OnCreate reads that entry, so the index must be set before
 * creation; Move, Resize and Rename write back to it and skip the write when there is no entry.
 * SendMsg takes the input: Enter goes to Rename or the main chat window, the grip to GripResize,
 * and the buttons to Close, the option window or an attach request. Removing a window shifts the
 * indices of the others, which is why Close ends with RenumberSubChatWindows.
 */
#include "wnd/social/UISubChatWnd.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/font/FrameText.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIResizer.h"

namespace {

const std::string kBasic = "유저인터페이스\\basic_interface\\";
constexpr std::uint32_t kKey = 0xFFFF00FF, kGrey = 0x8E8E8E, kBodyColour = 0x66000000;
// An x of -100 also means that no rename is under way: SendMsg compares the box's m_x with
// kParked, so the box has to be parked with this very value.
constexpr int kParked = -100, kNameBytes = 24, kMsgNameTooWide = 1577;
constexpr int kMsgClearArea = 116, kMsgAttach = 118, kCmdOptionShow = 131;
// The upper limits are off the step grid: the largest size SnapSize yields is 280 + 7 * 32 = 504
// by 74 + 9 * 32 = 362.
constexpr int kMinW = 280, kMaxW = 512, kMinH = 74, kMaxH = 384, kSizeStep = 32;

UIBitmapButton* TitleButton(UIWindow* parent, const std::string& name, int id) {
    const std::string base = kBasic + name;
    return MakeBitmapButton(parent, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", 0, 0, id);
}

// Looks the option window up instead of making it, so a press on a tab, a rename or a close does
// not open it.
void TellOptionWindow(UIWindow* from, int index, int mode) {
    if (UIWindow* option = windowMgr.GetWindow(WID_CHATOPTION))
        option->SendMsg(from, UM_COMMAND, kCmdOptionShow, index, 0, mode);
}

}  // namespace

// Compacts first because the loop stops at the first index without a window. The count comes from
// the records, not the windows, so a closed tab's record must be gone before this runs.
void RenumberSubChatWindows() {
    windowMgr.CompactSubChatWindows();
    for (int i = 0; UIWindow* window = windowMgr.GetSubChatWindow(i); ++i)
        if (auto* sub = dynamic_cast<UISubChatWnd*>(window)) sub->m_index = i;
    windowMgr.m_subChatCount = static_cast<int>(g_chatWndInfoDetached.size());
}

// These tab widths hold for a window without a record; OnCreate replaces them with the measured
// width of the stored name.
UISubChatWnd::UISubChatWnd() {
    switch (g_serviceType) {
    case 1:
    case 7:
    case 11: m_titleWidth = 110; break;
    case 18: m_titleWidth = 90; break;
    default: break;
    }
}

// The entry is looked up anew on each call, so a renumbered window finds the one under its new
// index. Null when the map has no such key, as for -1, and callers must test for it.
ChatSubWndInfo* UISubChatWnd::Record() {
    const auto it = g_chatWndInfoDetached.find(m_index);
    return it == g_chatWndInfoDetached.end() ? nullptr : &it->second;
}

// Adds 10 pixels of padding with a floor of 25: a text 14 wide gives 25, and one 40 wide gives 50.
int UISubChatWnd::TitleWidthOf(const std::string& name) {
    const int width = GetTextWidth(name.c_str(), 0, 0, 12, false);
    return width < 15 ? 25 : width + 10;
}

// Clamps before rounding, so the divisions never see a negative number. 300 x 200 becomes 280 x
// 170: 20 / 32 is 0 steps, 126 / 32 is 3 steps of 32 above 74.
void UISubChatWnd::SnapSize(int* w, int* h) {
    *w = std::max(std::min(*w, kMaxW), kMinW);
    *h = std::max(std::min(*h, kMaxH), kMinH);
    *w = kMinW + (*w - kMinW) / kSizeStep * kSizeStep;
    *h = kMinH + (*h - kMinH) / kSizeStep * kSizeStep;
}

void UISubChatWnd::OnCreate(int w, int h) {
    m_stickOnButton = TitleButton(this, "stickon", kCmdStickOn);
    m_optionButton = TitleButton(this, "battle_option2", kCmdOption);
    m_closeButton = TitleButton(this, "wnd_mini", kCmdClose);
    m_chatList = new UIChatListBox;
    // The margins of 8 and 35 are repeated in Resize, and the two places must stay equal or the
    // list jumps at the first resize.
    m_chatList->Create(0, 0, w - 8, h - 35, 1);
    m_chatList->Move(5, 20);
    AddChild(m_chatList);
    m_resizer = new UIResizer;
    m_resizer->SetDirection(UIResizer::kRightBottom);
    m_resizer->SetBitmap("유저인터페이스\\btn_resize.bmp");
    m_resizer->SetColors(static_cast<int>(kKey), static_cast<int>(kKey));
    m_resizer->Create(14, 14);
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    // Kept in screen coordinates, unlike the children, so each move has to refresh the corner.
    m_transBox = TransBox{sx, sy + kTitleHeight, w, h - kTitleHeight, 0, kBodyColour, 0};
    if (const ChatSubWndInfo* info = Record()) {
        m_title = info->name;
        m_titleWidth = TitleWidthOf(m_title);
        std::copy(info->options, info->options + ChatSubWndInfo::kOptionCount, m_option);
    }
    // One box serves every rename: it waits outside the window and OnLBtnDblClk moves it over the
    // tab.
    m_renameBox = new UIFormEditBox;
    m_renameBox->Create(100, 19);
    m_renameBox->Move(kParked, kParked);
    AddChild(m_renameBox);
    LayoutTitleButtons();
}

void UISubChatWnd::Move(int x, int y) {
    // The base call comes first because the record and the box take the position it leaves behind,
    // not the arguments.
    UIRecordFrameWnd::Move(x, y);
    if (ChatSubWndInfo* info = Record()) {
        info->x = m_x;
        info->y = m_y;
    }
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    m_transBox.x = sx;
    m_transBox.y = sy + kTitleHeight;
}

void UISubChatWnd::Resize(int w, int h) {
    UIRecordFrameWnd::Resize(w, h);
    if (ChatSubWndInfo* info = Record()) {
        info->width = w;
        info->height = h;
    }
    // The children are still null before OnCreate, so a resize that early only updates the record
    // and the box.
    if (m_chatList) m_chatList->ResizeRewrap(w - 8, h - 35, 1);
    if (m_resizer) m_resizer->Move(w - 15, h - 15);
    // GripResize overrides this spot right after by calling LayoutTitleButtons.
    if (m_closeButton) m_closeButton->Move(m_titleWidth + 26, 5);
    m_transBox.w = w;
    m_transBox.h = h - kTitleHeight;
}

// Places the buttons from the right edge inwards with gaps of 2, so the order counts: the option
// button is placed from the new m_x of the stick-on button. Testing the close button covers all
// three, since OnCreate makes it last.
void UISubChatWnd::LayoutTitleButtons() {
    if (!m_closeButton) return;
    const int closeX = m_w - m_closeButton->m_w - 2;
    m_closeButton->Move(closeX, 4);
    m_stickOnButton->Move(closeX - m_stickOnButton->m_w - 2, 4);
    m_optionButton->Move(m_stickOnButton->m_x - m_optionButton->m_w - 2, 4);
}

void UISubChatWnd::OnDraw() {
    // The black copy one pixel to the right and below acts as a shadow, so it must be drawn before
    // the white one.
    TextOut(5, 4, m_title.c_str(), 0, 0, 12, 0x000000);
    std::uint32_t colour = 0xFFFFFF;
    TextOutColored(4, 3, m_title.c_str(), 0, &colour, 0, 12);
    DrawBox(2, 0, m_titleWidth - 5, 1, colour);
    DrawBox(1, 1, 1, 1, colour);
    DrawBox(0, 2, 1, m_h - 4, colour);
    DrawBox(m_titleWidth, kTitleHeight, m_w - m_titleWidth - 3, 1, colour);
    // The grey pieces form the right and bottom edges against the white top and left ones; the
    // single pixels round off the corners.
    DrawBox(m_titleWidth - 3, 0, 1, 1, kGrey);
    DrawBox(m_titleWidth - 2, 1, 1, 1, kGrey);
    DrawBox(m_titleWidth - 1, 2, 1, 15, kGrey);
    DrawBox(m_w - 3, 16, 1, 1, kGrey);
    DrawBox(m_w - 2, 17, 1, 1, kGrey);
    DrawBox(m_w - 1, 18, 1, m_h - 20, kGrey);
    DrawBox(1, m_h - 2, 1, 1, kGrey);
    DrawBox(m_w - 2, m_h - 2, 1, 1, kGrey);
    DrawBox(2, m_h - 1, m_w - 4, 1, kGrey);
}

// With dragging switched off the press is dropped whole; otherwise an open option window is told
// of this tab before the base class handles the press.
void UISubChatWnd::OnLBtnDown(int x, int y) {
    if (g_session.m_canDragWnd != 1) return;
    TellOptionWindow(this, m_index, 2);
    UIRecordFrameWnd::OnLBtnDown(x, y);
}

void UISubChatWnd::OnMouseMove(int x, int y) {
    if (windowMgr.GetCaptureWindow() == this) UIRecordFrameWnd::OnMouseMove(x, y);
}

void UISubChatWnd::OnLBtnUp(int x, int y) {
    UIRecordFrameWnd::OnLBtnUp(x, y);
    UIWindow* chat = windowMgr.GetWindow(WID_CHAT);
    // An index below 0 belongs to a window without a record, which cannot be docked.
    if (g_session.m_canDragWnd != 1 || !chat || m_index < 0) return;
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    // The bottom left corner decides the docking, edges included. With the chat window at (0, 400)
    // and 600 x 200 in size, a tab 138 high dropped at (10, 300) has its corner at (10, 438) and
    // is attached.
    const int cornerY = sy + m_h;
    if (sx >= chat->m_x && sx <= chat->m_x + chat->m_w && cornerY >= chat->m_y && cornerY <= chat->m_y + chat->m_h)
        chat->SendMsg(this, kMsgAttach, 0, 0, 0);
}

// Only a double click strictly inside the title tab opens the rename box. It starts empty, so
// Enter without typing leaves the old title as it is.
void UISubChatWnd::OnLBtnDblClk(int x, int y) {
    if (g_session.m_canDragWnd != 1 || !(x > 0 && x < m_titleWidth && y > 0 && y < kTitleHeight)) return;
    m_renameBox->SetText("");
    m_renameBox->Resize(m_titleWidth - 10, 14);
    m_renameBox->Move(5, 2);
    windowMgr.SetFocusWindow(m_renameBox);
}

void UISubChatWnd::Rename() {
    const std::string name = m_renameBox->GetText() ? m_renameBox->GetText() : "";
    const int oldWidth = m_titleWidth;
    const int width = GetTextWidth(name.c_str(), 0, 0, 12, false);
    // The text must be narrower than the window less 60: at a width of 280, 219 pixels pass and
    // 220 bring the message. Either way the box is parked again below.
    if (!name.empty() && width + 10 < m_w - 50) {
        m_title = name;
        if (ChatSubWndInfo* info = Record()) info->name = name;
        m_titleWidth = TitleWidthOf(name);
    } else if (width + 10 >= m_w - 50) {
        windowMgr.ErrorMsg(GetMsgString(kMsgNameTooWide), 0, 1, 0, 0, nullptr);
    }
    m_renameBox->Move(kParked, kParked);
    m_renameBox->SetText("");
    Invalidate();
    LayoutTitleButtons();
    // Clears across the wider of the old and new tab; otherwise the end of a longer old title
    // would remain beside a shorter one.
    ClearSurfaceRect(kKey, 0, 0, std::max(oldWidth, m_titleWidth) + 50, 26);
    TellOptionWindow(this, m_index, 2);
}

void UISubChatWnd::GripResize(int w, int h) {
    if (g_session.m_canDragWnd != 1) return;
    SnapSize(&w, &h);
    // The comparison uses the snapped size, so a drag within one step costs no rewrap: from 280 x
    // 74, a request for 311 x 105 changes nothing.
    if (w == m_w && h == m_h) return;
    Resize(w, h);
    m_resizer->Move(w - 15, h - 15);
    // Has to follow Resize, which gives the close button a position of its own.
    LayoutTitleButtons();
}

void UISubChatWnd::Close() {
    const int index = m_index;
    RemoveChatRecord(&g_chatWndInfoDetached, index);
    windowMgr.DeleteSubChatWindow(index);
    TellOptionWindow(this, index, 1);
    // Comes last because it rewrites the indices: the option window has been told the old one by
    // now, and the record has left the map that gives the count.
    RenumberSubChatWindows();
}

std::intptr_t UISubChatWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                    std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        // Enter counts as a rename only while the box is out of its parking place; in other cases
        // it is passed to the main chat window.
        if (sender == m_renameBox && m_renameBox->m_x != kParked) {
            Rename();
        } else if (UIWindow* chat = windowMgr.GetWindow(WID_CHAT)) {
            chat->SendMsg(this, UM_RETURN, a, 0, 0);
        }
        return 0;
    case UM_PAGEUP:
    case UM_PAGEDOWN:
        // Paging is skipped while all rows fit into the list.
        if (m_chatList->RowCount() > m_chatList->VisibleRows())
            m_chatList->SendMsg(this, message == UM_PAGEUP ? UM_SCROLLPAGEUP : UM_SCROLLPAGEDOWN, 0, 0, 0);
        return 0;
    case UM_COMMAND:
        switch (a) {
        case kCmdOption:
            if (UIWindow* option = windowMgr.MakeWindow(WID_CHATOPTION))
                option->SendMsg(this, UM_COMMAND, kCmdOptionShow, m_index, 0, 0);
            return 0;
        case kCmdClose: Close(); return 0;
        case kCmdSetWhisperName: windowMgr.SetWhisperName(reinterpret_cast<const char*>(b)); return 0;
        case kCmdStickOn:
            if (UIWindow* chat = windowMgr.GetWindow(WID_CHAT)) chat->SendMsg(this, kMsgAttach, 0, 0, 0);
            return 0;
        default: return 0;
        }
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) GripResize(static_cast<int>(b), static_cast<int>(c));
        return 0;
    // a is the text, b its colour and c the speaker's name, which may be null and is cut to 24
    // bytes. The list gets the line twice, once whole and once wrapped.
    case UM_SETCHATLINE: {
        const char* text = reinterpret_cast<const char*>(a);
        if (!text) return 0;
        const char* name = reinterpret_cast<const char*>(c);
        const std::string speaker = name ? TruncateTextBytes(name, kNameBytes) : "";
        m_chatList->KeepRawLine(text, static_cast<std::uint32_t>(b), speaker.c_str());
        m_chatList->AddWrappedText(text, static_cast<std::uint32_t>(b), speaker.c_str());
        return 0;
    }
    case kMsgClearArea:
        if (sender == m_chatList && m_h > kTitleHeight) ClearSurfaceRect(kKey, m_chatList->m_x, m_chatList->m_y, m_w - 3, m_h - 15);
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Returns true even for a null box, in which case nothing is copied.
bool UISubChatWnd::GetTransBoxInfo2(TransBox* box) {
    if (box) *box = m_transBox;
    return true;
}

// The tab is placed from the live position but the body from m_transBox, so the two stay together
// only while Move and Resize keep that box current.
void UISubChatWnd::DrawTransBoxes() {
    int sx = 0, sy = 0;
    GetGlobalCoor(&sx, &sy);
    DrawFilledBox(sx + 1, sy + 1, m_titleWidth - 2, kTitleHeight, kBodyColour);
    DrawFilledBox(m_transBox.x + 1, m_transBox.y + 1, m_transBox.w - 2, m_transBox.h - 2, m_transBox.colour);
}
