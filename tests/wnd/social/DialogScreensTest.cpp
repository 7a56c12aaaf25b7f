// The dialogs and boxes on the real device over the sample data's pictures,
// kept as screenshots: an NPC talk (say text, menu, number box, pop-up menu)
// and the question and restart boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "session/WindowId.h"
#include "engine/sound/SoundMgr.h"
#include "session/Session.h"
#include "session/SessionRecords.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UIInputNumWnd.h"
#include "wnd/social/UIYesNo72Wnd.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UISayDialogWnd.h"

namespace {

// Window messages carry plain integers, so a text travels as its address. The callers here pass
// string literals, which stay valid after the call.
std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

// Distinct colours in a box of the frame: a drawn window is more than one flat colour.
int Colours(const Readback& frame, int x, int y, int w, int h) {
    // Looks at every second pixel both ways and stops at the ninth distinct colour, so the result
    // is never above 9. A caller can ask for more than 2 or 3 colours, but a limit of 9 or higher
    // would never be passed.
    std::vector<std::uint32_t> seen;
    for (int j = y; j < y + h; j += 2)
        for (int i = x; i < x + w; i += 2) {
            const std::uint32_t c = frame.At(i, j);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            if (seen.size() > 8) return static_cast<int>(seen.size());
        }
    return static_cast<int>(seen.size());
}

// Each test makes its windows through the shared window manager, takes a picture of the frame, and
// then counts colours inside each window's rectangle. That tells a drawn window from a blank one
// without tying the test to exact pixels.
class DialogScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // The archive is added before the message table is loaded and any window is made, so that
        // the sample data is there to be found. An ASSERT that fails in SetUp skips the test body,
        // but TearDown still runs.
        const std::string folder = MakeSampleDataFolder("dialogs_sample");
        ASSERT_FALSE(folder.empty()) << "makedata failed";
        ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
        LoadMsgStringTable();
        // The same size as the device started below, so window positions and frame pixels agree.
        windowMgr.SetScreenSize(640, 480);
        windowMgr.m_isWindowSnap = false;
        ASSERT_TRUE(m_shot.Start(640, 480));
    }
    void TearDown() override {
        // The windows go first, so none is left when the pictures they draw with are unloaded.
        windowMgr.RemoveAllWindows();
        CResMgr::GetInstance()->UnloadAll();
    }
    ScreenShot m_shot;
};

TEST_F(DialogScreens, AnNpcTalk) {
    UIWindow* say = windowMgr.MakeWindow(WID_SAYDIALOG);
    ASSERT_NE(say, nullptr);
    // The text holds colour codes of the form ^RRGGBB and a \r that breaks the line after the
    // speaker's name.
    say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT,
                 Arg("^0000FF[Ferryman]^000000\rThe tide is high today. Where shall I take you?"), 110, 0);
    say->SendMsg(nullptr, UISayDialogWnd::UM_NPC_SHOWNEXT, 0, 0, 0);
    UIWindow* menu = windowMgr.MakeWindow(WID_CHOOSE);
    ASSERT_NE(menu, nullptr);
    for (const char* piece : {"The harbour", "The island", "Nowhere"})
        menu->SendMsg(nullptr, UIChooseWnd::UM_ADDMENUITEM, Arg(piece), 0, 0);
    UIWindow* number = windowMgr.MakeWindow(WID_NPCINPUTNUM);
    ASSERT_NE(number, nullptr);
    auto* popup = dynamic_cast<UIPopupMenuWnd*>(windowMgr.MakeWindow(WID_POPUPMENU));
    ASSERT_NE(popup, nullptr);
    popup->SendMsg(nullptr, UM_ADDITEM, Arg("Trade"), 0, 0);
    popup->SendMsg(nullptr, UIPopupMenuWnd::UM_ADDSEPARATOR, 0, 0, 0);
    popup->SendMsg(nullptr, UM_ADDITEM, Arg("Whisper"), 0, 0);
    // Sent once all the entries are in, because the size depends on them; the move and the hover
    // come after it.
    popup->SendMsg(nullptr, UIPopupMenuWnd::UM_FITSIZE, 0, 0, 0);
    popup->Move(520, 40);
    popup->OnMouseHover(4, 18);
    Readback frame;
    ASSERT_TRUE(m_shot.Take("wnd_npc_talk.bmp", &frame));
    // More than 3 means at least four distinct colours. The pop-up menu, a plainer window, needs
    // only three.
    EXPECT_GT(Colours(frame, say->m_x, say->m_y, say->m_w, say->m_h), 3);
    EXPECT_GT(Colours(frame, menu->m_x, menu->m_y, menu->m_w, menu->m_h), 3);
    EXPECT_GT(Colours(frame, popup->m_x, popup->m_y, popup->m_w, popup->m_h), 2);
}

