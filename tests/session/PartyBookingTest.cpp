// The party-booking list: its region and map lists from the script, rows,
// paging and new advertisements.
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "session/PartyBooking.h"
#include "session/WindowLink.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Regions are keyed 2 and 3 here, while an advertisement's place carries a region number one
// lower: place region 1 means key 2, Northreach. Map numbers shift the same way, since script
// lists start at 1 and the loaded list at 0. An unknown region or map answers with nil for the
// name, which is what ends the loading loops.
const char kBookingScript[] =
    "map_list = {}\n"
    "local regions = { [2] = 'Northreach', [3] = 'Saltmere' }\n"
    "local maps = { [2] = { 'Frostgate', 'Pinefold' }, [3] = { 'Harbour' } }\n"
    "function queryRegionInfo(r) if regions[r] then return r, regions[r] end return 0, nil end\n"
    "function queryMapInfo(r, m)\n"
    "  local list = maps[r]\n"
    "  if list and list[m] then return r, m, list[m], 1, 2, 259 end\n"
    "  return 0, 0, nil, 0, 0, 0\n"
    "end\n";

// The region goes in the high byte of the place and the map in the low byte, so region 1 and map 1
// give 0x0101. The wanted jobs keep their defaults, which a row shows as empty text.
PartyBookingAd Ad(int id, int level, int region, int map) {
    PartyBookingAd ad;
    ad.id = id;
    ad.leader = "Leader" + std::to_string(id);
    ad.level = static_cast<std::int16_t>(level);
    ad.place = static_cast<std::uint16_t>(region << 8 | map);
    return ad;
}

// What the link's callbacks saw. The callbacks capture nothing, so their records live in function
// statics; these outlast a single test and have to be reset in SetUp.
struct Notices {
    static bool& WindowOpen() {
        static bool open = false;
        return open;
    }
    static int& NewEntries() {
        static int n = 0;
        return n;
    }
    static std::vector<std::string>& Waves() {
        static std::vector<std::string> waves;
        return waves;
    }
};

class PartyBookingTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadMsgStringTable();  // an unloaded text is "No Msg", which is never a chat line
        m_scripts.Open();
        // The script has to run before LoadMapList, which gets its regions and maps by calling the
        // two query functions.
        ASSERT_TRUE(m_scripts.RunText("booking", kBookingScript, std::strlen(kBookingScript)));
        m_list.LoadMapList(m_scripts);
        Notices::WindowOpen() = false;
        Notices::NewEntries() = 0;
        Notices::Waves().clear();
        WindowState().m_pendingChatLines.clear();
        // Starts from a copy of the link in force, so entries not replaced below keep working.
        PartyBookingLink link = GetPartyBookingLink();
        link.windowFilter = [](const PartyBookingAd&) { return true; };
        link.isListWindowOpen = [] { return Notices::WindowOpen(); };
        link.notifyNewEntry = [] { ++Notices::NewEntries(); };
        // A fixed cut to three letters keeps the expected row text independent of font widths:
        // Leader4 becomes Lea...
        link.cutToRowWidth = [](const std::string& name) { return name.substr(0, 3) + "..."; };
        SetPartyBookingLink(link);
        SessionGameLink game = GetSessionGameLink();
        game.playWave = [](const char* name) { Notices::Waves().push_back(name); };
        SetSessionGameLink(game);
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
    }
    CScriptMgr m_scripts;
    CPartyBookingList m_list;
};

TEST_F(PartyBookingTest, RegionsAndMapsComeFromTheScript) {
    // Names are stored by position and maps by region key, so key 2 holds the maps of the name at
    // position 0. Code that uses both has to convert between them.
    ASSERT_EQ(m_list.m_regionNames, (std::vector<std::string>{"Northreach", "Saltmere"}));
    ASSERT_EQ(m_list.m_regionMaps.at(2).size(), 2u);
    EXPECT_EQ(m_list.m_regionMaps.at(2)[1].first, "Pinefold");
    // The script's three numbers are packed with the first in the lowest byte: 1, 2 and 259 give
    // 0x01, 0x02 << 8 and 0x03 << 16.
    EXPECT_EQ(m_list.m_regionMaps.at(2)[1].second, 0x030201u);  // 259 cut to its low byte
    EXPECT_EQ(m_list.m_regionMaps.at(3).size(), 1u);
}

// Runs without the fixture, whose script would already have defined both query functions.
TEST(PartyBookingScript, ScriptWithoutTheFunctionsEndsBothLoops) {
    CScriptMgr scripts;
    scripts.Open();
    CPartyBookingList list;
    list.LoadMapList(scripts);
    EXPECT_TRUE(list.m_regionNames.empty());
    // A region function that never says "no name" cannot hold start-up either.
    const char endless[] = "function queryRegionInfo(r) return r, 'R' .. r end\n";
    ASSERT_TRUE(scripts.RunText("endless", endless, sizeof endless - 1));
    list.LoadMapList(scripts);
    EXPECT_FALSE(list.m_regionNames.empty());
    EXPECT_LE(list.m_regionNames.size(), 1000u);
    // The map function is still undefined here, yet each loaded region needs an entry: at() throws
    // for a missing key, so an empty list is different from no list.
    EXPECT_TRUE(list.m_regionMaps.at(2).empty());
}

