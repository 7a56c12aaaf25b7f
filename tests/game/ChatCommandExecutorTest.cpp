// The chat command executor by behaviour class: commands that pass on a mode
// message, toggles with their announcements, chains, direct packets, the
// chat-line routing, turning the player, the effects switch's snow, and the
// commands that do nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "app/config/DisplaySettings.h"
#include "effect/Effect.h"
#include "effect/weather/WeatherController.h"
#include "engine/CameraSettings.h"
#include "engine/sound/SoundMgr.h"
#include "platform/ime/InputCodes.h"
#include "session/GuildInfo.h"
#include "tests/game/CommandFixture.h"

namespace {

// Replaces the keyboard with a set of held keys, so that the chat routing can be tested with Ctrl
// or Alt down. The reader is a static hook of the mode, so TearDown must take it out again.
class ChatCommands : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        // The lambda captures nothing and finds the keys through the static Held. Nothing that
        // belongs to the fixture object is needed to read them.
        CGameMode::SetKeyStateReader([](int key) { return Held().count(key) != 0; });
        // The set is a function static and keeps its keys from one test to the next unless
        // emptied.
        Held().clear();
    }
    void TearDown() override {
        // Without this, tests that follow would go on reading the fake keys.
        CGameMode::SetKeyStateReader(nullptr);
        CommandFixture::TearDown();
    }
    // Returns a reference, so a test can assign a whole set of keys at once.
    static std::set<int>& Held() {
        static std::set<int> keys;
        return keys;
    }
};

}  // namespace

