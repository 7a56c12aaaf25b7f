// A vertical strip of tabs drawn as one picture per selected tab; a press
// selects the tab under it and reports UM_TABCHANGED. It stops UM_RETURN and
// UM_ESCAPE.
#pragma once
#include "ui/UIWindow.h"

class UITabCtrl : public UIWindow {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // UM_SETSTATE takes the selected tab; every message answers 0.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The tab at a local height, or -1 when the tabs have no height (fewer
    // pixels than tabs, or no tabs).
    int TabAt(int y) const;

    int m_tabCount = 3;
    int m_tabSet = 0;
};
