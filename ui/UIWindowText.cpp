// The text operations of UIWindow: plain, coloured and outlined drawing,
// measuring, the ellipsis, the byte cut and the pixel line breakers.
#include <cstring>
#include <string>

#include "app/config/ClientInfo.h"
#include "engine/device/DibSurface.h"
#include "engine/font/CharsetSwitch.h"
#include "engine/font/SurfaceDC.h"
#include "ui/TextMarkup.h"
#include "ui/UIWindow.h"

namespace {

// A length of 0 stands for the whole string up to its terminator, so the public methods cannot be
// asked for an empty piece this way.
int Length(const char* text, int length) { return length ? length : static_cast<int>(std::strlen(text)); }

// Measures with the font that is currently set on the surface context, so SetFont must come first.
// Here a length of 0 really means nothing and gives 0, unlike in Length.
int Width(CSurfaceDC& dc, const char* text, int length) {
    if (length <= 0) return 0;
    TextExtent size{0, 0};
    dc.GetTextExtent(text, length, &size);
    return size.cx;
}

void Draw(CDibSurface* surface, int x, int y, const char* text, int length, int font, int size, bool bold,
          std::uint32_t colour) {
    CSurfaceDC dc(surface);
    dc.SetFont(font, size, bold);
    // Only the low 24 bits are the text colour; the top byte is dropped.
    dc.SetTextColor(colour & 0xFFFFFF);
    dc.TextOut(x, y, text, length);
}

const char kBlackCode[] = "^000000";

}  // namespace

void UIWindow::TextOut(int x, int y, const char* text, int length, int font, int size, std::uint32_t colour) {
    if (!text || !*text) return;
    Draw(m_surface, x, y, text, Length(text, length), font, size, false, colour);
}

// The x is the right edge. The text starts at x minus the width of the whole string: 40 pixels
// wide at x 200, it starts at 160.
void UIWindow::TextOutRight(int x, int y, const char* text, int length, int font, int size, std::uint32_t colour) {
    if (!text || !*text) return;
    const int width = GetTextWidth(text, 0, font, size, false);
    Draw(m_surface, x - width, y, text, Length(text, length), font, size, false, colour);
}

// The colour is read and also written: a code in the text changes the caller's value, so it
// carries over to the next call. For "ab^FF0000cd", "ab" is drawn in the incoming colour and "cd"
// in the one parsed from the code.
void UIWindow::TextOutColored(int x, int y, const char* text, int length, std::uint32_t* colour, int font, int size) {
    if (!text || !*text) return;
    const char* end = text + Length(text, length);
    const int total = static_cast<int>(end - text);
    const int switchAt = FindCharsetCode(text, total);
    // Each piece is drawn by a call of its own, so the three-byte charset code is put in front of
    // each one. The advance of x is measured without it.
    const std::string charsetSwitch = switchAt < total ? std::string(text + switchAt, 3) : std::string();
    CSurfaceDC dc(m_surface);
    dc.SetFont(font, size, false);
    const char* segment = text;
    while (segment < end) {
        const char* start = segment;
        if (IsColorCodeAt(segment, end)) start = ParseColorCode(segment, colour);
        const char* next = FindColorCode(start, end);
        if (next > start) {
            const std::string piece = charsetSwitch + std::string(start, next);
            dc.SetTextColor(*colour & 0xFFFFFF);
            dc.TextOut(x, y, piece.c_str(), static_cast<int>(piece.size()));
            x += Width(dc, start, static_cast<int>(next - start));
        }
        // Stops when a round made no progress, which would otherwise repeat for ever. Two codes in
        // a row are no such case: nothing is drawn between them, but the position still moves past
        // the first.
        if (next <= segment) break;
        segment = next;
    }
}

void UIWindow::TextOutWithShadow(int x, int y, const char* text, int length, std::uint32_t colour,
                                 std::uint32_t shadow, int font, int size) {
    // The shadow goes first, one pixel right and down, so that the text covers it where they
    // overlap.
    TextOut(x + 1, y + 1, text, length, font, size, shadow);
    TextOut(x, y, text, length, font, size, colour);
}

void UIWindow::TextOutWithOutline(int x, int y, const char* text, int length, std::uint32_t colour,
                                  std::uint32_t outline, int font, int size, bool bold) {
    if (!text || !*text) return;
    const int n = Length(text, length);
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The outline is four copies, each shifted one pixel left, right, up or down. The text itself
    // must be drawn last or they would cover it.
    for (const auto& step : kSteps) Draw(m_surface, x + step[0], y + step[1], text, n, font, size, bold, outline);
    Draw(m_surface, x, y, text, n, font, size, bold, colour);
}

void UIWindow::TextOutBold(int x, int y, const char* text, std::uint32_t colour, std::uint32_t second, int length,
                           int font, int size) {
    TextOut(x, y, text, length, font, size, colour);
    // The weight comes from a second copy one pixel to the left, drawn over the first, and not
    // from a bold font.
    TextOut(x - 1, y, text, length, font, size, second);
}

int UIWindow::GetTextWidth(const char* text, int length, int font, int size, bool bold) {
    if (!text || !*text) return 0;
    CSurfaceDC dc(m_surface);
    dc.SetFont(font, size, bold);
    return Width(dc, text, Length(text, length));
}

int UIWindow::GetTextHeight(const char* text, int length, int font, int size, bool bold) {
    if (!text || !*text) return 0;
    CSurfaceDC dc(m_surface);
    dc.SetFont(font, size, bold);
    TextExtent extent{0, 0};
    dc.GetTextExtent(text, Length(text, length), &extent);
    return extent.cy;
}

