// Normal and group lines, the whisper, the broadcast and lines from text
// files: what is sent, what is cut so the packet stays in bounds, and what
// is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actor/player/UserPlayer.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"
#include "tests/support/DiskFile.h"

namespace {

// Drives the game mode's chat requests and checks the bytes it would send. A case puts the typed
// line in WindowState().m_chatText, passes a message to SendMsg, then reads the packets that the
// base fixture's sink has appended to Sent(). Since Sent() and the window state outlive a single
// request, cases clear the recorder or count on from earlier packets. The text packets checked
// here hold a two-byte id, a two-byte total length, the text and a closing zero.
class ChatRequests : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // The name's length matters to the cases below: "Hero : " is 7 bytes, and the limits of
        // normal and guild lines count it.
        g_session.SetPlayerName("Hero");
        g_serverType = 0;
    }
    // Reads from the newest packet up to the first zero byte, so a packet must have been recorded,
    // which the callers assert first, and its text must be terminated.
    std::string TextAt(std::size_t at) const {
        const std::vector<std::uint8_t>& p = Sent().back();
        return std::string(reinterpret_cast<const char*>(p.data()) + at);
    }
};

}  // namespace

TEST_F(ChatRequests, GroupLines) {
    const struct {
        int message;
        std::uint16_t id;
    } kinds[] = {{MM_CHAT, 0x00f3}, {MM_CHAT_PARTY, 0x0108}, {MM_CHAT_GUILD, 0x017e}, {MM_CHAT_SPECIAL, 0x02db}};
    // A guild line needs a nonzero guild id; the end of this case sets it to 0 to show the
    // refusal.
    g_guildInfo.m_guildId = 5;
    for (const auto& k : kinds) {
        Sent().clear();
        WindowState().m_chatText = "hello " + std::to_string(k.message);
        m_mode.SendMsg(k.message, 0, 0, 0);
        ASSERT_EQ(Count(k.id), 1) << k.message;
        EXPECT_EQ(TextAt(4), "Hero : hello " + std::to_string(k.message));
        EXPECT_EQ(U16At(Sent().back(), 2), static_cast<int>(Sent().back().size()));
        EXPECT_TRUE(WindowState().m_chatText.empty());
    }
    // Normal lines are cut at 246 bytes; guild lines of 1020 bytes or more are dropped.
    Sent().clear();
    // The cut applies after the name is added: 7 + 500 bytes become 246, so 239 of the letters
    // remain. The 5 extra bytes are the id, the length and the closing zero.
    WindowState().m_chatText = std::string(500, 'a');
    m_mode.SendMsg(MM_CHAT, 0, 0, 0);
    ASSERT_EQ(Count(0x00f3), 1);
    EXPECT_EQ(Sent().back().size(), 246u + 5);
    // Only one of the two guild lines may arrive. The size check below tells which: 7 + 1012 =
    // 1019 bytes of text, in a packet of 1024.
    WindowState().m_chatText = std::string(1013, 'g');  // "Hero : " makes 1020
    m_mode.SendMsg(MM_CHAT_GUILD, 0, 0, 0);
    WindowState().m_chatText = std::string(1012, 'g');
    m_mode.SendMsg(MM_CHAT_GUILD, 0, 0, 0);
    ASSERT_EQ(Count(0x017e), 1);
    EXPECT_EQ(Sent().back().size(), 1019u + 5);
    // Without a guild the line is not sent and also stays in m_chatText, whereas a sent line
    // empties it.
    g_guildInfo.m_guildId = 0;
    WindowState().m_chatText = "no guild";
    m_mode.SendMsg(MM_CHAT_GUILD, 0, 0, 0);
    EXPECT_EQ(Count(0x017e), 1);
    EXPECT_EQ(WindowState().m_chatText, "no guild");
}

