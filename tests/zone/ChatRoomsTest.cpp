// Chat rooms: making one, title boxes and their cut titles, changes, removal,
// join failures, entering, members coming, going and changing role.
#include "tests/zone/PeopleFixture.h"

#include "res/core/ByteReader.h"
#include "wnd/social/UIChatRoomWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Serves for both the sign (0x00d7) and the change (0x00df), which share this layout: limit 20,
// count 3, kind 1, then a title without a closing zero. This is where "3/20" in the expected lines
// comes from.
std::vector<std::uint8_t> Room(std::uint16_t id, std::uint32_t owner, std::uint32_t room, const std::string& title) {
    return Variable(id).U32(owner).U32(room).U16(20).U16(3).U8(1).Raw(title).Length().bytes;
}
// Each member is a role number and a 24-byte name. No member count is written, so the handler has
// to find it from the packet's length.
std::vector<std::uint8_t> Entered(std::uint32_t room, std::initializer_list<std::pair<int, const char*>> members) {
    Packet p = Variable(0x00db).U32(room);
    for (const auto& m : members) p.U32(static_cast<std::uint32_t>(m.first)).Text(m.second, 24);
    return p.Length().bytes;
}
// The 4 is the number of members after the departure, which is why the rows that use this expect
// "4/20" whatever the count was before.
std::vector<std::uint8_t> Out(const std::string& name, int reason) {
    return Packet(0x00dd).U16(4).Text(name, 24).U8(reason).bytes;
}

class ChatRooms : public PeopleFixture {
protected:
    // Empties the owners, the signs and the current room, so that a later lookup such as
    // m_chatRoomOwners[300] finds only what the test's own packets stored.
    void SetUp() override {
        PeopleFixture::SetUp();
        m_mode.m_chatRoomOwners.clear();
        m_mode.m_chatRoomSigns.clear();
        m_mode.m_chatRoomInfo = ChatRoomInfo{};
    }
    // Room 300 needs both actor 7 and its sign before it can be entered, because the title and
    // limit shown on entry come from that sign and not from the entry packet.
    static void OwnerInSight(Fx& f) {
        f.KeepProbes({1});
        f.AddActor(7);
        f.Feed(&CGameMode::OnChatRoomSign, Room(0x00d7, 7, 300, "Talk"));
    }
    // Enters with the owner as the only member. The user is not in the list, but the member rows
    // need only an open room with a known title and limit.
    static void InRoom(Fx& f) {
        OwnerInSight(f);
        f.KeepProbes({WID_CHATROOM});  // the entry reuses it
        f.Feed(&CGameMode::OnChatRoomEntered, Entered(300, {{0, "Owner"}}));
    }
};

}  // namespace

TEST_F(ChatRooms, MakingAndFailingToJoin) {
    // The answer to making a room carries just a result code. The title and limit must already be
    // in m_chatRoomInfo, which is how "Mine 1/5 #0" comes about: one member, limit 5, and no room
    // number yet.
    const auto chat = [](Fx& f) {
        f.KeepProbes({1});
        f.m_mode.m_chatRoomInfo.title = "Mine";
        f.m_mode.m_chatRoomInfo.maxCount = 5;
    };
    const auto create = [](int r) { return Packet(0x00d6).U8(r).bytes; };
    const auto failed = [](int r) { return Packet(0x00da).U8(r).bytes; };
    // Codes without a text of their own, such as 3 for making and 3 or 8 for joining, must record
    // nothing at all, so a default branch that showed some message would fail here. Success is
    // written in 0xffff00 and failures in 0xff, which is red.
    RunRows({
        {"made", &CGameMode::OnChatRoomCreateAck, create(0), chat,
         {kShown, ChatMsg(64, 0xffff00), "W28.34:Mine 1/5 #0", "W28.43:0,0,0", "W28.44:Me,0,0"}},
        {"title exists", &CGameMode::OnChatRoomCreateAck, create(2), chat, {kShown, ChatMsg(66, 0xff)}},
        {"create, other", &CGameMode::OnChatRoomCreateAck, create(3), chat, {}},
        {"room full", &CGameMode::OnChatRoomJoinFailed, failed(0), chat, {kShown, ChatMsg(67, 0xff)}},
        {"wrong password", &CGameMode::OnChatRoomJoinFailed, failed(1), chat, {kShown, ChatMsg(7, 0xff)}},
        {"reason 3", &CGameMode::OnChatRoomJoinFailed, failed(3), chat, {}},
        {"job not allowed", &CGameMode::OnChatRoomJoinFailed, failed(7), chat, {kShown, ChatMsg(434, 0xff)}},
        {"reason 8", &CGameMode::OnChatRoomJoinFailed, failed(8), chat, {}},
    });
}

