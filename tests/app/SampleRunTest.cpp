// The client on the sample data set, started as scripts/run starts it: the
// first login screen (the connection list) and the animated cursor drawn from
// the set's own files.
#include "tests/support/Artifacts.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/SampleDataRun.h"
#include "tests/support/TestIsolation.h"
#include "tools/writers/SettingsWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// The connection list: 280 x 200 at (185, 220) of the 640 x 480 window, a
// blue-grey panel in a grey frame over the login background; the mouse
// starts inside it.
constexpr int kPanelLeft = 185, kPanelTop = 220, kPanelWidth = 280, kPanelHeight = 200;
constexpr std::uint32_t kPanel = 0xB8C8D8, kFrame = 0x808080;
// The cursor's arrow (20 x 24, its tip at the mouse) and the colours of its
// tip, one per frame, as makedata paints them.
constexpr int kCursorWidth = 20, kCursorHeight = 24;
constexpr std::uint32_t kCursorEdge = 0x101010, kCursorBody = 0xF0F0F0;
const std::uint32_t kTipColours[] = {0xE04020, 0xF0C020, 0x40C060, 0x3070E0};

// Within 16 per channel: textures keep 5 bits, and the cursor is drawn 98 % opaque.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16) return false;
    return true;
}

struct Point {
    int x = -1, y = -1;
};

// The cursor's tip: the first pixel of the edge colour, which the panel has
// nowhere, inside the panel.
Point FindCursorTip(const WindowCapture& c) {
    for (int y = kPanelTop; y < kPanelTop + kPanelHeight; ++y)
        for (int x = kPanelLeft; x < kPanelLeft + kPanelWidth; ++x)
            if (Near(c.At(x, y), kCursorEdge)) return {x, y};
    return {};
}

// The frame the cursor's tip shows, or -1.
int TipFrame(const WindowCapture& c, Point tip) {
    const std::uint32_t colour = c.At(tip.x + 1, tip.y + 4);
    for (int f = 0; f < 4; ++f)
        if (Near(colour, kTipColours[f])) return f;
    return -1;
}

// What a capture shows wrong, or an empty text.
std::string Faults(const WindowCapture& c) {
    if (c.width != 640 || c.height != 480) return "no 640 x 480 capture";
    std::ostringstream out;
    out << std::hex;
    struct Probe {
        int x, y;
        std::uint32_t colour;
        const char* what;
    };
    const int right = kPanelLeft + kPanelWidth - 1, bottom = kPanelTop + kPanelHeight - 1;
    const Probe probes[] = {
        // The panel whole: its frame at all four corners, its fill, black around it.
        {kPanelLeft, kPanelTop, kFrame, "panel top left"},
        {right, kPanelTop, kFrame, "panel top right"},
        {kPanelLeft, bottom, kFrame, "panel bottom left"},
        {right, bottom, kFrame, "panel bottom right"},
        {kPanelLeft + 40, bottom - 40, kPanel, "panel fill"},
    };
    for (const Probe& p : probes) {
        const std::uint32_t got = c.At(p.x, p.y);
        if (!Near(got, p.colour))
            out << p.what << " at " << std::dec << p.x << "," << p.y << std::hex << ": " << got << " not " << p.colour
                << "; ";
    }
    // Around the panel the login background's night sky, blue over red.
    const std::uint32_t sky = c.At(kPanelLeft - 2, kPanelTop - 2);
    if ((sky & 0xFF) < 0x40 || (sky & 0xFF) <= (sky >> 16 & 0xFF))
        out << "no night sky beside the panel: " << sky << "; ";
    const Point tip = FindCursorTip(c);
    if (tip.x < 0) return out.str() + "no cursor over the panel";
    if (tip.x + kCursorWidth > kPanelLeft + kPanelWidth || tip.y + kCursorHeight > kPanelTop + kPanelHeight)
        return out.str() + "the cursor is not wholly over the panel";
    // Edge and body of the arrow, and the logo showing beside its narrow top.
    if (!Near(c.At(tip.x, tip.y + 10), kCursorEdge)) out << "no cursor edge; ";
    if (!Near(c.At(tip.x + 2, tip.y + 12), kCursorBody)) out << "no cursor body: " << c.At(tip.x + 2, tip.y + 12) << "; ";
    if (Near(c.At(tip.x + 15, tip.y + 2), kCursorBody)) out << "the cursor is no arrow; ";
    if (TipFrame(c, tip) < 0) out << "no cursor tip: " << c.At(tip.x + 1, tip.y + 4) << "; ";
    return out.str();
}

TEST(SampleRun, ShowsTheConnectionListAndTheAnimatedCursor) {
    SharedSettingsKeyLock settingsLock;
    SharedDisplayLock displayLock;
    ASSERT_TRUE(settingsLock.Held());
    ASSERT_TRUE(displayLock.Held());
    ASSERT_TRUE(WriteSettings(kSettingsKey, DefaultSettings()));
    const std::string folder = MakeSampleDataFolder("samplerun");
    ASSERT_FALSE(folder.empty());

    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1quo1";
    run.closeAfterWindowMs = 200;
    run.screenshot = ArtifactPath("login-connection-list.bmp");
    // Ready once a whole frame shows and two captures showed different cursor frames.
    std::set<int> framesSeen;
    run.screenshotReady = [&framesSeen](const WindowCapture& c) {
        if (!Faults(c).empty()) return false;
        framesSeen.insert(TipFrame(c, FindCursorTip(c)));
        return framesSeen.size() >= 2;
    };
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_TRUE(r.boxes.empty()) << r.boxes[0];
    EXPECT_EQ(Faults(r.screenshot), "");
    EXPECT_GE(framesSeen.size(), 2u) << "the cursor did not animate";
    WriteSettings(kSettingsKey, DefaultSettings());
}

}  // namespace
