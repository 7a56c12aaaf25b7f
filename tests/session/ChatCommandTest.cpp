// The chat-command table and the classifier of typed lines.
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "engine/sound/SoundMgr.h"
#include "session/GameLink.h"
#include "tests/session/SessionFixture.h"

#include <cstring>

namespace {

// One slot per stat, in the order str, agi, luk, int, vit, dex. It is static so that a lambda
// without a capture can hand out its address.
std::uint8_t s_raise[6];

class ChatCommandTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // The messages must be loaded before the table is built, because some command words are
        // message texts, such as message 781.
        LoadMsgStringTable();
        // The lists the table's build appends to are emptied first: each case sees one copy.
        g_session.m_cmdListCommands.clear();
        g_session.m_hotKeyNames.clear();
        g_session.m_hotKeyLabels.clear();
        g_session.InitChatCommandTable();
        std::memset(s_raise, 0, sizeof s_raise);
    }
    struct Result {
        int kind;
        int index;
        std::string args[3];
    };
    // Gathers the three results of one call: the return value as index, the kind and up to three
    // arguments through pointers. A fresh Result each time keeps arguments of an earlier line out.
    static Result Parse(const char* line) {
        Result r{};
        r.index = g_session.ParseChatCommand(line, &r.kind, r.args);
        return r;
    }
};

TEST_F(ChatCommandTest, TableHoldsEveryWordSortedAndStable) {
    const std::vector<ChatCommandEntry>& table = g_session.m_chatCommands;
    EXPECT_EQ(table.size(), 289u);
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LE(std::strcmp(table[i - 1].m_word, table[i].m_word), 0);
    EXPECT_EQ(g_session.m_cmdListCommands.size(), 21u);
    EXPECT_EQ(g_session.m_hotKeyNames.size(), 17u);
    EXPECT_EQ(g_session.m_hotKeyLabels.size(), 17u);
    // On the Korean two-set keyboard ㅗ is the h key and 좨 is typed with w, h, o, so words typed in
    // the wrong input mode still work. Id 3 is the answer for an unknown word.
    const std::pair<const char*, int> words[] = {
        {"/help", 14}, {"/ㅗ", 14}, {"/ㅈ", 6}, {"/e10", 131}, {"/who", 6}, {"/좨", 6}, {"/ns", 105},
        {"/nc", 108},  {"/otl", 158}, {"/eqopen", 184}, {"/gc", 3}, {"/nothing", 3},
    };
    for (const auto& [word, id] : words) EXPECT_EQ(g_session.GetChatCommandId(word), id) << word;
    EXPECT_EQ(g_session.GetChatCommandId(GetMsgString(781)), 131);
}

TEST_F(ChatCommandTest, ServerTypeThreeLeavesOutTheShiftAndCtrlWords) {
    const int saved = g_serverType;
    g_serverType = 3;
    // This second build gives 285 entries, not 289 more, so the table itself is replaced. The
    // server type matters only during the build and is put back before any check can fail.
    g_session.InitChatCommandTable();
    g_serverType = saved;
    EXPECT_EQ(g_session.m_chatCommands.size(), 285u);
    EXPECT_EQ(g_session.GetChatCommandId("/ns"), 3);
    EXPECT_EQ(g_session.GetChatCommandId("/noshift"), 3);
    EXPECT_EQ(g_session.GetChatCommandId("/aura"), 106);
}