TEST_F(ChatRooms, SignsChangesAndTitlesCutTo60) {
    AddActor(7);
    Feed(&CGameMode::OnChatRoomSign, Room(0x00d7, 7, 300, std::string(80, 't')));
    const auto lines = Take();
    ASSERT_EQ(lines.size(), 1u);
    // Only the receiver and the message number are compared; the 60-character cut is checked on
    // the stored sign below.
    EXPECT_EQ(lines[0].compare(0, 5, "A7.32"), 0);
    EXPECT_EQ(m_mode.m_chatRoomSigns[7].title, std::string(60, 't'));
    EXPECT_EQ(m_mode.m_chatRoomOwners[300], 7u);
    Feed(&CGameMode::OnChatRoomSign, Room(0x00d7, 8, 301, "Far"));  // owner out of sight
    EXPECT_TRUE(Take().empty());
    // The owner is remembered even with no actor to carry the title box.
    EXPECT_EQ(m_mode.m_chatRoomOwners[301], 8u);
    KeepProbes({WID_CHATROOM});
    // A change reaches the open room window although the owner, 8, has no actor.
    Feed(&CGameMode::OnChatRoomChanged, Room(0x00df, 8, 301, "Renamed"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"W28.34:Renamed 3/20 #301"}));
}

TEST_F(ChatRooms, EnteringOnlyARoomInSight) {
    // The count shown on entry is the length of the member list, 2, and not the 3 from the sign.
    // Room 301 has no known owner and does nothing. Room 302 is given owner 7, whose sign is for
    // room 300, so the old box is removed but no window opens.
    RunRows({
        {"entered", &CGameMode::OnChatRoomEntered, Entered(300, {{0, "Owner"}, {1, "Me"}}), OwnerInSight,
         {"A7.33:0,0", "W28.43:0,0,0", "W28.34:Talk 2/20 #300", "W28.44:Owner,0,0", "W28.44:Me,1,0"}},
        {"owner out of sight", &CGameMode::OnChatRoomEntered, Entered(301, {{0, "Owner"}}), OwnerInSight, {}},
        {"the box shows another room", &CGameMode::OnChatRoomEntered, Entered(302, {{0, "Owner"}}),
         [](Fx& f) { OwnerInSight(f), f.m_mode.m_chatRoomOwners[302] = 7; }, {"A7.33:0,0"}},
    });
    // Set by hand to stand for a join in progress; a successful entry has to clear it.
    m_mode.m_chatRoomJoinPending = 1;
    OwnerInSight(*this);
    Feed(&CGameMode::OnChatRoomEntered, Entered(300, {{0, "Owner"}}));
    EXPECT_EQ(m_mode.m_chatRoomJoinPending, 0);
    EXPECT_EQ(m_mode.m_chatRoomInfo.roomId, 300u);
    EXPECT_EQ(m_mode.m_chatRoomInfo.currentCount, 1);
}

