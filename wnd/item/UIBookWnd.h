// The book reader: a book file cut into pages of 19 lines with previous and
// next buttons and a bookmark kept in the registry per server, character and
// book; or, read aloud, hidden while one line every 4 seconds goes to the
// chat and to a balloon at the top of the screen, closing after the last.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIRecordFrameWnd.h"

class UIBalloonText;
class UISpriteButton;
class UITextListBox;

class UIBookWnd : public UIRecordFrameWnd {
public:
    enum {
        UM_SHOWPAGE = 92,
        UM_AUTOREAD = 93,
        UM_OPENBOOK = 94,
        UM_CLOSEBOOK = 114,
        ID_READBOOK = 225,
        ID_AUTOREADBOOK = 226,
        ID_PREVPAGE = 292,
        ID_NEXTPAGE = 293,
        ID_BOOKMARK = 294,
        kLinesPerPage = 19,
        kReadStepMs = 4000,
        kMaxNameBytes = 99,
    };

    UIBookWnd() = default;
    ~UIBookWnd() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Only the reader's messages; Enter and Escape do nothing here.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The stored page of the book (1 without one) and the page stored.
    int ReadBookmark() const;
    void WriteBookmark(int page) const;
    // "book\<id>.txt" (the language folder first for service 10), localised when asked.
    static std::string BookFileName(int itemId, bool localised = true);

    UITextListBox* m_textList = nullptr;
    UIBalloonText* m_balloon = nullptr;
    std::string m_bookName;
    int m_lineCount = 0;
    int m_pageCount = 0;
    int m_curPage = 1;
    int m_readLine = -1;
    std::uint32_t m_readTime = 0;
    std::uint8_t m_isAutoRead = 0;
    int m_pageColour[3] = {};
    std::vector<std::string> m_lines;
    UISpriteButton* m_pageButtons[4] = {};

private:
    void OpenBook(const char* itemIdText, std::intptr_t button, int page);
    void ShowPage(int page);
    void SwitchAutoRead(int page);
    void ReadAloudStep();
    void RemoveBalloon();
    void CloseBook();
    // A page in 1 .. the page count; 0 asks for the bookmark; others give 1.
    int CheckedPage(int page) const;
};
