/*
 * Shows a book file page by page, or reads it out one line at a time in the chat and a balloon.
 * UM_OPENBOOK loads and wraps the file into m_lines, then passes on to UM_SHOWPAGE or UM_AUTOREAD;
 * m_isAutoRead tells the two modes apart, and OnProcess drives the reading by the clock. Pages
 * count from 1, lines from 0. The balloon belongs to the window manager and is no child of the
 * book, so the book has to remove it itself. Bookmarks are kept in the registry, one value for
 * each book name.
 */
#include "wnd/item/UIBookWnd.h"

#include <algorithm>
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/LanguageSupport.h"
#include "platform/file/Registry.h"
#include "platform/time/Clock.h"
#include "res/file/File.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextListBox.h"
#include "login/LoginButtons.h"
#include "wnd/item/BookFile.h"
#include "wnd/item/DescribeWndSupport.h"

namespace {

constexpr std::uint32_t kReadColour = 0xE1E4FF;
constexpr int kBalloonBytes = 100;
constexpr int kPageLineBytes = 100;

std::string PlayerName() {
    const char* name = g_session.GetPlayerName();
    // The length is bounded by the size of the name field, so a name that fills it without a
    // closing zero is still read correctly.
    return std::string(name, strnlen(name, sizeof g_session.m_playerName));
}

std::string BookmarkKey() { return BookmarkKeyPath(g_settingsKey, g_session.m_serverName, PlayerName()); }

UISpriteButton* AddPageButton(UIWindow* parent, const char* sprite, int x, int y, int id, int toolTip) {
    auto* button = new UISpriteButton;
    button->Create(16, 16);
    const std::string base = std::string("book\\") + sprite;
    button->SetSprite((base + ".").c_str());
    // The 16 x 16 given to Create is provisional: the button takes its size from the sprite, which
    // must be set first.
    button->SizeToFirstImage();
    button->Move(x, y);
    button->SetId(id);
    button->SetToolTip(GetMsgString(toolTip));
    parent->AddChild(button);
    return button;
}

}  // namespace

UIBookWnd::~UIBookWnd() { RemoveBalloon(); }

std::string UIBookWnd::BookFileName(int itemId, bool localised) {
    std::string name = "book\\" + std::to_string(itemId) + ".txt";
    if (g_serviceType == 10 && g_languageSupport) name = g_languageSupport->m_folderPrefix + name;
    // The localised path is built from the name with any folder prefix already on it, so the two
    // steps cannot be swapped.
    if (localised && g_languageSupport) name = g_languageSupport->GetLocalizedPath(name.c_str());
    return name;
}

void UIBookWnd::OnCreate(int w, int h) {
    m_textList = AddBoxTextList(this, 30, 45, w - 60, h - 60);
    m_pageButtons[0] = AddPageButton(this, "책갈피", 10, 25, ID_BOOKMARK, 1296);
    m_pageButtons[1] = AddPageButton(this, "책왼쪽", w - 57, 25, ID_PREVPAGE, 1297);
    m_pageButtons[2] = AddPageButton(this, "책오른쪽", w - 35, 25, ID_NEXTPAGE, 1298);
    m_pageButtons[3] = AddPageButton(this, "책닫기", w - 25, h - 25, ID_CLOSE, 1299);
}

// Whatever goes wrong, from a missing key to a value of another type, the answer is page 1. The
// page is not checked against the book here; CheckedPage does that.
int UIBookWnd::ReadBookmark() const {
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, BookmarkKey().c_str(), RegistryAccess::kRead, false);
    if (!key) return 1;
    std::uint32_t page = 1, type = 0, size = sizeof page;
    const RegistryStatus status = QueryRegistryValue(key, m_bookName.c_str(), &type, &page, &size);
    CloseRegistryKey(key);
    // Only a value that is a full four-byte number is accepted.
    if (status != RegistryStatus::kOk || type != kRegistryDword || size != sizeof page) return 1;
    return static_cast<int>(page);
}

void UIBookWnd::WriteBookmark(int page) const {
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, BookmarkKey().c_str(), RegistryAccess::kAll, true);
    if (!key) return;
    const std::uint32_t value = static_cast<std::uint32_t>(page);
    SetRegistryValue(key, m_bookName.c_str(), kRegistryDword, &value, sizeof value);
    CloseRegistryKey(key);
}

int UIBookWnd::CheckedPage(int page) const {
    // Page 0 asks for the bookmark. Anything outside the book, the bookmark included, falls back
    // to 1: with 3 pages, a bookmark of 5 opens page 1. An empty book has 0 pages and also gives
    // 1.
    if (page == 0) page = ReadBookmark();
    return page >= 1 && page <= m_pageCount ? page : 1;
}

