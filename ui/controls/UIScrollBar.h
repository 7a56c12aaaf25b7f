// A scroll bar: shows where a view stands and turns clicks and thumb drags
// into scroll messages for its parent, which answers with how far it really
// moved. Without a range (m_maxPos 0) it draws nothing and lends the mouse
// to its parent.
#pragma once
#include "ui/UIWindow.h"

class UIScrollBar : public UIWindow {
public:
    enum Part : int { kNone = -1, kNearArrow = 0, kTrackBefore = 1, kThumb = 2, kTrackAfter = 3, kFarArrow = 4 };

    ~UIScrollBar() override = default;
    // Keeps the thickness across the bar; then OnPostCreate.
    void Resize(int w, int h) override;
    bool IsMouseThrough() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    virtual int GetThumbLength();

    // orientation 0 horizontal, 1 vertical; size length x 13 or 13 x length.
    void Create(int x, int y, int orientation, int length);
    // Lowers the position to maxPos when above it.
    void SetRange(int maxPos, int page, int total);
    void SetPos(int position) { m_pos = position; }
    // The part under a window-local point, kNone without a range or outside.
    int PartAt(int x, int y);
    int Length() const { return m_orientation == 1 ? m_h : m_w; }
    int TrackLength();
    int ThumbOffset();

    int m_hoverPart = 0;
    int m_maxPos = 0;
    int m_pos = 0;
    int m_orientation = 1;
    int m_dragStartX = 0;
    int m_dragStartY = 0;
    int m_dragSent = 0;
    int m_total = 0;
    int m_page = 0;
    int m_arrowSize = 13;
    int m_thickness = 13;
    int m_hasMinThumb = 1;
};
