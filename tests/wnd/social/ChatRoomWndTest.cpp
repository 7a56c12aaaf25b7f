// The chat-room window as the window manager makes it: the title, who spoke
// a line, the member list, what the input line sends, the menu by role,
// sizes, and other players' texts (long, unterminated, format specifiers,
// device names) in the title, the lines, the names and the log file.
#include "tests/wnd/social/SocialWndFixture.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "app/config/ClientInfo.h"
#include "app/startup/MainWindow.h"
#include "app/text/LanguageSupport.h"
#include "session/ModeMsgId.h"
#include "platform/win/Win.h"
#include "engine/sound/SoundMgr.h"
#include "session/Session.h"
#include "tests/support/GameBodyMode.h"
#include "session/WindowId.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/social/UIChatRoomChangeWnd.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIPopupMenuWnd.h"

using namespace socialtest;

namespace {

// Opens the chat-room window through the window manager, feeds it messages as the packet handlers
// would, and checks its controls, the messages it sends to the recording mode and where its log
// may land. Open() clears the members, sets the room record and then adds members; Select() and
// Type() stand in for picking a member and pressing Enter. Menu tests take two steps: opening the
// menu fills m_menuEntries, and a chosen position is then run against that list. Player name,
// placement, service and server type are globals that the fixture sets before each test.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ChatRoomWnd : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        // The log test builds the paths it checks from this folder.
        GetCurrentDirectoryA(sizeof g_curDir, g_curDir);
        // Much hangs on this name: the member called "Me" gives the player's role, lines by "Me"
        // have no speaker to whisper to, and a selected "Me" does not turn input into a whisper.
        g_session.SetPlayerName("Me");
        g_session.InitChatCommandTable();
        // A new window takes its place from this record, so the tests can rely on 500, 180 and a
        // size of 280 x 120.
        CHATROOMWNDINFO = WndInfo{500, 180, 280, 120};
        g_serviceType = 0;
        g_serverType = 0;
        m_soundMode = g_soundMode;
        g_soundMode = 0;  // no wave files here: a new member's sound stays silent
    }
    void TearDown() override {
        // The mode found at set-up is put back rather than a fixed value, as other tests in the
        // process may need it.
        g_soundMode = m_soundMode;
        g_serviceType = 0;
        g_serverType = 0;
        SocialWndFixture::TearDown();
    }
    // The room as the handlers fill it: the record, then the members.
    static UIChatRoomWnd* Open(const char* title, std::initializer_list<std::pair<const char*, int>> members,
                               int kind = 1, int limit = 5) {
        auto* w = dynamic_cast<UIChatRoomWnd*>(windowMgr.MakeWindow(WID_CHATROOM));
        if (!w) return nullptr;
        ChatRoomInfo room;
        room.title = title;
        room.type = kind;
        // The title shows this count from the record, not the number of rows in the member list,
        // so it is set to match the members added below.
        room.currentCount = static_cast<int>(members.size());
        room.maxCount = limit;
        room.roomId = 300;
        w->SendMsg(nullptr, UIChatRoomWnd::UM_CLEARMEMBERS, 0, 0, 0);
        // The record is a local passed by address, so after Open() returns only what the window
        // copied during the call is left.
        w->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 0, 0);
        // The second argument is the role: 0 for the owner, 1 for an ordinary member.
        for (const auto& m : members) w->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, Arg(m.first), m.second, 0);
        return w;
    }
    // Sets the selection directly, without a click. A null name or one not in the list leaves
    // nothing selected (-1); if a name were listed twice, the last row would win.
    static void Select(UIChatRoomWnd* w, const char* name) {
        w->m_memberList->m_curSel = -1;
        for (int row = 0; name && row < w->m_memberList->RowCount(); ++row)
            if (w->m_memberList->m_items[static_cast<std::size_t>(row)] == name) w->m_memberList->m_curSel = row;
    }
    int m_soundMode = 0;
    // Returns what was sent while Enter was handled, so an empty result means that the window kept
    // the text to itself or dropped it.
    static std::vector<SentMsg> Type(UIChatRoomWnd* w, const std::string& text) {
        w->m_input->SetText(text.c_str());
        return WithMode([w] { w->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
    }
};

TEST_F(ChatRoomWnd, TheTitleNamesKindTitleCountAndLimit) {
    UIChatRoomWnd* w = Open("Tea %s%n time", {{"Me", 0}, {"Ann", 1}});
    ASSERT_NE(w, nullptr);
    // Kind 1 puts text 90 in front, and two members with a limit of 5 give "(2/5)". The format
    // specifiers in the title must come out as plain characters.
    EXPECT_EQ(w->m_titleLabel->m_fullText, std::string(GetMsgString(90)) + "Tea %s%n time (2/5)");
    ChatRoomInfo room = w->m_room;
    room.type = 0;
    room.currentCount = 3;
    w->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 0, 0);
    EXPECT_EQ(w->m_titleLabel->m_fullText, std::string(GetMsgString(89)) + "Tea %s%n time (3/5)");
    // The placement record comes with its own message, checked against the screen.
    CHATROOMWNDINFO = WndInfo{-50, 100, 100, 50};
    w->SendMsg(nullptr, UIChatRoomWnd::UM_SETCHATROOMWNDINFO, reinterpret_cast<std::intptr_t>(&CHATROOMWNDINFO), 0, 0);
    // The record is refused as a whole and not clamped field by field: x stays 500 instead of
    // moving to the screen edge, and y stays 180 although the record asked for 100.
    EXPECT_EQ(w->m_x, 500);
    EXPECT_EQ(w->m_y, 180);
    EXPECT_EQ(w->m_w, 280);
}

