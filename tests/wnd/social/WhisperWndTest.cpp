// The whisper window as the window manager makes it: opening and cascading,
// lines and their colours, what the input line does, sizes, the pop-up
// menu, and the log file names from the partner's name.
#include "tests/wnd/social/SocialWndFixture.h"

#include <fstream>
#include <iterator>

#include "app/config/ClientInfo.h"
#include "app/startup/MainWindow.h"
#include "session/ModeMsgId.h"
#include "platform/win/Win.h"
#include "session/Session.h"
#include "session/WindowId.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UIWhisperWnd.h"

using namespace socialtest;

namespace {

// Any attribute value other than the error one counts as existing, so a folder of that name would
// pass as well.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
// Binary mode keeps "\r\n" as it stands on disk, so the log test can compare line ends exactly. A
// file that does not open gives an empty string, not an error.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WhisperWnd : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        // LogsAreNumberedAndNamedSafely builds its expected paths from this folder, so it has to
        // be filled before a window writes a log.
        GetCurrentDirectoryA(sizeof g_curDir, g_curDir);
        g_session.SetPlayerName("Me");
        // Needed before the tests type slash commands such as /q and /report into the input line.
        g_session.InitChatCommandTable();
        // Put back for each test, so that the first window opens at 0,100 with size 280 by 120.
        // The cascade and size tests count from these numbers.
        WHISPERWNDINFO = WndInfo{0, 100, 280, 120};
    }
    // The window the manager opens for the partner.
    static UIWhisperWnd* Open(const char* partner, const char* label = nullptr) {
        // Names travel as pointers inside message 14. The window is then looked up by the
        // partner's name alone, so a label never takes part in the search. A missing window or one
        // of another type comes back as null, which is why callers assert on the result first.
        windowMgr.SendMsg(14, Arg(partner), Arg(label), 0);
        return dynamic_cast<UIWhisperWnd*>(windowMgr.GetWhisperWindow(partner));
    }
    // Fills the input and sends UM_RETURN, as pressing Enter would, and returns what reached the
    // mode meanwhile. An empty result means that the line was dropped or dealt with without a mode
    // message.
    static std::vector<SentMsg> Type(UIWhisperWnd* w, const std::string& text) {
        w->m_input->SetText(text.c_str());
        return WithMode([w] { w->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
    }
};

TEST_F(WhisperWnd, TheManagerOpensOnePerPartnerAndCascades) {
    UIWhisperWnd* ann = Open("Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->m_partnerName, "Ann");
    EXPECT_EQ(ann->m_titleText, "Ann");
    EXPECT_EQ(ann->m_x, 0);
    EXPECT_EQ(ann->m_y, 100);
    // The label changes the title only: the window is still found under "Bob".
    UIWhisperWnd* bob = Open("Bob", "friend");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->m_titleText, "Bob  (friend)  *^_^*");
    // Each new window steps 17 to the right and 17 down from the one before: Ann stands at 0,100,
    // so Bob stands at 17,117.
    EXPECT_EQ(bob->m_x - ann->m_x, 17);
    EXPECT_EQ(bob->m_y - ann->m_y, 17);
    EXPECT_EQ(Open("Ann"), ann);
    // Closing leaves the map, so the next whisper opens a new window.
    EXPECT_TRUE(Type(ann, "/q").empty());
    // The check comes after a frame, so the test does not demand that the window is gone at the
    // moment /q is typed.
    Frame();
    EXPECT_EQ(windowMgr.GetWhisperWindow("Ann"), nullptr);
    EXPECT_EQ(windowMgr.GetWhisperWindowCount(), 1u);
}

TEST_F(WhisperWnd, LinesTakeTheColourOfTheirKind) {
    UIWhisperWnd* w = Open("Ann");
    ASSERT_NE(w, nullptr);
    // The colour sent is not the colour stored: 0x222222 for the partner's line ends as 0xE8DDB6,
    // and 0x7800 for the player's own line as 0x00FFFF.
    w->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, Arg("Ann : hi"), 0x222222, 0);
    w->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, Arg("Me : hello"), 0x7800, 0);
    // A null text adds no row, hence two rows after three messages.
    w->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, 0, 0x7800, 0);
    ASSERT_EQ(w->m_lines->RowCount(), 2);
    EXPECT_EQ(w->m_lines->m_colors, (std::vector<std::uint32_t>{0xE8DDB6, 0x00FFFF}));
}

TEST_F(WhisperWnd, TheInputWhispersOrRunsCommands) {
    UIWhisperWnd* w = Open("Ann");
    ASSERT_NE(w, nullptr);
    // An empty line sends nothing, yet the focus is on the input afterwards.
    EXPECT_TRUE(Type(w, "").empty());
    EXPECT_EQ(windowMgr.GetFocusWindow(), w->m_input);
    WindowState().m_chatText.clear();
    std::string partner;
    // The name is copied while the message is being sent, because the recorded argument is a bare
    // pointer that need not stay valid after the call.
    RecordingMode::OnSent() = [&](const SentMsg& m) {
        if (m.message == MM_CHAT_WHISPER) partner = reinterpret_cast<const char*>(m.a);
    };
    // The percent signs must arrive unchanged, which would fail if the text were used as a format
    // string on its way.
    const auto sent = Type(w, "see you %s%n");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_CHAT_WHISPER);
    EXPECT_EQ(partner, "Ann");
    EXPECT_EQ(WindowState().m_chatText, "see you %s%n");
    EXPECT_STREQ(w->m_input->GetText(), "");
    EXPECT_EQ(w->m_lines->RowCount(), 0);  // the line comes with the server's answer
    EXPECT_TRUE(Type(w, "/heh").empty());  // an emotion: the script asks for it
    // A slash word that is not a known command is handed to the mode and not whispered as text.
    const auto other = Type(w, "/nosuchcommand");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].message, MM_CHATCOMMAND);
    // Only English under the American service.
    g_serviceType = 1;
    // These two bytes lie outside ASCII, so with g_serviceType at 1 no whisper is sent.
    EXPECT_TRUE(Type(w, "\xB0\xA1").empty());
    // The service type is a global that outlives this test, so it goes back to 0.
    g_serviceType = 0;
    EXPECT_TRUE(Type(w, "/q").empty());
    Frame();
    EXPECT_EQ(windowMgr.GetWhisperWindow("Ann"), nullptr);
}

