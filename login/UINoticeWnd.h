// The patch notice ("notice_patch.txt" in the working folder) in pages of 19
// lines with a scroll bar. "notice_check.txt" keeps the notice as last shown
// and "notice_read.txt" the line to resume at (255: read to the end), so an
// unchanged notice that was read to its end closes again at once.
#pragma once
#include "ui/UIFrameWnd.h"
#include <string>
#include <vector>

class UILabel;
class UIScrollBar;

class UINoticeWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 19;
    static constexpr int kMaxPages = 10;
    static constexpr int kMaxLines = 2499;
    static constexpr int kNextId = 156;
    static constexpr int kBackId = 184;

    UINoticeWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    void OnMouseHover(int, int) override {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void RefreshPage();
    // The text of row r as shown now.
    std::string RowText(int r) const;
    // The byte OK stores in "notice_read.txt".
    int ReadByteToStore() const;

    int m_lineCount = 0;  // L: the line feeds of the notice
    const char* m_fileName = "notice_patch.txt";
    int m_lastPage = 0;
    int m_curPage = 0;
    int m_pageFirst[kMaxPages] = {};
    int m_pageLast[kMaxPages] = {};
    int m_topLine = 0;
    bool m_changed = false;
    UIScrollBar* m_scrollBar = nullptr;

private:
    int Scroll(int newTop);
    void Ok();

    UILabel* m_lineLabels[kRows] = {};
    std::vector<std::string> m_lines;  // the notice's lines, CR dropped
};