TEST_F(ChatRoomWnd, TheSpeakerOfALine) {
    struct Case {
        std::string line, speaker;
    } const kCases[] = {
        {"(Ann)님이 입장 하였습니다.", "Ann"},
        {"(Bob)님이 퇴장 하였습니다.", "Bob"},
        {"Cy : hi : there", "Cy"},
        {"Me : my own line", ""},
        {" : no name", ""},
        {"no marker at all", ""},
        {std::string(40, 'N') + " : long name", std::string(24, 'N')},
    };
    // Only the first " : " ends the name, so "Cy : hi : there" belongs to Cy. The player's own
    // lines and lines without a name give an empty speaker, and a name of 40 bytes is cut to 24.
    for (const Case& c : kCases) EXPECT_EQ(UIChatRoomWnd::SpeakerOf(c.line), c.speaker) << c.line;
}

TEST_F(ChatRoomWnd, LinesAreSplitAndCarryTheirSpeaker) {
    UIChatRoomWnd* w = Open("Room", {{"Me", 0}});
    ASSERT_NE(w, nullptr);
    const std::string line = "Ann : " + std::string(50, 'a');
    // The line has 6 + 50 = 56 bytes. The only blanks within the first 35 are in "Ann : ", so the
    // break comes after it; the 50 letters then split into 35 and 15, which makes three rows.
    w->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg(line.c_str()), 0x123456, 0);
    // A null text must add no row; the count of three below covers both messages.
    w->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, 0, 0, 0);
    // Pieces of at most 280 x 80 / 640 = 35 bytes, broken after the last blank inside.
    ASSERT_EQ(w->m_lines->RowCount(), 3);
    EXPECT_EQ(w->m_lines->m_items[0], "Ann : ");
    EXPECT_EQ(w->m_lines->m_items[1], std::string(35, 'a'));
    // The later pieces contain no " : " of their own, so the speaker has to be found on the whole
    // line before it is split.
    EXPECT_EQ(w->m_lines->m_extras, (std::vector<std::string>{"Ann", "Ann", "Ann"}));
    EXPECT_EQ(w->m_lines->m_colors[2], 0x123456u);
    // A double click on the line puts the name into the whisper-name box.
    windowMgr.MakeWindow(WID_CHAT);
    w->SendMsg(nullptr, UM_COMMAND, UIChatRoomWnd::ID_CHATLINE_NAME, Arg("Ann"), 0);
    // An unterminated text is read no further than the line's bound.
    std::vector<char> raw(UIChatRoomWnd::kLineBytes, 'z');
    // The buffer holds exactly kLineBytes characters and no terminator, so reading one byte more
    // would leave the vector.
    w->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg(raw.data()), 0, 0);
    std::size_t total = 0;
    // Rows 0 to 2 belong to the first line. The lengths of the rest must add up to the bound,
    // which shows that splitting neither loses nor repeats a byte.
    for (int row = 3; row < w->m_lines->RowCount(); ++row) total += w->m_lines->m_items[static_cast<std::size_t>(row)].size();
    EXPECT_EQ(total, static_cast<std::size_t>(UIChatRoomWnd::kLineBytes));
}

