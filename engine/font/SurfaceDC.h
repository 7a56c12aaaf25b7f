// The scoped device context of one text-drawing sequence on a drawing surface:
// picks a cached font by type, size and boldness and draws the program's
// multibyte text as UTF-16, honouring "|xx" charset switches. Made on the
// stack and destroyed after drawing; main thread only.
//
//     CSurfaceDC dc(surface);
//     dc.SetFont(0, 12, false);
//     dc.SetTextColor(0x00FFFFFF);
//     dc.TextOut(x, y, text, static_cast<int>(std::strlen(text)));
#pragma once
#include <cstdint>

class CDrawSurface;
struct HDC__;

// A text's width and height in pixels.
struct TextExtent {
    int cx = 0, cy = 0;
};

class CSurfaceDC {
public:
    // A surface without a device context (null, lost) makes a context that draws nothing.
    explicit CSurfaceDC(CDrawSurface* surface);
    ~CSurfaceDC();
    CSurfaceDC(const CSurfaceDC&) = delete;
    CSurfaceDC& operator=(const CSurfaceDC&) = delete;

    // Chooses the font of the calls below (type 0: the language's default);
    // selects nothing yet. Called before any of them.
    void SetFont(int type, int size, bool bold);
    // colour: red in the low byte.
    void SetTextColor(std::uint32_t colour);
    // Draws honouring the first charset switch only; the GDI result of the last draw.
    int TextOut(int x, int y, const char* text, int length);
    // Draws honouring every charset switch, run after run on one line.
    void TextOutRuns(int x, int y, const char* text, int length);
    // Width and height in pixels, honouring the first charset switch.
    void GetTextExtent(const char* text, int length, TextExtent* size);

    bool HasContext() const { return m_dc != nullptr; }
    int GetFontType() const { return m_type; }
    int GetFontSize() const { return m_size; }
    int GetCharset() const { return m_charset; }

private:
    int DrawRun(int x, int y, const char* text, int length, int charset);
    TextExtent MeasureRun(const char* text, int length, int charset);
    int Convert(const char* text, int length, int charset);
    void Tell(int x, int y, const char* text, int length);

    HDC__* m_dc = nullptr;
    void* m_previousFont = nullptr;  // the GDI font selected before

    CDrawSurface* m_surface = nullptr;
    int m_type = 0;
    int m_size = 12;
    int m_charset = 129;
    bool m_bold = false;
};

// Releases every cached font and the conversion buffer (program exit).
void ReleaseTextResources();

// A text as a CSurfaceDC drew it: the surface, the place, the bytes (charset
// switches included) and the extent its font gives them.
struct DrawnText {
    const CDrawSurface* surface;
    int x, y;
    const char* text;
    int length;
    TextExtent size;
};
// While set, told of each TextOut and TextOutRuns after it drew; null stops.
// For the checks of the layouts that hold the texts.
using DrawnTextWatcher = void (*)(const DrawnText& drawn, void* context);
void WatchDrawnTexts(DrawnTextWatcher watcher, void* context);
