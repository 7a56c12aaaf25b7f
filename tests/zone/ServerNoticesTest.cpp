// Coloured notices, message texts by number with and without arguments,
// experience notices, item-obtain announcements, boss notices, the party
// invitation switch and the PC-room notice. Texts come from the message table
// and are filled only where their conversions match what the packet gives.
#include "tests/zone/ExtrasFixture.h"
#include "ui/controls/UIBalloonText.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// Colours here keep red in the lowest byte: 0xffff is full red and green, which gives yellow, and
// 0x62b0ff is red ff, green b0, blue 62.
constexpr std::uint32_t kWhite = 0xffffff, kYellowText = 0xffff, kAnnounce = 0x62b0ff;

// The text is written without a closing zero, so its end is known from the packet's length alone.
// The colour goes out with red in the high byte, the reverse of the order used for drawing.
std::vector<std::uint8_t> Notice(std::uint16_t id, std::uint32_t rgb, int fontSize, const std::string& text) {
    return Variable(id).U32(rgb).U16(0).U16(fontSize).U32(0).Raw(text).Length().bytes;
}
// The arguments are texts one after another, parted by zero bytes. Callers whose text holds a zero
// must pass its size too, as in std::string("A\0B\0", 4), or the string would end at the first
// zero.
std::vector<std::uint8_t> Args(int msg, const std::string& args) {
    return Variable(0x02c2).U16(msg).Raw(args).Length().bytes;
}
// The value travels as 32 bits, so -7 goes out in two's complement and must be read back as
// signed.
std::vector<std::uint8_t> Value(int msg, std::int32_t value) {
    return Packet(0x07e2).U16(msg).U32(static_cast<std::uint32_t>(value)).bytes;
}
// Kind 1 is base and 2 is job experience; the last field picks between the two line colours.
std::vector<std::uint8_t> Exp(std::uint32_t account, std::int32_t amount, int kind, int colourSwitch) {
    return Packet(0x07f6).U32(account).U32(static_cast<std::uint32_t>(amount)).U16(kind).U16(colourSwitch).bytes;
}
// Kind 0 means no boss, 1 a position without text, 2 a boss on the mini-map and 3 one that appears
// after the given time.
std::vector<std::uint8_t> Boss(int kind, int x, int y, int hours, int minutes) {
    return Packet(0x0293).U8(kind).U32(x).U32(y).U16(hours).U16(minutes).U32(0).Text("Boss", 51).bytes;
}
// The expected log of a text that goes to both places: the chat is shown first, then come the chat
// line and the line in the second pane. Handlers that write to the chat alone are checked with a
// bare Line.
std::vector<std::string> Both(const std::string& text, std::uint32_t colour, int kind = 0) {
    return {kShowChat, Line(text, colour, kind), Pane2(text, colour, kind)};
}
// Joins the balloon's lines without a separator, so the tests need not know where a long text was
// broken. Without a balloon the result is empty, which lets a row expect that nothing was shown.
std::string BalloonText(const CGameMode& mode) {
    std::string text;
    if (mode.m_broadcastBalloon)
        for (const std::string& line : mode.m_broadcastBalloon->m_lines) text += line;
    return text;
}
// Has the form of a row's preparation, hence the parameter it does not use. The texts mix
// matching, missing and wrong conversions on purpose. A number not set here, such as 1221, reads
// as t1221 in the rows below.
void Texts(Fx&) {
    ExtrasFixture::UseTexts({
        {100, "gained %d points"}, {101, "%s took %d"}, {102, "%d and %d"}, {103, "%n%n%n"}, {104, "plain"},
        {110, "%s and %s"}, {111, "%s%s%s%s"}, {112, "%s %d"}, {113, "[%s]"}, {114, "%s|%s|%s"},
        {1613, "'%d' exp"}, {1614, "'%d' job exp"}, {1615, " gained"}, {1616, " lost"},
        {1628, "%s|%s|%s"}, {1223, "no boss"}, {1224, "%s in %d h %d m"}, {1261, "%s soon"}, {1225, "%s on map"},
        {1271, "exp +%d%%, death -%d%%, drop +%d%%"}, {1124, "half %d%%"}, {1125, "full %d%%"},
    });
}

