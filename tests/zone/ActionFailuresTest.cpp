// Skill and action failures with their texts, the notices of buffs, adoption,
// warp points and refused places, attack range and arrows, resurrection and
// the quit answer.
#include <cstring>

#include "actor/world/GroundItem.h"
#include "app/script/ScriptMgr.h"
#include "platform/time/Clock.h"
#include "app/text/MsgFormat.h"
#include "tests/zone/HandlerFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;
// Colours keep red in the lowest byte, so 0xff is red and 0xffff00 is blue plus green.
constexpr std::uint32_t kRed = 0xff, kCyan = 0xffff00;
// The probe on window 1 records message 16 with three zeros. Rows for a failure with cause 0
// expect it ahead of any text.
const std::string kShown = "W1.16:0,0,0";

// Builds the record that the probe on window 1 leaves for message 37: text, colour in decimal,
// kind. Line("x", kRed, 10) gives "W1.37:x,255,10".
std::string Line(const std::string& text, std::uint32_t colour, int kind) {
    return "W1.37:" + text + "," + std::to_string(colour) + "," + std::to_string(kind);
}
// Takes the text from the message table, so the expected line follows the table and is not spelled
// out here.
std::string Line(int msgId, std::uint32_t colour, int kind) { return Line(GetMsgString(msgId), colour, kind); }
// The same text sent as message 115 of window 1. Some notices appear both as a Line and as a Pane,
// in that order.
std::string Pane(int msgId, std::uint32_t colour) {
    return "W1.115:" + std::string(GetMsgString(msgId)) + "," + std::to_string(colour) + ",0";
}
// Failed skills are reported in red with kind 10, and most rows below differ only in the message
// number.
std::string Skill(int msgId) { return Line(msgId, kRed, 10); }

// The order on the wire is skill, detail, result, cause, while the arguments put the cause before
// the result. A result of 0 means that the skill failed; 1 means that it went off, and then no
// text is shown.
std::vector<std::uint8_t> SkillFailed(int skill, std::uint32_t detail, int cause, int result = 0) {
    return Packet(0x0110)
        .U16(static_cast<std::uint32_t>(skill))
        .U32(detail)
        .U8(static_cast<std::uint32_t>(result))
        .U8(static_cast<std::uint32_t>(cause))
        .bytes;
}
// Packets whose whole body is one value, of 16 bits here and of 32 bits in Long.
std::vector<std::uint8_t> Word(std::uint16_t id, std::uint32_t value) { return Packet(id).U16(value).bytes; }
std::vector<std::uint8_t> Long(std::uint16_t id, std::uint32_t value) { return Packet(id).U32(value).bytes; }

// Watches window 1 alone, so a row compares just what reaches that window.
void Chat(Fx& f) { f.KeepProbes({1}); }
// Also switches on the flag that some causes need before they show a text. Quiet rows follow loud
// ones in the table, and they pass only if the flag is back at 0 by then.
void ChatAndSkillFail(Fx& f) {
    f.KeepProbes({1});
    g_session.m_isShowSkillFailMsg = 1;
}
// Asks an ItemInfo for its display name, the same way for each id, so the expected text holds
// whatever the item data calls it.
std::string ItemName(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    return item.GetDisplayName();
}

// Stands in for the real name script: skill 28 becomes "Skill28", which makes it easy to see which
// number a text was built from.
const char kSkillNames[] = "function GetSkillName(id) return 'Skill' .. id end\n";

class ActionFailures : public HandlerFixture {
    void SetUp() override {
        HandlerFixture::SetUp();
        g_session.m_isShowSkillFailMsg = 0;
        g_session.GetScriptMgr()->Open();
        // A fatal failure in SetUp keeps the test body from running, so no row is compared without
        // the skill names.
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skills", kSkillNames, std::strlen(kSkillNames)));
    }
};

}  // namespace

