/*
 * Turns the shared dungeon record into text at draw time: HeadingText and BodyLines each read its
 * progress and return strings with colour codes, and OnDraw places them between the body fill and
 * the frame. The window keeps no copy of the record, so a change there shows at the next redraw,
 * which UM_REDRAW requests. Data flows back in two places: Move stores the position, and closing
 * during a running dungeon clears the state field.
 */
#include "wnd/char/UIMemorialDunWnd.h"

#include <cstdio>
#include <ctime>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "session/MemorialDunInfo.h"

namespace {

// The heading texts for the three progress values must stay consecutive from 1337, since the
// progress is added to that id; running, 2, takes 1339.
enum : int { kMsgTitle = 1336, kMsgHeading = 1337, kMsgRank = 1342, kMsgEntryBy = 1343, kMsgLimit = 1344 };
enum : int { kMsgTimeFormat = 1260 };
enum : int { kWaiting = 0, kEnterable = 1, kRunning = 2 };
constexpr std::uint32_t kFrameGrey = 0x8E8E8E, kWhite = 0xFFFFFF;
constexpr std::size_t kMaxTimeText = 127;
constexpr int kFontSize = 12, kLineStep = 17;

std::string Format(int textId, const std::string& value) { return FormatMsgText(GetMsgString(textId), {value}); }

}  // namespace

// The cast through 32 unsigned bits prevents sign extension: with a 64-bit time type, -1 becomes
// 4294967295, a moment in 2106, and not one second before 1970.
std::string FormatDungeonTime(const char* format, std::int32_t time) {
    // The wire's time is unsigned seconds; a value the library cannot convert shows nothing.
    const std::time_t t = static_cast<std::time_t>(static_cast<std::uint32_t>(time));
    // The library returns a pointer to storage that a later call may overwrite, so the result is
    // formatted at once and not kept.
    const std::tm* local = std::localtime(&t);
    if (!local || !format) return std::string();
    std::string out = FormatDate(format, local);
    if (out.size() > kMaxTimeText) out.resize(kMaxTimeText);
    return out;
}

void UIMemorialDunWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    g_memorialDunInfo.x = x;
    g_memorialDunInfo.y = y;
}

void UIMemorialDunWnd::OnCreate(int, int) {
    MakeBaseButton();
    MakeCloseButton("Alt+B");
}

std::string UIMemorialDunWnd::HeadingText() {
    char blue[8], black[8];
    // Eight bytes fit exactly: the caret, six hex digits and the terminator. 65, 105, 225 becomes
    // ^4169E1.
    std::snprintf(blue, sizeof blue, "^%02X%02X%02X", 65, 105, 225);
    std::snprintf(black, sizeof black, "^%02X%02X%02X", 0, 0, 0);
    const std::string named = std::string(blue) + "[" + g_memorialDunInfo.name + "]" + black;
    const int state = g_memorialDunInfo.progress;
    // A progress outside 0 to 2 would select an unrelated message, so the name is returned alone.
    if (state < kWaiting || state > kRunning) return named;
    return Format(kMsgHeading + state, named);
}

std::vector<UIMemorialDunWnd::Line> UIMemorialDunWnd::BodyLines() {
    const MemorialDunInfo& dun = g_memorialDunInfo;
    std::vector<Line> lines;
    switch (dun.progress) {
    case kWaiting:
        lines.push_back({Format(kMsgRank, std::to_string(dun.waitingRank)), 0, (m_h - 17) / 2, true, true});
        break;
    case kEnterable: {
        // A zero time means there is no deadline to show, so the body stays empty; the running
        // case treats its end time the same way.
        if (dun.entryLimitTime == 0) break;
        const std::string text = Format(kMsgEntryBy, FormatDungeonTime(GetMsgString(kMsgTimeFormat), dun.entryLimitTime));
        std::vector<std::string> wrapped;
        // The 20 pixels taken off the width leave a margin of 10 on both sides, matching the x of
        // the wrapped lines.
        WrapColoredTextLines(text.c_str(), &wrapped, m_w - 20);
        const int n = static_cast<int>(wrapped.size());
        if (n == 1) {
            lines.push_back({wrapped[0], 0, 55, true, true});
            break;
        }
        // Centres the block of n lines in the space that starts at 40 and is 72 shorter than the
        // window. With a height of 140 and two lines, top is 40 + (140 - 34 - 72) / 2 = 57, and
        // the lines sit at 57 and 74.
        const int top = 40 + (m_h - kLineStep * n - 72) / 2;
        for (int i = 0; i < n; ++i) lines.push_back({wrapped[i], 10, top + kLineStep * i, false, true});
        break;
    }
    case kRunning:
        if (dun.destroyTime == 0) break;
        lines.push_back({GetMsgString(kMsgLimit), 10, 55, false, false});
        lines.push_back({"^ff0000" + FormatDungeonTime(GetMsgString(kMsgTimeFormat), dun.destroyTime) + "^ffffff", 0,
                         75, true, true});
        break;
    default: break;
    }
    return lines;
}

void UIMemorialDunWnd::OnDraw() {
    const int w = m_w, h = m_h;
    DrawTitleBar(true, GetMsgString(kMsgTitle));
    // The fill stops two rows above the bottom; the next two rows are each inset one pixel more,
    // which rounds the lower corners.
    DrawBox(0, 17, w, h - 19, kWhite);
    DrawBox(1, h - 2, w - 2, 1, kWhite);
    DrawBox(2, h - 1, w - 4, 1, kWhite);
    const auto drawColoured = [this](const std::string& text, int x, int y, bool centred) {
        // A centred line ignores its stored x. Its width has to come from the colour-aware
        // measure, or the codes would count as visible characters.
        if (centred) x = (m_w - GetColoredTextWidth(text.c_str(), 0, 0, kFontSize, false)) / 2;
        std::uint32_t colour = 0;
        TextOutColored(x, y, text.c_str(), 0, &colour, 0, kFontSize);
    };
    drawColoured(HeadingText(), 0, 30, true);
    for (const Line& line : BodyLines()) {
        if (line.coloured)
            drawColoured(line.text, line.x, line.y, line.centred);
        else
            TextOut(line.x, line.y, line.text.c_str(), 0, 0, kFontSize, 0x000000);
    }
    // The frame comes last so the body fill cannot cover it. Its edges stop two pixels short of
    // the corners, and the four single pixels below join them diagonally.
    DrawBox(2, 0, w - 4, 1, kFrameGrey);
    DrawBox(2, h - 1, w - 4, 1, kFrameGrey);
    DrawBox(0, 2, 1, h - 4, kFrameGrey);
    DrawBox(w - 1, 2, 1, h - 4, kFrameGrey);
    const int corners[4][2] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
    for (const auto& corner : corners) DrawBox(corner[0], corner[1], 1, 1, kFrameGrey);
}

std::intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a != ID_CLOSE) return 0;
        // The window is hidden and not destroyed, so it can be shown again; other commands end
        // here without reaching the base class.
        SetShow(0);
        if (g_memorialDunInfo.progress == kRunning) g_memorialDunInfo.state = 0;
        return 0;
    case UM_REDRAW: Invalidate(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
