// Chat lines of actors, the user and the party, party-seeking lines and
// announcements: where each line goes, in which colour and kind, the speaker's
// balloon, the announcement balloon and the chat log.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/zone/HandlerFixture.h"
#include "ui/controls/UIBalloonText.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The text goes in unterminated and the zero is added by hand. Length() comes last because the
// packet's size depends on the text before it.
std::vector<std::uint8_t> Said(std::uint16_t id, std::uint32_t speaker, const std::string& text) {
    return Variable(id).U32(speaker).Raw(text).U8(0).Length().bytes;
}
std::vector<std::uint8_t> Own(const std::string& text) { return Variable(0x008e).Raw(text).U8(0).Length().bytes; }
// A 24-byte name field stands between the speaker and the text. The rows expect only the text in
// the window and the balloon, so a handler that showed this name would fail them.
std::vector<std::uint8_t> Long(std::uint32_t speaker, const std::string& text) {
    return Variable(0x02dc).U32(speaker).Text("unread name", 24).Raw(text).U8(0).Length().bytes;
}
// No closing zero is written here, so the text ends where the packet does. The prefixes used below
// are part of the text: "miccHerald", 18 spaces and "00ff00text" make a four-letter tag, a
// 24-character sender, six colour digits and the line.
std::vector<std::uint8_t> Broadcast(const std::string& text) { return Variable(0x009a).Raw(text).Length().bytes; }

class ChatLines : public HandlerFixture {
protected:
    // Actor 7 is the only other speaker with a figure in the world. Speaker 8 therefore gets a
    // window line but no balloon.
    static void Chat(Fx& f) {
        f.KeepProbes({1});
        f.AddActor(7);
    }
};

}  // namespace

TEST_F(ChatLines, LinesGoToTheChatWindowOrTheChatRoom) {
    const auto room = [](Fx& f) { Chat(f), f.KeepProbes({28}); };
    // The flag holds back the window line only; the rows using it still expect the balloon.
    const auto hidden = [](Fx& f) { Chat(f), g_session.m_isHideTalkMsg2 = 1; };
    // Longer than the 255 characters kept: the last 45 must be missing from the window line and
    // the balloon alike.
    const std::string longText(300, 'x');
    // Expected lines give window, message, text, colour and kind. Colours are decimal with red in
    // the low byte: 51455 is 0x00c8ff, so red 255, green 200, blue 0.
    RunRows({
        {"actor", &CGameMode::OnActorChat, Said(0x008d, 7, "hi"), Chat, {"W1.37:hi,16777215,1", "A7.7:hi,0"}},
        {"actor, ignored", &CGameMode::OnActorChat, Said(0x008d, 7, "hi"),
         [](Fx& f) { Chat(f), g_session.AddIgnoreId(7); }, {}},
        {"actor, chat room", &CGameMode::OnActorChat, Said(0x008d, 7, "hi"), room, {"W28.37:hi,2236962,0"}},
        {"actor, talk hidden", &CGameMode::OnActorChat, Said(0x008d, 7, "hi"), hidden, {"A7.7:hi,0"}},
        {"actor out of sight", &CGameMode::OnActorChat, Said(0x008d, 8, "hi"), Chat, {"W1.37:hi,16777215,1"}},
        {"actor, text cut at 255", &CGameMode::OnActorChat, Said(0x008d, 7, longText), Chat,
         {"W1.37:" + longText.substr(0, 255) + ",16777215,1", "A7.7:" + longText.substr(0, 255) + ",0"}},
        {"own", &CGameMode::OnOwnChat, Own("me"), Chat, {"W1.37:me,65280,1", "U.7:me,0"}},
        {"own, chat room", &CGameMode::OnOwnChat, Own("me"), room, {"W28.37:me,30720,0"}},
        {"party, own", &CGameMode::OnPartyChat, Said(0x0109, kUserId, "p"), Chat, {"W1.37:p,51455,3", "U.7:p,0"}},
        {"party, member", &CGameMode::OnPartyChat, Said(0x0109, 7, "p"), Chat,
         {"W1.16:0,0,0", "W1.37:p,13158655,3", "A7.7:p,0"}},
        {"long", &CGameMode::OnActorChatLong, Long(7, "far"), Chat, {"W1.37:far,10158335,1", "A7.7:far,0"}},
        {"long, hidden", &CGameMode::OnActorChatLong, Long(7, "far"), hidden, {"A7.7:far,0"}},
        {"party seeker with a job past the table", &CGameMode::OnPartyAdLine,
         Packet(0x07dd).Text("Seeker", 24).U32(99999).U32(42).Text("", 20).bytes, Chat,
         {"W1.37:Seeker : \xb7\xb9\xba\xa7 42  \xc6\xc4\xc6\xbc\xb1\xb8\xc7\xd5\xb4\xcf\xb4\xd9.,16776960,1"}},
        {"announcement, blue", &CGameMode::OnBroadcast, Broadcast("blueHello"), Chat,
         {"W1.16:0,0,0", "W1.37:Hello,16776960,20", "W1.115:Hello,16776960,20"}},
        {"announcement, ssss: first pane only", &CGameMode::OnBroadcast, Broadcast("ssssquiet"), Chat,
         {"W1.16:0,0,0", "W1.37:quiet,65535,13"}},
        {"announcement, micc with a sender", &CGameMode::OnBroadcast,
         Broadcast("miccHerald" + std::string(18, ' ') + "00ff00text"), Chat,
         {"W1.16:0,0,0", "W1.37:text,65280,0,Herald" + std::string(18, ' '), "W1.115:text,65280,0"}},
    });
}

