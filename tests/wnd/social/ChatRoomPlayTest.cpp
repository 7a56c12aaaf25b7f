// Chat rooms against the scripted zone server, through the windows the
// window manager makes: a room made with the create form (its request
// checked field by field), a member coming and talking, a line typed into
// the room, leaving; then another player's room joined, with its members and
// their lines.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "app/script/ScriptMgr.h"
#include "engine/sound/SoundMgr.h"
#include "session/Session.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tests/wnd/social/SocialPlay.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIRadioButton.h"
#include "wnd/social/UIChatRoomMakeWnd.h"
#include "wnd/social/UIChatRoomWnd.h"

namespace {

using namespace zonerun;
using socialplay::PlaySetup;
using socialplay::U16;
using socialplay::U32;

constexpr std::uint32_t kUser = 0x01020304, kOwner = 120, kAnn = 77, kRoom = 500;
constexpr int kNpcJob = 100;
const std::vector<int> kTicks = {0x0089, 0x007e};

PeerBytes Bytes(const std::string& s) { return PeerBytes(s.begin(), s.end()); }

std::string Text(ByteReader& r, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(r.U8());
    return s;
}

TEST(ChatRoomPlay, MadeTalkedInLeftAndJoined) {
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    LoadMsgStringTable();
    g_session.SetPlayerName("Hero");
    g_session.InitChatCommandTable();
    // No wave files and no emotion script in this folder: the sounds stay silent, no line is an emotion.
    const int soundMode = g_soundMode;
    g_soundMode = 0;
    static const char kScript[] = "function ReqEmotionByMsgStr(word) return -1 end\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("chat rooms", kScript, sizeof kScript - 1));
    ScriptedPeer zone("zone", kPeerBuffers);
    std::string typed;
    bool joinChecked = false;
    zone.Run(EnterGameZone()
                 .Send(ServerTick(5000))
                 // The create form's request: limit, kind, password and title at their offsets.
                 .ExpectPassingOver(0x00d5, kTicks,
                         [](ByteReader& r) {
                             const int limit = r.U16(), kind = r.U8();
                             const std::string password = Text(r, 8);
                             const std::string title = Text(r, r.Remaining());
                             return limit == 5 && kind == 0 && password == std::string("tea1\0\0\0\0", 8) &&
                                    title == "Tea %s room" && !r.Failed();
                         },
                         "create")
                 .Send(PeerPacket(0x00d6, {0}))
                 .WaitForGo()
                 .SendTogether({PeerPacket(0x00dc, Joined({U16(2), FieldText("Ann", 24)})),
                                PeerPacket(0x008d, Joined({U32(kAnn), Bytes("Ann : hello %s%n, CON"), {0}}))})
                 .ExpectPassingOver(0x00f3, kTicks,
                         [&](ByteReader& r) {
                             typed = Text(r, r.Remaining());
                             return true;
                         },
                         "room line")
                 .ExpectPassingOver(0x00e3, kTicks, [](ByteReader& r) { return r.Remaining() == 0; }, "leave")
                 .Send(PeerPacket(0x00dd, Joined({U16(1), FieldText("Hero", 24), {0}})))
                 .WaitForGo()
                 // Another player's room over its owner's head, then joining it.
                 .SendTogether({PeerPacket(0x0078, NpcStandEntry(kOwner, kNpcJob, layout.width + 2, layout.height)),
                                PeerPacket(0x00d7, Joined({U32(kOwner), U32(kRoom), U16(10), U16(2), {1},
                                                           Bytes("Harbour talk")}))})
                 .ExpectPassingOver(0x00d9, kTicks,
                         [&](ByteReader& r) {
                             joinChecked = r.U32() == kRoom && Text(r, 8) == std::string(8, '\0');
                             return joinChecked;
                         },
                         "join")
                 .SendTogether({PeerPacket(0x00db, Joined({U32(kRoom), U32(0), FieldText("Zoe", 24), U32(1),
                                                           FieldText("Hero", 24)})),
                                PeerPacket(0x008d, Joined({U32(kOwner), Bytes("Zoe : welcome aboard"), {0}}))})
                 .WaitForClose());

    PlaySetup run;
    ASSERT_TRUE(run.Start(zone.Address()));
    PlaySetup::Play([&](CGameMode& mode) {
        windowMgr.MakeWindow(WID_CHAT);
        const auto until = [&](const std::function<bool()>& done) { return run.Until(mode, done); };
        const auto room = [] { return dynamic_cast<UIChatRoomWnd*>(windowMgr.GetWindow(WID_CHATROOM)); };

        // The create form filled and sent: private, a password, five persons.
        auto* form = dynamic_cast<UIChatRoomMakeWnd*>(windowMgr.MakeWindow(WID_CHATROOMMAKE));
        ASSERT_NE(form, nullptr);
        form->m_titleBox->SetText("Tea %s room");
        form->m_passwordBox->SetText("tea1");
        form->SendMsg(form->m_radios[1], UM_COMMAND, UIChatRoomMakeWnd::kRadioId, 0, 0);
        form->SendMsg(nullptr, UM_COMMAND, UIChatRoomMakeWnd::kLimitButton, 0, 0);
        form->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0);
        form->SendMsg(nullptr, UM_RETURN, 0, 0, 0);

        // The server's yes opens the room with the request's title and the player as owner.
        ASSERT_TRUE(until([&] { return room() != nullptr; })) << zone.Error();
        EXPECT_FALSE(windowMgr.GetWindow(WID_CHATROOMMAKE));
        EXPECT_EQ(room()->m_titleLabel->m_fullText, std::string(GetMsgString(89)) + "Tea %s room (1/5)");
        EXPECT_EQ(room()->m_memberList->m_items, std::vector<std::string>{"Hero"});
        zone.Go();

        // Ann comes in and talks; her line carries her name.
        ASSERT_TRUE(until([&] { return room()->m_lines->RowCount() >= 2; })) << zone.Error();
        EXPECT_EQ(room()->m_members.count("Ann"), 1u);
        EXPECT_EQ(room()->m_titleLabel->m_fullText, std::string(GetMsgString(89)) + "Tea %s room (2/5)");
        const auto& extras = room()->m_lines->m_extras;
        EXPECT_EQ(extras.back(), "Ann");
        EXPECT_EQ(room()->m_lines->m_items.back(), "Ann : hello %s%n, CON");

        // A line typed into the room goes out as chat.
        room()->m_input->SetText("hello all");
        room()->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        ASSERT_TRUE(until([&] { return !typed.empty(); })) << zone.Error();

        // The close button asks to leave; the server's answer closes the room.
        room()->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        ASSERT_TRUE(until([&] { return room() == nullptr; })) << zone.Error();
        zone.Go();

        // The other room: its title box comes with its owner; joining it opens it.
        ASSERT_TRUE(until([&] { return mode.m_chatRoomSigns.count(kOwner) != 0; })) << zone.Error();
        mode.SendMsg(MM_REQ_PKT_00D9, kRoom, reinterpret_cast<std::intptr_t>(""), 0);
        ASSERT_TRUE(until([&] { return room() && room()->m_lines->RowCount() >= 1; })) << zone.Error();
        EXPECT_EQ(room()->m_titleLabel->m_fullText, std::string(GetMsgString(90)) + "Harbour talk (2/10)");
        EXPECT_EQ(room()->m_members.at("Zoe"), 0);
        EXPECT_EQ(room()->m_members.at("Hero"), 1);
        EXPECT_EQ(room()->m_lines->m_extras.back(), "Zoe");
        CConnection::GetInstance()->Disconnect();
    });
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_NE(typed.find("Hero : hello all"), std::string::npos) << typed;
    EXPECT_TRUE(joinChecked);
    g_soundMode = soundMode;
}

}  // namespace
