// The party-booking windows made by the window manager: the requests they
// build byte by byte, the search window's conditions, refusals, paging and
// filter, the register window's job boxes, the recruit window's clock and
// job list, the help text, and the session's list reaching the open window.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "app/startup/GameHooks.h"
#include "app/text/LanguageSupport.h"
#include "session/PartyBooking.h"
#include "session/Session.h"
#include "tests/support/NoBoxes.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/community/PartyBookingShared.h"
#include "wnd/community/UIPartyBookingHelpWnd.h"
#include "wnd/community/UIPartyBookingJobWnd.h"
#include "wnd/community/UIPartyBookingListWnd.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/community/UIPartyBookingWnd.h"

namespace {

using socialtest::SocialWndFixture;
using Bytes = std::vector<std::uint8_t>;

// Texts of the message boxes the windows asked for, in the order asked. SetUp's box maker adds to
// it and SetUp empties it; a test that expects boxes from several steps clears it between them, or
// the earlier texts would still be counted.
std::vector<std::string> g_boxes;

// The sample's booking script: region 1 is "any", regions 2 and 3 have maps.
const char kBookingScript[] =
    "local regions = { [1] = 'Anywhere', [2] = 'Northreach', [3] = 'Saltmere' }\n"
    "local maps = { [1] = { 'Any map' }, [2] = { 'Frostgate', 'Pinefold' }, [3] = { 'Harbour' } }\n"
    "function queryRegionInfo(r) return r, regions[r] end\n"
    "function queryMapInfo(r, m) if maps[r] == nil then return 0, 0, nil, 0, 0, 0 end\n"
    "  return r, m, maps[r][m], 1, 2, 3 end\n"
    "function GetPartyBookingHelp(page) return 'Find a party. Talk to its leader.' end\n";

// The sample service's language while it lives; the one before it after.
struct SampleLanguage {
    // The member initializers below run before this body, so the five members hold the values from
    // before the switch. SelectLanguage takes no argument, so the service type has to be in place
    // when it is called.
    SampleLanguage() {
        g_serviceType = kServiceAmerica;
        CClientInfo::SelectLanguage();
    }
    // Puts the saved globals back one by one instead of selecting again, so even a state that no
    // service type would select is restored. The language object is only pointed to, not owned.
    ~SampleLanguage() {
        g_serviceType = service, g_langType = langType, g_codePage = codePage;
        g_languageSupport = language;
        g_multiCharset = multiCharset;
    }
    int service = g_serviceType, langType = g_langType, codePage = g_codePage;
    CLanguageSupport* language = g_languageSupport;
    bool multiCharset = g_multiCharset;
};

// Tests of this class drive real windows from windowMgr with SendMsg and command ids and then read
// the windows' members. What a search would have sent is read from m_lastLevel, m_lastMap and
// m_lastJob, and its results are planted straight into the session's list.
class PartyBookingWnds : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        // Runs before any window is made, so the region, map and help functions exist once a
        // window asks for them. The size leaves out the array's terminating zero, which is not
        // script text.
        EXPECT_TRUE(g_session.GetScriptMgr()->RunText("booking", kBookingScript, sizeof kBookingScript - 1));
        g_boxes.clear();
        // The maker returns null, so no box window opens and nothing modal holds up the test; only
        // the text is kept. The null check is needed because a std::string must not be built from
        // a null pointer.
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            g_boxes.push_back(text ? text : "");
            return nullptr;
        });
        g_session.m_partyBookingList.Reset();
        // The names start at region 2: index 0 is Northreach, region 2, and index 1 is Saltmere,
        // region 3. The map lists on the next line are keyed by the region number itself, so index
        // and key differ by two.
        g_session.m_partyBookingList.m_regionNames = {"Northreach", "Saltmere"};
        g_session.m_partyBookingList.m_regionMaps = {{2, {{"Frostgate", 0}, {"Pinefold", 0}}}, {3, {{"Harbour", 0}}}};
        g_session.SetPlayerName("Hero");
        ConnectPartyBookingWindows();
    }
    // The box maker goes first because SetUp's writes to this file's g_boxes. The list is emptied
    // because g_session outlives the test, and later tests must not find these advertisements in
    // it.
    void TearDown() override {
        ConnectNoBoxMakers();
        ConnectGameHooks();  // start-up's entries again
        g_session.m_partyBookingList.Reset();
        SocialWndFixture::TearDown();
    }
    // Gives null both when the manager makes no window and when it makes one of another class, so
    // one ASSERT_NE covers both.
    static UIPartyBookingListWnd* List() {
        return dynamic_cast<UIPartyBookingListWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGLIST));
    }
    // Acts like a user's choice: the row is set in the combo box, then the window is told of it.
    // Rows of a dependent box rest on the box before it, so a region is picked before its map and
    // a job group before its job.
    static void Pick(UIWindow* window, UIComboBox* combo, int row) {
        combo->SelectItem(row);
        window->SendMsg(combo, UM_COMBOBOX_SELECTED, row, 0, 0);
    }
    // The jobs fill ad.wanted from the front and the slots behind them keep the value
    // PartyBookingAd starts with. std::copy does not check the size, so the list must not be
    // longer than that array.
    static PartyBookingAd Ad(int id, int level, int place, std::vector<std::int16_t> jobs, const char* name = "Ann") {
        PartyBookingAd ad;
        ad.id = id;
        ad.leader = name;
        ad.level = static_cast<std::int16_t>(level);
        ad.place = static_cast<std::uint16_t>(place);
        std::copy(jobs.begin(), jobs.end(), ad.wanted);
        return ad;
    }
};