void UIBookWnd::OpenBook(const char* itemIdText, std::intptr_t button, int page) {
    const int itemId = describe_wnd::IdOfText(itemIdText);
    const char* tableName = GetItemTableEntry(itemId).identifiedName;
    const std::string name = TruncateTextBytes(tableName ? tableName : "", kMaxNameBytes);
    // The same book is asked for again. If its pages are already being shown, ID_READBOOK changes
    // nothing; otherwise the current page replaces the requested one. A repeated request to read
    // aloud reaches SwitchAutoRead, which then stops the reading and closes the book.
    if (name == m_bookName) {
        if (!m_isAutoRead && button == ID_READBOOK) return;
        page = m_curPage;
    }
    m_bookName = name;
    CFile file;
    // Id 0 means that the text held no usable number, so no file is tried.
    if (itemId == 0 || !file.Open(BookFileName(itemId).c_str(), CFile::kRead)) return;
    const BookText book = ReadBookText(file.GetBuffer(), file.GetSize());
    file.Close();
    m_lines.clear();
    WrapColoredTextLines(book.text.c_str(), &m_lines, m_textList->m_w - 10);
    if (book.hasPageColour) {
        m_pageColour[0] = book.red;
        m_pageColour[1] = book.green;
        m_pageColour[2] = book.blue;
        // The colour digits were wrapped along with the text and sit in the first line; it goes
        // before the lines are counted, or the page count would include it.
        if (!m_lines.empty()) m_lines.erase(m_lines.begin());
    } else {
        GetColorChip(2, 2, &m_pageColour[0], &m_pageColour[1], &m_pageColour[2]);
    }
    m_lineCount = static_cast<int>(m_lines.size());
    // A remainder adds one page: if a page held 10 lines, 25 lines would make 2 + 1 = 3 pages. No
    // lines make 0 pages.
    m_pageCount = m_lineCount / kLinesPerPage + (m_lineCount % kLinesPerPage ? 1 : 0);
    // The list box paints its own ground, so it gets the same colour that OnDraw uses for the page
    // around it.
    std::copy(std::begin(m_pageColour), std::end(m_pageColour), m_textList->m_textBackColor);
    if (button == ID_READBOOK) SendMsg(this, UM_SHOWPAGE, page, 0, 0);
    else SendMsg(this, UM_AUTOREAD, page, 0, 0);
}

void UIBookWnd::ShowPage(int page) {
    // Clearing the flag stops OnProcess from reading on, so showing a page also ends the reading
    // aloud.
    m_isAutoRead = 0;
    SetShow(1);
    RemoveBalloon();
    m_curPage = CheckedPage(page);
    m_textList->ClearItems();
    const std::string prefix = describe_wnd::CharsetPrefix();
    const int first = (m_curPage - 1) * kLinesPerPage;
    for (int i = first; i < first + kLinesPerPage && i < m_lineCount; ++i) {
        const std::string line = prefix + m_lines[static_cast<std::size_t>(i)];
        m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(line.c_str()), kPageLineBytes, 0, 0);
    }
    Invalidate();
    windowMgr.BringToTop(this);
}

void UIBookWnd::SwitchAutoRead(int page) {
    // This is a toggle: a second UM_AUTOREAD while reading turns it off and closes the book.
    m_isAutoRead = m_isAutoRead ? 0 : 1;
    SetShow(0);
    if (!m_isAutoRead) {
        CloseBook();
        return;
    }
    // Setting the clock back by one full step lets the first line come almost at once. OnProcess
    // wants more than kReadStepMs to have passed, so it comes as soon as the clock moves on.
    m_readTime = NowMs() - kReadStepMs;
    m_readLine = (CheckedPage(page) - 1) * kLinesPerPage;
}