TEST_F(WhisperWnd, SizesSnapToSteps) {
    UIWhisperWnd* w = Open("Ann");
    ASSERT_NE(w, nullptr);
    // Both sides grow from 280 by 120 in steps of 32, rounded down, and stop at 504 by 376. For
    // 400 by 200 the width has room for 3 whole steps, 280 + 96 = 376, and the height for 2, 120 +
    // 64 = 184. One pixel short of a step, 311 by 151, gives nothing, while 312 by 152 gives
    // exactly one step.
    struct Case {
        int w, h, wantW, wantH;
    } const kCases[] = {{100, 50, 280, 120}, {400, 200, 376, 184}, {1000, 1000, 504, 376}, {311, 151, 280, 120},
                        {312, 152, 312, 152}};
    for (const Case& c : kCases) {
        w->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
        EXPECT_EQ(w->m_w, c.wantW) << c.w;
        EXPECT_EQ(w->m_h, c.wantH) << c.h;
        // The children follow the snapped size, not the size asked for. At 312 by 152 the input
        // stands at y 134 and the list measures 310 by 114.
        EXPECT_EQ(w->m_input->m_y, c.wantH - 18);
        EXPECT_EQ(w->m_lines->m_w, c.wantW - 2);
        EXPECT_EQ(w->m_lines->m_h, c.wantH - 38);
    }
    w->SendMsg(nullptr, UM_RESIZE, 3, 400, 200);  // another direction: ignored
    EXPECT_EQ(w->m_w, 312);
}

TEST_F(WhisperWnd, TheMenuOffersTheFriendEntryOnlyForStrangers) {
    UIWhisperWnd* w = Open("Ann");
    ASSERT_NE(w, nullptr);
    // The right click fills the window's own entry list, sends one message to the mode and opens
    // the pop-up, which holds two entries more than that list.
    const auto sent = WithMode([w] { w->OnRBtnUp(5, 5); });
    ASSERT_EQ(w->m_menuEntries.size(), 2u);
    EXPECT_EQ(w->m_menuEntries[0].command, 11);
    EXPECT_EQ(w->m_menuEntries[1].command, 21);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_ID_101);
    auto* menu = dynamic_cast<UIPopupMenuWnd*>(windowMgr.GetWindow(WID_POPUPMENU));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_entries.size(), 4u);
    // The same partner gets one entry instead of two when g_serverType is 3. The value goes back
    // to 0 straight after the message, as later tests share it.
    g_serverType = 3;
    WithMode([w] { w->SendMsg(nullptr, UIWhisperWnd::UM_OPENMENU, 0, 0, 0); });
    g_serverType = 0;
    EXPECT_EQ(w->m_menuEntries.size(), 1u);
}

TEST_F(WhisperWnd, LogsAreNumberedAndNamedSafely) {
    const std::string dir = g_curDir;
    // Windows allows no colon in a file name, so the file becomes Sea_Wolf while the text inside
    // keeps "Sea:Wolf".
    UIWhisperWnd* w = Open("Sea:Wolf");
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, Arg("Sea:Wolf : ahoy"), 0, 0);
    EXPECT_TRUE(w->SaveChatLog());
    // The file count proves that this does nothing. SaveChatLog wrote Sea_Wolf.txt, and the
    // selection made after the menu opens writes Sea_Wolf001.txt. Had this early one saved too,
    // Sea_Wolf002.txt would exist.
    w->SendMsg(nullptr, UIWhisperWnd::UM_POPUP_SELECTED, 0, 0, 0);  // no menu opened yet: nothing
    WithMode([w] { w->SendMsg(nullptr, UIWhisperWnd::UM_OPENMENU, 0, 0, 0); });
    w->SendMsg(nullptr, UIWhisperWnd::UM_POPUP_SELECTED, 0, 0, 0);
    EXPECT_TRUE(FileExists(dir + "\\Whisper\\Sea_Wolf.txt"));
    EXPECT_TRUE(FileExists(dir + "\\Whisper\\Sea_Wolf001.txt"));
    EXPECT_FALSE(FileExists(dir + "\\Whisper\\Sea_Wolf002.txt"));
    EXPECT_EQ(FileText(dir + "\\Whisper\\Sea_Wolf.txt"), "Sea:Wolf : ahoy\r\n");
    // The report goes to a folder of its own and is named after the player, "Me" from SetUp, not
    // after the partner.
    Type(w, "/report");
    EXPECT_TRUE(FileExists(dir + "\\Report\\Me.txt"));
    // A partner named like a device gets a file of its own in the folder.
    UIWhisperWnd* device = Open("CON");
    ASSERT_NE(device, nullptr);
    device->SendMsg(nullptr, UIWhisperWnd::UM_CHATLINE, Arg("CON : x"), 0, 0);
    EXPECT_TRUE(device->SaveChatLog());
}

}  // namespace