// For cause 0 the skill picks the text, and for skill 1 the detail picks it: detail 7 gives text
// 383. A detail outside the list, such as 9 or 0xffffffff, leaves only the kShown record and must
// not read past the list.
TEST_F(ActionFailures, SkillUseFailedTexts) {
    // Causes 71 and 72 pack two numbers into the detail, the item in the high half and the count
    // in the low half: (721 << 16) | 3 is item 721, three pieces. Cause 71 puts both into its
    // text, cause 72 just the item. For causes 73 and 74 a detail of 0 selects another text
    // without a number. Causes 4 and 10 stay silent unless the flag is set, and causes without an
    // entry, such as 25 and 255, show nothing.
    const auto h = &CGameMode::OnSkillUseFailed;
    // clang-format off
    std::vector<Row> rows = {
        {"went off: nothing shown", h, SkillFailed(5, 0, 1, 1), Chat, {}},
        {"no trading", h, SkillFailed(1, 0, 0), Chat, {kShown, Skill(159)}},
        {"no manner points", h, SkillFailed(1, 7, 0), Chat, {kShown, Skill(383)}},
        {"no party joining", h, SkillFailed(1, 8, 0), Chat, {kShown, Skill(1304)}},
        {"basic skill, unknown detail", h, SkillFailed(1, 9, 0), Chat, {kShown}},
        {"basic skill, negative detail", h, SkillFailed(1, 0xffffffff, 0), Chat, {kShown}},
        {"skill 27", h, SkillFailed(27, 0, 0), Chat, {kShown, Skill(214)}},
        {"skill 52", h, SkillFailed(52, 0, 0), Chat, {kShown, Skill(207)}},
        {"unlisted skill, quiet", h, SkillFailed(99, 0, 0), Chat, {kShown}},
        {"unlisted skill, /skillfail", h, SkillFailed(99, 0, 0), ChatAndSkillFail, {kShown, Skill(204)}},
        {"cause 4, quiet", h, SkillFailed(28, 0, 4), Chat, {}},
        {"cause 4, /skillfail", h, SkillFailed(28, 0, 4), ChatAndSkillFail,
         {Line(FillFormat(GetMsgString(1460), {"Skill28"}), kRed, 10)}},
        {"cause 10, quiet", h, SkillFailed(28, 0, 10), Chat, {}},
        {"cause 10, /skillfail", h, SkillFailed(28, 0, 10), ChatAndSkillFail, {Skill(285)}},
        {"cause 71: item and count", h, SkillFailed(28, (721u << 16) | 3u, 71), Chat,
         {Line(FillFormat(GetMsgString(1536), {ItemName(721), 3}), kRed, 10)}},
        {"cause 72: item", h, SkillFailed(28, (721u << 16) | 3u, 72), Chat,
         {Line(FillFormat(GetMsgString(1538), {ItemName(721)}), kRed, 10)}},
        {"cause 73 with a skill", h, SkillFailed(28, 5, 73), Chat,
         {Line(FillFormat(GetMsgString(1559), {"Skill5"}), kRed, 10)}},
        {"cause 73 without", h, SkillFailed(28, 0, 73), Chat, {Skill(1560)}},
        {"cause 74 with a count", h, SkillFailed(28, 4, 74), Chat,
         {Line(FillFormat(GetMsgString(1561), {4}), kRed, 10)}},
        {"cause 74 without", h, SkillFailed(28, 0, 74), Chat, {Skill(1562)}},
        {"cause 78, bow", h, SkillFailed(28, 11, 78), Chat, {Skill(1691)}},
        {"cause 78, whip", h, SkillFailed(28, 14, 78), Chat, {Skill(1692)}},
        {"cause 78, other", h, SkillFailed(28, 12, 78), Chat, {}},
        {"unlisted cause", h, SkillFailed(28, 0, 25), Chat, {}},
        {"cause 255", h, SkillFailed(28, 0, 255), Chat, {}},
    };
    // clang-format on
    // The one-text causes: each block of the table and its ends.
    const int single[][2] = {{1, 202},   {3, 808},   {9, 580},   {11, 1396}, {16, 1401}, {17, 1411}, {23, 1417},
                             {24, 1425}, {27, 1428}, {31, 1433}, {37, 1439}, {50, 1462}, {51, 1474}, {54, 1477},
                             {57, 1519}, {60, 1522}, {79, 1748}};
    // Each pair is a cause and its message number: {9, 580} sends cause 9 and expects text 580
    // alone. The flag stays off here, so these texts must not depend on it.
    for (const auto& s : single)
        rows.push_back({"one-text cause", h, SkillFailed(28, 0, s[0]), Chat, {Skill(s[1])}});
    RunRows(rows);
    // The flag lives in the global session, so it is put back to 0 for whatever runs next.
    g_session.m_isShowSkillFailMsg = 0;
}