void UIBookWnd::ReadAloudStep() {
    // Running past the last line is the normal end of the reading. The return must follow
    // CloseBook directly, since that deletes this window.
    if (m_readLine < 0 || m_readLine >= m_lineCount) {
        m_readTime = 0;
        CloseBook();
        return;
    }
    // One empty or blank line between two others is passed over.
    const std::string& next = m_lines[static_cast<std::size_t>(m_readLine)];
    // The test against m_lineCount keeps the index valid for the read below, so a blank last line
    // is not skipped.
    if ((next.empty() || next == " ") && m_readLine + 1 < m_lineCount) ++m_readLine;
    const std::string line =
        LineWithoutColourCodes(m_lines[static_cast<std::size_t>(m_readLine)], describe_wnd::CharsetPrefix());
    windowMgr.SendMsg(3, 0, 0, 0);
    windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(line.c_str()), kReadColour, 0);
    // One balloon is made at the first line and then reused with new text until RemoveBalloon.
    if (!m_balloon) {
        m_balloon = new UIBalloonText;
        m_balloon->Create(8, 8);
        windowMgr.AddWindowAtBack(m_balloon);
    }
    // The qualified name calls the base class's SetText directly, whatever UIBalloonText itself
    // defines.
    m_balloon->UIStaticText::SetText(line.c_str(), kBalloonBytes);
    m_balloon->m_textColor = kReadColour;
    // Centres the balloon on the screen: at width 1024 this is 192 + 320 = 512, less half the
    // balloon's width.
    m_balloon->Move((windowMgr.GetScreenWidth() - 640) / 2 + 320 - m_balloon->m_w / 2, 81);
    ++m_readLine;
    m_readTime = NowMs();
}

void UIBookWnd::OnProcess() {
    if (!m_isAutoRead || m_readTime == 0) return;
    if (NowMs() - m_readTime > static_cast<std::uint32_t>(kReadStepMs)) ReadAloudStep();
}

void UIBookWnd::RemoveBalloon() {
    // The manager may have destroyed the balloon already, so it is removed only while live. The
    // pointer is cleared either way, which lets ShowPage, CloseBook and the destructor all call
    // this in any order.
    if (m_balloon && windowMgr.IsLive(m_balloon)) windowMgr.RemoveWindow(m_balloon);
    m_balloon = nullptr;
}

// No bookmark is written on this path; ID_CLOSE and ID_BOOKMARK do that.
void UIBookWnd::CloseBook() {
    RemoveBalloon();
    windowMgr.DeleteWindow(WID_BOOK);
}

void UIBookWnd::OnDraw() {
    const int top = DrawTitleBar(false, "");
    DrawBackground(top, "");
    const std::string title =
        m_bookName + " ( " + std::to_string(m_curPage) + " / " + std::to_string(m_pageCount) + " )";
    TextOut(m_w / 2 - 72, 2, title.c_str(), 0, 0, 12, 0x000000);
    const std::uint32_t colour = static_cast<std::uint32_t>(m_pageColour[0]) |
                                 static_cast<std::uint32_t>(m_pageColour[1]) << 8 |
                                 static_cast<std::uint32_t>(m_pageColour[2]) << 16;
    DrawBox(1, top, m_w - 2, m_h - 18, colour);
}

void UIBookWnd::OnLBtnDown(int x, int y) {
    // Only the title strip passes a press on to the frame; presses on the page below it are
    // ignored.
    if (y < 17) UIRecordFrameWnd::OnLBtnDown(x, y);
}

std::intptr_t UIBookWnd::SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t) {
    // Message values can be wider than int. Clamping keeps a huge number from being cut down to a
    // valid page: 4294967298 would become 2, but as 0x7fffffff it fails the range check and gives
    // page 1.
    const auto page = [](std::intptr_t v) { return static_cast<int>(std::clamp<std::intptr_t>(v, -1, 0x7fffffff)); };
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CLOSE:
            WriteBookmark(m_curPage);
            windowMgr.DeleteWindow(WID_BOOK);
            return 0;
        // The page buttons go the same way as the arrow keys, so both obey the same limits.
        case ID_PREVPAGE: return SendMsg(this, UM_KEYLEFT, 0, 0, 0);
        case ID_NEXTPAGE: return SendMsg(this, UM_KEYRIGHT, 0, 0, 0);
        case ID_BOOKMARK: WriteBookmark(m_curPage); return 0;
        default: return 0;
        }
    case UM_KEYLEFT:
        // Page turns are ignored while the book is read aloud, as ShowPage would end the reading.
        // Page 1 stays at 1.
        if (!m_isAutoRead) ShowPage(m_curPage > 1 ? m_curPage - 1 : 1);
        return 0;
    case UM_KEYRIGHT:
        // The last page stays where it is, and max gives page 1 for a book with no pages.
        if (!m_isAutoRead) ShowPage(m_curPage < m_pageCount ? m_curPage + 1 : std::max(m_pageCount, 1));
        return 0;
    case UM_SHOWPAGE: ShowPage(page(a)); return 0;
    case UM_AUTOREAD: SwitchAutoRead(page(a)); return 0;
    // The three values are the item id as text, the button that asked, and the page, where 0
    // stands for the bookmark.
    case UM_OPENBOOK: OpenBook(reinterpret_cast<const char*>(a), b, page(c)); return 0;
    case UM_CLOSEBOOK: CloseBook(); return 0;
    default: return 0;
    }
}