TEST_F(PartyBookingTest, RowTextsOfAnAdvertisement) {
    PartyBookingAd ad = Ad(4, 140, 1, 1);
    // Six job slots, with -1 for an unused one. The texts have no common base number: job 1 reads
    // message 1712 but job 5 reads 1629.
    const std::int16_t words[6] = {1, 5, -1, -1, -1, -1};
    std::memcpy(ad.wanted, words, sizeof words);
    PartyBookingRow row;
    ASSERT_TRUE(m_list.MakeRow(ad, row));
    // The range runs 15 levels up and stops at 150: 140 would reach 155 and is cut, while level 5
    // gives 05~20 with a padded lower bound.
    EXPECT_EQ(row.levelRange, "140~150");
    EXPECT_EQ(row.place, "Northreach Pinefold");
    EXPECT_EQ(row.wantedJobs, std::string(GetMsgString(1712)) + "," + GetMsgString(1629));
    EXPECT_EQ(row.leader, "Leader4");
    EXPECT_EQ(row.shownLeader, "Lea...");
    // The time depends on the clock, so its length is compared instead of its digits.
    EXPECT_EQ(row.postTime.size(), std::string(" 00 : 00 ").size());
    ASSERT_TRUE(m_list.MakeRow(Ad(5, 5, 2, 0), row));
    EXPECT_EQ(row.levelRange, "05~20");
    EXPECT_EQ(row.wantedJobs, "");
    // Unknown region, a map index past the region's maps, a region name past the list.
    EXPECT_FALSE(m_list.MakeRow(Ad(6, 5, 1, 2), row));
    EXPECT_FALSE(m_list.MakeRow(Ad(7, 5, 9, 0), row));
    // Key 5 answers to place region 4, so the map lookup now succeeds. The name would be at
    // position 3 of a list of two, and the row has to be refused for that reason alone.
    m_list.m_regionMaps[5] = {{"Far", 0}};
    EXPECT_FALSE(m_list.MakeRow(Ad(8, 5, 4, 0), row));
}

TEST(PartyBookingAdBytes, LeaderIsReadWithinItsFieldAndShortAdsAreRefused) {
    std::vector<std::uint8_t> bytes(PartyBookingAd::kSize, 'A');  // a leader without a terminator
    bytes[0] = 9;
    // With the other three bytes zero, the id reads as 9 from its lowest byte first.
    bytes[1] = bytes[2] = bytes[3] = 0;
    PartyBookingAd ad;
    ASSERT_TRUE(PartyBookingAd::Read(bytes.data(), bytes.size(), ad));
    EXPECT_EQ(ad.id, 9);
    // The bytes after the leader's field are also 'A', so reading on to a terminator would give
    // more than 24 letters.
    EXPECT_EQ(ad.leader, std::string(24, 'A'));
    EXPECT_FALSE(PartyBookingAd::Read(bytes.data(), bytes.size() - 1, ad));
}

TEST_F(PartyBookingTest, SearchResultsWithMoreGetTheMoreRowAndUnknownPlacesAreDropped) {
    m_list.SetSearchResults({Ad(10, 1, 1, 0), Ad(11, 1, 7, 0), Ad(12, 1, 1, 1), Ad(13, 1, 2, 0)}, 1);
    // Three of the four advertisements have a known place; the fourth row is the more row, stored
    // under the last id plus one, 13 + 1 = 14.
    ASSERT_EQ(m_list.m_shownAds.size(), 4u);
    EXPECT_EQ(m_list.m_shownAds.count(11), 0u);
    EXPECT_EQ(m_list.m_lastAdId, 13);
    EXPECT_EQ(m_list.m_shownAds.at(14).isMoreRow, 1);
    // The more row is inserted: an advertisement already shown under the last id + 1 keeps its row.
    m_list.Clear();
    m_list.SetSearchResults({Ad(21, 1, 1, 0)}, 0);
    // Results are added to the shown rows without clearing them, so row 21 from the call before is
    // still there when the more row wants that id.
    m_list.SetSearchResults({Ad(20, 1, 1, 0)}, 1);
    EXPECT_EQ(m_list.m_shownAds.at(21).isMoreRow, 0);
    EXPECT_EQ(m_list.m_shownAds.at(21).leader, "Leader21");
}

