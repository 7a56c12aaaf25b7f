// Party booking against the scripted zone server, through the windows the
// window manager makes on the sample skin: a search (its request checked
// field by field) answered with two advertisements and more to come, shown as
// rows; then the user's own advertisement registered, its jobs changed and
// withdrawn, each request checked on the wire. Each step's frame is kept.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "session/PartyBooking.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "tools/writers/SessionDataWriter.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UITextButton.h"
#include "wnd/community/PartyBookingShared.h"
#include "wnd/community/UIPartyBookingJobWnd.h"
#include "wnd/community/UIPartyBookingListWnd.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/community/UIPartyBookingWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

// The user's number for this play, handed to the set-up before the script starts.
constexpr std::uint32_t kUser = 0x01020304;
// Packets the scripted server may step over while it waits for the one named in the step; they are
// no part of what is tested.
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x0090};

// id, leader, time, level, map word, six job words
PeerBytes Advert(std::uint32_t id, const std::string& leader, int level, int place, std::vector<int> jobs) {
    // One record takes 48 bytes: 4 for the id, 24 for the name, 4 for the time, 2 each for level
    // and map, and 12 for the jobs. Records follow each other without a gap, so a wrong length
    // would shift all fields after it.
    PeerBytes out;
    PutU32(out, id);
    // The name fills a fixed field of 24 bytes; the longest one used here has 21 characters.
    const PeerBytes name = FieldText(leader, 24);
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, 0);
    PutU16(out, static_cast<std::uint16_t>(level));
    PutU16(out, static_cast<std::uint16_t>(place));
    // Free job places hold -1, which goes out as 0xffff. A list longer than six would be cut off.
    jobs.resize(6, -1);
    for (int job : jobs) PutU16(out, static_cast<std::uint16_t>(job));
    return out;
}

