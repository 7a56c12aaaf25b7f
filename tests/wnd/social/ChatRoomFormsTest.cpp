// The chat-room create and settings forms: what OK refuses and what it
// sends, the limit and kind lists, the settings filled from the room (its
// label names the limit OK sends), and the form refused while status 29 lasts.
#include "tests/support/NoBoxes.h"
#include "tests/wnd/social/SocialWndFixture.h"

#include "app/config/ClientInfo.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/tables/WordList.h"
#include "tests/support/GameBodyMode.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIRadioButton.h"
#include "wnd/social/UIChatRoomChangeWnd.h"
#include "wnd/social/UIChatRoomMakeWnd.h"
#include "wnd/social/UIChatRoomWnd.h"

using namespace socialtest;

namespace {

// Drives the chat-room create and settings forms with window messages and checks what they show,
// what they send to the game mode and which windows remain. A replaced box maker stores each
// message text in the list below instead of opening a box, and Ok() copies the room that a form
// sends while the recording mode handles it. The word list, status icons and service type are
// shared globals, so the fixture resets them around each test. Tests that expect a form to be gone
// run a frame first.
std::vector<std::string> g_boxes;

class ChatRoomForms : public SocialWndFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does can replace the box maker or refill the
        // lists prepared here.
        SocialWndFixture::SetUp();
        g_boxes.clear();
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            // A null text is stored as an empty string, because a std::string must not be built
            // from a null pointer.
            g_boxes.push_back(text ? text : "");
            return nullptr;
        });
        g_mannerWordList.Clear();
        // The word is in lower case while the tested title spells it "BadWord", so the refusal
        // also shows that the match ignores case.
        g_mannerWordList.AddWord("badword");
        WindowState().m_userStateIcons.clear();
        g_serviceType = 0;
    }
    void TearDown() override {
        // This suite's globals are put back before the base tears down, the reverse of SetUp, so a
        // word, icon or service type cannot reach the next test.
        ConnectNoBoxMakers();
        g_mannerWordList.Clear();
        WindowState().m_userStateIcons.clear();
        g_serviceType = 0;
        SocialWndFixture::TearDown();
    }
    // OK pressed: the room the form sent (copied while the call lasts), if any.
    static std::vector<ChatRoomInfo> Ok(UIChatRoomMakeWnd* form) {
        std::vector<ChatRoomInfo> rooms;
        RecordingMode::OnSent() = [&](const SentMsg& m) {
            // Both requests count, so one helper serves the create form and the settings form.
            // Other messages are skipped because their first argument need not point to a room.
            if (m.message == MM_REQ_MAKE_CHATROOM || m.message == MM_REQ_CHANGE_CHATROOM)
                rooms.push_back(*reinterpret_cast<const ChatRoomInfo*>(m.a));
        };
        WithMode([form] { form->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
        // The hook holds a reference to the local vector, so it has to go before the function
        // returns; a later send would otherwise write into a dead object.
        RecordingMode::OnSent() = nullptr;
        return rooms;
    }
    // The cast gives null when no window was made or it has another type, which is why the callers
    // assert the result before using it.
    static UIChatRoomMakeWnd* Make() { return dynamic_cast<UIChatRoomMakeWnd*>(windowMgr.MakeWindow(WID_CHATROOMMAKE)); }
};

TEST_F(ChatRoomForms, OkRefusesOrSends) {
    struct Case {
        const char* title;
        int kindIndex;
        const char* password;
        int service;
        int box;  // the message text shown, 0: sent
    } const kCases[] = {
        {"", 0, "", 0, 13},
        {"a BadWord room", 0, "", 0, 14},
        {"\xB0\xA1 room", 0, "", 1, 190},
        {"\xB0\xA1 room", 0, "", 0, 0},
        {"secret", 1, "", 0, 15},
        {"secret", 1, "abc", 0, 16},
        {"secret", 1, "abcd", 0, 0},
        {"open %s%n", 0, "", 0, 0},
    };
    for (const Case& c : kCases) {
        // A refused form stays open, so every row starts from an empty window manager and gets a
        // fresh form.
        windowMgr.RemoveAllWindows();
        g_boxes.clear();
        // The service decides the outcome for the same title: the two high bytes are refused with
        // box 190 under service 1 and sent unchanged under service 0.
        g_serviceType = c.service;
        UIChatRoomMakeWnd* form = Make();
        ASSERT_NE(form, nullptr);
        form->m_titleBox->SetText(c.title);
        form->m_passwordBox->SetText(c.password);
        // One command id is used for both radio buttons, so the form has to tell them apart by the
        // sender pointer.
        form->SendMsg(form->m_radios[c.kindIndex], UM_COMMAND, UIChatRoomMakeWnd::kRadioId, 0, 0);
        const auto rooms = Ok(form);
        Frame();
        if (c.box) {
            EXPECT_TRUE(rooms.empty()) << c.title;
            // Comparing with a list of exactly one text also fails the row if a refusal shows a
            // second box.
            EXPECT_EQ(g_boxes, std::vector<std::string>{GetMsgString(c.box)}) << c.title;
            EXPECT_TRUE(Exists(WID_CHATROOMMAKE)) << "a refused form stays open";
            continue;
        }
        ASSERT_EQ(rooms.size(), 1u) << c.title;
        EXPECT_TRUE(g_boxes.empty());
        EXPECT_EQ(rooms[0].title, c.title);
        EXPECT_EQ(rooms[0].secondText, c.password);
        // Radio index and sent type run opposite ways: index 0 goes out as type 1, and index 1,
        // the kind that needs a password of at least four characters, as type 0.
        EXPECT_EQ(rooms[0].type, c.kindIndex == 0 ? 1 : 0);
        EXPECT_EQ(rooms[0].maxCount, 20);
        EXPECT_EQ(rooms[0].currentCount, 0);
        EXPECT_EQ(rooms[0].roomId, 0xFFFFFFFFu);
        EXPECT_FALSE(Exists(WID_CHATROOMMAKE));
    }
}

TEST_F(ChatRoomForms, TheFieldsAndTheLists) {
    UIChatRoomMakeWnd* form = Make();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_titleBox->m_maxLength, 36);
    EXPECT_EQ(form->m_passwordBox->m_maxLength, 8);
    EXPECT_EQ(form->m_passwordBox->m_maskChar, '*');
    EXPECT_EQ(windowMgr.GetFocusWindow(), form->m_titleBox);
    EXPECT_EQ(form->m_radios[0]->m_state, 1);
    EXPECT_EQ(form->m_radios[1]->m_state, 0);
    const std::string persons = std::string(" ") + GetMsgString(131);
    EXPECT_EQ(form->m_limitLabel->m_fullText, "20" + persons);
    EXPECT_EQ(form->m_limitValues, (std::vector<int>{2, 3, 5, 10, 15, 20}));
    // The limit list: six entries three at a time, below the label.
    form->SendMsg(nullptr, UM_COMMAND, UIChatRoomMakeWnd::kLimitButton, 0, 0);
    UIWindow* list = windowMgr.GetWindow(WID_DROPDOWNLIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_w, 74);
    EXPECT_EQ(list->m_h, 48);
    EXPECT_EQ(list->m_x, form->m_x + 45);
    EXPECT_EQ(list->m_y, form->m_y + 64);
    // The selection is a position in m_limitValues: position 2 of {2, 3, 5, 10, 15, 20} is 5.
    form->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0);
    EXPECT_EQ(form->m_limitLabel->m_fullText, "5" + persons);
    // Valid positions are 0 to 5, so 6 is the first one past the end, and the limit chosen before
    // has to survive it.
    form->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 6, 0, 0);  // past the list: nothing
    EXPECT_EQ(form->m_memberLimit, 5);
    // The kind list opens at the second label and keeps its own choice.
    form->SendMsg(nullptr, UM_COMMAND, UIChatRoomMakeWnd::kKindButton, 0, 0);
    // The window is looked up again, because the pointer to the limit list cannot be relied on
    // after a choice was made and another list opened.
    list = windowMgr.GetWindow(WID_DROPDOWNLIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_h, 16);
    EXPECT_EQ(list->m_x, form->m_x + 182);
    // Both lists answer with the same message, so the form must remember which button opened the
    // list. Position 0 has to change the kind here; taken for a limit it would set 2, and the 5
    // expected in the sent room would fail.
    form->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 0, 0, 0);
    EXPECT_EQ(form->m_kindLabel->m_fullText, GetMsgString(130));
    form->m_titleBox->SetText("five");
    const auto rooms = Ok(form);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].maxCount, 5);
}