TEST_F(ChatRoomWnd, MembersKeepNameOrderAndTheOwnersColour) {
    UIChatRoomWnd* w = Open("Room", {{"Me", 0}, {"Zed", 1}, {"Ann", 1}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_memberList->m_items, (std::vector<std::string>{"Me", "Zed", "Ann"}));  // in the order they came
    // Removing a name that is not in the room must leave the list as it was.
    w->SendMsg(nullptr, UIChatRoomWnd::UM_REMOVEMEMBER, Arg("Nobody"), 0, 0);
    EXPECT_EQ(w->m_memberList->RowCount(), 3);
    w->SendMsg(nullptr, UIChatRoomWnd::UM_REMOVEMEMBER, Arg("Zed"), 0, 0);
    // Adding appends a row, but a removal leaves the list in name order: "Me" came before "Ann"
    // and now stands after her.
    EXPECT_EQ(w->m_memberList->m_items, (std::vector<std::string>{"Ann", "Me"}));
    w->SendMsg(nullptr, UIChatRoomWnd::UM_SETMEMBERROLE, Arg("Ann"), 0, 0);
    w->SendMsg(nullptr, UIChatRoomWnd::UM_SETMEMBERROLE, Arg("Me"), 1, 0);
    // The roles were swapped, so the owner's colour 0x808000 must move to Ann's row, and the row
    // of "Me" falls back to 0.
    EXPECT_EQ(w->m_memberList->m_colors, (std::vector<std::uint32_t>{0x808000, 0}));
    w->SendMsg(nullptr, UIChatRoomWnd::UM_CLEARMEMBERS, 0, 0, 0);
    // Members are held both in m_members and as rows of the list control, and clearing has to
    // empty both.
    EXPECT_TRUE(w->m_members.empty());
    EXPECT_EQ(w->m_memberList->RowCount(), 0);
}

TEST_F(ChatRoomWnd, WhatTheInputSends) {
    UIChatRoomWnd* w = Open("Room", {{"Me", 0}, {"Ann", 1}});
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* selected;
        const char* text;
        int message;  // 0: nothing
        int command;  // MM_CHATCOMMAND's id
    } const kCases[] = {
        {nullptr, "hello %s%n", MM_CHATCOMMAND, 50},
        {nullptr, "/savechat", MM_CHATCOMMAND, 52},
        {nullptr, "/report", MM_CHATCOMMAND, 116},
        {"Ann", "psst", MM_CHAT_WHISPER, 0},
        {"Ann", "/savechat", MM_CHATCOMMAND, 52},
        {"Me", "to everyone", MM_CHATCOMMAND, 50},
        {nullptr, "/heh", 0, 0},
        {nullptr, "", 0, 0},
    };
    for (const Case& c : kCases) {
        // The selection outlives a sent line, so it is set anew for every row, also to nothing.
        Select(w, c.selected);
        std::string partner;
        // The message carries only a pointer to the name, so the name is copied while the send is
        // running. The hook is replaced on each pass because it refers to that pass's string.
        RecordingMode::OnSent() = [&](const SentMsg& m) {
            if (m.message == MM_CHAT_WHISPER) partner = reinterpret_cast<const char*>(m.a);
        };
        const auto sent = Type(w, c.text);
        // A slash command wins over a selected member: "/savechat" with Ann selected goes out as
        // command 52 and not as a whisper.
        ASSERT_EQ(sent.size(), c.message ? 1u : 0u) << c.text;
        // The box is emptied even when nothing was sent, as for "/heh".
        EXPECT_STREQ(w->m_input->GetText(), "") << c.text;
        if (!c.message) continue;
        EXPECT_EQ(sent[0].message, c.message) << c.text;
        if (c.message == MM_CHATCOMMAND) {
            EXPECT_EQ(sent[0].a, c.command) << c.text;
        }
        if (c.message == MM_CHAT_WHISPER) {
            EXPECT_EQ(partner, "Ann");
            // The whisper message names the partner only; the text itself travels through the
            // shared m_chatText.
            EXPECT_EQ(WindowState().m_chatText, c.text);
        }
    }
    // Only English under the American service; the text stays in the box.
    g_serviceType = 1;
    EXPECT_TRUE(Type(w, "\xB0\xA1").empty());
    EXPECT_STREQ(w->m_input->GetText(), "\xB0\xA1");
    // The close button asks to leave; the window waits for the answer.
    const auto close = WithMode([w] { w->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0); });
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].message, MM_REQ_EXIT_CHATROOM);
    // A frame runs first so that a removal, had one been asked for, would have happened before the
    // check.
    Frame();
    EXPECT_TRUE(Exists(WID_CHATROOM));
}

