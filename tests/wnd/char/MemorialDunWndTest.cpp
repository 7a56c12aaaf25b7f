// The instance-dungeon window made by the manager: what it shows for each
// state of the record, its close button, the place it keeps in the record,
// and the record and window following the dungeon packets through the game
// mode's own dispatch.
#include "tests/wnd/char/CharWndFixture.h"
#include "tests/wnd/char/CharWndGame.h"

#include <ctime>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "session/MemorialDunInfo.h"
#include "wnd/char/UIMemorialDunWnd.h"

namespace {

// Checks the instance-dungeon window against the global g_memorialDunInfo, which holds the name,
// progress, times and place that the window shows. Most tests fill the record by hand, make the
// window and read its heading and body lines; the last one sends raw packets through a CGameMode
// and lets the handlers change record and window. The progress value 0, 1 or 2 stands for waiting,
// enterable or running, while the separate state field tells whether the window counts as open.
// The name has to be set before the window can be made.
constexpr const char* kBlueName = "^4169E1[Cave]^000000";

class MemorialDunWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        LoadMsgStringTable();
        g_memorialDunInfo = MemorialDunInfo{};
    }
    void TearDown() override {
        CharWndTest::TearDown();
        // Emptied after the base teardown, so that whatever the windows write to the record as
        // they go is cleared as well.
        g_memorialDunInfo = MemorialDunInfo{};
    }
    // Gives null when the record has no name, so a test sets the name first.
    static UIMemorialDunWnd* Make() { return dynamic_cast<UIMemorialDunWnd*>(windowMgr.MakeWindow(WID_MEMORIALDUN)); }
};

// The local time as "month-day hour:minute", two digits each.
std::string Local(std::int32_t t) {
    const std::time_t at = static_cast<std::time_t>(t);
    const std::tm* local = std::localtime(&at);
    if (!local) return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first: with a tail longer than the text, the subtraction would wrap
    // round to a huge position.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(MemorialDunWnd, TheHeadingNamesTheDungeonInBlueForEveryState) {
    g_memorialDunInfo.name = "Cave";
    for (int state = 0; state < 3; ++state) {
        g_memorialDunInfo.progress = state;
        EXPECT_EQ(UIMemorialDunWnd::HeadingText(), FormatMsgText(GetMsgString(1337 + state), {kBlueName})) << state;
    }
    // A window that stays while the name is emptied shows empty brackets.
    g_memorialDunInfo.progress = 0;
    ASSERT_NE(Make(), nullptr);
    g_memorialDunInfo.name.clear();
    EXPECT_NE(UIMemorialDunWnd::HeadingText().find("^4169E1[]^000000"), std::string::npos);
    windowMgr.RemoveAllWindows();
    EXPECT_EQ(Make(), nullptr) << "no window without a name";
}

TEST_F(MemorialDunWnd, TheBodyFollowsTheState) {
    g_memorialDunInfo.name = "Cave";
    UIMemorialDunWnd* window = Make();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_w, 200);
    ASSERT_EQ(window->m_h, 150);
    // The two cases without lines hold a time that belongs to the other state: state 1 does not
    // use the destroy time 5000, nor state 2 the entry limit 5000.
    struct Case {
        const char* name;
        int state, rank, destroy, entry;
        std::size_t lines;
    } const kCases[] = {
        {"waiting", 0, 7, 0, 0, 1},
        {"enterable without a deadline", 1, 0, 5000, 0, 0},
        {"running without a time limit", 2, 0, 0, 5000, 0},
        {"running", 2, 0, 1700000000, 0, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_memorialDunInfo.progress = c.state;
        g_memorialDunInfo.waitingRank = c.rank;
        g_memorialDunInfo.destroyTime = c.destroy;
        g_memorialDunInfo.entryLimitTime = c.entry;
        // The window is not made again between the cases; BodyLines takes its values from the
        // record at the time of the call.
        EXPECT_EQ(window->BodyLines().size(), c.lines);
    }
    g_memorialDunInfo.progress = 0;
    g_memorialDunInfo.waitingRank = 7;
    const auto waiting = window->BodyLines();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_TRUE(EndsWith(waiting[0].text, "^ff0000" "7" "^000000")) << waiting[0].text;
    EXPECT_TRUE(waiting[0].centred);
    // In whole numbers this is 66, the top of a line of height 17 centred in the window's 150.
    EXPECT_EQ(waiting[0].y, (150 - 17) / 2);

    g_memorialDunInfo.progress = 2;
    g_memorialDunInfo.destroyTime = 1700000000;
    const auto running = window->BodyLines();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].text, GetMsgString(1344));
    EXPECT_EQ(running[0].x, 10);
    EXPECT_EQ(running[0].y, 55);
    EXPECT_FALSE(running[0].centred);
    EXPECT_EQ(running[1].text, "^ff0000" + FormatDungeonTime(GetMsgString(1260), 1700000000) + "^ffffff");
    EXPECT_TRUE(running[1].centred);
    EXPECT_EQ(running[1].y, 75);
}

