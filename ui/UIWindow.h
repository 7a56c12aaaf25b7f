// The root window class: a rectangle with owned children, its own 32-bit
// surface redrawn only when dirty, a control id, a show flag and a fading
// alpha. Main thread only.
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "session/UIMessages.h"

class CBitmapRes;
class CDibSurface;
struct DragInfo;

// A translucent box the manager draws before a window: screen pixels and an ARGB colour.
struct TransBox {
    std::int32_t x, y, w, h;
    std::int32_t reserved1;
    std::uint32_t colour;
    std::int32_t reserved2;
};

class UIWindow {
public:
    UIWindow();
    // Deletes the surface and the whole subtree; does not unlink from the parent.
    virtual ~UIWindow();
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    virtual void Invalidate() { m_isDirty = 1; }
    virtual void OnInvalidateAll() {}
    // A new w x h surface (contents lost), then Invalidate.
    virtual void Resize(int w, int h);
    virtual bool IsFrameWnd() { return false; }
    virtual bool IsDataDependent() { return false; }
    virtual void Move(int x, int y) { m_x = x; m_y = y; }
    virtual bool IsFocusable() { return false; }
    virtual bool GetTransBoxInfo(TransBox* box) { (void)box; return false; }
    virtual bool IsMouseThrough() { return false; }
    virtual bool IsHitTestable() { return true; }
    virtual void DragAndDrop(int x, int y, const DragInfo* info);
    virtual void StoreInfo() {}
    virtual void StoreMoveOrigin() {}
    virtual void MoveFromOrigin(int dx, int dy) { (void)dx; (void)dy; }
    // Steps the fade; the ARGB modulation of the screen blit.
    virtual std::uint32_t GetColor();
    virtual void SetShow(int show) { m_show = show; }
    virtual void OnCreate(int w, int h) { (void)w; (void)h; }
    virtual void OnDestroy() {}
    virtual void OnProcess() {}
    virtual void OnDraw() {}
    virtual void OnReserved() {}
    virtual void OnPostCreate(int w, int h) { (void)w; (void)h; }
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnLBtnDown(int x, int y) { (void)x; (void)y; }
    virtual void OnLBtnDblClk(int x, int y) { (void)x; (void)y; }
    virtual void OnMouseMove(int x, int y) { (void)x; (void)y; }
    virtual void OnMouseHover(int x, int y) { (void)x; (void)y; }
    virtual void OnSetCursor(int x, int y);
    virtual void OnLBtnUp(int x, int y) { (void)x; (void)y; }
    virtual void OnRBtnDown(int x, int y) { (void)x; (void)y; }
    virtual void OnRBtnUp(int x, int y) { (void)x; (void)y; }
    virtual void OnRBtnDblClk(int x, int y) { (void)x; (void)y; }
    virtual void OnWheel(int delta) { (void)delta; }
    virtual void AdjustPosition() {}
    // UM_RETURN and UM_ESCAPE go on to the parent; the rest is ignored. Always 0.
    virtual std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d = 0);
    virtual bool GetTransBoxInfo2(TransBox* box) { (void)box; return false; }
    virtual void DrawTransBoxes() {}

    // New surface, size, Invalidate, OnCreate, OnPostCreate.
    void Create(int w, int h);
    int AddChild(UIWindow* child);
    // Unlinks the child when listed and deletes it (also when it was not listed).
    void DeleteChild(UIWindow* child);
    void DeleteAllChildren();
    void GetGlobalCoor(int* x, int* y) const;
    UIWindow* GetRootWindow();
    // True when w is a strict ancestor.
    bool IsChildOf(const UIWindow* w) const;
    // True when w is this window or a descendant.
    bool ContainsWindow(const UIWindow* w) const;
    UIWindow* FindNextFocusable(UIWindow* child);
    UIWindow* FindPrevFocusable(UIWindow* child);
    // The point in the parent's coordinates (screen ones for a top-level window).
    UIWindow* HitTest(int x, int y);
    void RenderTree(int copyToParent);
    void InvalidateAll();
    void ClearStateAll();
    void Destroy();
    void SetId(int id) { m_id = id; }
    // Starts a fade toward alpha at now.
    void FadeTo(std::uint32_t alpha);

    // Drawing into the surface; colours in GDI order (red in the low byte).
    void ClearSurface(std::uint32_t colour);
    void ClearSurfaceRect(std::uint32_t colour, int left, int top, int right, int bottom);
    void DrawBox(int x, int y, int w, int h, std::uint32_t colour);
    void DrawBoxOutline(int x, int y, int w, int h, std::uint32_t colour);
    void DrawRoundBox(int x, int y, int w, int h, std::uint32_t colour);
    void DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint32_t colour);
    void DrawBitmap(int x, int y, const CBitmapRes* bitmap, bool keyed);
    void DrawBitmapTinted(int kind, int x, int y, CBitmapRes* bitmap, bool keyed, bool rebuild);
    // A named interface picture, resolved through the skin; false when it does not load.
    bool DrawBitmapByName(int x, int y, const char* name, bool keyed);

    // Text drawing and measuring (length 0 = up to the terminating zero).
    void TextOut(int x, int y, const char* text, int length, int font, int size, std::uint32_t colour);
    void TextOutRight(int x, int y, const char* text, int length, int font, int size, std::uint32_t colour);
    void TextOutColored(int x, int y, const char* text, int length, std::uint32_t* colour, int font, int size);
    void TextOutWithShadow(int x, int y, const char* text, int length, std::uint32_t colour, std::uint32_t shadow,
                           int font, int size);
    void TextOutWithOutline(int x, int y, const char* text, int length, std::uint32_t colour, std::uint32_t outline,
                            int font, int size, bool bold);
    void TextOutBold(int x, int y, const char* text, std::uint32_t colour, std::uint32_t second, int length, int font,
                     int size);
    int GetTextWidth(const char* text, int length, int font, int size, bool bold);
    int GetTextHeight(const char* text, int length, int font, int size, bool bold);
    int GetColoredTextWidth(const char* text, int length, int font, int size, bool bold);
    // The text itself when it fits, else its longest start that fits with "..." after it
    // (one shared string, overwritten by the next call).
    const char* EllipsizeText(const char* text, int maxWidth, int font, int size, bool bold);
    // Lines of at most maxWidth pixels (font 0, size 12); a carriage return ends a line
    // and sets its flag. Always makes progress, one character per line at least.
    void WrapTextLines(const char* text, std::vector<std::string>* lines, std::vector<int>* lineEnds, int maxWidth);
    void WrapColoredTextLines(const char* text, std::vector<std::string>* lines, int maxWidth);
    // The text itself when it has at most n bytes, else its longest start of whole
    // characters within n bytes (a shared string); the text when not one character fits.
    static const char* TruncateTextBytes(const char* text, int n);

    UIWindow* m_parent = nullptr;
    std::list<UIWindow*> m_children;
    std::int32_t m_x = 0, m_y = 0;
    std::int32_t m_w = 0, m_h = 0;
    std::int32_t m_isDirty = 1;
    CDibSurface* m_surface = nullptr;
    std::int32_t m_id = ID_NONE;
    std::int32_t m_state = 0;
    std::int32_t m_data = 0;
    std::int32_t m_show = 1;
    std::uint32_t m_alpha = 255;
    std::uint32_t m_targetAlpha = 255;
    std::uint32_t m_fadeStart;

private:
    void FillClipped(int x, int y, int w, int h, std::uint32_t colour);
};
