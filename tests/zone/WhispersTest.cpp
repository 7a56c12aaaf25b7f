// Whispers in and the result of the user's own: where each goes, the relation
// prefixes, the operator balloon, the automatic reply and its loop guard, the
// greeting echoes, and the block answers.
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "session/GroupMemberInfo.h"
#include "tests/zone/HandlerFixture.h"
#include "ui/controls/UIBalloonText.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The name fills a fixed 24-byte field, while the text is appended raw and needs the explicit zero
// behind it. Length() comes last because the size it states must cover everything appended before
// it.
std::vector<std::uint8_t> Whisper(const std::string& from, std::uint32_t op, const std::string& text) {
    return Variable(0x0097).Text(from, 24).U32(op).Raw(text).U8(0).Length().bytes;
}
std::vector<std::uint8_t> Result(int r) { return Packet(0x0098).U8(static_cast<std::uint32_t>(r)).bytes; }
// Builds the recorded line of message 37 to window 1. The colour is printed in decimal and an
// empty sender leaves its field out: "hi", 0xffff, 2 and "Bob" give "W1.37:hi,65535,2,Bob".
std::string Chat(const std::string& text, std::uint32_t colour, int kind, const std::string& sender = "") {
    return "W1.37:" + text + "," + std::to_string(colour) + "," + std::to_string(kind) +
           (sender.empty() ? "" : "," + sender);
}
// Expected ahead of the chat line for incoming and delivered whispers and for block answers; the
// failure lines of a whisper result come without it.
const std::string kShown = "W1.16:0,0,0";

class Whispers : public HandlerFixture {
protected:
    // The session and the greeting counter are globals, so what an earlier test left in them has
    // to be cleared here.
    void SetUp() override {
        HandlerFixture::SetUp();
        g_session.SetPlayerName("Me");
        g_session.m_isAutoReply = 0;
        g_session.m_friends.clear();
        g_session.m_ignoreNames.clear();
        // A count left above zero would make a delivered result pass for a greeting echo and
        // swallow its line.
        g_pendingGreetingWhispers = 0;
        g_session.m_isShowWhisperWnd = 0;  // no whisper windows open by themselves
        g_session.m_isShowWhisperWnd_Friend = 0;
        WindowState().m_chatText.clear();
    }
    static void ChatWnd(Fx& f) { f.KeepProbes({1}); }
    // A whisper window of the partner "Ann" as window 200.
    static void AnnWindow(Fx& f) {
        // Window 1 is kept as well, so a line that went to the chat instead would show up among
        // the recorded ones. The whisper entry is what ties window 200 to the name "Ann".
        ChatWnd(f);
        auto* w = new RecWindow(200);
        w->Create(20, 20);
        windowMgr.AddWindow(w);
        windowMgr.AddWhisperEntry("Ann", w);
    }
    static GroupMemberInfo Friend(const char* name) {
        GroupMemberInfo m;
        m.valid = 1;
        m.name = name;
        return m;
    }
};

}  // namespace

TEST_F(Whispers, IncomingWhispersByRelation) {
    // The look-alike row expects this text twice, as a chat line and as message 115, both before
    // the whisper itself.
    const std::string look = GetMsgString(917);
    // Each row gives a label, the handler, the packet, a setup and the lines expected in order; an
    // empty list means that nothing may be recorded. An op of 1 changes the brackets, turns the
    // kind from 2 to 20 and passes the ignore list. A line taken by a whisper window has its own
    // colour, 2236962 or 0x222222, and no sender field.
    RunRows({
        {"stranger", &CGameMode::OnWhisper, Whisper("Bob", 0, "hi"), ChatWnd,
         {kShown, Chat("( From Bob ) : hi", 0xffff, 2, "Bob")}},
        {"friend", &CGameMode::OnWhisper, Whisper("Bob", 0, "hi"),
         [](Fx& f) { ChatWnd(f), g_session.AddOrUpdateFriend(Friend("Bob")); },
         {kShown, Chat("[ Friend Bob ] : hi", 0xffff, 2, "Bob")}},
        {"operator", &CGameMode::OnWhisper, Whisper("Bob", 1, "hi"), ChatWnd,
         {kShown, Chat("[ Bob ] : hi", 0xffff, 20, "Bob")}},
        {"look-alike of a friend warns first", &CGameMode::OnWhisper, Whisper("Bobb", 0, "hi"),
         [](Fx& f) { ChatWnd(f), g_session.AddOrUpdateFriend(Friend("Bob")); },
         {Chat(look, 0xffff, 0), "W1.115:" + look + ",65535,0", kShown, Chat("( From Bobb ) : hi", 0xffff, 2, "Bobb")}},
        {"ignored name", &CGameMode::OnWhisper, Whisper("Bob", 0, "hi"),
         [](Fx& f) { ChatWnd(f), g_session.AddIgnoreName("Bob"); }, {}},
        {"ignored name, operator", &CGameMode::OnWhisper, Whisper("Bob", 1, "hi"),
         [](Fx& f) { ChatWnd(f), g_session.AddIgnoreName("Bob"); },
         {kShown, Chat("[ Bob ] : hi", 0xffff, 20, "Bob")}},
        {"own name adds no line", &CGameMode::OnWhisper, Whisper("Me", 0, "hi"), ChatWnd, {}},
        {"a whisper window takes it", &CGameMode::OnWhisper, Whisper("Ann", 0, "hi"), AnnWindow,
         {"W200.37:Ann : hi,2236962,2"}},
    });
}

