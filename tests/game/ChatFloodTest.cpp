// Chat flood control: the repeat block, the ten-line history and the bursts
// of similar lines, on a fake clock, and the packets the mode sends for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "game/ChatFlood.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "tests/support/FakeClock.h"
#include "ui/UIWindowMgr.h"

namespace {

// Shared by the tests that watch packets, because the sink is a plain function and can carry no
// state. Each use empties it first.
std::vector<std::vector<std::uint8_t>> g_sent;
// Copies the bytes, so that the checks don't depend on the sender's buffer after the call.
void Record(const std::uint8_t* data, int length) { g_sent.emplace_back(data, data + length); }

// The id is in the first two bytes, low byte first: f3 00 reads as 0x00f3. A packet of fewer than
// two bytes must not be in the list.
int CountId(std::uint16_t id) {
    int n = 0;
    for (const auto& p : g_sent) n += (p[0] | (p[1] << 8)) == id;
    return n;
}

struct Line {
    std::uint32_t at;  // ms after the start
    const char* text;
};

// One row is a whole conversation. Reports and the too-fast flag are gathered over all its lines,
// while the burst count is the state at the end.
struct FloodCase {
    const char* what;
    std::vector<Line> lines;
    int reports;  // flood reports over all lines
    bool tooFast;
    int bursts;   // the burst count after the last line
    // True unless a row says otherwise, so only the row about unreported bursts names it.
    bool reportAllowed = true;
};

}  // namespace

// Ten lines report when they span 8.1 s but not when they span 12 s; long lines are still too fast
// at 27 s. The last burst row repeats the seven lines before it with reports forbidden: no report
// comes, yet the count ends at 1 just the same.
TEST(ChatFlood, HistoryAndBursts) {
    const std::vector<FloodCase> cases = {
        {"ten lines within 10 s",
         {{0, "l0"}, {900, "l1"}, {1800, "l2"}, {2700, "l3"}, {3600, "l4"}, {4500, "l5"}, {5400, "l6"},
          {6300, "l7"}, {7200, "l8"}, {8100, "l9"}},
         1, false, 0},
        {"ten lines over 12 s",
         {{0, "l0"}, {1300, "l1"}, {2600, "l2"}, {3900, "l3"}, {5200, "l4"}, {6500, "l5"}, {7800, "l6"},
          {9100, "l7"}, {10400, "l8"}, {12000, "l9"}},
         0, false, 0},
        {"ten long lines within 30 s are too fast",
         {{0, "aaaaaaaaaaaaaaaaaaaaaa0"}, {3000, "aaaaaaaaaaaaaaaaaaaaaa1"}, {6000, "bbbbbbbbbbbbbbbbbbbbbb2"},
          {9000, "cccccccccccccccccccccc3"}, {12000, "dddddddddddddddddddddd4"}, {15000, "eeeeeeeeeeeeeeeeeeeeee5"},
          {18000, "ffffffffffffffffffffff6"}, {21000, "gggggggggggggggggggggg7"}, {24000, "hhhhhhhhhhhhhhhhhhhhhh8"},
          {27000, "iiiiiiiiiiiiiiiiiiiiii9"}},
         1, true, 0},
        {"three similar lines make one burst, no report",
         {{0, "hello theree"}, {1000, "hello ther"}, {2000, "hello there"}}, 0, false, 1},
        {"three bursts within 90 s report",
         {{0, "spam spam"}, {1000, "spam spa"}, {2000, "spam spam"}, {20000, "spam spamm"}, {21000, "spam spam"},
          {22000, "spam spa"}, {40000, "spam spam"}},
         1, false, 1},
        {"unreported bursts still empty the count",
         {{0, "spam spam"}, {1000, "spam spa"}, {2000, "spam spam"}, {20000, "spam spamm"}, {21000, "spam spam"},
          {22000, "spam spa"}, {40000, "spam spam"}},
         0, false, 1, false},
        {"short lines are never similar",
         {{0, "hi!!"}, {1000, "hi!!!"}, {2000, "hi!!"}, {3000, "hi!!!"}, {4000, "hi!!"}, {5000, "hi!!!"}}, 0, false, 0},
    };
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, as the history and the burst count live in it.
        CChatFlood flood;
        int reports = 0;
        bool tooFast = false;
        for (const Line& line : c.lines) {
            // Row times are offsets from 50000, so the line at 900 is recorded at 50900.
            const ChatFloodResult r = flood.Record(line.text, 50000 + line.at, c.reportAllowed);
            reports += r.floodReports;
            // Stays true once a line has set it, whichever line that was.
            tooFast = tooFast || r.tooFast;
        }
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(tooFast, c.tooFast);
        EXPECT_EQ(flood.m_chatBurstCount, c.bursts);
    }
}

// Runs the flood control through the mode itself, first with one line repeated and then with ten
// different ones, and checks what is really sent.
TEST(ChatFlood, RepeatBlockAndModeSends) {
    g_adminAccounts.clear();  // floods of an administrator are not reported
    const struct {
        int serverType;
        // The same line is sent three times, 5 s apart. Server type 0 holds back the third, and
        // server type 3 lets all three through.
        int sentOfThree;
    } cases[] = {{0, 2}, {3, 3}};
    for (const auto& c : cases) {
        FakeClock clock(10000);
        g_sent.clear();
        SetGamePacketSink(Record);
        g_serverType = c.serverType;
        // A new mode starts with no chat history, so the first row's lines don't count as repeats
        // in the second.
        CGameMode mode;
        for (int i = 0; i < 3; ++i) {
            // Typed again each time, because the mode empties the chat line.
            WindowState().m_chatText = "same line";
            mode.SendMsg(MM_CHAT, 0, 0, 0);
            clock.Advance(5000);
            // The line is emptied even when it is held back as a repeat.
            EXPECT_TRUE(WindowState().m_chatText.empty());
        }
        EXPECT_EQ(CountId(0x00f3), c.sentOfThree) << c.serverType;
        // Takes the recorder out before the next row's setup.
        SetGamePacketSink(nullptr);
    }

    // Ten different lines within 10 s: one report with the tenth, which is still sent.
    FakeClock clock(10000);
    g_sent.clear();
    SetGamePacketSink(Record);
    g_serverType = 0;
    CGameMode mode;
    for (int i = 0; i < 10; ++i) {
        WindowState().m_chatText = "line " + std::to_string(i);
        mode.SendMsg(MM_CHAT, 0, 0, 0);
        // With 500 ms between them the ten lines span only 4.5 s, well inside the 10 s limit.
        clock.Advance(500);
    }
    EXPECT_EQ(CountId(0x00f3), 10);
    // A single report, even though all ten lines go out.
    ASSERT_EQ(CountId(0x0149), 1);
    // The last packet is chat, so the report goes out ahead of the tenth line.
    EXPECT_EQ((g_sent.back()[0] | (g_sent.back()[1] << 8)), 0x00f3);
    const auto& text = g_sent.back();
    // Bytes 2 and 3 hold the length of the whole packet, low byte first, and the closing zero is
    // counted in it.
    EXPECT_EQ(text[2] | (text[3] << 8), static_cast<int>(text.size()));
    EXPECT_EQ(text.back(), 0);
    SetGamePacketSink(nullptr);
}
