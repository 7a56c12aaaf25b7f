/*
 * Maps a press to one of several equal vertical slices, stores the slice as the state and tells
 * the parent. The picture drawn follows from the tab set and that state.
 */
#include "ui/controls/UITabCtrl.h"

#include <algorithm>
#include <cstdio>
#include <string>

int UITabCtrl::TabAt(int y) const {
    if (m_tabCount <= 0) return -1;
    const int tabHeight = m_h / m_tabCount;
    if (tabHeight == 0) return -1;
    // The division drops the remainder: 100 pixels and 3 tabs give 33 each, so y 99 yields 3 and
    // is clamped to tab 2.
    return std::clamp(y / tabHeight, 0, m_tabCount - 1);
}

void UITabCtrl::OnLBtnDown(int, int y) {
    if (!m_parent) return;
    const int tab = TabAt(y);
    if (tab < 0 || tab == m_state) return;
    m_state = tab;
    Invalidate();
    m_parent->SendMsg(this, UM_TABCHANGED, tab, 0, 0, 0);
}

std::intptr_t UITabCtrl::SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                                 std::intptr_t) {
    if (message == UM_SETSTATE) {
        // Setting the state by message does not report UM_TABCHANGED back.
        m_state = static_cast<int>(a);
        Invalidate();
    }
    return 0;
}

void UITabCtrl::OnDraw() {
    static const char* const kSets[4] = {"tab_itm_", "tab_cmd_", "tab_que_", "tab_itm_ex_"};
    if (m_tabSet < 0 || m_tabSet > 3) return;
    char number[16];
    // Picture numbers start at 1, so state 0 of set 0 loads tab_itm_01.bmp.
    std::snprintf(number, sizeof number, "%02d", m_state + 1);
    const std::string name =
        std::string("유저인터페이스\\basic_interface\\") + kSets[m_tabSet] + number + ".bmp";
    DrawBitmapByName(0, 0, name.c_str(), false);
}