TEST_F(ChatRoomWnd, TheMenuFollowsTheRoles) {
    struct Case {
        int myRole;  // -2: the player is no member
        const char* selected;
        std::vector<int> commands;
    } const kCases[] = {
        {0, nullptr, {2, 11}},
        {0, "Ann", {0, 1, 3, 21, 2}},
        {0, "Me", {3, 2}},
        {1, "Ann", {3, 21}},
        {1, nullptr, {11}},
        {-2, nullptr, {}},
    };
    for (const Case& c : kCases) {
        windowMgr.RemoveAllWindows();
        // For -2 only Ann is in the room, as its owner, so the window finds no role for the player
        // and must offer nothing.
        UIChatRoomWnd* w = c.myRole == -2 ? Open("Room", {{"Ann", 0}}) : Open("Room", {{"Me", c.myRole}, {"Ann", 1}});
        ASSERT_NE(w, nullptr);
        Select(w, c.selected);
        w->SendMsg(nullptr, UIChatRoomWnd::UM_OPENMENU, 0, 0, 0);
        std::vector<int> commands;
        for (const auto& e : w->m_menuEntries) commands.push_back(e.command);
        // The order counts too. An owner with Ann selected gets kick, owner, info, friend and
        // settings (0, 1, 3, 21, 2); with himself selected only info and settings remain.
        EXPECT_EQ(commands, c.commands) << c.myRole << " " << (c.selected ? c.selected : "-");
        auto* menu = dynamic_cast<UIPopupMenuWnd*>(windowMgr.GetWindow(WID_POPUPMENU));
        // An empty command list must open no menu window at all.
        EXPECT_EQ(menu != nullptr, !c.commands.empty());
        if (menu) {
            EXPECT_EQ(menu->m_ownerId, WID_CHATROOM);
        }
    }
    // The server kind that has no friend lists offers no friend entry.
    windowMgr.RemoveAllWindows();
    g_serverType = 3;
    UIChatRoomWnd* w = Open("Room", {{"Me", 1}, {"Ann", 1}});
    Select(w, "Ann");
    w->SendMsg(nullptr, UIChatRoomWnd::UM_OPENMENU, 0, 0, 0);
    // The same role and selection gave {3, 21} in the table above; without the friend entry one is
    // left.
    ASSERT_EQ(w->m_menuEntries.size(), 1u);
}