TEST(PartyBookingRequests, BytesOnTheWire) {
    const std::int16_t jobs[6] = {5, 11, 56, -1, -1, -1};
    // Words are sent low byte first: request 0x0804 begins 04 08, place 0x0201 becomes 01 02 and
    // the four-byte 0x01020304 becomes 04 03 02 01. A job of -1 is FF FF. Both searches end with
    // the word 10. Register and new jobs carry all six job words, unused ones as -1, so their
    // length does not depend on how many jobs are wanted.
    const struct {
        const char* what;
        Bytes made, wire;
    } cases[] = {
        {"new search, any", booking::SearchRequest(0, 0, -1, 0),
         {0x04, 0x08, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}},
        {"next page", booking::SearchRequest(140, 0x0201, 58, 0x01020304),
         {0x04, 0x08, 140, 0, 0x01, 0x02, 58, 0, 0x04, 0x03, 0x02, 0x01, 10, 0}},
        {"register", booking::RegisterRequest(150, 0x0100, jobs),
         {0x02, 0x08, 150, 0, 0, 1, 5, 0, 11, 0, 56, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"withdraw", booking::WithdrawRequest(), {0x06, 0x08}},
        {"new jobs", booking::UpdateRequest(jobs), {0x08, 0x08, 5, 0, 11, 0, 56, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.wire) << c.what;
}

TEST(PartyBookingRequests, JobWordsNameTheirCaptions) {
    // These tests have no fixture, so the message table is loaded here; the comparisons below read
    // captions from it.
    LoadMsgStringTable();
    EXPECT_STREQ(booking::JobWordName(1), GetMsgString(1712));
    // From word 5 on, the words checked in these tests lie 1624 below their caption: 5 gives 1629
    // and 63 gives 1687. Word 1 does not follow that, its caption being 1712.
    EXPECT_STREQ(booking::JobWordName(5), GetMsgString(1629));
    EXPECT_STREQ(booking::JobWordName(63), GetMsgString(1687));
    // Words no group has give the first role instead of a text past the table.
    EXPECT_STREQ(booking::JobWordName(-1), GetMsgString(1712));
    EXPECT_STREQ(booking::JobWordName(900), GetMsgString(1712));
    // Reading stops at the first character that is not a digit, so the 12 counts and the letters
    // are dropped. The next line has more digits than an int can hold and gets the upper bound
    // instead of a wrapped value.
    EXPECT_EQ(booking::LeadingNumber("12ab"), 12);
    EXPECT_EQ(booking::LeadingNumber("99999999999999"), 999999999) << "bounded";
}

TEST_F(PartyBookingWnds, SearchConditionsAndRefusals) {
    // One search: what is typed and picked, then what must come of it. The sent fields are
    // compared with the window's m_last members, and titleTail is what follows the fixed head in
    // the title.
    struct Case {
        const char* level;
        int region, map, group, job;
        std::vector<std::string> boxes;
        int sentLevel, sentMap, sentJob;
        std::string titleTail;
    };
    const std::string head = GetMsgString(1765);
    // The upper level is 15 above the typed one but at most 150: 12 gives 27, while 140 gives 150
    // and not 155. The map word holds the region row in its high byte and the map row in its low
    // one, so rows 1 and 1 make 0x0101. An empty level counts as 0 and group 0 as job -1. The last
    // two cases are refused, and -5 is what the m_last members hold before a first search.
    const Case cases[] = {
        {"", 0, 0, 0, 0, {}, 0, 0, -1, ""},
        {"140", 0, 0, 0, 0, {}, 140, 0, -1, " Level: 140 ~ 150"},
        {"12", 1, 1, 0, 0, {}, 12, 0x0101, -1, " Level: 12 ~ 27 Map: Northreach Pinefold"},
        {"", 0, 0, 8, 2, {}, 0, 0, 58, std::string(" Job: ") + GetMsgString(1682)},
        {"", 0, 0, 2, 0, {}, 0, 0, 5, std::string(" Job: ") + GetMsgString(1629)},
        {"1a", 0, 0, 0, 0, {GetMsgString(1770)}, -5, -5, -5, ""},
        {"151", 0, 0, 0, 0, {GetMsgString(1771)}, -5, -5, -5, ""},
    };
    for (const Case& c : cases) {
        // Each case needs a new window: a refused search must show the starting value -5, which an
        // earlier accepted case would have overwritten.
        windowMgr.RemoveAllWindows();
        g_boxes.clear();
        UIPartyBookingListWnd* list = List();
        ASSERT_NE(list, nullptr);
        list->m_levelEdit->SetText(c.level);
        Pick(list, list->m_regionCombo, c.region);
        Pick(list, list->m_mapCombo, c.map);
        Pick(list, list->m_jobGroupCombo, c.group);
        Pick(list, list->m_jobCombo, c.job);
        list->SendMsg(nullptr, UM_COMMAND, UIPartyBookingListWnd::kFind, 0, 0);
        // "1a" is refused with its own text although LeadingNumber would read a 1 from it, so the
        // search window checks the whole text before it takes the number. 151 is one past the
        // highest level.
        EXPECT_EQ(g_boxes, c.boxes) << c.level;
        EXPECT_EQ(list->m_lastLevel, c.sentLevel) << c.level;
        EXPECT_EQ(list->m_lastMap, c.sentMap) << c.level;
        EXPECT_EQ(list->m_lastJob, c.sentJob) << c.level;
        // A refused search leaves the session's condition as the case before it set it, so title
        // and condition are compared only for searches that went out.
        if (c.boxes.empty()) {
            EXPECT_EQ(list->m_titleLabel->m_fullText, head + c.titleTail) << c.level;
            EXPECT_EQ(g_session.m_partyBookingList.m_condJob, c.sentJob);
        }
    }
}

TEST_F(PartyBookingWnds, SameSearchTwiceKeepsTheListAndNextPageResumes) {
    UIPartyBookingListWnd* list = List();
    // The conditions are level 0, any map and any job. They differ from the starting -5, so this
    // first search goes out.
    list->SendMsg(nullptr, UM_COMMAND, UIPartyBookingListWnd::kFind, 0, 0);
    auto& ads = g_session.m_partyBookingList;
    // A row planted by hand as a probe: it survives only if the next search does not empty the
    // lists.
    ads.m_shownAds[3] = PartyBookingRow();
    list->SendMsg(nullptr, UM_COMMAND, UIPartyBookingListWnd::kFind, 0, 0);
    EXPECT_EQ(ads.m_shownAds.count(3), 1u) << "the same search is not sent again";
    list->m_levelEdit->SetText("20");
    list->SendMsg(nullptr, UM_COMMAND, UIPartyBookingListWnd::kFind, 0, 0);
    EXPECT_TRUE(ads.m_shownAds.empty()) << "a new search empties the lists";
    // Without further results on the server the next page comes from the waiting list.
    ads.m_moreResults = 0;
    // The search above left the shown list empty, so row 9 can get there only by moving over from
    // the waiting list.
    ads.m_waitingAds[9] = PartyBookingRow();
    list->SendMsg(nullptr, UM_COMMAND, UIPartyBookingListWnd::kNextPage, 0, 0);
    EXPECT_EQ(ads.m_shownAds.count(9), 1u);
}

TEST_F(PartyBookingWnds, FilterOfNewAdvertisements) {
    UIPartyBookingListWnd* list = List();
    list->m_levelEdit->SetText("30");
    Pick(list, list->m_regionCombo, 1);
    Pick(list, list->m_jobGroupCombo, 2);
    // The filter asks for levels 30 to 45, place 0x0100 and job 5. Level 45 still matches and 46
    // does not, and neither does 29. The job may stand in any slot, as in {7, 5}. The place must
    // be equal, so another map of the same region, 0x0101, is refused.
    const struct {
        PartyBookingAd ad;
        bool match;
    } cases[] = {
        {Ad(1, 30, 0x0100, {5}), true},  {Ad(2, 45, 0x0100, {7, 5}), true}, {Ad(3, 46, 0x0100, {5}), false},
        {Ad(4, 29, 0x0100, {5}), false}, {Ad(5, 30, 0x0101, {5}), false},   {Ad(6, 30, 0x0100, {6}), false},
    };
    // No search has been sent in this test, so the filter takes its conditions from the controls
    // as they stand. Only the group was picked: its first job, 5, counts as chosen.
    for (const auto& c : cases) EXPECT_EQ(list->MatchesFilter(c.ad), c.match) << c.ad.id;
    // Through the session's list: a refused advertisement is dropped, a match is shown.
    list->m_alarmCheck->m_state = 0;  // no alarm sound here
    g_session.m_partyBookingList.m_moreResults = 0;
    g_session.m_partyBookingList.OnNewAd(Ad(7, 31, 0x0100, {5}));
    g_session.m_partyBookingList.OnNewAd(Ad(8, 31, 0x0100, {9}));
    EXPECT_EQ(g_session.m_partyBookingList.m_shownAds.count(7), 1u);
    EXPECT_EQ(g_session.m_partyBookingList.m_shownAds.count(8), 0u);
}

TEST_F(PartyBookingWnds, LeaderNamesAreCutToTheNameLabelsWidthOf139) {
    // The sample service's language: its face 0 at size 12 is wide enough that a name of the
    // 24-byte field passes the label's width under any installed font and the fixed metrics.
    const SampleLanguage sample;
    // Made after the sample language is in place, since the widths below are measured through this
    // window and must agree with the ones its cut uses.
    UIPartyBookingListWnd* list = List();
    ASSERT_NE(list, nullptr);
    // Measures with face 0 at size 12, so the sample names are built to fit whatever font is found
    // instead of relying on fixed letter counts.
    const auto width = [list](const std::string& text) { return list->GetTextWidth(text.c_str(), 0, 0, 12, false); };
    constexpr std::size_t kNameBytes = 23;  // the 24-byte field less its terminator
    // A name between 134 and 139 pixels wide: wide letters, then narrow ones. It fits whole.
    std::string fits;
    while (width(fits + "W") <= 134 && fits.size() < kNameBytes) fits += 'W';
    while (width(fits) <= 134 && fits.size() < kNameBytes) fits += 'l';
    // A start whose "..." form ends between 134 and 139 pixels, then wide letters to the field's end:
    // cut after that start.
    std::string kept;
    while (width(kept + "W...") <= 134) kept += 'W';
    while (width(kept + "l...") <= 134) kept += 'l';
    // The loop above stops while one more narrow letter would take the dotted form past 134. This
    // adds that letter, so the form ends above 134 and, with a letter at most 5 pixels wide, not
    // above 139.
    kept += 'l';
    const std::string cut = (kept + std::string(kNameBytes, 'W')).substr(0, kNameBytes);
    // States what the samples must fulfil for the cases to mean anything. It is checked last and
    // printed with the widths, so a font that spoils the samples can be told from a wrong cut.
    const bool measured = width(fits) > 134 && width(fits) <= 139 && kept.size() < kNameBytes &&
                          width(kept + "...") <= 139 && width(kept + "W...") > 139 && width(cut) > 139;
    const std::vector<std::pair<std::string, std::string>> cases = {{fits, fits}, {"Ann", "Ann"}, {cut, kept + "..."}};
    int id = 40;
    for (const auto& [leader, shown] : cases) {
        // The id grows with each case, so at(id) below cannot pick up the row of an earlier name.
        g_session.m_partyBookingList.SetSearchResults({Ad(++id, 30, 0x0100, {5}, leader.c_str())}, 0);
        const PartyBookingRow& row = g_session.m_partyBookingList.m_shownAds.at(id);
        EXPECT_EQ(row.shownLeader, shown);
        // The cut changes only the shown text; the row keeps the full name beside it.
        EXPECT_EQ(row.leader, leader);
    }
    EXPECT_TRUE(measured) << "the names do not straddle the label's width: " << width(fits) << " " << width(cut);
}

TEST_F(PartyBookingWnds, ScrollingTheRows) {
    for (int id = 1; id <= 7; ++id) g_session.m_partyBookingList.m_shownAds[id] = PartyBookingRow();
    UIPartyBookingListWnd* list = List();
    list->UpdateScrollBar();
    EXPECT_EQ(list->m_isScrollShown, 1);
    list->OnWheel(-120);
    // Five rows are in view, so with seven rows the last possible first row is 7 - 5 = 2.
    EXPECT_EQ(list->m_firstRow, 2) << "three rows asked, two possible";
    // The result is the distance really moved: from row 2 to row 0 is -2, not a whole page.
    EXPECT_EQ(list->SendMsg(nullptr, UM_SCROLLPAGEUP, 0, 0, 0), -2);
    // The first row selected, scrolled out of view: talk does nothing.
    list->OnLBtnDown(100, 130);
    // The click falls on the top row in view, which is row 0 again after the page up.
    EXPECT_EQ(list->m_curItem, 0);
    list->SendMsg(nullptr, UM_SCROLLROWS, 1, 0, 0);
    // The map is ordered by id, so begin() is row 1, the selected one. If talk acted on it while
    // out of view, it would be removed and the count below would be 6.
    g_session.m_partyBookingList.m_shownAds.begin()->second.isMoreRow = 1;
    list->SendMsg(nullptr, UM_COMMAND, UIPartyBookingListWnd::kTalk, 0, 0);
    EXPECT_EQ(g_session.m_partyBookingList.m_shownAds.size(), 7u);
    // In view, the marker row asks for the next page and goes.
    list->SendMsg(nullptr, UM_SCROLLROWS, -1, 0, 0);
    list->OnLBtnDblClk(100, 130);
    EXPECT_EQ(g_session.m_partyBookingList.m_shownAds.count(1), 0u);
}

TEST_F(PartyBookingWnds, AlarmStateStoredOnClose) {
    // Set before the window is made, because the check box takes its state from the session at
    // that moment.
    g_session.m_partyBookingList.m_alarmOn = 1;
    UIPartyBookingListWnd* list = List();
    EXPECT_EQ(list->m_alarmCheck->m_state, 1);
    list->m_alarmCheck->SetCheck(0);
    EXPECT_EQ(g_session.m_partyBookingList.m_alarmOn, 1) << "only the close stores it";
    list->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    EXPECT_EQ(g_session.m_partyBookingList.m_alarmOn, 0);
    // The close takes effect in the next frame, so the window is looked for only after one.
    Frame();
    EXPECT_FALSE(Exists(WID_PARTYBOOKINGLIST));
}

TEST_F(PartyBookingWnds, RegisterChecksAndRecord) {
    auto* reg = dynamic_cast<UIPartyBookingRegWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGREG));
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->m_regionCombo->GetText(), "Northreach") << "region 1 is not offered";
    // Finds a job's box in the second group from word 11 on and in the first below that. It serves
    // only words of these two groups; at() throws for a word without a box.
    const auto box = [&](int word) { return reg->m_jobChecks[word >= 11 ? 2 : 1].at(static_cast<std::int16_t>(word)); };
    // Group 2 starts at word 11, so its ninth job is 11 + 8 = 19.
    EXPECT_EQ(box(19)->m_x, 180) << "the ninth job of a group starts the second column";
    EXPECT_EQ(box(19)->m_y, 99);
    reg->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    EXPECT_EQ(g_boxes, std::vector<std::string>{GetMsgString(1768)});
    Pick(reg, reg->m_jobGroupCombo, 1);
    box(5)->SetCheck(1);
    Pick(reg, reg->m_jobGroupCombo, 2);
    EXPECT_EQ(box(5)->m_state, 1) << "a hidden box keeps its tick";
    box(11)->SetCheck(1);
    g_boxes.clear();
    reg->m_levelEdit->SetText("0");
    reg->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    EXPECT_EQ(g_boxes, std::vector<std::string>{GetMsgString(1771)}) << "level 0 is refused here";
    // Both ticks are set by now, so the level is the last thing that stood in the way of a
    // registration.
    reg->m_levelEdit->SetText("40");
    Pick(reg, reg->m_regionCombo, 1);
    reg->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    EXPECT_EQ(reg->m_regRecord.level, 40);
    // Row 1 is Saltmere, region 3, because region 1 is left out of this box. The high byte is the
    // region less one: 0x02, with map row 0 in the low byte.
    EXPECT_EQ(reg->m_regRecord.mapWord, 0x0200);
    // The ticked words are stored in rising order from the front, and -1 fills the slots left
    // over.
    const std::int16_t jobs[6] = {5, 11, -1, -1, -1, -1};
    EXPECT_TRUE(std::equal(std::begin(jobs), std::end(jobs), reg->m_regRecord.jobs));
    // Six more ticks beside 5 and 11 make eight, two more than the record's six slots. The refusal
    // names that number, hence the search for the digit 8.
    for (int word = 12; word <= 17; ++word) box(word)->SetCheck(1);
    g_boxes.clear();
    reg->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find('8'), std::string::npos) << g_boxes[0];
}