TEST_F(Whispers, OperatorWhisperAlsoFillsTheBalloon) {
    KeepProbes({1});
    Feed(&CGameMode::OnWhisper, Whisper("GM", 1, "notice"));
    ASSERT_NE(m_mode.m_broadcastBalloon, nullptr);
    // The exact comparison holds only while the clock does not advance between the feed and this
    // line.
    EXPECT_EQ(m_mode.m_broadcastTime, NowMs());
}

TEST_F(Whispers, AutoReplyAnswersOnceAndNeverAnAutoReply) {
    // An automatic answer starts with this text, and an incoming whisper that starts with it gets
    // no answer. Without that rule two clients that both answer automatically would keep each
    // other going.
    const std::string prefix = GetMsgString(941);
    g_session.m_autoReplyText = "away";
    g_session.m_isAutoReply = 1;
    const struct {
        const char* from;
        std::string text;
        bool answered;
    } cases[] = {
        {"Bob", "hi", true},
        {"Me", "hi", true},            // the user's own name: no line, still answered
        {"Bob", prefix + "away", false},  // another client's automatic answer
    };
    for (const auto& c : cases) {
        Sent().clear();
        WindowState().m_chatText.clear();
        // An answer leaves its addressee here. Clearing it first shows for each case whether one
        // was attempted, even for "Me", where no packet goes out.
        m_mode.m_lastWhisperTarget.clear();
        Feed(&CGameMode::OnWhisper, Whisper(c.from, 0, c.text));
        EXPECT_EQ(m_mode.m_lastWhisperTarget, c.answered ? c.from : "") << c.from << " " << c.text;
        // The mode never whispers to the user's own name.
        const bool sent = c.answered && std::string(c.from) != "Me";
        ASSERT_EQ(Sent().size(), sent ? 1u : 0u) << c.from << " " << c.text;
        if (!sent) continue;
        const auto& p = Sent()[0];
        EXPECT_EQ(p[0] | p[1] << 8, 0x0096);
        // The name starts behind two bytes of id and two of length and has 24 bytes, which puts
        // the text at 4 + 24 = 28.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[4])), c.from);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[28])), prefix + "away");
    }
}

