// The guild's answers and questions, its notice, guild chat and money.
#include "session/GuildInfo.h"
#include "tests/zone/DealingsLines.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Feeds hand-built guild packets straight to the game mode's handlers and compares the lines
// recorded by probe windows, and the guild and session values left behind, with what is expected.
// Most cases go through RunRows, which tears down and sets up the fixture before each row, so the
// override here also runs between rows and not just between tests. It puts back the globals these
// handlers read or change, which the shared handler fixture does not reset itself. Cases that need
// state to carry over from one packet to the next call Feed directly.
class GuildRequests : public DealingsFixture {
protected:
    void TearDown() override {
        g_guildInfo.Reset();
        g_session.m_isLoginOut = 1;
        g_session.m_pendingGuildZell = 0;
        DealingsFixture::TearDown();
    }
};

// Three bytes, the id in little-endian order and then the result: Result(0x0167, 1) gives 67 01
// 01.
std::vector<std::uint8_t> Result(std::uint16_t id, int r) { return Packet(id).U8(r).bytes; }

}  // namespace

TEST_F(GuildRequests, ResultsPostTheirTexts) {
    // Window 1 is kept even for rows that expect nothing. RunRows opens probes only for windows
    // named in expected lines, so a stray message would otherwise go unrecorded.
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    const std::uint32_t red = 0x0000ff, yellow = 0x00ffff, cyan = 0xffff00;
    const struct {
        std::uint16_t id;
        void (CGameMode::*handler)(const char*);
        bool showsChat;
        std::vector<std::pair<int, std::uint32_t>> lines;  // by result; beyond them nothing
    } families[] = {
        {0x0167, &CGameMode::OnGuildCreateResult, false, {{374, cyan}, {375, yellow}, {376, yellow}, {405, yellow}}},
        {0x0169, &CGameMode::OnGuildJoinResult, true, {{378, red}, {379, red}, {380, cyan}, {381, red}}},
        {0x0173, &CGameMode::OnGuildAllianceResult, false,
         {{394, yellow}, {395, yellow}, {396, cyan}, {397, yellow}, {398, yellow}, {1717, yellow}}},
        {0x0181, &CGameMode::OnGuildOppositionResult, false, {{495, cyan}, {496, red}, {497, red}, {1718, red}}},
    };
    for (const auto& f : families) {
        std::vector<Row> rows;
        // Runs two results past the table: with four lines r goes from 0 to 5, and 4 and 5 must
        // post no text.
        for (int r = 0; r <= static_cast<int>(f.lines.size()) + 1; ++r) {
            std::vector<std::string> expected;
            if (f.showsChat) expected.push_back(kChatShown);
            if (r < static_cast<int>(f.lines.size())) expected.push_back(MsgRec(f.lines[r].first, f.lines[r].second, 4));
            rows.push_back({"result", f.handler, Result(f.id, r), chat, expected});
        }
        // 255 is the largest result byte and would be -1 if read as signed, so it checks both ends
        // of the handler's range test.
        rows.push_back({"result 255", f.handler, Result(f.id, 255), chat,
                        f.showsChat ? std::vector<std::string>{kChatShown} : std::vector<std::string>{}});
        RunRows(rows);
    }
}

TEST_F(GuildRequests, QuestionsGoToTheirBoxesWithTheNameEnded) {
    struct NamedBox : RecWindow {
        using RecWindow::RecWindow;
        std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                              std::intptr_t d) override {
            // The name arrives as a pointer in b, which the base recorder would print as a number.
            // It is copied into the log at once because the packet buffer lives only as long as
            // the Feed call.
            if (message == 73 || message == 74) {
                Add("W" + std::to_string(m_windowId) + "." + std::to_string(message) + ":" + std::to_string(a) + "," +
                    reinterpret_cast<const char*>(b));
                return 0;
            }
            return RecWindow::SendMsg(sender, message, a, b, c, d);
        }
    };
    // Must come before KeepProbes, which creates the boxes through m_probe. RunRows would put the
    // default probe back in SetUp, hence the direct Feed calls.
    m_probe = [](int id) -> UIWindow* { return new NamedBox(id); };
    KeepProbes({WID_YESNO70, WID_YESNO72});
    // Fills all 24 bytes and leaves no room for a terminator. The 0x41414141 after it would show
    // up as "AAAA" behind the name if the handler read on.
    const std::string full(24, 'G');
    Feed(&CGameMode::OnGuildInvitation, Packet(0x016a).U32(77).Raw(full).U32(0x41414141).bytes);
    Feed(&CGameMode::OnGuildAllianceRequest, Packet(0x0171).U32(78).Text("Red Crows", 24).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W70.73:77," + full, "W72.74:78,Red Crows"}));
}