TEST_F(ChatRoomWnd, MenuEntriesRunTheirCommands) {
    // Kind 0 and limit 15 differ from the create form's starting values (index 0, limit 20), so
    // the settings checks at the end cannot pass on defaults.
    UIChatRoomWnd* w = Open("Room", {{"Me", 0}, {"Ann", 1}}, 0, 15);
    ASSERT_NE(w, nullptr);
    Select(w, "Ann");
    w->SendMsg(nullptr, UIChatRoomWnd::UM_OPENMENU, 0, 0, 0);  // kick, owner, info, friend, settings
    std::string named;
    // The hook reads the first argument of every message as text, so only requests that carry a
    // name may be sent while it is installed.
    RecordingMode::OnSent() = [&](const SentMsg& m) { named = reinterpret_cast<const char*>(m.a); };
    auto sent = WithMode([w] { w->SendMsg(nullptr, UIChatRoomWnd::UM_POPUP_SELECTED, 0, 0, 0); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_REQ_PKT_00E2);
    EXPECT_EQ(named, "Ann");
    sent = WithMode([w] { w->SendMsg(nullptr, UIChatRoomWnd::UM_POPUP_SELECTED, 1, 0, 0); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_REQ_PKT_00E0);
    // The selection gone: kick does nothing.
    Select(w, nullptr);
    // The entry list is still the one that held kick, so the name must be looked up when the entry
    // runs, not when the menu was opened.
    EXPECT_TRUE(WithMode([w] { w->SendMsg(nullptr, UIChatRoomWnd::UM_POPUP_SELECTED, 0, 0, 0); }).empty());
    // Out of range: nothing.
    EXPECT_TRUE(WithMode([w] { w->SendMsg(nullptr, UIChatRoomWnd::UM_POPUP_SELECTED, 99, 0, 0); }).empty());
    // The settings entry opens the settings form filled from the game mode's room.
    ASSERT_TRUE(GameBodyMode::RunBody([w](CGameMode& mode) {
        // The settings form is filled from the game mode's record, so the window's room is copied
        // there first.
        mode.m_chatRoomInfo = w->m_room;
        // Position 4 is the settings entry, the last of the five made for an owner with another
        // member selected.
        w->SendMsg(nullptr, UIChatRoomWnd::UM_POPUP_SELECTED, 4, 0, 0);
        auto* settings = dynamic_cast<UIChatRoomChangeWnd*>(windowMgr.GetWindow(WID_CHATROOMCHANGE));
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->m_memberLimit, 15);
        EXPECT_EQ(settings->m_kindIndex, 1);
    }));
}

TEST_F(ChatRoomWnd, SizesSnapAndTheMemberColumnIsAFifth) {
    UIChatRoomWnd* w = Open("Room", {{"Me", 0}});
    ASSERT_NE(w, nullptr);
    struct Case {
        int w, h, wantW, wantH;
    } const kCases[] = {{100, 50, 280, 120}, {400, 200, 376, 184}, {1000, 1000, 504, 376}, {312, 152, 312, 152}};
    // Sizes grow in steps of 32 from 280 x 120 up to 504 x 376. For 400 x 200, the extra 120 holds
    // three whole steps and the extra 80 two, which gives 280 + 96 = 376 and 120 + 64 = 184.
    for (const Case& c : kCases) {
        w->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
        EXPECT_EQ(w->m_w, c.wantW);
        EXPECT_EQ(w->m_h, c.wantH);
        // Integer division rounds down: a width of 376 gives 75 for the member column, which puts
        // it at x = 300 and leaves 298 for the lines.
        const int m = c.wantW * 56 / 280;
        EXPECT_EQ(w->m_memberList->m_w, m);
        EXPECT_EQ(w->m_memberList->m_x, c.wantW - m - 1);
        EXPECT_EQ(w->m_lines->m_w, c.wantW - m - 3);
        EXPECT_EQ(w->m_lines->m_h, c.wantH - 38);
        EXPECT_EQ(w->m_input->m_y, c.wantH - 18);
    }
    EXPECT_EQ(UIChatRoomWnd::MemberColumn(280), 56);
}

TEST_F(ChatRoomWnd, OtherPlayersTextsAreBoundedAndNameOneFile) {
    const std::string dir = g_curDir;
    // A title past 60 bytes with a double-byte character across the bound (Korean code page).
    CLanguageSupport* savedLanguage = g_languageSupport;
    const int savedCodePage = g_codePage;
    g_codePage = 949;
    auto korean = std::make_unique<CLanguageSupport>();
    // The global is a raw pointer to an object owned by this test, so the saved pointer has to be
    // back before the object is destroyed.
    g_languageSupport = korean.get();
    const std::string title = std::string(59, 't') + "\xB0\xA1" + "more";
    UIChatRoomWnd* w = Open(title.c_str(), {{"Me", 0}});
    ASSERT_NE(w, nullptr);
    // The two-byte character takes bytes 60 and 61. Cutting at 60 would leave half of it, so the
    // title has to end at 59.
    EXPECT_EQ(w->m_room.title, std::string(59, 't'));
    g_languageSupport = savedLanguage;
    g_codePage = savedCodePage;
    // Names past their 24 bytes are cut; a format in a name is only text.
    const std::string longName = std::string(30, 'L');
    w->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, Arg(longName.c_str()), 1, 0);
    w->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, Arg("%s%n%x"), 1, 0);
    // The 30 letters are cut to 24, and the member is stored under the shortened name.
    EXPECT_EQ(w->m_members.count(std::string(24, 'L')), 1u);
    EXPECT_EQ(w->m_members.count("%s%n%x"), 1u);
    // Titles that name devices, hold path bytes or end in dots save below the Chat folder.
    for (const char* hostile : {"CON", "..\\..\\up", "dots. . .", "a:b|c?*"}) {
        ChatRoomInfo room = w->m_room;
        room.title = hostile;
        w->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&room), 0, 0);
        w->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg("Ann : hi"), 0, 0);
        EXPECT_TRUE(w->SaveChatLog()) << hostile;
    }
    EXPECT_FALSE(FileExists(dir + "\\up.txt"));
    EXPECT_FALSE(FileExists(dir + "\\..\\up.txt"));
}

}  // namespace