TEST_F(ActionFailures, SkillUseFailedStateChanges) {
    // Result 1 shows no text, as the first row of the table above checks, but it still has to
    // release the user.
    m_user->m_motionFrozen = 1;
    Feed(&CGameMode::OnSkillUseFailed, SkillFailed(5, 0, 1, 1));
    EXPECT_EQ(m_user->m_motionFrozen, 0) << "cleared whatever the result";
    // Skill 1 with detail 1 and cause 0 is the answer that ends the wait for an emotion.
    m_mode.m_emotionPending = 1;
    Feed(&CGameMode::OnSkillUseFailed, SkillFailed(1, 1, 0));
    EXPECT_EQ(m_mode.m_emotionPending, 0) << "the user may ask for an emotion again";
}

TEST_F(ActionFailures, NoticesAndRefusals) {
    // Returns a preparation step bound to one job number, as the text for equipped ammunition
    // depends on the job: 0 gives 245, 4035 gives 1040, 24 gives 1175 and 25 gives none.
    const auto job = [](int j) {
        return [j](Fx& f) {
            f.KeepProbes({1});
            g_session.m_job = j;
        };
    };
    // Each handler is tried with listed values and with one that has no text, which must give an
    // empty list and not a neighbour's text. Buff 26 lies between the listed 21 and 32 and still
    // shows nothing. In the ammunition rows, causes 0 and 2 record kShown before their line, while
    // cause 3 does not.
    RunRows({
        {"skill text", &CGameMode::OnSkillMsgText, Packet(0x07e6).U16(28).U32(300).bytes, Chat,
         {Line("[" + std::string("Skill28") + "] " + GetMsgString(300), 0xffcdcd, 10)}},
        {"buff 21", &CGameMode::OnBuffNotice, Long(0x0215, 21), Chat, {Line(889, 0x9b9bff, 7)}},
        {"buff 32", &CGameMode::OnBuffNotice, Long(0x0215, 32), Chat, {Line(898, 0x9b9bff, 7)}},
        {"buff 40", &CGameMode::OnBuffNotice, Long(0x0215, 40), Chat, {Line(915, 0x9b9bff, 7)}},
        {"buff 26", &CGameMode::OnBuffNotice, Long(0x0215, 26), Chat, {}},
        {"adoption 2", &CGameMode::OnAdoptionFailed, Long(0x0216, 2), Chat, {Line(916, 0x9b9bff, 0)}},
        {"adoption 3", &CGameMode::OnAdoptionFailed, Long(0x0216, 3), Chat, {}},
        {"warp point saved", &CGameMode::OnWarpPointResult, Packet(0x011e).U8(0).bytes, Chat,
         {Line(217, kCyan, 0), Pane(217, kCyan)}},
        {"no warp skill", &CGameMode::OnWarpPointResult, Packet(0x011e).U8(2).bytes, Chat,
         {Line(216, kRed, 0), Pane(216, kRed)}},
        {"warp result 3", &CGameMode::OnWarpPointResult, Packet(0x011e).U8(3).bytes, Chat, {}},
        {"equip arrows", &CGameMode::OnActionFailure, Word(0x013b, 0), Chat, {kShown, Line(242, kRed, 0)}},
        {"overweight", &CGameMode::OnActionFailure, Word(0x013b, 2), Chat, {kShown, Line(244, 0xffff64, 0)}},
        {"arrows equipped", &CGameMode::OnActionFailure, Word(0x013b, 3), job(0), {Line(245, 0xffff64, 0)}},
        {"daggers equipped", &CGameMode::OnActionFailure, Word(0x013b, 3), job(4035), {Line(1040, 0xffff64, 0)}},
        {"bullets equipped", &CGameMode::OnActionFailure, Word(0x013b, 3), job(24), {Line(1175, 0xffff64, 0)}},
        {"job 25: nothing", &CGameMode::OnActionFailure, Word(0x013b, 3), job(25), {}},
        {"action cause 4", &CGameMode::OnActionFailure, Word(0x013b, 4), Chat, {}},
        {"no teleporting", &CGameMode::OnPlaceRefused, Word(0x0189, 0), Chat, {Line(500, kRed, 0), Pane(500, kRed)}},
        {"item not here", &CGameMode::OnPlaceRefused, Word(0x0189, 3), Chat, {Line(1335, kCyan, 0), Pane(1335, kCyan)}},
        {"place reason 4", &CGameMode::OnPlaceRefused, Word(0x0189, 4), Chat, {}},
        {"cannot quit", &CGameMode::OnQuitResult, Word(0x018b, 1), Chat, {Line(502, kRed, 0)}},
        {"quit result 2", &CGameMode::OnQuitResult, Word(0x018b, 2), Chat, {}},
    });
    // The job rows wrote to the global session, so the job goes back to 0.
    g_session.m_job = 0;
}

