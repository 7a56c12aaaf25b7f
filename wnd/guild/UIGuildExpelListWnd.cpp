/*
 * Runs two pages of the guild window. The expulsion list keeps no copy of its records: drawing,
 * hit testing and the scroll bar read g_guildInfo.m_expelled afresh, and UM_REDRAW repaints from
 * it. The notice page holds its text in edit fields whose commands set a flag for the title or the
 * body. Once both flags are set, the guild master gets the send button; sending hands both texts
 * to the mode and clears the flags, so the cycle starts over.
 */
#include "wnd/guild/UIGuildExpelListWnd.h"

#include <iterator>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "session/ModeMsgId.h"
#include "session/GuildInfo.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIGuildEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/SocialText.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0;
constexpr std::size_t kNameBytes = 24, kReasonBytes = 40;

UILabel* AddLabel(UIWindow* parent, int w) {
    auto* label = new UILabel;
    label->Create(w, 15);
    // Outside the window until OnDraw gives the label a row.
    label->Move(-200, -200);
    parent->AddChild(label);
    return label;
}

UIGuildEditBox* AddField(UIWindow* parent, int w, int x, int y, int maxLength, int id) {
    auto* field = new UIGuildEditBox;
    field->Create(w, 16);
    field->Move(x, y);
    field->m_maxLength = maxLength;
    field->SetBackColor(242, 242, 242);
    field->SetId(id);
    parent->AddChild(field);
    return field;
}

// The bytes of a request's text field the text may fill: its last byte stays
// for the terminator, and a charset prefix may stand before the text.
std::size_t FieldRoom(std::size_t field) {
    const char* prefix = g_languageSupport ? g_languageSupport->GetCharsetPrefix(0) : "";
    const std::size_t used = std::string(prefix ? prefix : "").size() + 1;
    // The sizes are unsigned, so the test keeps a long prefix from wrapping the result round. With
    // a 3-byte prefix, used is 4 and a 60-byte field leaves 56; a field of 4 bytes or fewer leaves
    // 0.
    return field > used ? field - used : 0;
}

}  // namespace

void UIGuildExpelListWnd::OnCreate(int w, int h) {
    MakeTabs();
    // An empty master name is taken as the sign that the guild's facts are not in the store yet,
    // so page 0 is asked for as well.
    if (g_guildInfo.m_masterName.empty()) ToMode(MM_REQ_GUILD_PAGE, 0);
    g_guildInfo.m_expelPageAsked = 1;
    ToMode(MM_REQ_GUILD_PAGE, 4);
    m_firstRow = 0;
    m_curSel = 0;
    m_perRow = 1;
    m_visibleRows = kRows;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 63, 1, h - 87);
    AddChild(m_scrollBar);
    for (int i = 0; i < kRows; ++i) m_nameLabel[i] = AddLabel(this, 78);
    for (int i = 0; i < kRows; ++i) m_reasonLabel[i] = AddLabel(this, 288);
    UpdateScrollBar();
}

void UIGuildExpelListWnd::UpdateScrollBar() {
    guildwnd::UpdateScrollBar(m_scrollBar, Rows(), static_cast<int>(g_guildInfo.m_expelled.size()));
}

int UIGuildExpelListWnd::HitTest(int x, int y) const {
    const int count = static_cast<int>(g_guildInfo.m_expelled.size());
    // The lower limit is the end of the last row: 46 + 19 * 12 = 274 for eleven rows, the same as
    // 65 + 19 * 11. A y of 100 falls in row (100 - 65) / 19 = 1.
    if (x > m_w - 14 || x <= 3 || y < 65 || y >= 46 + kRowStep * (m_visibleRows + 1) || count == 0) return -1;
    return RowEntry(m_firstRow, m_perRow, (y - 65) / kRowStep, count);
}

void UIGuildExpelListWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    SelectRow(this, &m_curSel, HitTest(x, y));
}

void UIGuildExpelListWnd::OnWheel(int delta) { WheelRows(this, m_scrollBar, Rows(), delta); }

void UIGuildExpelListWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // The labels leave the window first, so a row without a record shows no text from an earlier
    // draw.
    for (int i = 0; i < kRows; ++i) Park({m_nameLabel[i], m_reasonLabel[i]});
    static const GridColumn kColumns[] = {{5, 82, 407}, {88, 292, 462}};
    DrawGrid(this, kColumns, std::size(kColumns), kRows, kRowStep, 18, m_h - 88);
    int index = 0, row = 0;
    for (const GuildExpelInfo& record : g_guildInfo.m_expelled) {
        const int at = index++;
        if (at < m_perRow * m_firstRow) continue;
        if (row >= kRows) break;
        const int t = 65 + kRowStep * row;
        if (at == m_curSel) ChipBox(this, 5, t, m_w - 24, 18, 6, 2);
        m_nameLabel[row]->SetText(BoundedText(record.m_name.c_str(), kNameBytes).c_str(), 0);
        m_nameLabel[row]->Move(8, t + 3);
        m_reasonLabel[row]->SetText(BoundedText(record.m_reason.c_str(), kReasonBytes).c_str(), 0);
        m_reasonLabel[row]->Move(91, t + 3);
        ++row;
    }
}

