/*
 * Lets the player tick which of the offered characters to keep and sends the ids of those chosen.
 * The slot number ties together a character's record, check box, preview and flag, so these must
 * stay in the same order. Mouse moves look up the slot under the pointer and show its details in a
 * separate panel. The check boxes report through SendMsg, where the number of ticks is kept, and
 * OK asks for confirmation, gathers the ids, sends them and removes the window.
 */
#include "login/UISelectCharIntegrationWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginJobNames.h"
#include "login/LoginMode.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr int kWideAbove = 12;  // more offered characters than this: nine to a row
constexpr int kCellW = 81, kCellH = 149;
constexpr int kPanelW = 140, kPanelH = 200;

int OkBox(int msg) { return windowMgr.ErrorMsg(GetMsgString(msg), 0, 1, 0, 0, "message"); }

}  // namespace

CHARACTER_INFO* UISelectCharIntegrationWnd::Record(int slot) const {
    CMode* mode = m_mode ? m_mode : g_modeMgr.GetCurMode();
    return mode ? reinterpret_cast<CHARACTER_INFO*>(mode->SendMsg(MM_GET_CHARINFO, slot, 0, 0)) : nullptr;
}

UISelectCharIntegrationWnd::~UISelectCharIntegrationWnd() {
    // The panel was added to the window manager and not as a child of this window, so it has to be
    // removed separately.
    if (m_detailPanel) windowMgr.RemoveWindow(m_detailPanel);
}

void UISelectCharIntegrationWnd::OnCreate(int w, int h) {
    // The window has room for kSlots characters; a longer offer is cut.
    m_offered = std::clamp(g_session.m_integrationCount, 0, kSlots);
    m_columns = m_offered > kWideAbove ? 9 : 6;
    // A set flag means that the slot has no preview to draw; it is cleared further down once the
    // slot's record has been found.
    for (int i = 0; i < m_offered; ++i) m_keepFlags[i] = 1;
    AddLoginButton(this, "btn_ok", w - 46, h - 24, ID_OK);
    m_defOkId = ID_OK;
    for (int i = 0; i < m_offered; ++i) {
        auto* box = new UICheckBox;
        box->SetBitmaps("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");
        box->Create(10, 10);
        // Each offered slot gets a box, so that box index and slot number agree. A slot without a
        // record leaves its box out here, beyond the window's edge.
        box->Move(-100, -100);
        AddChild(box);
        m_checkBoxes.push_back(box);
    }
    m_createTime = NowMs();
    for (int i = 0; i < m_offered; ++i) {
        CHARACTER_INFO* r = Record(i);
        if (!r) continue;
        // Slot 7 with six columns falls in column 1 of row 1, counted from zero: its box goes to
        // 144, 226 and its preview to 149, 340.
        m_checkBoxes[static_cast<std::size_t>(i)]->Move((i % m_columns) * kCellW + 63, (i / m_columns) * kCellH + 77);
        m_keepFlags[i] = 0;
        CharSlotPreview& p = m_previews[i];
        p.x = (i % m_columns) * kCellW + 68;
        p.y = (i / m_columns) * kCellH + 191;
        FillCharPreview(*r, g_session.GetSex(), &p);
        m_upperHeadgear[i] = r->headTop;
    }
}

void UISelectCharIntegrationWnd::OnMouseMove(int x, int y) {
    UpdateDetailPanel(x, y, 0xFFFFFF);
    UIFrameWnd::OnMouseMove(x, y);
}