// With a full history, the guardian's lines as entries 7 and 9 send 0x01ed
// before the line itself, for jobs 23 and 4045 while the player is not dead.
TEST_F(ChatRequests, GuardianLinesOfAFullHistory) {
    const struct {
        const char* what;
        int job;
        int playerState;
        int line7, line9;  // message texts typed as the 8th and 10th line
        int packets;
    } cases[] = {
        {"job 23", 23, 0, 790, 793, 1},
        {"job 4045", 4045, 0, 790, 793, 1},
        {"another job", 7, 0, 790, 793, 0},
        {"a dead player", 23, 3, 790, 793, 0},
        {"the lines swapped", 23, 0, 793, 790, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own mode, so lines sent in the case before can't count towards this
        // one's history.
        CGameMode mode;
        auto world = std::make_unique<CWorld>();
        auto* user = new CUserPlayer();
        user->m_state = c.playerState;
        world->m_objects.push_back(user);
        world->m_player = user;
        mode.AdoptWorld(std::move(world));
        g_session.m_job = c.job;
        Sent().clear();
        // The index starts at 0, so i == 7 is the 8th line. Nine steps of 1.5 s put 13.5 s between
        // the first line and the tenth.
        for (int i = 0; i < 10; ++i) {
            // 1.5 s apart: the ten lines take longer than the 10 s of a flood.
            WindowState().m_chatText = i == 7   ? GetMsgString(c.line7)
                                       : i == 9 ? GetMsgString(c.line9)
                                                : "line " + std::to_string(i);
            mode.SendMsg(MM_CHAT, 0, 0, 0);
            m_clock.Advance(1500);
        }
        EXPECT_EQ(Count(0x01ed), c.packets);
        EXPECT_EQ(Count(0x0149), 0);
        EXPECT_EQ(Count(0x00f3), 10);
        if (c.packets) {
            ASSERT_GE(Sent().size(), 2u);
            // The extra packet is a bare two-byte id and comes just before the tenth line, which
            // is the last packet.
            EXPECT_EQ(U16At(Sent()[Sent().size() - 2], 0), 0x01ed);
            EXPECT_EQ(Sent()[Sent().size() - 2].size(), 2u);
        }
        // TearDown clears only the world of m_mode, so this local mode's world has its actors
        // cleared here.
        mode.GetWorld()->ClearObjects();
    }
    g_session.m_job = 0;
}

TEST_F(ChatRequests, Whispers) {
    WindowState().m_chatText = "hello there";
    m_mode.SendMsg(MM_CHAT_WHISPER, Text("Friend"), 0, 0);
    ASSERT_EQ(Count(0x0096), 1);
    // This reference points into Sent(), so it is read before the next request: another recorded
    // packet may move the vector's storage.
    const std::vector<std::uint8_t>& p = Sent().back();
    // The name field takes bytes 4 to 27 and the text starts at 28, so 28 + 11 + 1 for the closing
    // zero gives 40.
    ASSERT_EQ(p.size(), 11u + 29);
    EXPECT_EQ(U16At(p, 2), 40);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 4), "Friend");
    EXPECT_EQ(p[27], 0);
    EXPECT_EQ(TextAt(28), "hello there");
    EXPECT_TRUE(WindowState().m_chatText.empty());
    EXPECT_EQ(m_mode.m_lastWhisperTarget, "Friend");

    const struct {
        const char* what;
        std::string line;
        const char* target;
    } dropped[] = {
        {"to oneself", "hi", "Hero"},
        {"222 bytes or more", std::string(300, 'x'), "Friend"},
        {"an empty line", "", "Friend"},
    };
    // The count stays at the one whisper sent above, yet the typed line is emptied even though it
    // was refused.
    for (const auto& d : dropped) {
        WindowState().m_chatText = d.line;
        m_mode.SendMsg(MM_CHAT_WHISPER, Text(d.target), 0, 0);
        EXPECT_EQ(Count(0x0096), 1) << d.what;
        EXPECT_TRUE(WindowState().m_chatText.empty()) << d.what;
    }
    // A 24-byte target fills its field without a zero; 221 bytes still go.
    WindowState().m_chatText = std::string(221, 'y');
    // The 26 letters are cut to 24, both in the packet and in m_lastWhisperTarget. With no zero in
    // the field, the check below must give the length 24, or it would read on into the message.
    m_mode.SendMsg(MM_CHAT_WHISPER, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 0, 0);
    ASSERT_EQ(Count(0x0096), 2);
    EXPECT_EQ(Sent().back().size(), 221u + 29);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Sent().back().data()) + 4, 24), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(m_mode.m_lastWhisperTarget, "ABCDEFGHIJKLMNOPQRSTUVWX");
}

