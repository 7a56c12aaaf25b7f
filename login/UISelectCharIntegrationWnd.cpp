#include "login/UISelectCharIntegrationWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "session/Session.h"
#include "ui/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include <algorithm>

namespace {

constexpr int kWideAbove = 12;  // more offered characters than this: nine to a row
constexpr int kCellW = 81, kCellH = 149;

int OkBox(int msg) { return windowMgr.ErrorMsg(GetMsgString(msg), 0, 1, 0, 0, "message"); }

}  // namespace

const CHARACTER_INFO* UISelectCharIntegrationWnd::Record(int slot) const {
    CMode* mode = m_mode ? m_mode : g_modeMgr.GetCurMode();
    return mode ? reinterpret_cast<const CHARACTER_INFO*>(mode->SendMsg(MM_GET_CHARINFO, slot, 0, 0)) : nullptr;
}

void UISelectCharIntegrationWnd::OnCreate(int w, int h) {
    // The window has room for kSlots characters; a longer offer is cut.
    m_offered = std::clamp(g_session.m_integrationCount, 0, kSlots);
    m_columns = m_offered > kWideAbove ? 9 : 6;
    for (int i = 0; i < m_offered; ++i) m_keepFlags[i] = 1;
    AddLoginButton(this, "btn_ok", w - 46, h - 24, ID_OK);
    m_defOkId = ID_OK;
    for (int i = 0; i < m_offered; ++i) {
        auto* box = new UICheckBox;
        box->SetBitmaps("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");
        box->Create(10, 10);
        box->Move(-100, -100);
        AddChild(box);
        m_checkBoxes.push_back(box);
    }
    for (int i = 0; i < m_offered; ++i) {
        if (!Record(i)) continue;
        m_checkBoxes[static_cast<std::size_t>(i)]->Move((i % m_columns) * kCellW + 63, (i / m_columns) * kCellH + 77);
        m_keepFlags[i] = 0;
    }
}

const CHARACTER_INFO* UISelectCharIntegrationWnd::HitTestChar(int x, int y) const {
    if (x <= 26 || x >= m_w - 26) return nullptr;
    if (!((y >= 95 && y <= 210) || (y >= 250 && y <= 364))) return nullptr;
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
        if (auto* box = dynamic_cast<UICheckBox*>(sender)) OnCheck(box, static_cast<int>(b));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UISelectCharIntegrationWnd::OnDraw() {
    const char* bg = m_offered > kWideAbove ? "유저인터페이스\\login_interface\\selCharForIntergration2.bmp"
                                            : "유저인터페이스\\login_interface\\selCharForIntergration.bmp";
    DrawWindowPicture(this, bg);
    for (int i = 0; i < m_offered; ++i) {
        if (m_keepFlags[i]) continue;
        if (const CHARACTER_INFO* r = Record(i))
            TextOut((i % m_columns) * kCellW + 40, (i / m_columns) * kCellH + 191, r->name, 0, 0, 12, 0);
    }
}