void UISelectCharIntegrationWnd::UpdateDetailPanel(int x, int y, std::uint32_t colour) {
    const CHARACTER_INFO* r = HitTestChar(x, y);
    if (!r) {
        if (m_detailPanel) windowMgr.RemoveWindow(m_detailPanel);
        m_detailPanel = nullptr;
        return;
    }
    if (!m_detailPanel) {
        m_detailPanel = new UICharDetailPanel;
        m_detailPanel->Create(kPanelW, kPanelH);
        windowMgr.AddWindow(m_detailPanel);
    }
    // The panel is reused while the pointer stays on characters, so the lines of the last call
    // must go before new ones are added.
    m_detailPanel->m_lines.clear();
    // A name that fills its 24 bytes may have no closing zero, so the length is capped.
    const std::string name(r->name, strnlen(r->name, 24));
    const char* job = JobDisplayName(r->job);
    const std::pair<const char*, std::string> kLines[] = {
        {"Name", name}, {"Job", job ? job : ""}, {"Lv. ", std::to_string(r->baseLevel)},
        {"EXP", std::to_string(r->baseExp)}, {"HP", std::to_string(r->hp)}, {"SP", std::to_string(r->sp)},
        {"STR", std::to_string(r->stats[0])}, {"AGI", std::to_string(r->stats[1])},
        {"VIT", std::to_string(r->stats[2])}, {"INT", std::to_string(r->stats[3])},
        {"DEX", std::to_string(r->stats[4])}, {"LUK", std::to_string(r->stats[5])},
    };
    for (const auto& line : kLines) {
        m_detailPanel->m_lines.push_back(line.first);
        m_detailPanel->m_lines.push_back(line.second);
    }
    // Values are drawn from 50 pixels in, so the 60 leave 10 pixels free to the right of a long
    // name.
    const int w = std::max(kPanelW, GetTextWidth(name.c_str(), 0, 0, 12, false) + 60);
    m_detailPanel->Resize(w, kPanelH);
    m_detailPanel->m_textColor = colour;
    m_detailPanel->SetBackColor(0x88000000);
    int sx = x + 20, sy = y;
    GetGlobalCoor(&sx, &sy);
    // The panel may reach 3 pixels past a screen edge: on a screen 1024 wide, a panel of 140 stops
    // at 887.
    sx = std::clamp(sx, -3, windowMgr.GetScreenWidth() - w + 3);
    sy = std::clamp(sy, -3, windowMgr.GetScreenHeight() - kPanelH + 3);
    m_detailPanel->Move(sx, sy);
    m_detailPanel->Invalidate();
}

void UICharDetailPanel::OnDraw() {
    UIBalloonText::OnDraw();
    int y = 6;
    // Labels and values alternate in the list, so it is walked in pairs; an odd entry at the end
    // is left out.
    for (std::size_t i = 0; i + 1 < m_lines.size(); i += 2) {
        TextOutWithShadow(6, y, m_lines[i].c_str(), 0, m_textColor, 0x000000, 0, 12);
        TextOutWithShadow(50, y, m_lines[i + 1].c_str(), 0, m_textColor, 0x000000, 0, 12);
        y += GetTextHeight(m_lines[i].c_str(), 0, 0, 12, false) + 4;
    }
}

const CHARACTER_INFO* UISelectCharIntegrationWnd::HitTestChar(int x, int y) const {
    if (x <= 26 || x >= m_w - 26) return nullptr;
    if (!((y >= 95 && y <= 210) || (y >= 250 && y <= 364))) return nullptr;
    // The two height bands tested above make the row come out as 0 or 1. With six columns the
    // point 200, 300 is column 2 of row 1, which is slot 8.
    return Record(((y - 95) / 135) * m_columns + (x - 27) / kCellW);
}

void UISelectCharIntegrationWnd::OnCheck(UICheckBox* box, int state) {
    m_checkedCount += state ? 1 : -1;
    if (m_checkedCount > kMostKept) {
        OkBox(1212);
        box->SetCheck(0);  // reports 151 again, which brings the count back
    }
}

void UISelectCharIntegrationWnd::Confirm() {
    if (windowMgr.ErrorMsg(GetMsgString(1211), 2, 0, 0, 0, "message") != ID_YES) return;
    std::vector<std::int32_t> kept;
    for (int i = 0; i < m_offered; ++i) {
        const CHARACTER_INFO* r = Record(i);
        if (r && m_checkBoxes[static_cast<std::size_t>(i)]->m_state) kept.push_back(r->charId);
    }
    // An empty choice is not sent, and the window stays open for another try.
    if (kept.empty()) {
        OkBox(1217);
        return;
    }
    SendIntegrationChoice(kept);
    windowMgr.RemoveWindow(this);
}

std::intptr_t UISelectCharIntegrationWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                                  std::intptr_t c, std::intptr_t d) {
    if (message == UM_COMMAND && a == ID_OK) {
        Confirm();
        return 0;
    }
    if (message == UM_COMMAND && a == UICheckBox::kDefaultId) {
        // The same command number from a sender that is not a check box is consumed here without
        // changing the count.
        if (auto* box = dynamic_cast<UICheckBox*>(sender)) OnCheck(box, static_cast<int>(b));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UISelectCharIntegrationWnd::OnDraw() {
    // The same limit chose the number of columns in OnCreate, so the picture changes together with
    // the layout.
    const char* bg = m_offered > kWideAbove ? "유저인터페이스\\login_interface\\selCharForIntergration2.bmp"
                                            : "유저인터페이스\\login_interface\\selCharForIntergration.bmp";
    DrawWindowPicture(this, bg);
    for (int i = 0; i < m_offered; ++i) {
        if (m_keepFlags[i]) continue;
        PreviewDraw how;
        how.elapsedMs = NowMs() - m_createTime;
        how.upperHeadgear = m_upperHeadgear[i];
        how.keptShift = &m_keptHairShift;
        DrawCharPreview(this, m_previews[i], how);
    }
}
