// The book reader the window manager makes: pages, the page colour, the
// bookmark in the registry and reading aloud on a hand-moved clock.
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "platform/file/Folder.h"
#include "platform/file/Registry.h"
#include "res/file/File.h"
#include "session/tables/ItemTables.h"
#include "tests/support/KeptWindows.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "session/WindowId.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/item/BookFile.h"
#include "wnd/item/UIBookWnd.h"

namespace {

using namespace item_test;

// Serves both as the key in the item table and as the file name, data\book\7001.txt.
constexpr int kBook = 7001;

// The chat window's stand-in: the lines the chat would show, with their colours.
class ChatProbe : public UIWindow {
public:
    // A chat line arrives with its text pointer in a and its colour in b. The text is copied into
    // a string, so the tests can read it after the sender's buffer is gone. Each message, recorded
    // or not, still goes on to UIWindow.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_SETCHATLINE && a) lines.push_back({reinterpret_cast<const char*>(a), b});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::pair<std::string, std::intptr_t>> lines;
};

void WriteBook(const std::string& text) {
    MakeFolder("data");
    MakeFolder("data\\book");
    CFile out;
    if (out.Open(("data\\book\\" + std::to_string(kBook) + ".txt").c_str(), CFile::kWrite))
        out.Write(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::string Lines(int n, int from = 1) {
    std::string text;
    for (int i = from; i < from + n; ++i) text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

class BookWnd : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        // This name becomes the reader's book name and also the name of the registry value that
        // holds the bookmark.
        g_itemTable[kBook].identifiedName = "Sea Tales";
        // The backslash is deliberate: left alone it would split the registry path into one more
        // level, so the key must show it as an underscore.
        g_session.m_serverName = "Harbour\\One";
        g_session.SetPlayerName("Mira");
        // A bookmark left by an earlier run would make the reader open on another page than 1.
        DeleteRegistryKey(RegistryRoot::kLocalMachine, Key().c_str());
        m_chat = KeepWindow<ChatProbe>(WID_CHAT);
    }
    void TearDown() override {
        DeleteRegistryKey(RegistryRoot::kLocalMachine, Key().c_str());
        g_itemTable.erase(kBook);
        ItemWndFixture::TearDown();
    }
    // Spelled out here instead of built with BookmarkKeyPath, so a change in how the path is
    // formed shows up as a key that is not found.
    static std::string Key() { return g_settingsKey + "\\BookMark\\Harbour_One\\Mira"; }
    // Sends the open message even when a reader already exists, which is how the tests press the
    // book's buttons a second time. Returns null when the manager gives no book window.
    static UIBookWnd* Open(int button = UIBookWnd::ID_READBOOK, int page = 0) {
        auto* reader = dynamic_cast<UIBookWnd*>(windowMgr.MakeWindow(WID_BOOK));
        if (reader) reader->SendMsg(nullptr, UIBookWnd::UM_OPENBOOK, Arg(std::to_string(kBook)), button, page);
        return reader;
    }
    // The message carries a bare pointer, so the text is held in a static string that outlives
    // this call. The next call overwrites it, so only the latest argument is valid.
    static std::intptr_t Arg(const std::string& s) {
        static std::string keep;
        keep = s;
        return reinterpret_cast<std::intptr_t>(keep.c_str());
    }
    // Returns a copy of the list, so a result kept from before a page turn does not follow the
    // reader.
    static std::vector<std::string> Shown(UIBookWnd* reader) { return reader->m_textList->m_items; }
    ChatProbe* m_chat = nullptr;
};

TEST_F(BookWnd, PagesOfNineteenLinesAndTheirButtons) {
    struct Case {
        int lines, pages, lastPageLines;
    };
    // The cases sit on the page limits: 38 lines fill exactly two pages with no empty third, while
    // 39 make 19 + 19 + 1 on three.
    for (const Case& c : {Case{1, 1, 1}, Case{19, 1, 19}, Case{38, 2, 19}, Case{39, 3, 1}}) {
        // This removes the chat probe as well, so it has to be made again before the reader opens.
        windowMgr.RemoveAllWindows();
        m_chat = KeepWindow<ChatProbe>(WID_CHAT);
        WriteBook(Lines(c.lines));
        UIBookWnd* reader = Open();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->m_bookName, "Sea Tales");
        EXPECT_EQ(reader->m_lineCount, c.lines);
        EXPECT_EQ(reader->m_pageCount, c.pages) << c.lines;
        EXPECT_EQ(reader->m_curPage, 1);
        EXPECT_EQ(Shown(reader).front(), "Line 1");
        reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_PREVPAGE, 0, 0);
        EXPECT_EQ(reader->m_curPage, 1);
        // Two presses more than needed: with 39 lines, four presses from page 1 must still stop at
        // page 3.
        for (int i = 0; i < c.pages + 1; ++i) reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0);
        EXPECT_EQ(reader->m_curPage, c.pages);
        EXPECT_EQ(static_cast<int>(Shown(reader).size()), c.lastPageLines);
        reader->SendMsg(nullptr, UM_KEYLEFT, 0, 0, 0);
        // The left key goes back one page, from 3 to 2 for 39 lines, but a book of one page stays
        // on 1.
        EXPECT_EQ(reader->m_curPage, std::max(c.pages - 1, 1));
    }
}