// The clock stands still here, so the three whispers share one time. Two go out and the third
// shows message 49 instead.
TEST_F(ChatRequests, TheThirdSameWhisperIsBlocked) {
    for (int i = 0; i < 3; ++i) {
        WindowState().m_chatText = "again";
        m_mode.SendMsg(MM_CHAT_WHISPER, Text("Friend"), 0, 0);
    }
    EXPECT_EQ(Count(0x0096), 2);
    EXPECT_TRUE(Shown(49));
    // With the flag set, the same text to the same target goes out again. It is a global, so it is
    // put back to 0 for the tests that follow.
    g_whisperRepeatUnblocked = 1;
    WindowState().m_chatText = "again";
    m_mode.SendMsg(MM_CHAT_WHISPER, Text("Friend"), 0, 0);
    g_whisperRepeatUnblocked = 0;
    EXPECT_EQ(Count(0x0096), 3);
}

TEST_F(ChatRequests, BroadcastKinds) {
    // Odd kinds use 0x019c and even ones 0x0099. Each pair shares a text form: the name with
    // "Hero: " (no space before the colon), the bare text, or "blue" joined straight to the text.
    const struct {
        int kind;
        std::uint16_t id;
        const char* text;
    } cases[] = {
        {0, 0x0099, "Hero: news"}, {1, 0x019c, "Hero: news"}, {2, 0x0099, "news"},
        {3, 0x019c, "news"},       {4, 0x0099, "bluenews"},   {5, 0x019c, "bluenews"},
    };
    for (const auto& c : cases) {
        Sent().clear();
        WindowState().m_chatText = "news";
        m_mode.SendMsg(MM_REQ_BROADCAST, c.kind, 0, 0);
        ASSERT_EQ(Count(c.id), 1) << c.kind;
        EXPECT_EQ(TextAt(4), c.text);
        EXPECT_EQ(U16At(Sent().back(), 2), static_cast<int>(std::string(c.text).size()) + 5);
    }
    Sent().clear();
    // The text is cut to 246 bytes as for normal lines; the empty line after it adds no packet.
    WindowState().m_chatText = std::string(400, 'n');
    m_mode.SendMsg(MM_REQ_BROADCAST, 2, 0, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent().back().size(), 246u + 5);
    WindowState().m_chatText.clear();
    m_mode.SendMsg(MM_REQ_BROADCAST, 2, 0, 0);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatRequests, LinesFromPlainFilesOfTheDataFolder) {
    ASSERT_TRUE(WriteDiskFile("data\\lines.txt", std::string("zero\r\n\tfirst line\r\nsecond\r\n")));
    const struct {
        const char* name;
        int line;
        const char* sent;  // null: nothing sent
    } cases[] = {
        {"lines.txt", 1, "Hero : first line"},
        {"lines.txt", 2, "Hero : second"},
        {"lines.txt", 9, "Hero : "},
        {"missing.txt", 1, nullptr},
        {"..\\lines.txt", 1, nullptr},
        {"sub\\lines.txt", 1, nullptr},
        {"C:lines.txt", 1, nullptr},
        {"", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sent().clear();
        m_mode.SendMsg(MM_REQ_PKT_00F3, Text(c.name), c.line, 0);
        if (!c.sent) {
            EXPECT_TRUE(Sent().empty());
            continue;
        }
        ASSERT_EQ(Count(0x00f3), 1);
        EXPECT_EQ(TextAt(4), c.sent);
    }
}
