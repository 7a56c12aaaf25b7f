// The status window: the six base stats with bonuses and raise costs, the
// derived combat values, the unspent points and the guild name, with one raise
// button per stat. A bare panel that hangs below the own equipment window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;

class UIStatusWnd : public UIRecordFrameWnd {
public:
    UIStatusWnd() = default;
    static constexpr int kStats = 6;
    // The message that places the raise buttons again (the status handlers send it too).
    static constexpr int kRefreshStatus = 35;
    // The first raise button's command id; the stat's status id is 13 + row.
    static constexpr int kRaiseCommand = 143, kFirstStatId = 13;
    static constexpr int kRowY[kStats] = {6, 22, 38, 54, 70, 86};

    bool IsDataDependent() override { return true; }
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnMouseHover(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Whether the row's raise button shows: a cost above 0 the unspent points cover.
    static bool CanRaise(int row);
    // The message text of the hover area under the point, or 0.
    static int HoverText(int x, int y);

    UIBitmapButton* m_raiseButtons[kStats] = {};
    int m_restoreHeight = 0;
    int m_panelTop = 0;

private:
    void PlaceRaiseButtons();
    void Raise(int row);
};