TEST_F(ChatRoomForms, TheSettingsShowTheLimitTheySend) {
    const std::string persons = std::string(" ") + GetMsgString(131);
    struct Case {
        int limit;
        // 7 is not an entry of the limit list, so this row shows that a room's own limit is
        // displayed and sent back as it is, not moved to the nearest entry.
        std::string label;
    } const kCases[] = {{5, "5" + persons}, {20, "20" + persons}, {7, "7" + persons}};
    for (const Case& c : kCases) {
        windowMgr.RemoveAllWindows();
        windowMgr.MakeWindow(WID_CHATROOM);
        auto* form = dynamic_cast<UIChatRoomChangeWnd*>(windowMgr.MakeWindow(WID_CHATROOMCHANGE));
        ASSERT_NE(form, nullptr);
        ChatRoomInfo room;
        room.title = std::string(50, 'T');  // longer than the box takes
        room.secondText = "pass1234567";
        room.type = 0;
        room.maxCount = c.limit;
        form->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 0, 0);
        EXPECT_EQ(form->m_limitLabel->m_fullText, c.label);
        // The title box takes 36 of the 50 characters, and the password box the first 8 of 11.
        EXPECT_STREQ(form->m_titleBox->GetText(), std::string(36, 'T').c_str());
        EXPECT_STREQ(form->m_passwordBox->GetText(), "pass1234");
        // Type 0 selects radio index 1, the inverse of the mapping used when sending, so an
        // untouched form sends the same type back.
        EXPECT_EQ(form->m_kindIndex, 1);
        EXPECT_EQ(form->m_radios[1]->m_state, 1);
        const auto rooms = Ok(form);
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_EQ(rooms[0].maxCount, c.limit);
        EXPECT_EQ(rooms[0].type, 0);
        Frame();
        EXPECT_FALSE(Exists(WID_CHATROOMCHANGE));
    }
    // Cancel closes the settings only.
    windowMgr.MakeWindow(WID_CHATROOMMAKE);
    UIWindow* form = windowMgr.MakeWindow(WID_CHATROOMCHANGE);
    form->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
    Frame();
    EXPECT_FALSE(Exists(WID_CHATROOMCHANGE));
    EXPECT_TRUE(Exists(WID_CHATROOMMAKE));
}