TEST_F(PartyBookingWnds, RecruitJobListAndClock) {
    g_session.m_partyBookingRegTime = 0;
    auto* recruit = dynamic_cast<UIPartyBookingWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKING));
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 1);
    // The -1 ends the list, so 30 and 31 behind it get no boxes. The other three appear in rising
    // order, not as given: 5, 11, 56.
    const std::int16_t words[6] = {56, 5, 11, -1, 30, 31};
    UIPartyBookingWnd::SetRecruitJobs(words);
    // Sent twice on purpose: the second request must still leave a job window open for the lookup
    // below.
    recruit->SendMsg(nullptr, UM_COMMAND, UIPartyBookingWnd::kRewrite, 0, 0);
    recruit->SendMsg(nullptr, UM_COMMAND, UIPartyBookingWnd::kRewrite, 0, 0);
    auto* jobs = dynamic_cast<UIPartyBookingJobWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGJOB));
    ASSERT_NE(jobs, nullptr);
    const int captions[3] = {1629, 1635, 1680};
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(jobs->m_jobChecks[k], nullptr);
        EXPECT_EQ(jobs->m_jobChecks[k]->m_caption, GetMsgString(captions[k]));
        EXPECT_EQ(jobs->m_jobChecks[k]->m_y, 25 + 25 * k);
        EXPECT_EQ(jobs->m_jobChecks[k]->m_state, 1);
    }
    EXPECT_EQ(jobs->m_jobChecks[3], nullptr);
    jobs->m_jobChecks[1]->SetCheck(0);
    jobs->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    // Unticking keeps the word as a key and sets its value to 0, so it can still be offered and
    // ticked again.
    EXPECT_EQ(g_recruitJobs.at(11), 0);
    for (auto* box : jobs->m_jobChecks)
        if (box) box->SetCheck(0);
    windowMgr.ProcessInput();
    // The clock: one second per step, the hour count taken modulo 60 too.
    recruit->m_elapsed = 0;
    // A last step at tick 0 lies far enough back for a step to be due. The step adds 1000 however
    // much time has really passed.
    recruit->m_lastStepTick = 0;
    recruit->OnProcess();
    EXPECT_EQ(recruit->m_elapsed, 1000u);
    // With the longest possible interval no step is due, and the clock stays at 1000.
    recruit->m_interval = 0xFFFFFFFFu;
    recruit->OnProcess();
    EXPECT_EQ(recruit->m_elapsed, 1000u);
    recruit->m_type = 2;
    // Frame 17 is the last one of type 2; the next step returns to 0, and both numbers go into the
    // picture's path.
    recruit->m_frame = 17;
    recruit->m_interval = 0;
    recruit->m_lastStepTick = 0;
    recruit->OnProcess();
    EXPECT_EQ(recruit->m_frame, 0);
    EXPECT_STREQ(recruit->PicturePath(), "유저인터페이스\\basic_interface\\seekparty\\type_02\\seekparty_달기린_02_0.bmp");
    recruit->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
    EXPECT_EQ(recruit->m_h, 44);
    EXPECT_EQ(recruit->m_cancelButton->m_y, 20);
    windowMgr.DeleteWindow(WID_PARTYBOOKING);
    // The number was 1 while the window was open; its deletion sets it back to 0.
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 0);
}

