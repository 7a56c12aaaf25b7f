// Quests: the list, hunt details with the end date in a fixed time zone,
// additions, hunt counts, active flags and removal; NPC quest marks, event
// music and the define check's box.
#include <cstdlib>
#include <ctime>

#include "session/tables/ItemTables.h"
#include "tests/support/NoBoxes.h"
#include "tests/support/TimeZone.h"
#include "tests/zone/PeopleFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

constexpr std::uint32_t kEnd = 1800000000;  // 2027-01-15 08:00 UTC

// All three entries are written whatever the count says, so a test can claim fewer or more than
// the packet holds. Entry i has monster 1000 + i and count i, so Bat is monster 1001 with count 1.
// The given packet itself is extended and returned for chaining.
Packet& Hunts(Packet& p, std::uint32_t end, int count) {
    p.U32(end).U16(static_cast<std::uint32_t>(count));
    const char* names[] = {"Slime", "Bat", "Wolf"};
    for (int i = 0; i < 3; ++i) p.U32(1000 + i).U16(i).Text(names[i], 24);
    return p;
}
std::vector<std::uint8_t> QuestAdd(int id, std::uint32_t end, int hunts) {
    Packet p = Packet(0x02b3).U32(id).U8(1).U32(0);
    return Hunts(p, end, hunts).bytes;
}
// The length is filled in after the loop, when the number of quests is settled.
std::vector<std::uint8_t> QuestList(std::initializer_list<int> ids) {
    Packet p = Variable(0x02b1).U32(0);
    for (int id : ids) p.U32(id).U8(1);
    return p.Length().bytes;
}
// The goal comes before the number done, both in the parameters and in the packet.
std::vector<std::uint8_t> HuntCount(int quest, int monster, int goal, int done) {
    return Variable(0x02b5).U16(0).U32(quest).U32(monster).U16(goal).U16(done).Length().bytes;
}
// The pointer leads into the session's own list, so use it before the next feed, which may change
// that list. An unknown id gives null.
QuestInfo* Find(int id) {
    for (QuestInfo& q : g_session.m_questList)
        if (q.questId == id) return &q;
    return nullptr;
}

// Quest 70 gets a title here and 71 does not, so the lines that name a quest are tested with 70.
class Quests : public PeopleFixture {
protected:
    void SetUp() override {
        PeopleFixture::SetUp();
        // Quest end dates are local times: this test fixes the zone at UTC+9.
        SetTestTimeZone("KST-9");
        g_session.m_questList.clear();
        g_questDisplayTable[70].texts[0] = "Pest control";
    }
    // The title table and the time zone are shared by the whole process, so both are put back or
    // later tests would see them.
    void TearDown() override {
        g_questDisplayTable.erase(70);
        ClearTestTimeZone();
        HandlerFixture::TearDown();
    }
};

}  // namespace

TEST_F(Quests, ListReplacesAndHuntListFillsDetails) {
    // Quest 9 exists only to be gone after the list, which shows that a list replaces the old
    // quests and doesn't add to them.
    Feed(&CGameMode::OnQuestAdd, QuestAdd(9, 0, 1));
    Feed(&CGameMode::OnQuestList, QuestList({70, 71}));
    EXPECT_EQ(Find(9), nullptr);
    ASSERT_NE(Find(70), nullptr);
    // The list packet carries no hunts. They arrive in a packet of their own, which fills quests
    // that are already known.
    EXPECT_EQ(Find(70)->huntCount, 0);
    Packet hunts = Variable(0x02b2).U32(0);
    // The unknown quest 99 stands between the two known ones: its whole record must be stepped
    // over, or the data of 71 would be read from the wrong place. Quest 71 gets no end date and
    // claims 5 hunts.
    for (int id : {70, 99, 71}) {
        hunts.U32(id).U32(0);
        Hunts(hunts, id == 71 ? 0 : kEnd, id == 71 ? 5 : 2);
    }
    Feed(&CGameMode::OnQuestHuntList, hunts.Length().bytes);
    const QuestInfo& q = *Find(70);
    EXPECT_EQ(q.year, 2027);
    EXPECT_EQ(q.month, 1);
    EXPECT_EQ(q.day, 15);
    // 08:00 UTC plus the nine hours of the fixed zone. On a machine with another zone this would
    // fail without the fixture.
    EXPECT_EQ(q.hour, 17);
    EXPECT_EQ(q.minute, 0);
    EXPECT_EQ(q.huntCount, 2);
    // Index 1 is used because its id, count and name all differ from zero and from the first
    // entry.
    EXPECT_EQ(q.huntMonsterIds[1], 1001);
    EXPECT_EQ(q.huntCounts[1], 1);
    EXPECT_STREQ(q.huntEntries[1].monsterName, "Bat");
    EXPECT_EQ(q.huntMonsterIds[2], 0);  // past the hunt count
    const QuestInfo& noEnd = *Find(71);
    // An end of 0 means no date. Converted as a time it would be 09:00 in this zone, so the 0
    // shows that no conversion took place.
    EXPECT_EQ(noEnd.hour, 0);
    EXPECT_EQ(noEnd.minute, 0);
    EXPECT_EQ(noEnd.huntCount, 3);  // at most three
    EXPECT_EQ(Find(99), nullptr);
}