TEST_F(Whispers, ResultsOfTheUsersWhisper) {
    // The result packet carries only a code, so the name and the text shown come from the last
    // whisper the mode remembers. The inner lambda keeps just the pointer, which is enough for
    // string literals.
    const auto to = [](const char* target) {
        return [target](Fx& f) {
            ChatWnd(f);
            f.m_mode.m_lastWhisperTarget = target;
            f.m_mode.m_lastWhisperText = "yo";
        };
    };
    const auto greeting = [to](Fx& f) { to("Bob")(f), g_pendingGreetingWhispers = 1; };
    const std::string missing = std::string("(Bob)") + GetMsgString(148);
    // A pending greeting silences results 0 and 1 but not 2, whose refusal is still shown. A code
    // without a text of its own, such as 9, gives the same line as 1.
    RunRows({
        {"delivered", &CGameMode::OnWhisperResult, Result(0), to("Bob"), {kShown, Chat("( To Bob ) : yo", 0xffff, 2, "Bob")}},
        {"delivered to a friend", &CGameMode::OnWhisperResult, Result(0),
         [to](Fx& f) { to("Bob")(f), g_session.AddOrUpdateFriend(Friend("Bob")); },
         {kShown, Chat("[ To Bob ] : yo", 0xffff, 2, "Bob")}},
        {"delivered to a window", &CGameMode::OnWhisperResult, Result(0),
         [to](Fx& f) { AnnWindow(f), to("Ann")(f); }, {"W200.37:Me : yo,30720,2"}},
        {"greeting echo is skipped", &CGameMode::OnWhisperResult, Result(0), greeting, {}},
        {"not found", &CGameMode::OnWhisperResult, Result(1), to("Bob"), {Chat(missing, 0xffff, 2)}},
        {"not found, greeting", &CGameMode::OnWhisperResult, Result(1), greeting, {}},
        {"refused", &CGameMode::OnWhisperResult, Result(2), greeting,
         {Chat(std::string("(Bob)") + GetMsgString(149), 0xffff, 2)}},
        {"refuses all", &CGameMode::OnWhisperResult, Result(3), to("Bob"),
         {Chat(std::string("(Bob)") + GetMsgString(150), 0xffff, 2)}},
        {"other", &CGameMode::OnWhisperResult, Result(9), to("Bob"), {Chat(missing, 0xffff, 2)}},
    });
    EXPECT_EQ(g_pendingGreetingWhispers, 0);
}

TEST_F(Whispers, BlockAnswers) {
    const auto chat = [](Fx& f) {
        ChatWnd(f);
        f.m_mode.m_lastBlockName = "Bob";
        f.m_mode.m_isWhisperBlockPending = 1;
    };
    const auto pair = [](int a, int b) { return Packet(0x00d1).U8(a).U8(b).bytes; };
    const auto all = [](int a, int b) { return Packet(0x00d2).U8(a).U8(b).bytes; };
    const auto line = [](int msg) { return Chat("Bob" + std::string(GetMsgString(msg)), 0xffff, 0); };
    const auto msgLine = [](int msg) { return Chat(GetMsgString(msg), 0xffff, 0); };
    // Both bytes choose the text: request 0 gives message 193 for result 0 and 195 for result 2,
    // and request 1 with result 1 gives 197. The block list is read in 24-byte records, so the 51
    // bytes of the last row hold two names and 3 bytes that make no record.
    RunRows({
        {"blocked", &CGameMode::OnWhisperBlockResult, pair(0, 0), chat, {kShown, line(193)}},
        {"block list full", &CGameMode::OnWhisperBlockResult, pair(0, 2), chat, {kShown, line(195)}},
        {"unblock failed", &CGameMode::OnWhisperBlockResult, pair(1, 1), chat, {kShown, line(197)}},
        {"unknown request", &CGameMode::OnWhisperBlockResult, pair(2, 0), chat, {kShown}},
        {"all blocked", &CGameMode::OnWhisperBlockAllResult, all(0, 0), chat, {kShown, msgLine(58)}},
        {"allow all failed", &CGameMode::OnWhisperBlockAllResult, all(1, 1), chat, {kShown, msgLine(61)}},
        {"list empty", &CGameMode::OnWhisperBlockList, Variable(0x00d4).Length().bytes, chat,
         {kShown, Chat(GetMsgString(62), 0xffff00, 0)}},
        {"list of two, a partial record dropped", &CGameMode::OnWhisperBlockList,
         Variable(0x00d4).Text("Ann", 24).Text("Bob", 24).Raw("Cut").Length().bytes, chat,
         {kShown, Chat(GetMsgString(63), 0xffff00, 0), Chat("Ann", 0xffff00, 0), Chat("Bob", 0xffff00, 0)}},
    });
    // The rows compare recorded lines, so the pending flag is checked apart, from 1 down to 0.
    m_mode.m_isWhisperBlockPending = 1;
    Feed(&CGameMode::OnWhisperBlockResult, pair(0, 0));
    EXPECT_EQ(m_mode.m_isWhisperBlockPending, 0);
}
