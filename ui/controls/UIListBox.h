// A list of text rows of one height with a selection and a vertical bar of
// its own; the bars send it the scroll messages and it answers with the rows
// (or pixels) it really moved. Offsets and counts from callers are checked.
#pragma once
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIScrollBar;

class UIListBox : public UIWindow {
public:
    UIListBox();
    ~UIListBox() override = default;
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    // 7-12 answer the rows or pixels moved; 18, 19, 40 move the selection.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    virtual void Create(int x, int y, int w, int h, int transparent);
    virtual void AddItem(const char* text);
    // Selection -1, view at the top, rows gone; no redraw.
    virtual void ClearItems();
    virtual void UpdateScrollBar();

    int VisibleRows() const { return m_rowHeight > 0 ? m_h / m_rowHeight : 0; }
    int RowCount() const { return static_cast<int>(m_items.size()); }
    // The row under a local point, -1 outside the list or past the last row.
    int RowAt(int x, int y) const;

    int m_backColor[3];
    std::vector<std::string> m_items;
    int m_curSel = 0;
    int m_topRow = 0;
    int m_hScrollPos = 0;
    int m_maxTextWidth = 0;
    int m_isScrollBarShown = 0;
    int m_extraRows = 0;
    UIScrollBar* m_scrollBar = nullptr;
    UIScrollBar* m_hScrollBar = nullptr;
    int m_isTransparent = 0;
    int m_rowHeight = 16;
    std::uint32_t m_selColor = 0xFBDFCA;

protected:
    // Makes and places the two bars (the chat lists make their own kinds).
    virtual UIScrollBar* MakeBar(int orientation);
    void PlaceBars(int inset, int thickness);
    // value = target within 0 .. last (0 when last is negative); the bar follows. What moved.
    int ScrollTo(int* value, int target, int last, UIScrollBar* bar);
    int ScrollRowsTo(int topRow);
    int ScrollColsTo(int pos);
    void SelectionTail();
    void InvalidateView();
    // Transparent: the key colour and the parent redrawn; otherwise the colour (GDI order).
    void ClearBackground(std::uint32_t colour);
    // The colour a drawn row starts in: the one carried over from the row above.
    virtual std::uint32_t RowStartColour(int row, std::uint32_t carried) const {
        (void)row;
        return carried;
    }
};