class ServerNotices : public ExtrasFixture {
protected:
    // Held as a member so that it lives as long as the test. The announcement rows expect item 501
    // as Potion and 1101 as Blade.
    ItemNames m_names;
};

}  // namespace

TEST_F(ServerNotices, ColouredNoticesDropTheirTag) {
    // The handler turns the byte order round: 0xff0000 in the packet becomes 0x0000ff for drawing.
    const std::uint32_t red = 0x0000ff;  // 0x00FF0000 on the wire
    const std::vector<std::uint8_t> blueOnWire = {0xff, 0, 0};
    // In the first form the part from the hash up to the next colon is cut, or up to the end if no
    // colon follows. The second form looks for the colon from the start of the text, so in "a:b#c"
    // it joins "a:b", the part before the hash, to ":b#c", the part from the first colon. The
    // colour message keeps its colour as sent, takes its line kind from the packet and writes no
    // pane line.
    RunRows({
        {"tag between hash and colon", &CGameMode::OnColorNoticePacket, Notice(0x040c, 0xff0000, 12, "word#tag:second"),
         nullptr, Both("word:second", red)},
        {"hash without a colon after it", &CGameMode::OnColorNoticePacket, Notice(0x0435, 0xff0000, 12, "a:b#tag"),
         nullptr, Both("a:b", red)},
        {"no hash", &CGameMode::OnColorNoticePacket, Notice(0x0420, 0xff0000, 12, "whole: text"), nullptr,
         Both("whole: text", red)},
        {"a leading hash", &CGameMode::OnColorNoticePacket, Notice(0x0420, 0xff0000, 12, "#tag:x"), nullptr,
         Both(":x", red)},
        {"second form: a leading hash is kept", &CGameMode::OnColorNotice2, Notice(0x01c3, 0x00ff00, 12, "#tag:x"),
         nullptr, Both("#tag:x", 0x00ff00, 20)},
        {"second form: the colon is searched from the start", &CGameMode::OnColorNotice2,
         Notice(0x01c3, 0x0000ff, 12, "a:b#c"), nullptr, Both("a:b:b#c", 0xff0000, 20)},
        {"second form with a tag", &CGameMode::OnColorNotice2, Notice(0x01c3, 0x0000ff, 12, "w#t:x"), nullptr,
         Both("w:x", 0xff0000, 20)},
        {"colour message", &CGameMode::OnColorMessage,
         Variable(0x081f).U8(4).U32(0x123456).Raw("hello").Length().bytes, nullptr, {Line("hello", 0x123456, 4)}},
        {"empty colour message", &CGameMode::OnColorMessage, Variable(0x081f).U8(4).U32(1).Length().bytes, nullptr,
         {}},
    });
}

TEST_F(ServerNotices, ANoticeFillsTheBalloonInItsSizeAndColour) {
    // The three colour bytes all differ, so a wrong swap shows: 0x112233 must arrive as 0x332211.
    Feed(&CGameMode::OnColorNoticePacket, Notice(0x0410, 0x112233, 18, "big#x"));
    // Stops the test here if no balloon was made, since the next lines read through the pointer.
    ASSERT_NE(m_mode.m_broadcastBalloon, nullptr);
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_fontSize, 18);
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_textColor, 0x332211u);
    EXPECT_EQ(BalloonText(m_mode), "big");
    // The balloon's time is the fixture's clock at the moment of the notice.
    EXPECT_EQ(m_mode.m_broadcastTime, 100000u);
}