TEST_F(BookWnd, ThePageColourLineIsNotShownAndShortFilesAreReadWithinTheirLength) {
    WriteBook("%FFE0C0\r\n" + Lines(2));
    UIBookWnd* reader = Open();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->m_pageColour[0], 0xFF);
    EXPECT_EQ(reader->m_pageColour[1], 0xE0);
    EXPECT_EQ(reader->m_pageColour[2], 0xC0);
    // The colour line is taken out before counting, so only the two text lines remain.
    EXPECT_EQ(reader->m_lineCount, 2);
    EXPECT_EQ(Shown(reader), (std::vector<std::string>{"Line 1", "Line 2"}));
    windowMgr.RemoveAllWindows();
    // Files that end inside the colour digits. Nothing is left to show, so there are no lines and
    // no pages, yet the current page stays 1, and both turning the page and drawing must cope with
    // the empty list.
    for (const char* file : {"%", "%C", "%C0FF"}) {
        WriteBook(file);
        reader = Open();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->m_lineCount, 0) << file;
        EXPECT_EQ(reader->m_pageCount, 0) << file;
        EXPECT_EQ(reader->m_curPage, 1) << file;
        reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0);
        reader->OnDraw();
        windowMgr.RemoveAllWindows();
    }
}

TEST_F(BookWnd, HostileTextIsShownAsItStands) {
    const std::string longLine(3000, 'W');
    WriteBook("Tale\r\n%s%n%x %d\r\n" + longLine);
    UIBookWnd* reader = Open();
    ASSERT_NE(reader, nullptr);
    ASSERT_GE(Shown(reader).size(), 2u);
    // The percent sequences must come through unchanged, which they would not if the line were
    // used as a format string.
    EXPECT_EQ(Shown(reader)[1], "%s%n%x %d");
    EXPECT_GT(reader->m_lineCount, 2);  // the long line is wrapped to the page
    for (const std::string& line : reader->m_lines) EXPECT_LE(line.size(), longLine.size());
    reader->OnDraw();
}

TEST_F(BookWnd, TheBookmarkIsKeptPerServerAndCharacter) {
    // 60 lines make four pages, so page 3, reached by two presses, is neither the first nor the
    // last.
    WriteBook(Lines(60));
    UIBookWnd* reader = Open();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->ReadBookmark(), 1);  // no key yet
    reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0);
    reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0);
    reader->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    // The close command alone is not enough for the check below; the window is expected to be gone
    // once the manager has processed its input.
    windowMgr.ProcessInput();
    EXPECT_FALSE(windowMgr.GetWindow(WID_BOOK));
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, Key().c_str(), RegistryAccess::kRead, false);
    ASSERT_NE(key, nullptr) << "the names' backslashes stand as underscores";
    // The size goes in as the room available, four bytes, enough for the page number.
    std::uint32_t page = 0, type = 0, size = sizeof page;
    EXPECT_EQ(QueryRegistryValue(key, "Sea Tales", &type, &page, &size), RegistryStatus::kOk);
    CloseRegistryKey(key);
    EXPECT_EQ(page, 3u);
    reader = Open();
    EXPECT_EQ(reader->m_curPage, 3);
    // Another character on the same server has a bookmark of its own.
    windowMgr.RemoveAllWindows();
    g_session.SetPlayerName("Oskar");
    reader = Open();
    EXPECT_EQ(reader->m_curPage, 1);
    // A book that became shorter than its bookmark starts at page 1.
    windowMgr.RemoveAllWindows();
    g_session.SetPlayerName("Mira");
    // 20 lines make two pages, so the stored page 3 no longer exists.
    WriteBook(Lines(20));
    reader = Open();
    EXPECT_EQ(reader->m_curPage, 1);
}

