// A picture menu: one background bitmap of a row or column of equal cells,
// and per cell a highlight bitmap drawn over it while the mouse rests there.
// A click on an enabled cell sends 48 (cell from 0, control id) to the owner
// window and closes the pop-up that holds the strip (window 122). Cells can
// be disabled, or shifted (highlight drawn 3 pixels further along the strip).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

struct AnimBitmapInfo {
    int width = 0, height = 0;
    int isHorizontal = 0;
    int cellCount = 0;
    const char* baseName = "";  // the bitmaps are baseName + ".bmp" and baseName + "_%d.bmp"
};

class UIAnimBitmapWnd : public UIWindow {
public:
    static constexpr int kCellChosen = 48;
    static constexpr int kSetControlId = 102;
    static constexpr int kSetShifted = 105;
    static constexpr int kSetDisabled = 106;

    ~UIAnimBitmapWnd() override = default;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override { OnMouseHover(x, y); }
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // 34 (horizontal, count, base name), 83 owner id, 102 control id, 105 and
    // 106 (cell from 1, flag); each answers 0.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Sized (width + 3) x (height + 3); every cell enabled and unshifted.
    void SetAnimInfo(const AnimBitmapInfo& info);
    // The cell under a local point, -1 on the border, past the cells' area or without cells.
    int HitCell(int x, int y);

    std::int32_t m_hoverCell = -1;
    std::int32_t m_cellCount = 0;
    std::int32_t m_cellWidth = 0;
    std::int32_t m_cellHeight = 0;
    std::int32_t m_isHorizontal = 0;
    std::vector<std::uint8_t> m_cellShifted;
    std::vector<std::uint8_t> m_cellDisabled;
    std::string m_backBitmap;
    std::string m_baseName;
    std::int32_t m_ownerId = 182;

private:
    void SetCells(int isHorizontal, int count, const char* baseName);
    bool IsEnabled(int cell) const;
};