TEST_F(PartyBookingWnds, JobWindowRefusesAnEmptySet) {
    // g_recruitJobs is a global that the recruit test also fills, so it is emptied here to make
    // the result independent of the test order.
    g_recruitJobs.clear();
    auto* jobs = dynamic_cast<UIPartyBookingJobWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGJOB));
    ASSERT_NE(jobs, nullptr);
    jobs->FillJobChecks();
    jobs->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    EXPECT_EQ(g_boxes, std::vector<std::string>{GetMsgString(1767)});
    // A close asked for by OK would take effect in this frame, so the window's presence afterwards
    // shows that the refusal kept it open.
    Frame();
    EXPECT_TRUE(Exists(WID_PARTYBOOKINGJOB));
}

TEST_F(PartyBookingWnds, HelpTextFromTheScript) {
    auto* help = dynamic_cast<UIPartyBookingHelpWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGHELP));
    ASSERT_NE(help, nullptr);
    ASSERT_GE(help->m_textList->RowCount(), 1);
    std::string all;
    // The list box may break the text into several rows, so they are joined before the search.
    for (const std::string& row : help->m_textList->m_items) all += row;
    EXPECT_NE(all.find("Find a party."), std::string::npos) << all;
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGHELP), nullptr) << "a second request makes none";
    EXPECT_EQ(windowMgr.GetWindow(WID_PARTYBOOKINGHELP), help);
}

}  // namespace
