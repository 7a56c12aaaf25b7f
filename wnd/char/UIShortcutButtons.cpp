// The small windows over the game view: minimap zoom, level-up and quest
// notices and the window toggle.
#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/UILevelUpWnds.h"
#include "wnd/char/UIMapZoomWnd.h"
#include "wnd/char/UIQuestButtonWnd.h"
#include "wnd/char/UIToggleButton.h"

namespace {

constexpr float kMostZoom = 4.0f, kLeastZoom = 1.0f;

// The off picture is passed for the first two states, so only the third, the on picture, changes
// the look. The id comes back as a of UM_COMMAND, which each notice window compares with its own
// kOpen.
void AddNoticeButton(UIWindow* parent, const char* name, int id) {
    const std::string base = charwnd::BasicPicture(name);
    MakeBitmapButton(parent, base + "_off.bmp", base + "_off.bmp", base + "_on.bmp", 0, 0, id, nullptr, 1, 1);
}

void OpenOnTop(int id) {
    if (UIWindow* window = windowMgr.MakeWindow(id)) windowMgr.BringToTop(window);
}

}  // namespace

void UIMapZoomWnd::OnCreate(int, int) {
    for (const char* sign : {"plus", "minus"}) {
        const std::string base = std::string("유저인터페이스\\map\\map_") + sign;
        const bool plus = sign[0] == 'p';
        MakeBitmapButton(this, base + "0.bmp", base + "1.bmp", base + "1.bmp", 0, plus ? 0 : 12,
                         plus ? kZoomIn : kZoomOut, nullptr, 1, 1);
    }
}

std::intptr_t UIMapZoomWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                    std::intptr_t d) {
    if (message != UM_COMMAND) return UIWindow::SendMsg(sender, message, a, b, c, d);
    float& zoom = windowMgr.m_minimapZoomWnd;
    // In adds a third (4/3 of a quarter) and out takes a quarter, so one step undoes the other:
    // 1.0 goes to 1.333 and back to 1.0. Four steps in give 3.16, and the fifth, 4.21, is cut to
    // 4.0; a step out from there gives 3.0, not 3.16.
    if (a == kZoomIn) zoom = std::min(zoom + zoom * 1.3333334f * 0.25f, kMostZoom);
    if (a == kZoomOut) zoom = std::max(zoom - zoom * 0.25f, kLeastZoom);
    return 0;
}

void UIBaseLevelUpWnd::OnCreate(int, int) { AddNoticeButton(this, "lv_up", kOpen); }

std::intptr_t UIBaseLevelUpWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIWindow::SendMsg(sender, message, a, b, c, d);
    if (a == kOpen) Open();
    return 0;
}

void UIBaseLevelUpWnd::Open() {
    UIWindow* equip = windowMgr.MakeWindow(WID_EQUIP);
    if (!equip) return;
    // Only a window at the folded height gets the mini command; sent to one already open it would
    // act on that state instead.
    if (equip->m_h == UIFrameWnd::kFoldedHeight) equip->SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
    windowMgr.BringToTop(equip);
}

void UIJobLevelUpWnd::Open() { OpenOnTop(WID_SKILLLIST); }

void UIQuestButtonWnd::OnCreate(int, int) { AddNoticeButton(this, "quest", kOpen); }

std::intptr_t UIQuestButtonWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIWindow::SendMsg(sender, message, a, b, c, d);
    if (a == kOpen) OpenOnTop(WID_QUEST);
    return 0;
}

// The pair is taken whole or not at all: if either picture fails to load, both old names stay.
// Null counts as an empty name, and service type 0 uses the names as given while the others go
// through the skin path.
void UIToggleButton::SetBitmaps(const char* shown, const char* hidden) {
    const auto name = [](const char* text) { return g_serviceType == 0 ? std::string(text) : ResolveSkinPath(text); };
    const std::string shownName = name(shown ? shown : ""), hiddenName = name(hidden ? hidden : "");
    CResMgr* res = CResMgr::GetInstance();
    if (!res->Get(shownName.c_str()).As<CBitmapRes>() || !res->Get(hiddenName.c_str()).As<CBitmapRes>()) return;
    m_shownBitmap = shownName;
    m_hiddenBitmap = hiddenName;
}

void UIToggleButton::OnDraw() {
    if (m_id < 0) return;
    const UIWindow* target = windowMgr.GetWindow(m_targetId);
    // A target window that does not exist counts as hidden.
    const std::string& name = target && target->m_show ? m_shownBitmap : m_hiddenBitmap;
    if (name.empty()) return;
    if (const CBitmapRes* bitmap = CResMgr::GetInstance()->Get(name.c_str()).As<CBitmapRes>())
        DrawBitmap(0, 0, bitmap, false);
}

void UIToggleButton::OnLBtnDown(int, int) { SendMsg(this, UM_COMMAND, kToggle, 0, 0); }

std::intptr_t UIToggleButton::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    // Commands other than kToggle go on to the base class, unlike in the windows above, which end
    // every command here.
    if (message != UM_COMMAND || a != kToggle) return UIWindow::SendMsg(sender, message, a, b, c, d);
    if (UIWindow* target = windowMgr.GetWindow(m_targetId)) {
        // The new state is worked out before SetShow changes m_show. The target then gets it as b,
        // 1 for shown and 0 for hidden.
        const int shown = target->m_show ? 0 : 1;
        target->SetShow(shown);
        target->SendMsg(this, UM_COMMAND, kToggle, shown, 0);
    }
    // OnDraw picks the picture from the target's m_show, so the button must be drawn again after
    // the switch.
    Invalidate();
    return 0;
}