TEST_F(PartyBookingTest, PagingMovesElevenWaitingRowsAtATime) {
    for (int id = 100; id < 115; ++id) m_list.m_waitingAds[id] = PartyBookingRow();
    // The result tells whether rows are still waiting: 15 less 11 leaves 4, so true. The second
    // call moves those 4 and returns false, and the third has nothing to move.
    EXPECT_TRUE(m_list.MoveNextPage());
    EXPECT_EQ(m_list.m_shownAds.size(), 11u);
    EXPECT_FALSE(m_list.MoveNextPage());
    EXPECT_EQ(m_list.m_shownAds.size(), 15u);
    EXPECT_FALSE(m_list.MoveNextPage());
    // Without more results the waiting rows come in after the first advertisement.
    m_list.Clear();
    for (int id = 100; id < 103; ++id) m_list.m_waitingAds[id] = PartyBookingRow();
    m_list.SetSearchResults({Ad(10, 1, 1, 0)}, 0);
    EXPECT_EQ(m_list.m_shownAds.size(), 4u);
    EXPECT_TRUE(m_list.m_waitingAds.empty());
}

TEST_F(PartyBookingTest, NewAdvertisementsAnnounceOrWaitByTheWindowAndTheSearch) {
    m_list.OnNewAd(Ad(20, 50, 1, 0));  // window closed, no search yet: announced, not stored
    EXPECT_EQ(Notices::Waves(), std::vector<std::string>{"party_alarm.wav"});
    ASSERT_EQ(WindowState().m_pendingChatLines.size(), 1u);
    EXPECT_EQ(WindowState().m_pendingChatLines[0].kind, 14);
    EXPECT_TRUE(m_list.m_shownAds.empty());
    m_list.m_searched = 1;
    // A saved level of 60 accepts advertisements from 60 to 75; -1 leaves the place and the job
    // open.
    m_list.SetSearchConditions(60, -1, -1);
    m_list.OnNewAd(Ad(21, 50, 1, 0));  // outside the saved level range
    EXPECT_EQ(Notices::Waves().size(), 1u);

    Notices::WindowOpen() = true;
    // Level 50 is still outside the saved level of 60, but with the window open that does not hold
    // the row back. The fixture's window filter accepts every advertisement.
    m_list.OnNewAd(Ad(22, 50, 1, 0));  // more results announced: the row waits
    EXPECT_EQ(m_list.m_waitingAds.count(22), 1u);
    m_list.m_moreResults = 0;
    m_list.OnNewAd(Ad(23, 50, 1, 0));
    EXPECT_EQ(m_list.m_shownAds.count(23), 1u);
    // Four advertisements came in, but only 22 and 23 arrived with the window open; waiting and
    // shown rows both count.
    EXPECT_EQ(Notices::NewEntries(), 2);

    // Reset empties the two row maps only. The saved conditions and the script's region names have
    // to survive it.
    m_list.Reset();
    EXPECT_TRUE(m_list.m_shownAds.empty() && m_list.m_waitingAds.empty());
    EXPECT_EQ(m_list.m_condLevel, 60);
    EXPECT_EQ(m_list.m_regionNames.size(), 2u);
}

// A saved level accepts advertisements from itself to 15 above. For this one at level 50, 35 and
// 50 are the outermost matches. The place has to be equal in both bytes, and the job may be in any
// of the six slots.
TEST_F(PartyBookingTest, SavedConditionsTable) {
    PartyBookingAd ad = Ad(1, 50, 1, 1);
    ad.wanted[2] = 7;
    struct Case {
        int level, place, job;
        bool match;
    };
    const Case cases[] = {{-1, -1, -1, true}, {40, -1, -1, true}, {35, -1, -1, true}, {34, -1, -1, false},
                          {51, -1, -1, false}, {-1, 0x0101, -1, true}, {-1, 0x0100, -1, false},
                          {-1, -1, 7, true},   {-1, -1, 8, false}};
    for (const Case& c : cases) {
        m_list.SetSearchConditions(c.level, c.place, c.job);
        EXPECT_EQ(m_list.MatchesSavedConditions(ad), c.match) << c.level << " " << c.place << " " << c.job;
    }
}

TEST_F(PartyBookingTest, JobUpdatesAndWithdrawalsFindEitherMap) {
    m_list.SetSearchResults({Ad(30, 1, 1, 0)}, 0);
    m_list.m_waitingAds[31] = PartyBookingRow();
    const std::int16_t words[6] = {0, -1, -1, -1, -1, -1};
    m_list.UpdateAdJobs(31, words);
    EXPECT_EQ(m_list.m_waitingAds.at(31).wantedJobs, GetMsgString(1711));
    // Id 99 is in neither map. The update must not create a row for it, or the emptiness check at
    // the end would fail.
    m_list.UpdateAdJobs(99, words);
    m_list.RemoveAd(30);
    m_list.RemoveAd(31);
    EXPECT_TRUE(m_list.m_shownAds.empty() && m_list.m_waitingAds.empty());
}

}  // namespace