TEST_F(ChatLines, AnnouncementsFillTheCentredBalloon) {
    KeepProbes({1});
    // After the four-letter tag come six digits, 0000ff for blue, and then the text. No shadow
    // colour is given, and the shadow is expected to be 0.
    Feed(&CGameMode::OnBroadcast, Broadcast("TOOL0000ffNotice"));
    ASSERT_NE(m_mode.m_broadcastBalloon, nullptr);
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_textColor, 0xff0000u) << "RRGGBB stored with red and blue swapped";
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_shadowColor, 0u);
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_y, 51);
    // Half the width is taken off so that the balloon's middle stays at 320 whatever the text's
    // width.
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_x, 320 - m_mode.m_broadcastBalloon->m_w / 2);
    EXPECT_EQ(m_mode.m_broadcastTime, 100000u);
    UIBalloonText* first = m_mode.m_broadcastBalloon;
    m_clock.Advance(500);
    Feed(&CGameMode::OnBroadcast, Broadcast("again"));
    EXPECT_EQ(m_mode.m_broadcastBalloon, first) << "one balloon, refilled";
    // Refilling restarts the time: the clock stood at 100000 for the first line and has moved on
    // by 500.
    EXPECT_EQ(m_mode.m_broadcastTime, 100500u);
}

TEST_F(ChatLines, ShownLinesGoToTheChatLogIgnoredOnesLeaveNoTrace) {
    KeepProbes({1});
    AddActor(7);
    g_session.m_developerAccounts.push_back({kUserId, {7}});
    m_mode.m_isChatLogOn = 1;
    m_mode.m_chatLogPath = "chatlog.txt";
    // The whole file is compared at the end, so lines left by an earlier run must not be in it.
    std::remove("chatlog.txt");
    // Being out of sight would not silence speaker 8 by itself, so the missing line shows that the
    // ignore list works.
    g_session.AddIgnoreId(8);
    Feed(&CGameMode::OnActorChat, Said(0x008d, 7, "first"));
    Feed(&CGameMode::OnActorChat, Said(0x008d, 8, "ignored"));
    Feed(&CGameMode::OnOwnChat, Own("second"));
    // g_session is shared between tests, so the account entry is taken out again.
    g_session.m_developerAccounts.clear();
    // Binary mode keeps the "\r\n" pairs as they stand in the file; a text stream on Windows would
    // turn them into "\n".
    std::ifstream in("chatlog.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first\r\nsecond\r\n");
}
