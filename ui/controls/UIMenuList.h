// A strip of text tabs drawn with boxes and lines along one side of the
// content it switches: layout 0 vertical with the content on the right, 1
// horizontal above it, 2 vertical on the left, 3 horizontal below it. One
// entry is current and drawn open toward the content; a press makes another
// current and tells the parent (UM_TABCHANGED); the strip grows with its
// entries. In layouts 1 and 3 a double click can open a rename box over the
// current tab. Neighbouring entries share their border pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIFormEditBox;

class UIMenuList : public UIWindow {
public:
    static constexpr int kDrawn = 116;  // at the start of a draw (0), or after a rename
    static constexpr int kDragged = 117;
    static constexpr int kTooWideMsg = 1577;

    ~UIMenuList() override = default;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    // Drag reports while the strip holds the capture.
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // UM_RETURN from the open rename box renames (first value 1: cancels); any
    // other Return goes on to the parent. Other messages are ignored.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Colours given as 0 take their defaults (fills white, lines 195 grey, texts black).
    // Removes every entry; boxLess (kept in m_alpha) skips the entry fills.
    void Setup(int layout, int itemWidth, int itemHeight, std::uint8_t boxLess, int canRename,
               std::uint32_t curBackColor, std::uint32_t itemBackColor, std::uint32_t lineColor,
               std::uint32_t itemFrameColor, std::uint32_t curTextColor, std::uint32_t itemTextColor);
    void AddItem(const char* text);
    // The count; an index that names no entry changes nothing.
    int RemoveItem(int index);
    bool IsHorizontal() const { return m_layout == 1 || m_layout == 3; }

    std::int32_t m_curItem = -1;
    std::int32_t m_itemCount = 0;
    std::int32_t m_itemHeight = 0;
    std::int32_t m_itemWidth = 0;
    std::int32_t m_layout = 0;
    std::uint32_t m_curBackColor = 0;
    std::uint32_t m_itemBackColor = 0;
    std::uint32_t m_lineColor = 0;
    std::uint32_t m_itemFrameColor = 0;
    std::uint32_t m_curTextColor = 0;
    std::uint32_t m_itemTextColor = 0;
    std::vector<std::string> m_items;
    std::uint8_t m_canRename = 0;
    std::int32_t m_dragX = 0;
    std::int32_t m_dragY = 0;
    UIFormEditBox* m_editBox = nullptr;
    std::vector<std::int32_t> m_itemFills;  // -1: the layout's colour

private:
    int Measure(const std::string& text);
    void ResizeStrip();
    // Empties the rename box and moves it out of view; tells it that it lost the focus.
    void ParkEditBox(bool focusStep);
    bool IsEditBoxOpen() const;
    void Rename();
    void DrawOutline(int x, int y, int w, int h, std::uint32_t colour);
    void FillBox(int x, int y, int w, int h, std::uint32_t colour);
};