// Each row runs one command and expects exactly one mode message with its three values. Several
// rows share a message and differ only in the value: 93 passes on 7 where 94 passes on -7, and 1
// sends 0 where 103 sends 5.
TEST_F(ChatCommands, PassOnModeMessages) {
    const struct {
        int id;
        // Unused places are null pointers. How the text is passed on depends on the command: 49
        // hands over its first word as text and the next two as numbers, while 63 turns all three
        // into numbers.
        const char* args[3];
        int message;
        std::intptr_t a;       // a number (unused when text is set)
        const char* text;      // a as text
        std::intptr_t b, c;
    } cases[] = {
        {1, {}, MM_REQ_BROADCAST, 0, nullptr, 0, 0},
        {103, {}, MM_REQ_BROADCAST, 5, nullptr, 0, 0},
        {4, {}, MM_REQ_PKT_00CC, 0, nullptr, 0, 0},
        {6, {}, MM_REQ_WHO, 0, nullptr, 0, 0},
        {26, {"crew"}, MM_ID_58, 0, "crew", 0, 0},
        {28, {"Bob"}, MM_REQ_PKT_0103, 0, "Bob", 0, 0},
        {49, {"field", "12", "34"}, MM_REQ_PKT_0140, 0, "field", 12, 34},
        {62, {}, MM_REQ_PKT_0197, 1, nullptr, 0, 0},
        {63, {"1", "2", "3"}, MM_REQ_PKT_0198, 1, nullptr, 2, 3},
        {88, {}, MM_REQ_PKT_019D, 0x40, nullptr, 0, 0},
        {93, {"7"}, MM_ID_155, 7, nullptr, 0, 0},
        {94, {"7"}, MM_ID_155, -7, nullptr, 0, 0},
        {183, {"Ann"}, MM_REQ_PKT_02C4, 0, "Ann", 0, 0},
        {184, {}, MM_REQ_EQOPEN, 1, nullptr, 0, 0},
        {196, {"x"}, MM_OPEN_BOOKING_LIST_WND, 0, "x", 0, 0},
        // emotions: each range's ends
        {29, {}, MM_REQ_EMOTION, 0, nullptr, 0, 0},
        {41, {}, MM_REQ_EMOTION, 12, nullptr, 0, 0},
        {66, {}, MM_REQ_EMOTION, 15, nullptr, 0, 0},
        {79, {}, MM_REQ_EMOTION, 14, nullptr, 0, 0},
        {85, {}, MM_REQ_EMOTION, 33, nullptr, 0, 0},
        {122, {}, MM_REQ_EMOTION, 36, nullptr, 0, 0},
        {158, {}, MM_REQ_EMOTION, 57, nullptr, 0, 0},
        {170, {}, MM_REQ_EMOTION, 65, nullptr, 0, 0},
        {179, {}, MM_REQ_EMOTION, 73, nullptr, 0, 0},
        {192, {}, MM_REQ_EMOTION, 80, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_rec.calls.clear();
        // Nulls become empty strings first, because a std::string can't be built from a null
        // pointer.
        Run(c.id, c.args[0] ? c.args[0] : "", c.args[1] ? c.args[1] : "", c.args[2] ? c.args[2] : "");
        ASSERT_EQ(m_rec.calls.size(), 1u);
        const ModeCall& call = m_rec.calls[0];
        EXPECT_EQ(call.message, c.message);
        if (c.text) {
            // Here a holds a pointer, so the text behind it is compared, not the pointer.
            EXPECT_EQ(TextOf(call.a), c.text);
        } else {
            EXPECT_EQ(call.a, c.a);
        }
        EXPECT_EQ(call.b, c.b);
        EXPECT_EQ(call.c, c.c);
    }
    // The dice rolls one of six; 148 and 149 repeat their requests.
    Run(159);
    // The table's last message, emotion 80, is still in the list. It lies outside 58 to 63, so a
    // roll that sent nothing would fail the checks that follow.
    ASSERT_EQ(m_rec.calls.back().message, MM_REQ_EMOTION);
    EXPECT_GE(m_rec.calls.back().a, 58);
    EXPECT_LE(m_rec.calls.back().a, 63);
    m_rec.calls.clear();
    Run(148);
    EXPECT_EQ(m_rec.calls.size(), 32u);
    m_rec.calls.clear();
    Run(149);
    // Stops the test before the two reads by index if the list is short.
    ASSERT_EQ(m_rec.calls.size(), 10u);
    EXPECT_EQ(TextOf(m_rec.calls[0].a), "SPPOINT");
    EXPECT_EQ(TextOf(m_rec.calls[1].a), "JOBLEVEL");
}

// A command must flip its option, print the text for the new state and, for some options only,
// refresh the option window. The table holds pointers to the live options, so the checks see what
// the rest of the program would see.
TEST_F(ChatCommands, TogglesFlipTheirOptionAndAnnounceIt) {
    Open(13);  // the option window takes the refreshes
    const struct {
        int id;
        int* flag;
        // onText belongs to the value 1. The numbers are not always in rising order: command 113
        // has 734 for on and 733 for off.
        int onText, offText;
        bool refresh;
    } cases[] = {
        {10, &g_optionFlags.m_isFrameSkip, 29, 30, false},
        {45, &g_session.m_monsterSnapOn_Skill, 273, 274, true},
        {47, &g_session.m_isItemSnap, 276, 277, true},
        {54, &g_cameraSettings.isFixedCamera, 319, 320, false},
        {105, &g_optionFlags.m_isNoShift, 701, 702, false},
        {108, &g_session.m_isNoCtrl, 717, 718, true},
        {113, &g_session.m_isHideTalkMsg, 734, 733, false},
        {135, &g_session.m_isTradeRefused, 805, 806, false},
        {163, &g_session.onHoUserAI, 1023, 1024, false},
        {185, &g_optionFlags.m_isBattleChat, 1365, 1366, false},
        {161, &g_session.m_isTraceAI, 956, 957, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Two passes test both directions whatever the option's starting value, and leave it as it
        // was found.
        for (int pass = 0; pass < 2; ++pass) {
            const int before = *c.flag;
            ClearRecords();
            Run(c.id);
            // Holds only for options that are 0 or 1; any other starting value would fail here.
            EXPECT_EQ(*c.flag, 1 - before);
            // The option is read after the run, so the text has to fit the new state, not the old
            // one.
            EXPECT_EQ(LastLine(), Msg(*c.flag ? c.onText : c.offText));
            EXPECT_EQ(LastColour(), 0x64FFFFu);
            // A refresh is message 60 to window 13, as the last call recorded. The list is tested
            // for being empty first, since back() on an empty list is undefined.
            const bool refreshed = !ProbeCalls().empty() && ProbeCalls().back().windowId == 13 &&
                                   ProbeCalls().back().message == 60;
            EXPECT_EQ(refreshed, c.refresh);
        }
    }
    // The window-snap switch is the manager's own bool.
    const bool snap = windowMgr.m_isWindowSnap;
    Run(140);
    EXPECT_NE(windowMgr.m_isWindowSnap, snap);
    EXPECT_EQ(LastLine(), Msg(windowMgr.m_isWindowSnap ? 850 : 851));
    // Sound on clears the chat-room-sound-only switch; the line comes without the chat window.
    g_isSoundOn = 0;
    // Both values are set by hand so that command 11 is sure to switch sound on, with a g_tingOnly
    // that has something to clear.
    g_tingOnly = 1;
    Run(11);
    EXPECT_EQ(g_isSoundOn, 1);
    EXPECT_EQ(g_tingOnly, 0);
    EXPECT_EQ(LastLine(), Msg(27));
}

// One command here flips several options. The starting values are saved first, because the test
// assumes nothing about them beyond their changing and coming back.
TEST_F(ChatCommands, ChainsToggleEveryListedOptionAsTyped) {
    const int skillFail = g_session.m_isShowSkillFailMsg;
    const std::uint8_t names = g_optionFlags.m_nameDisplayNormal;
    const int noCtrl = g_session.m_isNoCtrl;
    const bool snap = windowMgr.m_isWindowSnap;
    Run(114);
    EXPECT_NE(g_session.m_isShowSkillFailMsg, skillFail);
    EXPECT_NE(g_optionFlags.m_nameDisplayNormal, names);
    EXPECT_NE(g_session.m_isNoCtrl, noCtrl);
    EXPECT_NE(windowMgr.m_isWindowSnap, snap);
    // A second run must restore all four. That shows each option is flipped from its own state and
    // not forced to a common one.
    Run(114);
    EXPECT_EQ(g_session.m_isShowSkillFailMsg, skillFail);
    EXPECT_EQ(g_optionFlags.m_nameDisplayNormal, names);
    EXPECT_EQ(g_session.m_isNoCtrl, noCtrl);
    EXPECT_EQ(windowMgr.m_isWindowSnap, snap);
    const int quick = g_optionFlags.m_isQuickSpell, quick2 = g_optionFlags.m_isQuickSpell2;
    Run(121);
    // Each of the two options is compared with its own old value, so the check also holds when
    // they start out different.
    EXPECT_EQ(g_optionFlags.m_isQuickSpell, 1 - quick);
    EXPECT_EQ(g_optionFlags.m_isQuickSpell2, 1 - quick2);
}

// Separates three outcomes: ids that do nothing at all, refusals that print text 95, and refusals
// that stay silent.
TEST_F(ChatCommands, UnknownWordsAndIdsWithoutARow) {
    for (int id : {-1, 2, 20, 58, 99, 136, 193, 198, 1000}) {
        SCOPED_TRACE(id);
        ClearRecords();
        m_rec.calls.clear();
        // "Nothing" means no mode message, no packet and no chat line, so all three records are
        // checked.
        Run(id);
        EXPECT_TRUE(m_rec.calls.empty());
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(Lines().empty());
    }
    Run(3);
    EXPECT_EQ(LastLine(), Msg(95));
    EXPECT_EQ(LastColour(), 0x00FFFFu);
    ClearRecords();
    // Command 6 passes on a mode message in PassOnModeMessages; with this service type it is
    // answered with text 95 and sends nothing.
    g_serviceType = 15;
    Run(6);
    EXPECT_EQ(LastLine(), Msg(95));
    EXPECT_TRUE(m_rec.calls.empty());
    // Refused quietly: a stranger to trade with, a non-operator's name copy, a pvp report outside pvp.
    ClearRecords();
    Run(25, "Nobody");
    Run(180);
    Run(141);
    EXPECT_TRUE(m_rec.calls.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
}

// These commands send their packet themselves, so the bytes are checked and not the mode messages.
// Some rows also have to leave a mark in the mode: the last name used and the pending flag.
TEST_F(ChatCommands, DirectPackets) {
    // Put on the list beforehand, so that the check after the table can show that the rows emptied
    // it of this name.
    g_session.AddIgnoreName("Old");
    g_session.AddIgnoreId(77);
    const struct {
        int id;
        const char* name;
        std::uint16_t packet;
        std::size_t length;
        std::size_t at;   // the value byte
        // -1 means the packet has no value byte to check.
        int value;
    } cases[] = {
        {15, "", 0x00d3, 2, 0, -1},
        {16, "", 0x00d0, 3, 2, 0},
        {17, "", 0x00d0, 3, 2, 1},
        {18, "Bob", 0x00cf, 27, 26, 0},
        {19, "Bob", 0x00cf, 27, 26, 1},
        {18, "ABCDEFGHIJKLMNOPQRSTUVWX", 0x00cf, 27, 26, 0},
        {181, "", 0x02c8, 3, 2, 0},
        {182, "", 0x02c8, 3, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ClearRecords();
        // Reset for every row; otherwise the flag left by one command would hide a later command
        // that fails to set it.
        m_rec.m_ignoreRequestPending = 0;
        Run(c.id, c.name);
        ASSERT_EQ(Sent().size(), 1u);
        const auto& p = Sent()[0];
        EXPECT_EQ(U16At(p, 0), c.packet);
        // Must come before the value byte is read: with a length of 27 the index 26 is the last
        // valid one.
        ASSERT_EQ(p.size(), c.length);
        if (c.value >= 0) {
            EXPECT_EQ(p[c.at], c.value);
        }
        if (c.packet == 0x00cf) {
            // The name field runs from byte 2 to byte 25. The row with 24 letters fills it and
            // leaves no room for a zero, so the length comes from the expected name and not from a
            // terminator.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 2, std::strlen(c.name)), c.name);
            EXPECT_EQ(m_rec.m_lastIgnoreName, c.name);
        }
        // Only the two ignore packets mark a request as pending; the other rows make no claim
        // about the flag.
        if (c.packet == 0x00cf || c.packet == 0x00d0) {
            EXPECT_EQ(m_rec.m_ignoreRequestPending, 1);
        }
    }
    EXPECT_EQ(g_session.IsIgnoredName("Old"), 0);
    // A name past 24 bytes sends nothing but is remembered all the same.
    ClearRecords();
    m_rec.m_ignoreRequestPending = 0;
    Run(18, std::string(25, 'n'));
    EXPECT_TRUE(Sent().empty());
    // The pending flag is set although no packet went out, so neither it nor the remembered name
    // proves that something was sent.
    EXPECT_EQ(m_rec.m_ignoreRequestPending, 1);
    EXPECT_EQ(m_rec.m_lastIgnoreName, std::string(25, 'n'));
    // Effects off tells the server 1, on 0.
    for (int pass = 0; pass < 2; ++pass) {
        ClearRecords();
        Run(8);
        ASSERT_EQ(Count(0x021d), 1);
        // The packet carries the opposite of the switch, as four bytes after the id: effects on
        // sends 0, effects off sends 1.
        EXPECT_EQ(U32At(Sent()[0], 2), g_session.isEffectOn ? 0u : 1u);
        EXPECT_EQ(LastLine(), Msg(g_session.isEffectOn ? 23 : 24));
    }
}

// The send mode, a prefix and a held key all bear on where a line goes. A prefix that matches the
// mode turns the line back into normal chat: "%hi" in party mode goes out as plain "hi". A mark
// without its party or guild falls back to normal chat too, and the prefix is still removed.
TEST_F(ChatCommands, ChatLinesGoByPrefixKeysAndSendMode) {
    const struct {
        const char* what;
        int id;
        // 1 is party mode and 2 is guild mode.
        int chatMode;
        // The guild id; 0 means no guild.
        int guild;
        bool party, battle;
        std::set<int> keys;
        const char* line;
        int message;  // 0: nothing
        // What is left in the chat line afterwards. A sent line has lost its prefix, while a lone
        // "%" stays as typed.
        const char* left;
    } cases[] = {
        {"plain", 0, 0, 0, false, false, {}, "hi", MM_CHAT, "hi"},
        {"party prefix", 0, 0, 0, true, false, {}, "%hi", MM_CHAT_PARTY, "hi"},
        {"party prefix, no party", 0, 0, 0, false, false, {}, "%hi", MM_CHAT, "hi"},
        {"guild prefix", 0, 0, 5, false, false, {}, "$hi", MM_CHAT_GUILD, "hi"},
        {"prefix alone", 0, 0, 0, true, false, {}, "%", 0, "%"},
        {"ctrl marks party", 0, 0, 0, true, false, {kKeyControl}, "hi", MM_CHAT_PARTY, "hi"},
        {"alt marks guild", 0, 0, 5, false, false, {kKeyMenu}, "hi", MM_CHAT_GUILD, "hi"},
        {"party mode", 0, 1, 0, true, false, {}, "hi", MM_CHAT_PARTY, "hi"},
        {"party mode, party line", 0, 1, 0, true, false, {}, "%hi", MM_CHAT, "hi"},
        {"guild mode", 0, 2, 5, false, false, {}, "hi", MM_CHAT_GUILD, "hi"},
        {"guild mode, guild line", 0, 2, 5, false, false, {}, "$hi", MM_CHAT, "hi"},
        {"guild mode without a guild", 0, 2, 0, false, false, {}, "hi", MM_CHAT, "hi"},
        {"battle chat", 0, 2, 5, true, true, {}, "hi", MM_CHAT_SPECIAL, "hi"},
        {"normal line whatever the marks", 50, 1, 5, true, true, {kKeyControl}, "%hi", MM_CHAT, "hi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_rec.calls.clear();
        WindowState().m_chatMode = static_cast<std::uint8_t>(c.chatMode);
        g_guildInfo.m_guildId = c.guild;
        // The party is rebuilt for each row, since members would otherwise carry over into the
        // rows that need none.
        g_session.m_partyMembers.clear();
        if (c.party) {
            GroupMemberInfo member;
            member.valid = 1;
            member.name = "Pal";
            g_session.AddOrUpdatePartyMember(member);
        }
        g_optionFlags.m_isBattleChat = c.battle ? 1 : 0;
        Held() = c.keys;
        // Set for every row, because the command changes this text when it strips a prefix.
        WindowState().m_chatText = c.line;
        Run(c.id);
        if (c.message == 0) {
            EXPECT_TRUE(m_rec.calls.empty());
        } else {
            ASSERT_EQ(m_rec.calls.size(), 1u);
            EXPECT_EQ(m_rec.calls[0].message, c.message);
        }
        // Checked for the silent row as well, where the line must be left alone.
        EXPECT_EQ(WindowState().m_chatText, c.left);
    }
    // The last row's party mode, battle chat and held Ctrl are still in force, and now there is no
    // guild. Command 57 sends to the guild all the same, so it passes over the whole choice tested
    // above.
    g_guildInfo.m_guildId = 0;
    // "/gc" puts its text in the line and sends it to the guild.
    m_rec.calls.clear();
    Run(57, "to all");
    ASSERT_EQ(m_rec.calls.size(), 1u);
    EXPECT_EQ(m_rec.calls[0].message, MM_CHAT_GUILD);
    EXPECT_EQ(WindowState().m_chatText, "to all");
}

// Covers the turns of the body, then the head movement of command 109 and the extra request that
// six of them can bring.
TEST_F(ChatCommands, TurningAndShakingTheHead) {
    const struct {
        int id;
        // Commands 110 and 111 turn by 45 degrees and wrap within 360: 350 + 45 = 395 becomes 35,
        // 0 - 45 becomes 315, and 315 + 45 = 360 becomes 0.
        float from, to;
        // The directions fit whole steps of 45 degrees counted on from 4, modulo 8: 35 is step 0
        // and gives 4, 90 is step 2 and gives 6, 315 is step 7 and gives 11 - 8 = 3.
        int direction, head;
    } turns[] = {
        {110, 350.0f, 35.0f, 4, 0},
        {111, 0.0f, 315.0f, 3, 0},
        {110, 315.0f, 0.0f, 4, 0},
        {109, 90.0f, 90.0f, 6, 2},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.id);
        m_rec.calls.clear();
        m_user->m_angle = t.from;
        // Each row starts with the head straight, so that the 2 expected for command 109 comes
        // from that single run.
        m_user->m_headDir = 0;
        Run(t.id);
        EXPECT_FLOAT_EQ(m_user->m_angle, t.to);
        ASSERT_EQ(m_rec.calls.size(), 1u);
        EXPECT_EQ(m_rec.calls[0].message, MM_REQ_PKT_0085);
        EXPECT_EQ(m_rec.calls[0].a, t.direction);
        EXPECT_EQ(m_rec.calls[0].b, t.head);
    }
    // Six shakes while sitting: the first and sixth must lie strictly between 1500 and 3000 ms apart.
    const struct {
        std::uint32_t span;
        std::size_t requests;
    } shakes[] = {{1500, 0}, {1501, 1}, {2999, 1}, {3000, 0}};
    m_user->m_state = 6;
    for (const auto& s : shakes) {
        SCOPED_TRACE(s.span);
        // Times left from the series before would otherwise count as shakes of this one.
        std::memset(m_rec.m_headShakeTimes, 0, sizeof m_rec.m_headShakeTimes);
        m_rec.calls.clear();
        for (int i = 0; i < 6; ++i) {
            // Spreads the six shakes evenly over the span: 1501 gives 0, 300, 600, 900, 1200 and
            // 1501 ms after the start.
            m_clock.Set(200000 + (i == 5 ? s.span : s.span * i / 5));
            Run(109);
        }
        std::size_t requests = 0;
        // Command 109 also sends its turn message on each run, so the wanted message is counted by
        // id and the size of the list can't be used.
        for (const ModeCall& call : m_rec.calls) requests += call.message == MM_REQ_PKT_01E7;
        EXPECT_EQ(requests, s.requests);
        if (s.requests) {
            // After a request the sixth time is zero again, so the series just used doesn't stay
            // complete.
            EXPECT_EQ(m_rec.m_headShakeTimes[5], 0u);
        }
    }
}

// Text that is no number counts as 0, and numbers outside the range are moved to its nearer end.
// The same four inputs go to the effect volume (12) and the music volume (13).
TEST_F(ChatCommands, VolumesAreHeldWithin0To127) {
    const struct {
        const char* given;
        int volume;
    } cases[] = {{"200", 127}, {"-5", 0}, {"loud", 0}, {"64", 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        Run(12, c.given);
        EXPECT_EQ(CSoundMgr::GetEffectVolume(), c.volume);
        // The line shows the volume that was set, not the one typed: "200" is announced as 127.
        EXPECT_EQ(LastLine(), Msg(25) + " " + std::to_string(c.volume));
        Run(13, c.given);
        EXPECT_EQ(g_session.m_bgmVolume, c.volume);
        EXPECT_EQ(LastLine(), Msg(26) + " " + std::to_string(c.volume));
    }
}

TEST_F(ChatCommands, NoticesOfTheirOwn) {
    // The position: the map name without its last four characters, unless it has four or fewer.
    m_user->m_pos.x = 12.0f;  // cell 10 + floor(12 / 5) = 12
    // Tells floor from truncation: -7 / 5 is -1.4, which floor takes to -2 and so to cell 8, while
    // cutting off the fraction would give 9.
    m_user->m_pos.z = -7.0f;  // cell 10 + floor(-7 / 5) = 8
    const struct {
        const char* map;
        const char* shown;
    } maps[] = {{"harbor.rsw", "(harbor) : 12, 8"}, {".rsw", "(.rsw) : 12, 8"}};
    for (const auto& m : maps) {
        ClearRecords();
        m_rec.m_mapName = m.map;
        Run(9);
        // Makes sure there is a line before LastLine is read.
        ASSERT_FALSE(Lines().empty());
        EXPECT_NE(LastLine().find(m.shown), std::string::npos) << LastLine();
    }
    // Both switches are expected to be on at the start, as the first run must announce "off" and
    // the second "on".
    const struct {
        int id;
        const char* first;
        const char* second;
        std::uint32_t colour;
    } pairs[] = {
        {64, "Guild Emblem Off", "Guild Emblem On", 0x00FFFF},
        {144, "RANDOM LOADING SCREEN OFF", "RANDOM LOADING SCREEN ON", 0x6E96FF},
    };
    for (const auto& p : pairs) {
        Run(p.id);
        EXPECT_EQ(LastLine(), p.first);
        EXPECT_EQ(LastColour(), p.colour);
        Run(p.id);
        EXPECT_EQ(LastLine(), p.second);
    }
    Run(150);
    EXPECT_EQ(LastLine(), "[ To Friends ] : (Hi) *^_^*");
    // The line ends in a space and the argument below does not. The space in the announced text
    // shows that it is taken from the chat line, not from the argument.
    WindowState().m_chatText = "morning ";
    Run(150, "morning");
    EXPECT_EQ(LastLine(), "[ To Friends ] : (Hi) morning ");
    // The operator's name copy switch.
    g_adminAccounts = {g_session.m_accountId};
    Run(180);
    EXPECT_EQ(LastLine(), "Copy_Name_On!!");
    EXPECT_EQ(m_rec.m_nameCopyOn, 1);
    // The list is global, so the operator right is taken back before the remaining commands run.
    g_adminAccounts.clear();
    // Help ends with message text 1500; the emotion list has its 33 lines.
    ClearRecords();
    Run(14);
    EXPECT_EQ(Lines().front(), Msg(177));
    EXPECT_EQ(LastLine(), Msg(1500));
    ClearRecords();
    Run(86);
    EXPECT_EQ(Lines().size(), 33u);
    // The name balloon style steps 0..3 (89) and switches 0 / 1 (92).
    m_rec.m_nameBalloonStyle = 3;
    Run(89);
    // Starting from 3, the step has to wrap round to 0. Command 92 then works on the same field
    // and switches that 0 to 1.
    EXPECT_EQ(m_rec.m_nameBalloonStyle, 0);
    Run(92);
    EXPECT_EQ(m_rec.m_nameBalloonStyle, 1);
}

// Command 42 opens its window and closes it when run again. What command 23 does depends on which
// other windows are open.
TEST_F(ChatCommands, WindowsAndTheShopRule) {
    Run(42);
    EXPECT_NE(windowMgr.GetWindow(WID_TIP), nullptr);
    Run(42);
    EXPECT_EQ(windowMgr.GetWindow(WID_TIP), nullptr);
    Run(23);
    EXPECT_NE(windowMgr.GetWindow(WID_CHATROOMMAKE), nullptr);
    // With window 41 open, command 23 asks for a store in place of the chat room window.
    Open(41);
    m_rec.calls.clear();
    Run(23);
    ASSERT_EQ(m_rec.calls.size(), 1u);
    EXPECT_EQ(m_rec.calls[0].message, MM_REQ_OPENSTORE);
    // Window 41 has not been closed, so window 45 takes precedence: the user gets a message box.
    Open(45);
    Run(23);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], GetMsgString(587));
}

// Runs command 8 twice on each map, once to switch effects off with snow falling and once to
// switch them on without any. The map names must match in full: xmas_fild01.rsw is a snow map,
// xmas_fild02.rsw is not.
TEST_F(ChatCommands, EffectsSwitchStartsAndFadesTheSnowOnTheSnowMapsOnly) {
    m_rec.ConnectActorHost();
    // Counts only entries that still hold an effect, so emptied places with the id 162 are left
    // out.
    const auto carriedSnow = [this] {
        int n = 0;
        for (const auto& e : m_user->m_effects) n += e.effect && e.id == 162;
        return n;
    };
    const struct {
        const char* map;
        bool snowMap;
    } cases[] = {{"xmas_fild01.rsw", true}, {"xmas.rsw", true}, {"sample.rsw", false}, {"xmas_fild02.rsw", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        m_rec.m_mapName = c.map;
        // Snowing with effects on, as map entry leaves it: off fades it out on the snow maps.
        g_weather = CWeatherController{};
        g_session.isEffectOn = 1;
        g_weather.StartSnow();
        // Kept in a local pointer, because the effect's life is compared again after the command
        // has run.
        CEffect* snow = g_weather.m_weatherEffect;
        ASSERT_NE(snow, nullptr);
        const int life = snow->m_life;
        // A fade ends the effect 300 frames from now. If no more than that were left, the check
        // below couldn't show that the life was shortened.
        ASSERT_GT(life - snow->m_frame, 300);
        Run(8);
        ASSERT_EQ(g_session.isEffectOn, 0);
        EXPECT_EQ(snow->m_life, c.snowMap ? snow->m_frame + 300 : life);
        // No snow: on starts it on the snow maps.
        g_weather = CWeatherController{};
        // The snow from the first half may still be with the user, since only the controller was
        // reset. The number before the run is therefore the base, and one more is expected on a
        // snow map.
        const int before = carriedSnow();
        Run(8);
        ASSERT_EQ(g_session.isEffectOn, 1);
        EXPECT_EQ(carriedSnow(), before + (c.snowMap ? 1 : 0));
        EXPECT_EQ(g_weather.m_weatherEffect != nullptr, c.snowMap);
        EXPECT_EQ(LastLine(), Msg(23));
    }
    // Undoes the connection made at the start, once the last map is done.
    m_rec.DisconnectActorHost();
}