// The deadline sentence wraps to the window's width less 20: two or more lines
// at x 10, 17 apart around the body's middle; a single line centred at y 55.
TEST_F(MemorialDunWnd, TheEntryDeadlineWrapsAroundTheMiddle) {
    g_memorialDunInfo.name = "Cave";
    g_memorialDunInfo.progress = 1;
    g_memorialDunInfo.entryLimitTime = 1700000000;
    UIMemorialDunWnd* window = Make();
    ASSERT_NE(window, nullptr);
    const auto lines = window->BodyLines();
    ASSERT_FALSE(lines.empty());
    std::string joined;
    // Joined without a separator, so that a time broken across two lines is still found.
    for (const auto& line : lines) joined += line.text;
    EXPECT_NE(joined.find(FormatDungeonTime(GetMsgString(1260), 1700000000)), std::string::npos) << joined;
    const int n = static_cast<int>(lines.size());
    // How many lines come out depends on the message text, so both layouts are accepted.
    if (n == 1) {
        EXPECT_TRUE(lines[0].centred);
        EXPECT_EQ(lines[0].y, 55);
        return;
    }
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(lines[i].x, 10) << i;
        EXPECT_FALSE(lines[i].centred) << i;
        // With two lines this is 40 + (150 - 34 - 72) / 2 = 62, then 79. With three, 27 / 2 is cut
        // to 13 and the first line is at 53.
        EXPECT_EQ(lines[i].y, 40 + (150 - 17 * n - 72) / 2 + 17 * i) << i;
        EXPECT_LE(window->GetColoredTextWidth(lines[i].text.c_str(), 0, 0, 12, false), 180) << i;
    }
}

TEST_F(MemorialDunWnd, TimesAreFilledFieldByFieldInLocalTime) {
    const std::int32_t t = 1700000000;
    EXPECT_EQ(FormatDungeonTime("%m-%d %H:%M", t), Local(t));
    const std::time_t at = t;
    const std::tm* local = std::localtime(&at);
    ASSERT_NE(local, nullptr);
    // %Y becomes the year and %% one percent sign, while the unknown %q and the lone last % are
    // copied as they are, which gives %%q% after the year. localtime may reuse one buffer, but
    // both uses convert the same t, so the year read here holds.
    EXPECT_EQ(FormatDungeonTime("%Y%%%q%", t), std::to_string(local->tm_year + 1900) + "%%q%")
        << "only the known fields are filled";
    // The result is cut to 127 characters, however long the format is.
    EXPECT_EQ(FormatDungeonTime(std::string(300, 'a').c_str(), t).size(), 127u);
    EXPECT_EQ(FormatDungeonTime(nullptr, t), "");
}

TEST_F(MemorialDunWnd, CloseHidesAndARunningDungeonStaysClosed) {
    struct Case {
        int state, openAfter;
    } const kCases[] = {{0, 1}, {1, 1}, {2, 0}};
    // Closing clears the state for a running dungeon; with progress 0 or 1 it stays 1, which lets
    // a later packet show the window again.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.state);
        windowMgr.RemoveAllWindows();
        g_memorialDunInfo.name = "Cave";
        g_memorialDunInfo.progress = c.state;
        UIMemorialDunWnd* window = Make();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(g_memorialDunInfo.state, 1);
        window->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
        EXPECT_EQ(window->m_show, 1) << "Escape does nothing";
        window->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_EQ(window->m_show, 0);
        EXPECT_EQ(windowMgr.GetWindow(WID_MEMORIALDUN), window) << "hidden, not deleted";
        EXPECT_EQ(g_memorialDunInfo.state, c.openAfter);
        EXPECT_EQ(g_memorialDunInfo.name, "Cave");
    }
}

TEST_F(MemorialDunWnd, TheRecordKeepsThePlaceAskedFor) {
    g_memorialDunInfo.name = "Cave";
    g_memorialDunInfo.x = 40;
    g_memorialDunInfo.y = 50;
    UIMemorialDunWnd* window = Make();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 40);
    EXPECT_EQ(window->m_y, 50);
    // The record works both ways: the window opened at the place stored there, and a move writes
    // the new one back.
    window->Move(123, 77);
    EXPECT_EQ(g_memorialDunInfo.x, 123);
    EXPECT_EQ(g_memorialDunInfo.y, 77);
}