TEST_F(ServerNotices, MessageTextsAreFilledOnlyWhenTheirConversionsMatch) {
    // The value packet fills a text that has exactly one integer conversion; a text that does not
    // match is shown as it stands. The argument packet takes up to three %s, and with a fourth or
    // any other conversion it shows nothing. Missing arguments become empty, so "%s and %s" with A
    // alone gives "A and ". The cut at 259 bytes counts the whole line: a bracket and 258 letters
    // fit, and the closing bracket is lost.
    RunRows({
        {"text by number", &CGameMode::OnMsgText, Packet(0x0291).U16(104).bytes, Texts, Both("plain", kWhite)},
        {"text 1221 in red", &CGameMode::OnMsgText, Packet(0x0291).U16(1221).bytes, Texts, Both("t1221", 0xff)},
        {"a number outside the table", &CGameMode::OnMsgText, Packet(0x0291).U16(60000).bytes, Texts,
         Both(GetMsgString(60000), kWhite)},
        {"value into its one integer", &CGameMode::OnMsgTextValue, Value(100, -7), Texts,
         {Line("gained -7 points", kYellowText)}},
        {"value: a text conversion is not filled", &CGameMode::OnMsgTextValue, Value(101, 7), Texts,
         {Line("%s took %d", kYellowText)}},
        {"value: two integers are not filled", &CGameMode::OnMsgTextValue, Value(102, 7), Texts,
         {Line("%d and %d", kYellowText)}},
        {"value: other conversions", &CGameMode::OnMsgTextValue, Value(103, 7), Texts, {Line("%n%n%n", kYellowText)}},
        {"value: no conversion", &CGameMode::OnMsgTextValue, Value(104, 7), Texts, {Line("plain", kYellowText)}},
        {"arguments", &CGameMode::OnMsgTextArgs, Args(110, std::string("A\0B\0", 4)), Texts,
         {Line("A and B", kWhite)}},
        {"arguments end at the packet's end", &CGameMode::OnMsgTextArgs, Args(110, "A"), Texts,
         {Line("A and ", kWhite)}},
        {"no arguments at all", &CGameMode::OnMsgTextArgs, Args(113, ""), Texts, {Line("[]", kWhite)}},
        {"more than three placeholders", &CGameMode::OnMsgTextArgs, Args(111, std::string("A\0B\0C\0D\0", 8)),
         Texts, {}},
        {"a placeholder that is no text", &CGameMode::OnMsgTextArgs, Args(112, std::string("A\0B\0", 4)), Texts, {}},
        {"three placeholders", &CGameMode::OnMsgTextArgs, Args(114, std::string("A\0\0C", 4)), Texts,
         {Line("A||C", kWhite)}},
        {"no placeholder", &CGameMode::OnMsgTextArgs, Args(104, "ignored"), Texts, {Line("plain", kWhite)}},
        {"hostile arguments are texts", &CGameMode::OnMsgTextArgs, Args(110, std::string("%n%s\0%d", 7)), Texts,
         {Line("%n%s and %d", kWhite)}},
        {"the line is cut at 259 bytes", &CGameMode::OnMsgTextArgs, Args(113, std::string(400, 'x')), Texts,
         {Line("[" + std::string(258, 'x'), kWhite)}},
    });
}

// Feeds both packets for every number in the table, so a text added later with unusual conversions
// is tried without a new row.
TEST_F(ServerNotices, EveryMessageTextIsSafeForTheValueAndArgumentPackets) {
    for (int id = 0; id < kMsgStringCount; ++id) {
        Feed(&CGameMode::OnMsgTextValue, Value(id, 12345));
        // The arguments are conversions themselves. They have to be copied as plain text; used as
        // a format, they would read values that were not passed.
        Feed(&CGameMode::OnMsgTextArgs, Args(id, std::string("%n\0%s\0", 6)));
    }
    // A log line holds the colour as well as the text, so the bound lies somewhat above the 259
    // bytes allowed for an argument line.
    for (const std::string& line : Take()) EXPECT_LT(line.size(), 300u);
}