TEST_F(ChatRooms, MembersAndRemoval) {
    // A departure always updates the count and the list here, but the notice depends on the
    // reason: 0 uses text 180, 1 uses text 181, and 2 adds no line. Arrivals are written in
    // 8421376 (0x808000) and departures in 128 (0x80).
    RunRows({
        {"member in", &CGameMode::OnChatRoomMemberIn, Packet(0x00dc).U16(2).Text("Bob", 24).bytes, InRoom,
         {"W28.34:Talk 2/20 #300", "W28.44:Bob,1,0",
          "W28.37:" + FormatToString(GetMsgString(179), "Bob") + ",8421376,0"}},
        {"member left", &CGameMode::OnChatRoomMemberOut, Out("Bob", 0), InRoom,
         {"W28.34:Talk 4/20 #300", "W28.45:Bob,0,0", "W28.37:" + FormatToString(GetMsgString(180), "Bob") + ",128,0"}},
        {"member put out", &CGameMode::OnChatRoomMemberOut, Out("Bob", 1), InRoom,
         {"W28.34:Talk 4/20 #300", "W28.45:Bob,0,0", "W28.37:" + FormatToString(GetMsgString(181), "Bob") + ",128,0"}},
        {"member out, other reason", &CGameMode::OnChatRoomMemberOut, Out("Bob", 2), InRoom,
         {"W28.34:Talk 4/20 #300", "W28.45:Bob,0,0"}},
        {"role", &CGameMode::OnChatRoomMemberKind, Packet(0x00e1).U32(0).Text("Bob", 24).bytes, InRoom,
         {"W28.46:Bob,0,0"}},
        {"room gone", &CGameMode::OnChatRoomGone, Packet(0x00d8).U32(300).bytes, InRoom, {"A7.33:0,0"}},
    });
    // These cases check which windows remain, which the recorded lines do not tell. The last one
    // guards against closing the user's room when some other room goes.
    const struct {
        const char* name;
        void (CGameMode::*handler)(const char*);
        std::vector<std::uint8_t> packet;
        bool open;
    } closes[] = {
        {"the user out", &CGameMode::OnChatRoomMemberOut, Out("Me", 1), false},
        {"this room gone", &CGameMode::OnChatRoomGone, Packet(0x00d8).U32(300).bytes, false},
        {"another room gone", &CGameMode::OnChatRoomGone, Packet(0x00d8).U32(301).bytes, true},
    };
    for (const auto& c : closes) {
        // An earlier case may have closed its windows or left them open, so each case starts from
        // none.
        windowMgr.RemoveAllWindows();
        InRoom(*this);
        // Added after entering, so that the room's closing can be seen to take the change window
        // along with it.
        KeepProbes({30});
        Feed(c.handler, c.packet);
        EXPECT_EQ(windowMgr.GetWindow(WID_CHATROOM) != nullptr, c.open) << c.name;
        EXPECT_EQ(windowMgr.GetWindow(WID_CHATROOMCHANGE) != nullptr, c.open) << c.name;
    }
}