TEST_F(BookWnd, ReadingAloudSkipsOneBlankAndClosesAfterTheLastLine) {
    // The first line tests that colour codes are stripped, the empty one that it is passed over
    // without a chat line of its own.
    WriteBook("^FF0000Storm^000000 rising\r\n\r\nThe end\r\n");
    UIBookWnd* reader = Open(UIBookWnd::ID_AUTOREADBOOK);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->m_isAutoRead, 1);
    // While reading aloud the reader itself is hidden; the text appears in the chat and in a
    // balloon.
    EXPECT_EQ(reader->m_show, 0);
    reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0);  // page buttons do nothing now
    EXPECT_EQ(reader->m_isAutoRead, 1);
    reader->OnProcess();  // the first line comes at the next step, later than the switch
    EXPECT_TRUE(m_chat->lines.empty());
    m_clock.Advance(1);
    reader->OnProcess();
    ASSERT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(m_chat->lines[0].first, "Storm rising");
    EXPECT_EQ(m_chat->lines[0].second, 0xE1E4FF);
    ASSERT_NE(reader->m_balloon, nullptr);
    EXPECT_EQ(reader->m_balloon->m_y, 81);
    // Exactly 4000 ms is still too early. The wait must be exceeded, so one more millisecond
    // brings the next line.
    m_clock.Advance(4000);
    reader->OnProcess();
    EXPECT_EQ(m_chat->lines.size(), 1u);  // not more than 4 seconds yet
    m_clock.Advance(1);
    reader->OnProcess();
    ASSERT_EQ(m_chat->lines.size(), 2u);
    EXPECT_EQ(m_chat->lines[1].first, "The end");
    // With no line left, the next step closes the book instead of adding a third chat line.
    m_clock.Advance(4001);
    reader->OnProcess();
    windowMgr.ProcessInput();
    EXPECT_FALSE(windowMgr.GetWindow(WID_BOOK));
    EXPECT_EQ(m_chat->lines.size(), 2u);
    // The balloon is a window of its own, so it could outlive the reader; the search covers every
    // window still alive.
    for (const auto& window : windowMgr.GetLiveWindows())
        EXPECT_EQ(dynamic_cast<UIBalloonText*>(window.get()), nullptr) << "the balloon goes with the book";
}

TEST_F(BookWnd, TheOpenBooksButtonsChangeNothingOrContinueReadingAloud) {
    WriteBook(Lines(45));
    UIBookWnd* reader = Open();
    ASSERT_NE(reader, nullptr);
    reader->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0);
    // Asking for page 1 of a book that is already open must not move it from page 2.
    Open(UIBookWnd::ID_READBOOK, 1);
    EXPECT_EQ(reader->m_curPage, 2);
    Open(UIBookWnd::ID_AUTOREADBOOK);
    EXPECT_EQ(reader->m_isAutoRead, 1);
    EXPECT_EQ(reader->m_readLine, 19);
    m_clock.Advance(1);
    reader->OnProcess();
    ASSERT_FALSE(m_chat->lines.empty());
    EXPECT_EQ(m_chat->lines.back().first, "Line 20");
    Open(UIBookWnd::ID_AUTOREADBOOK);  // again: the reading stops and the book closes
    windowMgr.ProcessInput();
    EXPECT_FALSE(windowMgr.GetWindow(WID_BOOK));
    // Enter and Escape reach the reader without effect.
    reader = Open();
    reader->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
    reader->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    windowMgr.ProcessInput();
    EXPECT_TRUE(windowMgr.GetWindow(WID_BOOK));
    // Unlike Enter and Escape above, this message does close the book.
    reader->SendMsg(nullptr, UIBookWnd::UM_CLOSEBOOK, 0, 0, 0);
    windowMgr.ProcessInput();
    EXPECT_FALSE(windowMgr.GetWindow(WID_BOOK));
}

}  // namespace