TEST_F(DialogScreens, QuestionAndRestartBoxes) {
    UIWindow* deal = windowMgr.MakeWindow(WID_YESNO);
    ASSERT_NE(deal, nullptr);
    // The boxes are spread over the four quarters of the screen, to keep one from being counted as
    // the picture of another.
    deal->Move(20, 20);
    UIWindow* trade = windowMgr.MakeWindow(WID_EXCHANGEACCEPT);
    ASSERT_NE(trade, nullptr);
    trade->SendMsg(nullptr, 50, Arg("Ann"), 100, 99);
    trade->Move(340, 20);
    UIWindow* esc = windowMgr.MakeWindow(WID_ESC19);
    ASSERT_NE(esc, nullptr);
    esc->Move(20, 200);
    UIWindow* quit = windowMgr.MakeWindow(WID_ESC48);
    ASSERT_NE(quit, nullptr);
    quit->Move(340, 200);
    Readback frame;
    ASSERT_TRUE(m_shot.Take("wnd_question_boxes.bmp", &frame));
    for (const UIWindow* w : {deal, trade, esc, quit}) EXPECT_GT(Colours(frame, w->m_x, w->m_y, w->m_w, w->m_h), 3);
}

TEST_F(DialogScreens, AChatRoomAndItsForms) {
    // The sound mode is a global that outlives the test, so it is kept here and put back on the
    // last line.
    const int soundMode = g_soundMode;
    g_soundMode = 0;
    g_session.SetPlayerName("Hero");
    auto* room = dynamic_cast<UIChatRoomWnd*>(windowMgr.MakeWindow(WID_CHATROOM));
    ASSERT_NE(room, nullptr);
    ChatRoomInfo info;
    // The %s is there on purpose, as in the chat line further down: text typed by players must be
    // shown as it is and not be used as a format.
    info.title = "Harbour talk %s";
    info.type = 1;
    info.currentCount = 3;
    info.maxCount = 10;
    // The window gets the address of info, and the change form below is given the same one, so
    // info has to live until both have been filled.
    room->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&info), 0, 0);
    room->SendMsg(nullptr, UM_RESIZE, 7, 376, 184);
    for (const auto& m : {std::pair<const char*, int>{"Hero", 0}, {"Ann", 1}, {"Zoe", 1}})
        room->SendMsg(nullptr, UIChatRoomWnd::UM_ADDMEMBER, Arg(m.first), m.second, 0);
    room->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg("(Ann)\xB4\xD4\xC0\xCC \xC0\xD4\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9."), 0x808000, 0);
    room->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg("Ann : the tide is turning, %s%n friends"), 0, 0);
    room->SendMsg(nullptr, UIChatRoomWnd::UM_CHATLINE, Arg("Hero : shall we sail?"), 0x7800, 0);
    room->Move(10, 10);
    UIWindow* make = windowMgr.MakeWindow(WID_CHATROOMMAKE);
    ASSERT_NE(make, nullptr);
    make->Move(10, 250);
    UIWindow* change = windowMgr.MakeWindow(WID_CHATROOMCHANGE);
    ASSERT_NE(change, nullptr);
    change->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&info), 0, 0);
    change->Move(340, 250);
    UIWindow* ally = windowMgr.MakeWindow(WID_YESNO72);
    ASSERT_NE(ally, nullptr);
    ally->SendMsg(nullptr, UIYesNo72Wnd::UM_SETALLYGUILD, 5, Arg("Sea Wolves"), 0);
    ally->Move(340, 380);
    Readback frame;
    ASSERT_TRUE(m_shot.Take("wnd_chat_room.bmp", &frame));
    // The cast gives the list a single element type; without it the loop could not settle on one
    // from UIChatRoomWnd* and UIWindow*.
    for (const UIWindow* w : {static_cast<UIWindow*>(room), make, change, ally})
        EXPECT_GT(Colours(frame, w->m_x, w->m_y, w->m_w, w->m_h), 3);
    g_soundMode = soundMode;
}

TEST_F(DialogScreens, EmotionsMacrosCommandsTipsAndBans) {
    UIWindow* emotions = windowMgr.MakeWindow(WID_EMOTION);
    ASSERT_NE(emotions, nullptr);
    emotions->Move(0, 0);
    UIWindow* macros = windowMgr.MakeWindow(WID_CHATMACRO);
    ASSERT_NE(macros, nullptr);
    macros->Move(250, 0);
    UIWindow* commands = windowMgr.MakeWindow(WID_COMMANDLIST);
    ASSERT_NE(commands, nullptr);
    commands->Move(0, 335);
    UIWindow* tip = windowMgr.MakeWindow(WID_TIP);
    ASSERT_NE(tip, nullptr);
    tip->Move(255, 265);
    UIInputNumWnd* number = UIInputNumWnd::Open(0, "Minutes", 1);
    number->Move(450, 440);
    Readback frame;
    ASSERT_TRUE(m_shot.Take("wnd_emotion_macro_commands.bmp", &frame));
    // Some of these windows may reach past the screen, so the box is cut at the frame's edge. The
    // number box at (450, 440), for one, is counted over at most 190 by 40 pixels.
    for (const UIWindow* w : {emotions, macros, commands, tip, static_cast<UIWindow*>(number)})
        EXPECT_GT(Colours(frame, w->m_x, w->m_y, std::min(w->m_w, 640 - w->m_x), std::min(w->m_h, 480 - w->m_y)), 2);
    // Clears the screen so that the second picture shows the ban log alone. The window pointers
    // above must not be used after this.
    windowMgr.RemoveAllWindows();
    UIWindow* bans = windowMgr.MakeWindow(WID_CHATBANLOG);
    ASSERT_NE(bans, nullptr);
    ASSERT_TRUE(m_shot.Take("wnd_chat_ban_log.bmp", &frame));
    EXPECT_GT(Colours(frame, bans->m_x, bans->m_y, bans->m_w, bans->m_h), 2);
}

}  // namespace
