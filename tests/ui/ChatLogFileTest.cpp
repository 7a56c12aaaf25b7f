// Chat logs saved through the manager's messages 6, 7 and 18: the folder, the
// name with its unsafe bytes replaced, a new number for every save and the
// report's key line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/startup/MainWindow.h"
#include "platform/win/Win.h"
#include "session/Session.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ChatLogFile.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIChatListBox2.h"
#include "wnd/social/UIChatRoomWnd.h"
#include "wnd/social/ChatSubWndInfo.h"
#include "wnd/social/UIChatWnd.h"

namespace {

// Binary mode keeps \r\n as written. A missing file reads as an empty string, which fails a
// comparison with any expected text.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for folders as well as files, which the checks on the Chat and Report folders rely on.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ChatLogFile : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so the directory taken afterwards is the one the test runs
        // in. The expected paths are built from the same g_curDir.
        UiFixture::SetUp();
        GetCurrentDirectoryA(sizeof g_curDir, g_curDir);
        m_dir = g_curDir;
        // The report takes its file name from the player: Me.txt.
        g_session.SetPlayerName("Me");
    }
    // A list of the lines, a child of the window.
    static UIChatListBox* ListIn(UIWindow* window, std::initializer_list<const char*> lines) {
        auto* list = new UIChatListBox;
        list->Create(0, 0, 200, 100, 0);
        window->AddChild(list);
        for (const char* line : lines) list->AddLine(line, 0xFFFFFF, nullptr);
        return list;
    }
    std::string m_dir;
};

TEST_F(ChatLogFile, TheChatRoomSavesItsLogUnderNewNamesAndItsReportWithTheKey) {
    auto* room = dynamic_cast<UIChatRoomWnd*>(windowMgr.MakeWindow(WID_CHATROOM));
    ASSERT_NE(room, nullptr);
    // The colon and the question mark are not allowed in Windows file names; each becomes an
    // underscore.
    room->m_room.title = "Sea:Room?";
    for (const char* line : {"one", "two"}) room->m_lines->AddLine(line, 0xFFFFFF, nullptr);
    // Three saves of an unchanged log must give three files, the first without a number, so no
    // save overwrites an earlier one.
    windowMgr.SendMsg(7, 0, 0, 0, 0);
    windowMgr.SendMsg(7, 0, 0, 0, 0);
    windowMgr.SendMsg(7, 0, 0, 0, 0);
    for (const char* name : {"Sea_Room_.txt", "Sea_Room_001.txt", "Sea_Room_002.txt"})
        EXPECT_EQ(FileText(m_dir + "\\Chat\\" + name), "one\r\ntwo\r\n") << name;
    EXPECT_FALSE(Exists(m_dir + "\\Chat\\Sea_Room_003.txt"));

    windowMgr.SendMsg(18, 0, 0, 0, 0);
    const std::string report = FileText(m_dir + "\\Report\\Me.txt");
    const std::string head = "one\r\ntwo\r\nKey value:";
    // The report is the log, the key label and exactly 28 more bytes. Only the length of that last
    // part is checked.
    ASSERT_EQ(report.size(), head.size() + 28);
    EXPECT_EQ(report.compare(0, head.size(), head), 0);
    EXPECT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr) << "the saved line brings up the chat window";
}

TEST_F(ChatLogFile, TheChatWindowSavesItsNamedTabsOnly) {
    g_chatWndInfoMain.clear();
    g_chatWndInfoDetached.clear();
    // The size is read before the entry is added, so the names land under keys 0, 1 and 2.
    for (const char* name : {"Normal", "", "Par:ty/..\\x"}) g_chatWndInfoMain[static_cast<int>(g_chatWndInfoMain.size())].name = name;
    auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
    ASSERT_NE(chat, nullptr);
    // The unnamed tab gets a list too. Stopping on a wrong count protects the indexing below.
    ASSERT_EQ(chat->m_tabLists.size(), 3u);
    chat->m_tabLists[0]->AddLine("hello", 0xFFFFFF, nullptr);
    // The unnamed tab holds a line, so its missing file is due to the name and not to an empty
    // list. The third tab is the reverse: named and empty, yet saved.
    chat->m_tabLists[1]->AddLine("lost", 0xFFFFFF, nullptr);
    windowMgr.SendMsg(6, 0, 0, 0, 0);
    EXPECT_EQ(FileText(m_dir + "\\Chat\\Chat_Normal.txt"), "hello\r\n");
    // The name is one file-name part: its slashes and colon do not reach the path.
    EXPECT_TRUE(Exists(m_dir + "\\Chat\\Chat_Par_ty_.._x.txt"));
    EXPECT_FALSE(Exists(m_dir + "\\Chat\\Chat_.txt"));
    windowMgr.SendMsg(6, 0, 0, 0, 0);
    windowMgr.SendMsg(6, 0, 0, 0, 0);
    EXPECT_EQ(FileText(m_dir + "\\Chat\\Chat_Normal_002.txt"), "hello\r\n");
    EXPECT_TRUE(Exists(m_dir + "\\Chat\\Chat_Normal_001.txt"));
    windowMgr.RemoveAllWindows();
    // The tab table is global, so it is emptied for the tests that follow.
    g_chatWndInfoMain.clear();
}

TEST_F(ChatLogFile, NothingIsSavedWithoutTheWindowsOrTheFolder) {
    windowMgr.SendMsg(6, 0, 0, 0, 0);
    windowMgr.SendMsg(7, 0, 0, 0, 0);
    windowMgr.SendMsg(18, 0, 0, 0, 0);
    // With no chat or room window the messages do nothing: no folder is made and no chat window
    // appears.
    EXPECT_FALSE(Exists(m_dir + "\\Chat"));
    EXPECT_FALSE(Exists(m_dir + "\\Report"));
    EXPECT_EQ(windowMgr.GetWindowById(WID_CHAT), nullptr);

    // The temporary stream closes at the end of the statement. The plain file left behind occupies
    // the name, so a Report folder cannot be made.
    std::ofstream("Report") << "a file where the folder should be";
    auto* room = dynamic_cast<UIChatRoomWnd*>(windowMgr.MakeWindow(WID_CHATROOM));
    const UIChatListBox* list = ListIn(room, {"one"});
    EXPECT_FALSE(SaveChatListToFile(*list, "Report", "Me", true));
    EXPECT_EQ(windowMgr.GetWindowById(WID_CHAT), nullptr) << "no saved line";
    // The same list saves into Chat, which did not exist above, so the failure came from the
    // blocked folder and not from the list.
    EXPECT_TRUE(SaveChatListToFile(*list, "Chat", "Me", false));
}

}  // namespace