// An experience line is put together from two texts: the amount by kind, then gained or lost by
// sign. For -5 of kind 2 that is "'-5' job exp" and " lost". A kind other than 1 or 2 has no
// amount part, and a notice for another account is dropped.
TEST_F(ServerNotices, ExperienceAndItemAnnouncements) {
    const auto own = [](Fx& f) { Texts(f); };
    // An item announcement holds a source kind, the item id and a hero's name with its length
    // byte. Source 0 is followed by a length byte and a 16-bit box id, source 1 by a monster's
    // name with its own length. Every length has to fit in what is left of the packet: a stated
    // 200 with a few bytes remaining drops the whole notice instead of showing part of it.
    RunRows({
        {"base experience", &CGameMode::OnExpNotice, Exp(kUserId, 50, 1, 0), own,
         {Line("'50' exp gained", kYellowText, 17)}},
        {"job experience lost, second colour", &CGameMode::OnExpNotice, Exp(kUserId, -5, 2, 1), own,
         {Line("'-5' job exp lost", 0xbe58be, 17)}},
        {"another kind", &CGameMode::OnExpNotice, Exp(kUserId, 5, 3, 0), own, {Line(" gained", kYellowText, 17)}},
        {"another account", &CGameMode::OnExpNotice, Exp(kUserId + 1, 50, 1, 0), own, {}},
        {"from a box", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(0).U16(1101).U8(4).Raw("Hero").U8(0).U16(501).Length().bytes, own,
         {Line("Hero|Potion|Blade", kYellowText)}},
        {"from a monster", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(1).U16(1101).U8(4).Raw("Hero").U8(3).Raw("Orc").Length().bytes, own,
         {Line("Hero|Orc|Blade", kYellowText)}},
        {"a name longer than the packet", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(1).U16(1101).U8(200).Raw("Hero").U8(3).Raw("Orc").Length().bytes, own, {}},
        {"a monster name longer than the packet", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(1).U16(1101).U8(4).Raw("Hero").U8(9).Raw("Orc").Length().bytes, own, {}},
        {"a box id past the packet's end", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(0).U16(1101).U8(4).Raw("Hero").U8(0).Length().bytes, own, {}},
        {"no source length byte", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(1).U16(1101).U8(4).Raw("Hero").Length().bytes, own, {}},
        {"names with conversions stay texts", &CGameMode::OnItemObtainAnnounce,
         Variable(0x07fd).U8(1).U16(1101).U8(2).Raw("%n").U8(2).Raw("%s").Length().bytes, own,
         {Line("%n|%s|Blade", kYellowText)}},
    });
}

TEST_F(ServerNotices, TheItemAnnouncementAlsoFillsTheBalloon) {
    Texts(*this);
    Feed(&CGameMode::OnItemObtainAnnounce, Variable(0x07fd).U8(1).U16(1101).U8(4).Raw("Hero").U8(3).Raw("Orc").Length().bytes);
    // BalloonText accepts a missing balloon, so it can run before the pointer is checked; the
    // colour below cannot be read without that check.
    EXPECT_EQ(BalloonText(m_mode), "Hero|Orc|Blade");
    ASSERT_NE(m_mode.m_broadcastBalloon, nullptr);
    // The balloon has its own colour, while the chat line of the same announcement is yellow.
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_textColor, kAnnounce);
}