TEST_F(ChatCommandTest, ClassifiesLines) {
    // A bare "/v" answers with the current volume, so a known value is set first.
    CSoundMgr::SetEffectVolume(77);
    struct Case {
        const char* line;
        int kind;
        int index;
        std::vector<std::string> args;
    };
    // Case keeps only a pointer to the line, so this string has to outlive the table.
    const std::string korean = std::string("/지역파란말") + " hello";
    // An index of 0 or more is where the text starts: in "/b   text" it is 5, past two characters
    // and three spaces. Leading spaces make "/b" plain chat. One coordinate after "/mm marshend"
    // counts as none, so both become 0.
    const Case cases[] = {
        {"hello there", 0, 0, {}},
        {"  /b text", 0, 0, {}},
        {"/b   text", 1, 5, {}},
        {"/B   text", 1, 5, {}},
        {"/b", 1, 2, {}},
        {korean.c_str(), 103, static_cast<int>(std::strlen("/지역파란말")) + 1, {}},
        {"/kill   me", 4, 8, {}},
        {"/v", 12, -1, {"77"}},
        {"/v 30", 12, -1, {"30"}},
        {"/gc", 3, -1, {}},
        {"/gc hello guild", 57, -1, {"hello guild"}},
        {"/ex  someone", 18, -1, {" someone"}},
        {"/mm marshend", 49, -1, {"marshend", "0", "0"}},
        {"/mm marshend 100 120", 49, -1, {"marshend", "100", "120"}},
        {"/mm marshend 100", 49, -1, {"marshend", "0", "0"}},
        {"/item red herb", 48, -1, {"red herb"}},
        {"/item red herb pack", 48, -1, {"red"}},
        {"/red one two", 20, -1, {"one two "}},
        {"/deal", 3, -1, {}},
        {"/deal Someone", 25, -1, {"Someone"}},
        {"/shift a b c d", 96, -1, {"a", "b", "c"}},
        {"/cmt 1 2 3", 63, -1, {"1", "2", "3"}},
        {"/cmt 1 2", 3, -1, {}},
        {"/showname", 107, 0, {}},
        {"/help", 14, -1, {}},
        {"/unknownword", 3, -1, {}},
        {"", 3, -1, {}},
        {"   ", 3, -1, {}},
    };
    for (const Case& c : cases) {
        const Result r = Parse(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.index, c.index) << c.line;
        // Arguments a case does not list must come back empty.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(r.args[i], i < c.args.size() ? c.args[i] : "") << c.line << " arg " << i;
    }
    EXPECT_EQ(Parse(nullptr).kind, 3);
}

TEST_F(ChatCommandTest, MinEffectTogglesAndTellsTheChat) {
    const int before = g_session.m_isMinEffect;
    EXPECT_EQ(Parse("/mineffect").kind, 20);
    // Holds because the flag is either 0 or 1.
    EXPECT_EQ(g_session.m_isMinEffect, 1 - before);
    EXPECT_EQ(g_session.m_minEffectChoice, g_session.m_isMinEffect);
    EXPECT_EQ(Parse("/mineffect").index, 0);
    EXPECT_EQ(g_session.m_isMinEffect, before);
    ASSERT_EQ(WindowState().m_pendingChatLines.size(), 2u);
    // The line tells the new state: starting from 0, the first toggle shows message 687 and the
    // second 688.
    EXPECT_EQ(WindowState().m_pendingChatLines[0].text, GetMsgString(before ? 688 : 687));
    EXPECT_EQ(WindowState().m_pendingChatLines[1].text, GetMsgString(before ? 687 : 688));
    EXPECT_EQ(WindowState().m_pendingChatLines[0].colour, 0x64ffffu);
}

TEST_F(ChatCommandTest, StatRaiseAndGreetingReachTheGameMode) {
    SessionGameLink link = GetSessionGameLink();
    link.pendingStatRaise = []() -> std::uint8_t* { return s_raise; };
    SetSessionGameLink(link);
    // The value as atoi reads it, kept to its low 8 bits.
    const struct {
        const char* line;
        int stat, value;
    } raises[] = {
        {"/dex+ 260", 5, 4}, {"/str+ 300", 0, 44}, {"/luk+ -1", 2, 255}, {"/int+ 255", 3, 255},
        {"/vit+ 12abc", 4, 12}, {"/agi+ x", 1, 0}, {"/str+ 3", 0, 3},
    };
    for (const auto& r : raises) {
        EXPECT_EQ(Parse(r.line).kind, 136) << r.line;
        EXPECT_EQ(s_raise[r.stat], r.value) << r.line;
    }
    EXPECT_EQ(Parse("/str+ 3").index, 0);
    ConnectGameHooks();                     // start-up's entries again
    EXPECT_EQ(Parse("/agi+ 9").kind, 136);  // no game mode: nothing changes
    // Slot 1 was left at 0 by "/agi+ x", so a stray write of 9 would show.
    EXPECT_EQ(s_raise[1], 0);

    const Result hi = Parse("/hi Friend  how are you");
    EXPECT_EQ(hi.kind, 150);
    EXPECT_EQ(hi.args[0], "Friend");
    // The words are joined again with one space after each, so the double space shrinks and one is
    // left at the end.
    EXPECT_EQ(WindowState().m_chatText, "Friend how are you ");
}

}  // namespace