TEST_F(Quests, AddCountActiveAndDelete) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    // The lines that this first addition causes are not among the rows' expectations, so each row
    // lists just what its own packet brings.
    const auto known = [](Fx& f) {
        f.KeepProbes({1});
        f.Feed(&CGameMode::OnQuestAdd, QuestAdd(70, kEnd, 2));
    };
    // The text shows the number done before the goal, 2 of 5, while the packet has them the other
    // way round.
    const std::string hunted =
        FormatToString(GetMsgString(1610), "Pest control", "Bat", 2, 5);
    // Adding a known quest again stays silent. Monster 1002 is in the packet's third entry, but
    // quest 70 has a hunt count of 2, so only 1000 and 1001 belong to it and 1002 brings no line.
    RunRows({
        {"new quest", &CGameMode::OnQuestAdd, QuestAdd(70, kEnd, 2), chat,
         {ChatMsg(1374, 0xffffff, 0), ChatMsg(1374, 0xffff, 18)}},
        {"known quest", &CGameMode::OnQuestAdd, QuestAdd(70, kEnd, 2), known, {}},
        {"hunt count", &CGameMode::OnQuestHuntCount, HuntCount(70, 1001, 5, 2), known, {Chat(hunted, 0xffff, 18)}},
        {"hunt count, other monster", &CGameMode::OnQuestHuntCount, HuntCount(70, 1002, 5, 2), known, {}},
        {"hunt count, other quest", &CGameMode::OnQuestHuntCount, HuntCount(71, 1001, 5, 2), known, {}},
        {"delete", &CGameMode::OnQuestDelete, Packet(0x02b4).U32(70).bytes, known,
         {Chat(FormatToString(GetMsgString(1611), "Pest control"), 0xffff, 18)}},
        {"delete, unknown quest", &CGameMode::OnQuestDelete, Packet(0x02b4).U32(71).bytes, known, {}},
    });
    // Repeated outside the rows to look at the state left behind. Adding a quest also brings up
    // the quest button.
    Feed(&CGameMode::OnQuestAdd, QuestAdd(70, kEnd, 2));
    EXPECT_NE(windowMgr.GetWindow(WID_QUESTBUTTON), nullptr);
    Feed(&CGameMode::OnQuestActive, Packet(0x02b7).U32(70).U8(0).bytes);
    EXPECT_EQ(Find(70)->active, 0);
    // The count in the packet is the total so far and replaces the stored one: the 1 from the
    // addition becomes 4, not 5.
    Feed(&CGameMode::OnQuestHuntCount, HuntCount(70, 1001, 5, 4));
    EXPECT_EQ(Find(70)->huntCounts[1], 4);
}