std::intptr_t UIGuildExpelListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_GUILD);
        return 0;
    case UM_SCROLLROWS:
    case UM_SCROLLPAGEUP:
    case UM_SCROLLPAGEDOWN:
        return ScrollRows(Rows(), message, a, [this] {
            UpdateScrollBar();
            Invalidate();
        });
    case UM_REDRAW:
        InvalidateAll();
        // The number of records may have changed, and the scroll bar's range is worked out from
        // it.
        UpdateScrollBar();
        return 0;
    default: return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIGuildNoticeWnd::PlaceSendButton() {
    if (!m_sendButton) return;
    // Moving the button out of the window is how it is hidden, so this has to run after a change
    // of either flag or of the mastership.
    if (g_guildInfo.m_isMaster && m_titleCommitted && m_bodyCommitted) m_sendButton->Move(m_w - 46, m_h - 24);
    else m_sendButton->Move(-200, -200);
}

void UIGuildNoticeWnd::OnCreate(int w, int) {
    MakeTabs();
    m_titleCommitted = m_bodyCommitted = 0;
    if (g_guildInfo.m_masterName.empty()) ToMode(MM_REQ_GUILD_PAGE, 0);
    m_titleEdit = AddField(this, w - 60, 50, 66, kTitleBytes, kTitleId);
    windowMgr.SetFocusWindow(m_titleEdit);
    // The nine lines share one id, so a command from any single one of them marks the whole body
    // as committed.
    for (int k = 0; k < kBodyLines; ++k) m_bodyEdit[k] = AddField(this, w - 10, 5, 104 + 19 * k, kBodyBytes, kBodyId);
    m_titleEdit->SetText(BoundedText(g_guildInfo.m_noticeSubject.c_str(), kTitleBytes).c_str());
    // The stored body goes into the first line as one piece; the other lines are given no text.
    m_bodyEdit[0]->SetText(BoundedText(g_guildInfo.m_noticeBody.c_str(), kBodyBytes).c_str());
    m_sendButton = AddUiButton(this, "btn_send", -200, -200, kSendId);
    PlaceSendButton();
}

void UIGuildNoticeWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    TextOut(5, 67, Printf("%s:", GetMsgString(515)).c_str(), 0, kFont, kSize, kBlack);
    TextOut(5, 86, Printf("%s:", GetMsgString(516)).c_str(), 0, kFont, kSize, kBlack);
}

std::string UIGuildNoticeWnd::BodyText() const {
    std::string body;
    for (UIGuildEditBox* line : m_bodyEdit) {
        const char* text = line ? line->GetText() : "";
        // Lines holding "Hi", nothing and "all" give "Hi all ", closing blank included, unless the
        // cut below removes it.
        if (text && *text) body += std::string(text) + " ";
    }
    return BoundedText(body.c_str(), FieldRoom(kBodyBytes));
}

std::intptr_t UIGuildNoticeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    if (message == UM_REDRAW) {
        PlaceSendButton();
        InvalidateAll();
        return 0;
    }
    if (message != UM_COMMAND) return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case ID_CLOSE: windowMgr.DeleteWindow(WID_GUILD); break;
    case kTitleId:
    case kBodyId:
        (a == kTitleId ? m_titleCommitted : m_bodyCommitted) = 1;
        if (m_titleCommitted && m_bodyCommitted && g_guildInfo.m_isMaster) {
            PlaceSendButton();
            InvalidateAll();
        }
        break;
    case kSendId: {
        const std::string body = BodyText();
        if (g_guildInfo.m_isMaster) {
            const std::string title = BoundedText(m_titleEdit->GetText(), FieldRoom(kTitleBytes));
            ToMode(MM_REQ_GUILD_NOTICE, g_guildInfo.m_guildId, reinterpret_cast<std::intptr_t>(title.c_str()),
                   reinterpret_cast<std::intptr_t>(body.c_str()));
        }
        // Cleared for a user who is not the master too, although nothing was sent; the button then
        // stays away until title and body have both been committed again.
        m_titleCommitted = m_bodyCommitted = 0;
        PlaceSendButton();
        InvalidateAll();
        break;
    }
    default: break;
    }
    return 0;
}