TEST_F(ActionFailures, RangeArrowsAndResurrection) {
    AddActor(7);
    // The body holds the target's id, the target's cell 10,11, the user's cell 3,4 and the range.
    // As a signed 16-bit number 0xfffe is -2.
    Feed(&CGameMode::OnAttackFailureForDistance,
         Packet(0x0139).U32(7).U16(10).U16(11).U16(3).U16(4).U16(0xfffe).bytes);
    EXPECT_EQ(g_session.m_attackRange, -2) << "sign-extended";
    // The order matters: the target is put on its cell first, then the user on his, and only then
    // does the user get message 60 with the target's id.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A7.61:10,11", "U.61:3,4", "U.60:7,0"}));
    // Actor 8 was never added, so its own record is missing, but the user is still placed and
    // still gets message 60 with id 8.
    Feed(&CGameMode::OnAttackFailureForDistance, Packet(0x0139).U32(8).U16(10).U16(11).U16(3).U16(4).U16(1).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"U.61:3,4", "U.60:8,0"})) << "a target out of sight is skipped";

    Feed(&CGameMode::OnAttackRange, Word(0x013a, 9));
    EXPECT_EQ(g_session.m_attackRange, 9);

    // The packet must move this time to 2000 ms before now. The exact comparison relies on NowMs()
    // giving the same value at both calls.
    m_mode.m_lastItemActionTime = NowMs();
    Feed(&CGameMode::OnArrowEquipped, Word(0x013c, 12));
    EXPECT_EQ(g_session.m_arrowIndex, 12);
    EXPECT_EQ(m_mode.m_lastItemActionTime, NowMs() - 2000);

    // Both flags are set first, so that the two packets below can show who clears them: another
    // actor's resurrection leaves the lock, the user's own clears both.
    m_mode.m_npcTalkLock = m_mode.m_isDead = 1;
    Feed(&CGameMode::OnResurrection, Packet(0x0148).U32(7).U16(0).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A7.98:0,0"}));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);
    Feed(&CGameMode::OnResurrection, Packet(0x0148).U32(kUserId).U16(0).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"U.98:0,0"})) << "no other actor has the id";
    EXPECT_EQ(m_mode.m_npcTalkLock, 0);
    EXPECT_EQ(m_mode.m_isDead, 0);

    // Reason 3 says that the item cannot be used here, so the pending use has to end, or the flag
    // would stay set with no answer to come.
    m_mode.m_useItemPending = 1;
    Feed(&CGameMode::OnPlaceRefused, Word(0x0189, 3));
    EXPECT_EQ(m_mode.m_useItemPending, 0);
}
