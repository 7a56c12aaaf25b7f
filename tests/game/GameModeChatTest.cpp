// The whisper, the broadcast and lines from text files: what is sent, what
// is cut so the packet stays in bounds, and what is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/ModeMsgId.h"
#include "platform/win/Win.h"
#include "session/Session.h"
#include "tests/game/GameModeFixture.h"

namespace {

class ChatRequests : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        g_session.SetPlayerName("Hero");
        g_serverType = 0;
    }
    std::string TextAt(std::size_t at) const {
        const std::vector<std::uint8_t>& p = Sent().back();
        return std::string(reinterpret_cast<const char*>(p.data()) + at);
    }
};

}  // namespace

TEST_F(ChatRequests, Whispers) {
    windowMgr.m_chatText = "hello there";
    m_mode.SendMsg(MM_CHAT_WHISPER, Text("Friend"), 0, 0);
    ASSERT_EQ(Count(0x0096), 1);
    const std::vector<std::uint8_t>& p = Sent().back();
    ASSERT_EQ(p.size(), 11u + 29);
    EXPECT_EQ(U16At(p, 2), 40);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data()) + 4), "Friend");
    EXPECT_EQ(p[27], 0);
    EXPECT_EQ(TextAt(28), "hello there");
    EXPECT_TRUE(windowMgr.m_chatText.empty());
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
    for (const auto& d : dropped) {
        windowMgr.m_chatText = d.line;
        m_mode.SendMsg(MM_CHAT_WHISPER, Text(d.target), 0, 0);
        EXPECT_EQ(Count(0x0096), 1) << d.what;
        EXPECT_TRUE(windowMgr.m_chatText.empty()) << d.what;
    }
    // A 24-byte target fills its field without a zero; 221 bytes still go.
    windowMgr.m_chatText = std::string(221, 'y');
    m_mode.SendMsg(MM_CHAT_WHISPER, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 0, 0);
    ASSERT_EQ(Count(0x0096), 2);
    EXPECT_EQ(Sent().back().size(), 221u + 29);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Sent().back().data()) + 4, 24), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(m_mode.m_lastWhisperTarget, "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(ChatRequests, TheThirdSameWhisperIsBlocked) {
    for (int i = 0; i < 3; ++i) {
        windowMgr.m_chatText = "again";
        m_mode.SendMsg(MM_CHAT_WHISPER, Text("Friend"), 0, 0);
    }
    EXPECT_EQ(Count(0x0096), 2);
    EXPECT_TRUE(Shown(49));
    g_whisperRepeatUnblocked = 1;
    windowMgr.m_chatText = "again";
    m_mode.SendMsg(MM_CHAT_WHISPER, Text("Friend"), 0, 0);
    g_whisperRepeatUnblocked = 0;
    EXPECT_EQ(Count(0x0096), 3);
}

TEST_F(ChatRequests, BroadcastKinds) {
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
        windowMgr.m_chatText = "news";
        m_mode.SendMsg(MM_REQ_BROADCAST, c.kind, 0, 0);
        ASSERT_EQ(Count(c.id), 1) << c.kind;
        EXPECT_EQ(TextAt(4), c.text);
        EXPECT_EQ(U16At(Sent().back(), 2), static_cast<int>(std::string(c.text).size()) + 5);
    }
    Sent().clear();
    windowMgr.m_chatText = std::string(400, 'n');
    m_mode.SendMsg(MM_REQ_BROADCAST, 2, 0, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent().back().size(), 246u + 5);
    windowMgr.m_chatText.clear();
    m_mode.SendMsg(MM_REQ_BROADCAST, 2, 0, 0);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatRequests, LinesFromPlainFilesOfTheDataFolder) {
    CreateDirectoryA("data", nullptr);
    FILE* f = std::fopen("data\\lines.txt", "wb");
    ASSERT_NE(f, nullptr);
    const char text[] = "zero\r\n\tfirst line\r\nsecond\r\n";
    std::fwrite(text, 1, sizeof text - 1, f);
    std::fclose(f);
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
