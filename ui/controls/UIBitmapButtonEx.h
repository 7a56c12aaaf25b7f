// A bitmap button that reports the left and the right button separately, as
// 100 and 101 (id, 0) to its parent, never UM_COMMAND, and passes item drops
// on to its window.
#pragma once
#include "ui/controls/UIButton.h"

class UIBitmapButtonEx : public UIBitmapButton {
public:
    static constexpr int kLeftClick = 100;
    static constexpr int kRightClick = 101;

    ~UIBitmapButtonEx() override = default;
    // Refused while the trade window is open, else the parent's.
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

private:
    void Report(int message);
};