int UIWindow::GetColoredTextWidth(const char* text, int length, int font, int size, bool bold) {
    if (!text || !*text) return 0;
    const int w = GetTextWidth(text, length, font, size, bold);
    const char* end = text + Length(text, length);
    const char* code = FindColorCode(text, end);
    std::uint32_t colour = 0;
    if (code < end) ParseColorCode(code, &colour);
    // Zero stands both for no code and for a black one, and the full width is returned in either
    // case. Otherwise the width of two codes is taken off and 6 added: 200 with codes of 42 gives
    // 122. The codes are measured in font 0 at size 12, whatever font was passed.
    if (colour == 0) return w;
    return w - 2 * GetTextWidth(kBlackCode, 0, 0, 12, false) + 6;
}

// Returns the text pointer itself when the text fits, and otherwise a static buffer that the next
// shortened text overwrites. Copy the result before calling again.
const char* UIWindow::EllipsizeText(const char* text, int maxWidth, int font, int size, bool bold) {
    static std::string shared;
    if (!text) return text;
    CSurfaceDC dc(m_surface);
    dc.SetFont(font, size, bold);
    const int whole = Width(dc, text, static_cast<int>(std::strlen(text)));
    const int dots = Width(dc, "...", 3);
    if (maxWidth >= whole) return text;
    int sum = 0;
    const char* p = text;
    while (*p) {
        const char* next = TextCharNext(p);
        sum += Width(dc, p, static_cast<int>(next - p));
        // Room for the dots is kept free. With a limit of 50, dots of 9 and characters of 6, six
        // characters make 36 and a seventh would make 42, over the 41 left, so six are kept.
        if (sum > maxWidth - dots) break;
        p = next;
    }
    if (p == text) return text;  // not even the first character fits
    shared.assign(text, p);
    shared += "...";
    return shared.c_str();
}

// The limit n counts bytes, but the cut falls between characters: two-byte characters with n at 5
// keep 4 bytes. If even the first one is longer than n, the whole text comes back. A cut result
// lives in a static buffer until the next cut.
const char* UIWindow::TruncateTextBytes(const char* text, int n) {
    static std::string shared;
    if (!text || static_cast<int>(std::strlen(text)) <= n) return text;
    const char* p = text;
    for (const char* next = TextCharNext(p); *p && next - text <= n; next = TextCharNext(p)) p = next;
    if (p == text) return text;
    shared.assign(text, p);
    return shared.c_str();
}

// Lines are appended to what the vector already holds, and joined together they give the text
// again. In lineEnds, 1 marks a line ended by a carriage return and 0 one ended by the width or
// the end of the text.
void UIWindow::WrapTextLines(const char* text, std::vector<std::string>* lines, std::vector<int>* lineEnds,
                             int maxWidth) {
    if (!text || GetTextWidth(text, 0, 0, 12, false) < 1) return;
    CSurfaceDC dc(m_surface);
    dc.SetFont(0, 12, false);
    const char* start = text;
    while (*start) {
        const char* p = start;
        int sum = 0;
        int ended = 0;
        while (*p) {
            if (*p == '\r') {
                p += p[1] ? 2 : 1;  // the carriage return and the byte after it stay on the line
                ended = 1;
                break;
            }
            const char* next = TextCharNext(p);
            const int w = Width(dc, p, static_cast<int>(next - p));
            if (sum + w > maxWidth && p > start) break;  // a too wide first character still takes a line
            sum += w;
            p = next;
        }
        lines->emplace_back(start, p);
        if (lineEnds) lineEnds->push_back(ended);
        start = p;
    }
}

// Breaks like WrapTextLines, but colour codes stay in the lines without counting towards the
// width.
void UIWindow::WrapColoredTextLines(const char* text, std::vector<std::string>* lines, int maxWidth) {
    if (!text || GetTextWidth(text, 0, 0, 12, false) < 1) return;
    CSurfaceDC dc(m_surface);
    dc.SetFont(0, 12, false);
    const int codeWidth = Width(dc, kBlackCode, 7);
    const char* end = text + std::strlen(text);
    const char* start = text;
    while (*start) {
        const char* p = start;
        int sum = 0;
        bool ended = false;
        while (*p) {
            if (*p == '\r') {
                p += p[1] ? 2 : 1;
                ended = true;
                break;
            }
            if (*p == '^') {
                std::uint32_t value = 0;
                for (int i = 1; i <= 6; ++i) {
                    // Positions past the end and characters that are not hex digits count as 0, so
                    // the loop never reads beyond the text.
                    const char c = p + i < end ? p[i] : '0';
                    value = value << 4 | static_cast<std::uint32_t>(IsHexDigit(c) ? std::stoi(std::string(1, c), nullptr, 16) : 0);
                }
                // A value of 0 may also mean that no digits followed, so a black code is
                // recognised by its exact text. The code's width is taken off in advance, and its
                // seven characters add it back one by one: with a width of 42, a sum of 60 falls
                // to 18 and returns to about 60.
                if (value != 0 || (end - p >= 7 && std::strncmp(p, kBlackCode, 7) == 0)) sum -= codeWidth;
            }
            const char* next = TextCharNext(p);
            const int w = Width(dc, p, static_cast<int>(next - p));
            if (sum + w > maxWidth && p > start) break;
            sum += w;
            p = next;
        }
        std::string line(start, p);
        // A carriage return and the byte after it are cut off here, whereas WrapTextLines keeps
        // them.
        if (ended) line.resize(line.size() >= 2 ? line.size() - 2 : 0);
        // A blank line becomes one space, so it still takes its place in the list with text to
        // draw.
        if (line.empty()) line = " ";
        lines->push_back(line);
        start = p;
    }
}