// The change packet has no password field, so the room window's own record loses it. The game
// mode's record still holds it, and that is where the settings form must get its text.
TEST_F(ChatRoomForms, TheOwnersSettingsKeepThePasswordAfterTheServersChange) {
    g_session.SetPlayerName("Me");
    ASSERT_TRUE(GameBodyMode::RunBody([](CGameMode& mode) {
        mode.m_chatRoomInfo.title = "Tea";
        mode.m_chatRoomInfo.secondText = "tea1";
        mode.m_chatRoomInfo.type = 0;
        mode.m_chatRoomInfo.maxCount = 5;
        mode.m_chatRoomInfo.currentCount = 1;
        mode.m_chatRoomInfo.roomId = 300;
        auto* room = dynamic_cast<UIChatRoomWnd*>(windowMgr.MakeWindow(WID_CHATROOM));
        ASSERT_NE(room, nullptr);
        // The member has the player's own name and role 0, the owner's role, which makes the menu
        // offer the settings entry.
        room->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, reinterpret_cast<std::intptr_t>("Me"), 0, 0);
        // 0x00df: owner, room id, limit, count, kind and title; no password.
        std::vector<std::uint8_t> changed = {0xdf, 0x00, 20, 0, 1, 0, 0, 0, 44, 1, 0, 0, 6, 0, 1, 0, 0};
        // Numbers are stored low byte first: 44, 1 is 44 + 256 = 300, the room set above. The
        // length field says 20, which is 17 bytes before the title plus 3 title bytes, so it must
        // change along with the title.
        changed.insert(changed.end(), {'T', 'e', 'a'});
        ASSERT_TRUE(mode.DispatchZonePacket(reinterpret_cast<const char*>(changed.data()),
                                            static_cast<int>(changed.size())));
        EXPECT_TRUE(room->m_room.secondText.empty());
        EXPECT_EQ(room->m_room.maxCount, 6);
        room->SendMsg(nullptr, UIChatRoomWnd::UM_OPENMENU, 0, 0, 0);
        ASSERT_FALSE(room->m_menuEntries.empty());
        ASSERT_EQ(room->m_menuEntries[0].command, UIChatRoomWnd::kSettings);
        // The message carries a position in m_menuEntries, not a command id, so the entry at
        // position 0 is checked before it is chosen.
        room->SendMsg(nullptr, UIChatRoomWnd::UM_POPUP_SELECTED, 0, 0, 0);
        auto* form = dynamic_cast<UIChatRoomChangeWnd*>(windowMgr.GetWindow(WID_CHATROOMCHANGE));
        ASSERT_NE(form, nullptr);
        EXPECT_STREQ(form->m_passwordBox->GetText(), "tea1");
        EXPECT_STREQ(form->m_titleBox->GetText(), "Tea");
    }));
}

TEST_F(ChatRoomForms, StatusTwentyNineRefusesTheCreateForm) {
    windowMgr.MakeWindow(WID_CHAT);
    WindowState().m_userStateIcons.push_back(UserStateIcon{29});
    // The returned form is not checked, since the refusal is only expected after the windows were
    // processed and a frame has run.
    Make();
    windowMgr.ProcessWindows();
    Frame();
    EXPECT_FALSE(Exists(WID_CHATROOMMAKE));
    // The settings form stays; it closes an open create form.
    windowMgr.MakeWindow(WID_CHATROOMCHANGE);
    Frame();
    EXPECT_TRUE(Exists(WID_CHATROOMCHANGE));
}

}  // namespace