TEST_F(ServerNotices, BossNoticesAndTheInvitationSwitch) {
    // For kind 3 the time left chooses the text: 2 hours and 5 minutes are written out, while 0
    // hours and 1 minute give the "soon" text, which has no place for numbers. Kind 1 moves the
    // mark without a word, and an unlisted kind such as 9 writes nothing.
    RunRows({
        {"no boss", &CGameMode::OnBossInfo, Boss(0, 5, 6, 0, 0), Texts, Both("no boss", kWhite)},
        {"boss later", &CGameMode::OnBossInfo, Boss(3, 5, 6, 2, 5), Texts, Both("Boss in 2 h 5 m", kWhite)},
        {"boss in a minute", &CGameMode::OnBossInfo, Boss(3, 5, 6, 0, 1), Texts, Both("Boss soon", kWhite)},
        {"boss position", &CGameMode::OnBossInfo, Boss(1, 5, 6, 0, 0), Texts, {}},
        {"boss on the mini-map", &CGameMode::OnBossInfo, Boss(2, 5, 6, 0, 0), Texts, Both("Boss on map", kWhite)},
        {"boss, other kind", &CGameMode::OnBossInfo, Boss(9, 5, 6, 0, 0), Texts, {}},
        {"invitations refused", &CGameMode::OnPartyInviteSwitch, Packet(0x02c9).U8(1).bytes, nullptr,
         {MsgLine(1325, 0x64ffff)}},
        {"invitations accepted", &CGameMode::OnPartyInviteSwitch, Packet(0x02c9).U8(0).bytes, nullptr,
         {MsgLine(1326, 0x64ffff)}},
    });
    struct Case {
        int kind;
        int x, y;
    } cases[] = {{0, -1, -1}, {1, 5, 6}, {2, 5, 6}, {3, -1, -1}, {9, -1, -1}};
    for (const Case& c : cases) {
        // No case expects 77, so a mark the handler failed to write would be noticed. Kinds 1 and
        // 2 store the position; the others, even the unlisted 9, put the mark back to -1.
        m_mode.m_bossMarkX = m_mode.m_bossMarkY = 77;
        Feed(&CGameMode::OnBossInfo, Boss(c.kind, 5, 6, 0, 0));
        EXPECT_EQ(m_mode.m_bossMarkX, c.x) << c.kind;
        EXPECT_EQ(m_mode.m_bossMarkY, c.y) << c.kind;
    }
    Feed(&CGameMode::OnPartyInviteSwitch, Packet(0x02c9).U8(7).bytes);
    // The byte is stored as received, not reduced to 0 or 1.
    EXPECT_EQ(g_session.m_isRefusePartyInvites, 7);
}

// Service type 0 writes the notice to the chat as well as to the balloon. Type 15 chooses by the
// first value: -50 and -100 have texts of their own, and 10 gets the common one. Type 12 shows the
// "full" text even for 10. Those special texts are shown unfilled, with their conversions still in
// them.
TEST_F(ServerNotices, ThePcRoomNoticeByServiceType) {
    struct Case {
        int service;
        std::int32_t first;
        std::string text;
        bool chatLine;
    } cases[] = {
        {0, 10, "exp +10%, death -20%, drop +30%", true},
        {1, 10, "exp +10%, death -20%, drop +30%", false},
        {15, -50, "half %d%%", false},
        {15, -100, "full %d%%", false},
        {15, 10, "exp +10%, death -20%, drop +30%", false},
        {12, 10, "full %d%%", false},
    };
    for (const Case& c : cases) {
        // The fixture is built afresh for each case, so a balloon or log line from the case before
        // cannot satisfy this one.
        TearDown();
        SetUp();
        Texts(*this);
        // Set after SetUp, so that nothing done there can replace the service type of the case.
        g_serviceType = c.service;
        // The three values are experience, death and drop, in the order in which the common text
        // names them.
        Feed(&CGameMode::OnPcRoomPremiumNotice, Packet(0x027b).U32(static_cast<std::uint32_t>(c.first)).U32(20).U32(30).bytes);
        EXPECT_EQ(BalloonText(m_mode), c.text) << c.service;
        EXPECT_EQ(Take(), c.chatLine ? std::vector<std::string>{Line(c.text, kAnnounce)} : std::vector<std::string>{})
            << c.service;
        EXPECT_EQ(m_mode.m_broadcastTime, 100000u);
    }
}