TEST(BookingPlay, SearchShownThenOwnAdvertRegisteredChangedAndWithdrawn) {
    PrepareZonePlay(kUser);
    WriteSkin();
    ScriptedPeer zone("zone", kPeerBuffers);
    // The whole conversation is laid down before the client starts. Its steps run in this order,
    // so the window actions further down have to follow the same order.
    zone.Run(EnterGameZone()
                 .ExpectPassingOver(0x0804, kPassOver,
                         [](ByteReader& r) {
                             // Each declarator is finished before the next begins, so these reads
                             // follow the order of the fields on the wire.
                             const int level = r.I16(), place = r.I16(), job = r.I16();
                             const std::int32_t resume = r.I32();
                             const int wanted = r.I16();
                             // The place is the word 0x0100, which the region and map choices
                             // below have to produce. Nothing may be left unread, so a request
                             // with extra bytes fails too.
                             return level == 30 && place == 0x0100 && job == 5 && resume == 0 && wanted == 10 &&
                                    r.Remaining() == 0 && !r.Failed();
                         },
                         "search")
                 .Send([] {
                     // The leading 1 says that more results wait on the server, and it is what
                     // brings the third row into the list. The lambda is called on the spot, so
                     // the packet is complete before the script runs.
                     PeerBytes body = {1};
                     for (const PeerBytes& ad : {Advert(41, "Ann", 32, 0x0100, {5, 11}),
                                                 Advert(42, "Brightwater Seafarers", 35, 0x0101, {5})})
                         body.insert(body.end(), ad.begin(), ad.end());
                     return PeerPacket(0x0805, body);
                 }())
                 .ExpectPassingOver(0x0802, kPassOver,
                         [](ByteReader& r) {
                             const int level = r.I16(), place = r.I16();
                             int jobs[6];
                             for (int& job : jobs) job = r.I16();
                             // The words are read as signed, so the unused job places compare as
                             // -1.
                             return level == 40 && place == 0x0101 && jobs[0] == 5 && jobs[1] == 11 &&
                                    jobs[2] == -1 && jobs[5] == -1 && r.Remaining() == 0;
                         },
                         "register")
                 .Send(PeerPacket(0x0803, {0, 0}))
                 .ExpectPassingOver(0x0808, kPassOver,
                         [](ByteReader& r) {
                             int jobs[6];
                             for (int& job : jobs) job = r.I16();
                             // After the second job is unticked the request still has six places:
                             // job 5 first, the rest -1.
                             return jobs[0] == 5 && jobs[1] == -1 && jobs[2] == -1 && jobs[5] == -1 && r.Remaining() == 0;
                         },
                         "new jobs")
                 .ExpectPassingOver(0x0806, kPassOver, [](ByteReader& r) { return r.Remaining() == 0; }, "withdraw")
                 .Send(PeerPacket(0x0807, {0, 0}))
                 .WaitForClose());
    // The predicate given to frames is tried while the client's frames run; it returns false if
    // the state does not come about, and zone.Error() then tells what the server side met.
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        g_session.SetPlayerName("Hero");
        // The names of regions, maps and jobs come from this sample script, so a failure to run it
        // ends the play here.
        const std::string script = SampleSessionFiles("jellop").at("lua files\\seekparty\\party_booking.lua");
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("party booking", script.c_str(), script.size()));
        // The booking list lives in the global session. It is emptied before LoadMapList so that
        // the combo entries chosen by number below come from the sample script alone.
        g_session.m_partyBookingList.Reset();
        g_session.m_partyBookingList.m_regionNames.clear();
        g_session.m_partyBookingList.LoadMapList(*g_session.GetScriptMgr());
        ConnectPartyBookingWindows();

        // The search: level 30, the first map of the first region, the first job of "1st Jobs".
        auto* list = dynamic_cast<UIPartyBookingListWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGLIST));
        ASSERT_NE(list, nullptr);
        list->Move(40, 60);
        list->m_levelEdit->SetText("30");
        list->m_regionCombo->SelectItem(1);
        // Picking an entry from code is followed by the message a user's pick would send, so that
        // the window can act on the new choice. The region is settled before the job group, as a
        // user would go from top to bottom.
        list->SendMsg(list->m_regionCombo, UM_COMBOBOX_SELECTED, 1, 0, 0);
        list->m_jobGroupCombo->SelectItem(2);
        list->SendMsg(list->m_jobGroupCombo, UM_COMBOBOX_SELECTED, 2, 0, 0);
        list->SendMsg(nullptr, UM_COMMAND, ID_FIND, 0, 0);
        // A reference to the session's own map, not a copy, so the waiting lambda sees the answer
        // arrive. It is complete at three rows: two advertisements and the row for more.
        const auto& shown = g_session.m_partyBookingList.m_shownAds;
        ASSERT_TRUE(frames([&] { return shown.size() == 3; })) << zone.Error();
        // The range runs from the advertised level to 15 above it: 32 gives 47.
        EXPECT_EQ(shown.at(41).levelRange, "32~47");
        EXPECT_EQ(shown.at(41).place, "Northreach Frostgate");
        // A job's name is message 1624 plus its number, so jobs 5 and 11 give 1629 and 1635. The
        // four unused places add nothing to the text.
        EXPECT_EQ(shown.at(41).wantedJobs, std::string(GetMsgString(1629)) + "," + GetMsgString(1635));
        EXPECT_EQ(shown.at(42).leader, "Brightwater Seafarers");
        // The row for more results has no id from the server; it stands under 43, one past the
        // last advertisement.
        EXPECT_EQ(shown.at(43).isMoreRow, 1) << "more results wait on the server";
        list->OnLBtnDown(100, 130);
        EXPECT_EQ(list->m_curItem, 0);
        KeepFrame(mode, "booking-play-list.bmp");

        // The own advertisement: the register window from the list's recruit caption.
        list->SendMsg(nullptr, UITextButton::kLeftClick, UIPartyBookingListWnd::kRecruit, 0, 0);
        auto* reg = dynamic_cast<UIPartyBookingRegWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGREG));
        ASSERT_NE(reg, nullptr);
        reg->Move(200, 40);
        reg->m_levelEdit->SetText("40");
        reg->m_mapCombo->SelectItem(1);
        // Map entry 1 has to go out as place 0x0101 in the registration.
        reg->SendMsg(reg->m_mapCombo, UM_COMBOBOX_SELECTED, 1, 0, 0);
        reg->SendMsg(reg->m_jobGroupCombo, UM_COMBOBOX_SELECTED, 1, 0, 0);
        reg->m_jobChecks[1].at(5)->SetCheck(1);
        // The tick in group 1 has to survive the change to group 2: the registration carries job 5
        // from the one and job 11 from the other.
        reg->SendMsg(reg->m_jobGroupCombo, UM_COMBOBOX_SELECTED, 2, 0, 0);
        reg->m_jobChecks[2].at(11)->SetCheck(1);
        KeepFrame(mode, "booking-play-register.bmp");
        reg->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        // The server's yes both opens the recruit window and closes the register window. The two
        // are waited for separately, so they need not happen in the same frame.
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_PARTYBOOKING) != nullptr; })) << zone.Error();
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_PARTYBOOKINGREG) == nullptr; }));
        EXPECT_EQ(g_recruitJobs, (std::map<std::int16_t, std::int32_t>{{5, 1}, {11, 1}}));

        // Its jobs changed: the second one unticked.
        auto* recruit = dynamic_cast<UIPartyBookingWnd*>(windowMgr.GetWindow(WID_PARTYBOOKING));
        recruit->Move(400, 250);
        recruit->SendMsg(nullptr, UM_COMMAND, UIPartyBookingWnd::kRewrite, 0, 0);
        auto* jobs = dynamic_cast<UIPartyBookingJobWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGJOB));
        ASSERT_NE(jobs, nullptr);
        jobs->Move(560, 250);
        // Here the boxes are counted by row, not looked up by job number as in the register
        // window: row 1 is job 11.
        jobs->m_jobChecks[1]->SetCheck(0);
        KeepFrame(mode, "booking-play-recruit.bmp");
        jobs->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        // The script sends no answer to the new jobs, so this window has to close without one.
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_PARTYBOOKINGJOB) == nullptr; }));

        // Withdrawn: the server's yes closes the recruit window.
        recruit->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        // Once this holds, the recruit pointer must not be used again.
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_PARTYBOOKING) == nullptr; })) << zone.Error();
        EXPECT_EQ(g_session.m_partyBookingList.m_number, 0);
        ConnectGameHooks();  // start-up's entries again
        // The script ends by waiting for the connection to close, so without this the server side
        // would not finish.
        CConnection::GetInstance()->Disconnect();
    });
}

}  // namespace
