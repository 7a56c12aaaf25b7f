/*
 * Draws and measures byte strings that may switch charset midway. The constructor takes a device
 * context from the surface and the destructor returns it; SetFont has to come before the text
 * calls, as it settles type, size and base charset. Each run goes through Convert, which fills the
 * shared wide buffer and selects the matching cached font. A registered watcher is told of each
 * text after it is drawn.
 */
#include "engine/font/SurfaceDC.h"

#include <algorithm>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "engine/font/CharsetSwitch.h"
#include "engine/font/FontCache.h"
#include "engine/font/FontTable.h"
#include "engine/device/DrawSurface.h"
#include "engine/font/TextDoor.h"

namespace {
// Reused by every call: a conversion gives no more characters than bytes.
std::vector<wchar_t> g_wideText;

DrawnTextWatcher g_watcher = nullptr;
void* g_watcherContext = nullptr;
}  // namespace

CSurfaceDC::CSurfaceDC(CDrawSurface* surface) : m_surface(surface) {
    HDC__* dc = nullptr;
    if (!surface || !surface->GetDC(&dc) || !dc) return;
    m_dc = dc;
    m_previousFont = BeginContextText(m_dc);
}

CSurfaceDC::~CSurfaceDC() {
    if (!m_surface || !m_dc) return;
    // The previous font goes back in before the context is released.
    EndContextText(m_dc, m_previousFont);
    m_surface->ReleaseDC(m_dc);
}

// Selects nothing yet: the charset can change from run to run, so Convert picks the font each
// time.
void CSurfaceDC::SetFont(int type, int size, bool bold) {
    const int langNumber = g_languageSupport ? g_languageSupport->m_langNumber : -1;
    const FontChoice c = ChooseFont(type, size, g_langType, g_serviceType, langNumber);
    m_type = c.type;
    m_size = c.size;
    m_charset = c.charset;
    m_bold = bold;
}

void CSurfaceDC::SetTextColor(std::uint32_t colour) { SetContextTextColour(m_dc, colour); }

// The converted text lives in g_wideText only until the next call, so it must be used before
// another run is converted or measured.
int CSurfaceDC::Convert(const char* text, int length, int charset) {
    if (length <= 0) return 0;
    g_wideText.resize(static_cast<std::size_t>(length));
    const int n = WidenText(static_cast<unsigned>(CharsetToCodePage(charset)), text, length, g_wideText.data(), length);
    if (m_dc) SelectContextFont(m_dc, GetCachedFont(m_type, m_size, charset, m_bold));
    return n;
}

int CSurfaceDC::DrawRun(int x, int y, const char* text, int length, int charset) {
    const int n = Convert(text, length, charset);
    return DrawWideText(m_dc, x, y, g_wideText.data(), n);
}

TextExtent CSurfaceDC::MeasureRun(const char* text, int length, int charset) {
    const int n = Convert(text, length, charset);
    return MeasureWideText(m_dc, g_wideText.data(), n);
}

// Honours only the first switch; TextOutRuns handles several. In "AB|81CD" k is 2, so "AB" is
// drawn in the base charset and the 2 bytes from offset 5 in charset 129.
int CSurfaceDC::TextOut(int x, int y, const char* text, int length) {
    if (!text || length <= 0) return 0;
    const int k = FindCharsetCode(text, length);
    int result = DrawRun(x, y, text, k, m_charset);
    if (k < length) {
        // The width of the first part places the second. Measuring reuses the wide buffer, which
        // is harmless because the first part is already drawn.
        const int w = MeasureRun(text, k, m_charset).cx;
        result = DrawRun(x + w, y, text + k + 3, length - k - 3, CharsetOfSwitch(text + k));
    }
    if (g_watcher) Tell(x, y, text, length);
    return result;
}

// Measuring overwrites the wide buffer and selects fonts again, so this has to follow the drawing.
void CSurfaceDC::Tell(int x, int y, const char* text, int length) {
    DrawnText drawn{m_surface, x, y, text, length, {}};
    GetTextExtent(text, length, &drawn.size);
    g_watcher(drawn, g_watcherContext);
}

void CSurfaceDC::TextOutRuns(int x, int y, const char* text, int length) {
    if (!g_multiCharset) {
        TextOut(x, y, text, length);
        return;
    }
    std::vector<CharsetRun> runs;
    SplitCharsetRuns(text, length, m_charset, true, runs);
    int end = x;
    for (const CharsetRun& r : runs) {
        DrawRun(end, y, text + r.offset, r.length, r.charset);
        // Each run starts where the widths of the earlier ones end.
        end += MeasureRun(text + r.offset, r.length, r.charset).cx;
    }
    // The width is already known from the advance; the runs are measured again only for the
    // greatest height, and only when someone is watching.
    if (g_watcher) {
        DrawnText drawn{m_surface, x, y, text, length, {end - x, 0}};
        for (const CharsetRun& r : runs)
            drawn.size.cy = std::max(drawn.size.cy, MeasureRun(text + r.offset, r.length, r.charset).cy);
        g_watcher(drawn, g_watcherContext);
    }
}

// Splits at the first switch just as TextOut does, so the size matches what that call draws:
// widths add up and the taller part gives the height.
void CSurfaceDC::GetTextExtent(const char* text, int length, TextExtent* size) {
    *size = TextExtent{0, 0};
    if (!text || length <= 0) return;
    const int k = FindCharsetCode(text, length);
    *size = MeasureRun(text, k, m_charset);
    if (k < length) {
        const TextExtent rest = MeasureRun(text + k + 3, length - k - 3, CharsetOfSwitch(text + k));
        size->cx += rest.cx;
        if (rest.cy > size->cy) size->cy = rest.cy;
    }
}

// There is one slot: a new watcher replaces the former one, and null turns reporting off.
void WatchDrawnTexts(DrawnTextWatcher watcher, void* context) {
    g_watcher = watcher;
    g_watcherContext = context;
}

void ReleaseTextResources() {
    DeleteAllFonts();
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<wchar_t>().swap(g_wideText);
}