// Through the game mode's own dispatch into the real room window: the owner's
// change of title, limit and kind (0x00df) is what the next arrival and
// departure show, with their counts.
TEST_F(ChatRooms, AChangedRoomIsTheOneLaterArrivalsAndDeparturesShow) {
    // Hands over the whole packet, id included, so the game mode has to choose the handler itself.
    // The result is asserted at each step.
    const auto dispatch = [this](const std::vector<std::uint8_t>& bytes) {
        ByteReader r(bytes.data(), bytes.size());
        return m_mode.HandleZonePacket(r);
    };
    // No probe is kept for the room window, unlike in InRoom, so that entering makes a real
    // UIChatRoomWnd and the cast below succeeds.
    KeepProbes({1});
    AddActor(7);
    ASSERT_TRUE(dispatch(Room(0x00d7, 7, 300, "Talk")));  // limit 20, kind 1
    ASSERT_TRUE(dispatch(Entered(300, {{0, "Owner"}, {1, "Me"}})));
    auto* window = dynamic_cast<UIChatRoomWnd*>(windowMgr.GetWindow(WID_CHATROOM));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_room.title, "Talk");
    // Limit 8 and kind 0 differ from the sign's 20 and 1, so a window that still used the sign's
    // values would show.
    ASSERT_TRUE(dispatch(Variable(0x00df).U32(7).U32(300).U16(8).U16(2).U8(0).Raw("Renamed").Length().bytes));
    const struct {
        const char* name;
        std::vector<std::uint8_t> packet;
        int count;
    } kSteps[] = {
        {"arrival", Packet(0x00dc).U16(3).Text("Bob", 24).bytes, 3},
        {"departure", Packet(0x00dd).U16(2).Text("Bob", 24).U8(0).bytes, 2},
    };
    for (const auto& step : kSteps) {
        ASSERT_TRUE(dispatch(step.packet)) << step.name;
        // Must stop the test on failure: if the window had been replaced, the checks below would
        // read through an old pointer.
        ASSERT_EQ(windowMgr.GetWindow(WID_CHATROOM), window) << step.name;
        EXPECT_EQ(window->m_room.title, "Renamed") << step.name;
        EXPECT_EQ(window->m_room.maxCount, 8) << step.name;
        EXPECT_EQ(window->m_room.type, 0) << step.name;
        EXPECT_EQ(window->m_room.currentCount, step.count) << step.name;
        EXPECT_EQ(window->m_room.roomId, 300u) << step.name;
    }
}

TEST_F(ChatRooms, TheOwnersPasswordOutlivesAChangeOfItsRoom) {
    KeepProbes({WID_CHATROOM});
    m_mode.m_chatRoomInfo.roomId = 300;
    m_mode.m_chatRoomInfo.secondText = "secret";
    // The change packet has no password field. For the same room number, 300, the handler must
    // carry secondText over when it takes the new title and limit.
    Feed(&CGameMode::OnChatRoomChanged, Room(0x00df, 2000001, 300, "Renamed"));
    EXPECT_EQ(m_mode.m_chatRoomInfo.title, "Renamed");
    EXPECT_EQ(m_mode.m_chatRoomInfo.secondText, "secret");
    Feed(&CGameMode::OnChatRoomChanged, Room(0x00df, 7, 301, "Another"));
    EXPECT_EQ(m_mode.m_chatRoomInfo.roomId, 301u);
    EXPECT_EQ(m_mode.m_chatRoomInfo.secondText, "") << "another room's password is not this one";
}

// The lines' texts come from the message table: one asking for more values
// than the notice has keeps its extra conversions as written, and "%n" writes
// nothing.
TEST_F(ChatRooms, AMessageTextAskingForMoreValuesKeepsItsExtraConversions) {
    // The texts are replaced before entering, and the name is the only value supplied. "%5s"
    // therefore pads Bob to five characters, "%%" becomes "%", and the %d, %x, %n and %u left
    // without a value stay in the line.
    const auto hostile = [](Fx& f) {
        UseTexts({{179, "(%s) came %d %x%%"}, {180, "%s left %n%d"}, {181, "%5s out %u"}});
        InRoom(f);
    };
    RunRows({
        {"in", &CGameMode::OnChatRoomMemberIn, Packet(0x00dc).U16(2).Text("Bob", 24).bytes, hostile,
         {"W28.34:Talk 2/20 #300", "W28.44:Bob,1,0", "W28.37:(Bob) came %d %x%,8421376,0"}},
        {"left", &CGameMode::OnChatRoomMemberOut, Out("Bob", 0), hostile,
         {"W28.34:Talk 4/20 #300", "W28.45:Bob,0,0", "W28.37:Bob left %n%d,128,0"}},
        {"put out", &CGameMode::OnChatRoomMemberOut, Out("Bob", 1), hostile,
         {"W28.34:Talk 4/20 #300", "W28.45:Bob,0,0", "W28.37:  Bob out %u,128,0"}},
    });
}