TEST_F(GuildRequests, TheNoticeIsKeptAndShownWhileLogInNoticesAreOn) {
    const auto notice = [](const std::string& subject, const std::string& text) {
        return Packet(0x016f).Text(subject, 60).Text(text, 120).bytes;
    };
    const auto on = [](Fx& f) {
        f.KeepProbes({1});
        g_session.m_isLoginOut = 1;
    };
    const auto off = [](Fx& f) {
        f.KeepProbes({1});
        g_session.m_isLoginOut = 0;
    };
    const std::uint32_t c = 0x80ffff;
    RunRows({
        {"both", &CGameMode::OnGuildNotice, notice("War", "Meet at noon"), on,
         {ChatRec("[ War ]", c), ChatRec("[ Meet at noon ]", c)}},
        {"no subject", &CGameMode::OnGuildNotice, notice("", "Meet at noon"), on, {ChatRec("[ Meet at noon ]", c)}},
        {"notices off", &CGameMode::OnGuildNotice, notice("War", "Meet at noon"), off, {}},
    });
    // The last row ran with notices off and began with guild info reset, so these values show that
    // the notice is stored even when it is not displayed.
    EXPECT_EQ(g_guildInfo.m_noticeSubject, "War");
    EXPECT_EQ(g_guildInfo.m_noticeBody, "Meet at noon");
    // Fields filled to their last byte end one byte short.
    Feed(&CGameMode::OnGuildNotice, Packet(0x016f).Raw(std::string(60, 's')).Raw(std::string(120, 'n')).bytes);
    // One byte of each field goes to the terminator: 60 bytes keep 59 characters and 120 keep 119.
    EXPECT_EQ(g_guildInfo.m_noticeSubject, std::string(59, 's'));
    EXPECT_EQ(g_guildInfo.m_noticeBody, std::string(119, 'n'));
}

TEST_F(GuildRequests, GuildChatUnlessHidden) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    // Raw adds no terminator, so the text's end comes from the stated length alone: "abc" makes 4
    // + 3 = 7 bytes. Length must be called last, since it writes the size reached so far.
    RunRows({
        {"a line", &CGameMode::OnGuildChat, Variable(0x017f).Raw("Brisk : hello").Length().bytes, chat,
         {ChatRec("Brisk : hello", 0xb4ffb4, 4)}},
        {"a line without an end", &CGameMode::OnGuildChat, Variable(0x017f).Raw("abc").Length().bytes, chat,
         {ChatRec("abc", 0xb4ffb4, 4)}},
        {"hidden", &CGameMode::OnGuildChat, Variable(0x017f).Raw("x").Length().bytes,
         [](Fx& f) {
             f.KeepProbes({1});
             // Set in the row's set-up because the fixture's SetUp clears this flag before each
             // row.
             g_session.m_isHideTalkMsg2 = 1;
         },
         {}},
    });
}

TEST_F(GuildRequests, MoneyGivenIsAddedOnce) {
    g_guildInfo.m_money = 1000;
    // The first success adds this to the money, 1000 + 250 = 1250, and clears it, so the second
    // success has nothing left to add.
    g_session.m_pendingGuildZell = 250;
    KeepProbes({1, 60});
    Feed(&CGameMode::OnGuildZellResult, Result(0x01b8, 1));
    Feed(&CGameMode::OnGuildZellResult, Result(0x01b8, 1));
    EXPECT_EQ(g_guildInfo.m_money, 1250);
    EXPECT_EQ(g_session.m_pendingGuildZell, 0);
    // Window 60 is told about both successes, even though the second changes no money, and window
    // 1 gets no line.
    EXPECT_EQ(Take(), (std::vector<std::string>{"W60.60:0,0,0", "W60.60:0,0,0"}));
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    RunRows({
        {"guild money too low", &CGameMode::OnGuildZellResult, Result(0x01b8, 2), chat, {MsgRec(685, 0x2323fa)}},
        {"above the maximum", &CGameMode::OnGuildZellResult, Result(0x01b8, 3), chat, {MsgRec(686, 0x2323fa)}},
        {"not enough money", &CGameMode::OnGuildZellResult, Result(0x01b8, 4), chat, {MsgRec(694, 0x2323fa)}},
        {"another result", &CGameMode::OnGuildZellResult, Result(0x01b8, 0), chat, {}},
    });
}