TEST_F(Quests, NpcMarksAndMapEntry) {
    // After the NPC's id come its cell, the kind and the state, which is also the order of the
    // four numbers in the stored mark.
    Feed(&CGameMode::OnNpcQuestMark, Packet(0x0446).U32(50).U16(10).U16(11).U16(3).U16(1).bytes);
    Feed(&CGameMode::OnNpcQuestMark, Packet(0x0446).U32(51).U16(10).U16(11).U16(0).U16(2).bytes);
    const std::int16_t* mark = m_mode.FindNpcMark(50);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(std::vector<int>(mark, mark + 4), (std::vector<int>{10, 11, 3, 1}));
    const std::int16_t* none = m_mode.FindNpcMark(51);
    ASSERT_NE(none, nullptr);
    // Kind 0 keeps an entry, with its state, but swaps the cell 10, 11 for -1, -1. A caller that
    // finds a mark must therefore still look at its kind or cell.
    EXPECT_EQ(std::vector<int>(none, none + 4), (std::vector<int>{-1, -1, 0, 2}));
    EXPECT_EQ(m_mode.FindNpcMark(52), nullptr);
    // NPC actors read the marks through the actor host.
    m_mode.ConnectActorHost();
    int kind = 0, state = 0;
    EXPECT_TRUE(ActorHost().FindNpcMark(50, &kind, &state));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(state, 1);
    // The host tells an unknown NPC by its return value, so the two outputs are of use only after
    // true.
    EXPECT_FALSE(ActorHost().FindNpcMark(52, &kind, &state));
    m_mode.DisconnectActorHost();
    // Connecting the mode replaced the global host. The fixture's own is put back so that the rest
    // of the test runs with it again.
    SetActorHost(&m_host);
    m_mode.m_npcMarks.clear();  // what a map entry does
    EXPECT_EQ(m_mode.FindNpcMark(50), nullptr);
}

TEST_F(Quests, EventMusicOnlyWithMusicOn) {
    // One packet is fed twice, so the music setting is the only thing that can make the
    // difference.
    const auto music = Packet(0x07fe).Text("fanfare", 24).bytes;
    g_session.isBgmOn = 0;
    // Cleared first, so that the 0 expected with music off is not left over from setup.
    m_mode.m_bgmRestartPending = 0;
    Feed(&CGameMode::OnEventBgm, music);
    EXPECT_EQ(m_mode.m_bgmRestartPending, 0);
    g_session.isBgmOn = 1;
    Feed(&CGameMode::OnEventBgm, music);
    EXPECT_EQ(m_mode.m_bgmRestartPending, 1);
}

TEST_F(Quests, DefineCheckUsesTheWindowManagersBox) {
    std::vector<std::string> boxes;
    // The box maker captures nothing, so it reaches the test's local vector through this static
    // pointer.
    static std::vector<std::string>* s_boxes;
    s_boxes = &boxes;
    windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char* title) -> UIWindow* {
        s_boxes->push_back(std::string(title) + "|" + text);
        // No window is made. The title and text are all that the test needs.
        return nullptr;
    });
    // The two lowest bits must both be set, and the others are ignored: 0xfffffff3 ends in the
    // bits 0011 and passes although two higher ones are clear. Word 2 lacks bit 1 and word 1 lacks
    // bit 2. Word 0 lacks both, yet just the first is reported.
    const struct {
        std::uint32_t word;
        const char* box;
    } cases[] = {
        {3, nullptr},
        {0xfffffff3, nullptr},
        {2, "*** define mismatch found ... (__BROADCASTING_SPECIAL_ITEM_OBTAIN)(0x00000001)"},
        {0, "*** define mismatch found ... (__BROADCASTING_SPECIAL_ITEM_OBTAIN)(0x00000001)"},
        {1, "*** define mismatch found ... (RENEWAL_ADD_2)(0x00000002)"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The second word, 0xdead, appears in no expected text: the result follows from the first
        // word alone.
        Feed(&CGameMode::OnDefineCheck, Variable(0x07ff).U32(c.word).U32(0xdead).Length().bytes);
        if (c.box) EXPECT_EQ(boxes, (std::vector<std::string>{std::string("DEFINE MISMATCH FOUND|") + c.box})) << c.word;
        else EXPECT_TRUE(boxes.empty()) << c.word;
    }
    // Must run before the test ends, because the maker set above writes into a vector that dies
    // with this function.
    ConnectNoBoxMakers();
}