// Builds the two-byte id, low byte first, then a name field of 61 bytes filled up with zeros. A
// longer name is cut there and has no closing zero.
std::vector<std::uint8_t> NamePacket(std::uint16_t id, const std::string& name) {
    std::vector<std::uint8_t> p = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
    for (std::size_t i = 0; i < 61; ++i) p.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    return p;
}
// Appends the low bytes first: Put(waiting, 3, 2) adds 03 00.
void Put(std::vector<std::uint8_t>& p, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) p.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reservation, queue, entry and end as the server sends them, through the
// game mode's dispatch to the manager's real window.
TEST_F(MemorialDunWnd, TheWindowFollowsTheDungeonPackets) {
    CGameMode game;
    WithGameMode(game, [&] {
        std::vector<std::uint8_t> waiting = NamePacket(0x02cb, "Cave");
        Put(waiting, 3, 2);
        ASSERT_TRUE(FeedZone(game, waiting));
        // Nothing here calls Make; the packet itself brings up the window. The pointer stays good
        // while the window is merely hidden, up to the packet that deletes it.
        auto* window = dynamic_cast<UIMemorialDunWnd*>(windowMgr.GetWindow(WID_MEMORIALDUN));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(g_memorialDunInfo.state, 1);
        EXPECT_EQ(UIMemorialDunWnd::HeadingText(), FormatMsgText(GetMsgString(1337), {kBlueName}));
        ASSERT_EQ(window->BodyLines().size(), 1u);
        EXPECT_TRUE(EndsWith(window->BodyLines()[0].text, "^ff0000" "3" "^000000"));

        // This packet has no name, just the new rank in two bytes, here 1; the name stays from the
        // packet before.
        ASSERT_TRUE(FeedZone(game, {0xcc, 0x02, 1, 0}));
        EXPECT_TRUE(EndsWith(window->BodyLines()[0].text, "^ff0000" "1" "^000000"));

        std::vector<std::uint8_t> info = NamePacket(0x02cd, "Cave");
        Put(info, 1700003600, 4);
        // With this second time set the dungeon becomes enterable; stillRunning further down sends
        // 0 in its place.
        Put(info, 1700000000, 4);
        ASSERT_TRUE(FeedZone(game, info));
        EXPECT_EQ(g_memorialDunInfo.progress, 1);
        EXPECT_EQ(UIMemorialDunWnd::HeadingText(), FormatMsgText(GetMsgString(1338), {kBlueName}));

        // Closed while enterable, a queue update shows it again.
        window->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_EQ(window->m_show, 0);
        ASSERT_TRUE(FeedZone(game, {0xcc, 0x02, 2, 0}));
        EXPECT_EQ(window->m_show, 1);

        // Entered: running until its time limit; closed then, it stays closed.
        ASSERT_TRUE(FeedZone(game, {0xce, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(g_memorialDunInfo.progress, 2);
        // The two lines need a destroy time. The packet just fed has zeros after its id, so the
        // time from the 0x02cd packet must have been kept.
        ASSERT_EQ(window->BodyLines().size(), 2u);
        window->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_EQ(g_memorialDunInfo.state, 0);
        std::vector<std::uint8_t> stillRunning = NamePacket(0x02cd, "Cave");
        Put(stillRunning, 1700003600, 4);
        Put(stillRunning, 0, 4);
        ASSERT_TRUE(FeedZone(game, stillRunning));
        EXPECT_EQ(window->m_show, 0) << "a running dungeon closed by the user stays closed";

        // Deleted by the server: the window goes and the record empties.
        ASSERT_TRUE(FeedZone(game, {0xce, 0x02, 3, 0, 0, 0, 0, 0, 0, 0}));
        // The window is gone from here on, so the window pointer must not be used any more.
        EXPECT_EQ(windowMgr.GetWindow(WID_MEMORIALDUN), nullptr);
        EXPECT_EQ(g_memorialDunInfo.name, "");
        EXPECT_EQ(g_memorialDunInfo.state, 0);
        ASSERT_TRUE(FeedZone(game, {0xcc, 0x02, 1, 0}));
        EXPECT_EQ(windowMgr.GetWindow(WID_MEMORIALDUN), nullptr) << "no window without a name";
    });
}

}  // namespace
