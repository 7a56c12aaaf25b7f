/*
 * Shows a text file as pages of lines and remembers how far it was read. OnCreate loads the
 * notice, compares it with the copy from the last showing, splits it into lines and pages, and
 * then resumes at the stored line, starts afresh or closes. Scrolling and the page buttons change
 * m_topLine and m_curPage, after which RefreshPage copies lines into a fixed set of row labels.
 * m_topLine is an index into the whole notice, not into the page. OK stores where to resume.
 */
#include "login/UINoticeWnd.h"

#include "app/config/MsgStringTable.h"
#include "login/LoginButtons.h"
#include "platform/file/SystemFile.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIScrollBar.h"
#include <algorithm>
#include <cstring>

namespace {

const char kCheckFile[] = "notice_check.txt";
const char kReadFile[] = "notice_read.txt";
constexpr int kReadToEnd = 255;
constexpr int kLastResumeLine = 254;  // the byte holds 0-254 as a line, 255 as "read"
constexpr std::size_t kComparedChars = 1000;

// The file as text: carriage returns dropped.
bool ReadWhole(const char* name, std::string* out) {
    // False means that the file could not be opened. An empty file gives true and an empty text,
    // and a failed read ends the loop but keeps what came before it.
    CSystemFile file;
    if (!file.Open(name, CSystemFile::kReadShared)) return false;
    out->clear();
    char buffer[4096];
    for (std::uint32_t n = 0; file.Read(buffer, sizeof buffer, &n) && n > 0;)
        for (std::uint32_t i = 0; i < n; ++i)
            if (buffer[i] != '\r') *out += buffer[i];
    return true;
}

void WriteWhole(const char* name, const std::string& data) {
    CSystemFile file;
    if (file.Open(name, CSystemFile::kCreate) && !data.empty())
        file.Write(data.data(), static_cast<std::uint32_t>(data.size()));
}

bool CanRead(const char* name) {
    CSystemFile file;
    return file.Open(name, CSystemFile::kReadShared);
}

// The resume byte, or -1 when the file is missing or empty.
int ReadResumeByte() {
    CSystemFile file;
    // Unsigned, so that a stored 255 comes back as 255 and cannot be taken for the -1 of a missing
    // file.
    unsigned char c = 0;
    std::uint32_t got = 0;
    if (!file.Open(kReadFile, CSystemFile::kReadShared) || !file.Read(&c, 1, &got) || got == 0) return -1;
    return c;
}

void WriteReadByte(int value) { WriteWhole(kReadFile, std::string(1, static_cast<char>(value))); }

// One mark anywhere in the line makes the whole line a page break, whatever else it holds.
bool IsSeparator(const std::string& line) { return line.find('^') != std::string::npos; }

// Line feeds, carriage returns and page marks do not make a notice new.
bool Differs(const std::string& notice, const std::string& check) {
    if (check.empty()) return true;
    const std::size_t n = std::min({kComparedChars, check.size(), notice.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const char c = notice[i];
        if (c != '\n' && c != '\r' && c != '^' && c != check[i]) return true;
    }
    return false;
}

}  // namespace

UINoticeWnd::UINoticeWnd() { windowMgr.SetFocusWindow(this); }

void UINoticeWnd::OnCreate(int, int h) {
    AddLoginButton(this, "btn_ok", 534, 376, ID_OK);
    AddLoginButton(this, "btn_back", 244, 376, kBackId);
    AddLoginButton(this, "btn_next", 294, 376, kNextId);
    m_defOkId = ID_OK;

    std::string notice, check;
    if (!ReadWhole(m_fileName, &notice)) {
        notice = "공지사항파일없음";
        WriteWhole(m_fileName, notice);
        windowMgr.RemoveWindow(this);
    }
    if (!ReadWhole(kCheckFile, &check)) {
        check = "없으니만들자";
        WriteWhole(kCheckFile, check);
    }
    if (!CanRead(kReadFile)) WriteReadByte(0);
    // Has to come before the check file is overwritten further down, or the notice would be
    // compared with itself.
    m_changed = Differs(notice, check);

    // Lines and pages; past the limits the rest of the text is one more page
    // of the last one and is not indexed.
    const std::string& text = notice;
    m_lines.clear();
    // The text after the last line feed is a line too: A and B with one feed between them give two
    // lines and an m_lineCount of 1. Below the line limit m_lineCount is thus the index of the
    // last line.
    for (std::size_t at = 0;;) {
        const std::size_t lf = text.find('\n', at);
        if (static_cast<int>(m_lines.size()) < kMaxLines)
            m_lines.push_back(text.substr(at, lf == std::string::npos ? std::string::npos : lf - at));
        if (lf == std::string::npos) break;
        ++m_lineCount;
        at = lf + 1;
    }
    m_lastPage = 0;
    m_pageFirst[0] = 0;
    // Page bounds are line indexes, and the mark itself belongs to neither page. For the lines A,
    // B, mark, C the first page runs from 0 to 1 and the second from 3 to 3.
    for (int s = 0; s < static_cast<int>(m_lines.size()); ++s) {
        if (!IsSeparator(m_lines[static_cast<std::size_t>(s)]) || m_lastPage + 1 >= kMaxPages) continue;
        m_pageLast[m_lastPage] = s - 1;
        ++m_lastPage;
        m_pageFirst[m_lastPage] = s + 1;
    }
    m_pageLast[m_lastPage] = m_lineCount;

    if (m_changed) {
        WriteReadByte(0);
    } else if (ReadResumeByte() == kReadToEnd) {
        windowMgr.RemoveWindow(this);
    }
    for (int row = 0; row < kRows; ++row) {
        auto* label = new UILabel;
        label->Create(540, 16);
        label->SetFont(0, 16);
        label->Move(30, 22 + 18 * row);
        AddChild(label);
        m_lineLabels[row] = label;
    }
    // The first showing: the lines that are not page marks, across pages.
    int row = 0;
    for (const std::string& line : m_lines) {
        if (row >= kRows) break;
        if (!IsSeparator(line)) m_lineLabels[row++]->SetText(line.c_str(), 0);
    }
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(583, 18, 1, h - 48);
    AddChild(m_scrollBar);
    const int n = m_pageLast[0] - m_pageFirst[0];
    if (n < kRows) m_scrollBar->SetRange(0, kRows, kRows);
    else m_scrollBar->SetRange(n - kRows, kRows, n);
    m_scrollBar->SetPos(0);
    WriteWhole(kCheckFile, notice);
    const int resume = m_changed ? -1 : ReadResumeByte();
    if (resume >= 0 && resume != kReadToEnd) {
        m_topLine = resume;
        // The stored line belongs to the first page and is held within it: with a last line of 50,
        // a stored 40 becomes 31. The test against zero comes second, because a page shorter than
        // the window makes this limit negative.
        if (m_topLine > m_pageLast[0] - kRows) m_topLine = m_pageLast[0] - kRows;
        if (m_topLine < 0) m_topLine = 0;
        RefreshPage();
    }
}

void UINoticeWnd::RefreshPage() {
    const int first = m_pageFirst[m_curPage], last = m_pageLast[m_curPage];
    const int n = last - first;
    if (m_scrollBar) {
        if (n < kRows) m_scrollBar->SetRange(0, kRows, kRows);
        else m_scrollBar->SetRange(n - kRows, kRows, n);
        m_scrollBar->SetPos(m_topLine - first);
        m_scrollBar->Invalidate();
    }
    int count = m_lineCount;
    for (int s = first; s < static_cast<int>(m_lines.size()); ++s) {
        if (IsSeparator(m_lines[static_cast<std::size_t>(s)])) {
            count = s - first - 1;
            break;
        }
    }
    count = std::min(count, kRows);
    for (int r = 0; r < kRows; ++r) {
        const int line = m_topLine + r;
        // Rows without a line get an empty text, which clears what an earlier view left in them.
        const bool shown = r < count && line >= 0 && line < static_cast<int>(m_lines.size());
        if (m_lineLabels[r]) m_lineLabels[r]->SetText(shown ? m_lines[static_cast<std::size_t>(line)].c_str() : "", 0);
    }
    Invalidate();
}

std::string UINoticeWnd::RowText(int r) const {
    return r >= 0 && r < kRows && m_lineLabels[r] ? m_lineLabels[r]->m_fullText : std::string();
}

int UINoticeWnd::Scroll(int newTop) {
    const int old = m_topLine;
    // The lower bound is applied last, since on a short page the upper one lies before the first
    // line: a page from 40 to 50 has the limit 31, and 40 wins. The result is the distance really
    // moved, which can be less than was asked for.
    if (newTop > m_pageLast[m_curPage] - kRows) newTop = m_pageLast[m_curPage] - kRows;
    if (newTop < m_pageFirst[m_curPage]) newTop = m_pageFirst[m_curPage];
    m_topLine = newTop;
    RefreshPage();
    return m_topLine - old;
}

int UINoticeWnd::ReadByteToStore() const {
    const int lastScreen = m_pageLast[0] - kRows;
    if (m_curPage > 0 || m_topLine > kReadToEnd) return kReadToEnd;
    if (m_topLine == lastScreen || m_topLine == kReadToEnd) return kReadToEnd;
    int next = m_topLine + kRows;
    if (next > lastScreen) next = lastScreen < 0 ? 0 : lastScreen;
    // 255 would read as "read to the end": a later line resumes at the last one the byte holds.
    return std::min(next, kLastResumeLine);
}

void UINoticeWnd::Ok() {
    PlayButtonSound();
    WriteReadByte(ReadByteToStore());
    windowMgr.RemoveWindow(this);
}

// The wheel uses the same message as a relative scroll: a negative delta moves six lines on, other
// values six lines back.
void UINoticeWnd::OnWheel(int delta) { SendMsg(m_scrollBar, 7, delta < 0 ? 6 : -6, 0, 0); }

std::intptr_t UINoticeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        return SendMsg(this, UM_COMMAND, ID_OK, 0, 0);
    case UM_ESCAPE:
        return 0;
    case 7: return Scroll(m_topLine + static_cast<int>(a));
    case 9: return Scroll(m_topLine - 1);
    case 10: return Scroll(m_topLine + 1);
    case UM_COMMAND:
        switch (a) {
        case ID_OK: Ok(); break;
        case kNextId:
            if (++m_curPage > m_lastPage) {
                m_curPage = m_lastPage;
            } else {
                m_topLine = m_pageFirst[m_curPage];
                RefreshPage();
            }
            break;
        case kBackId:
            if (--m_curPage < 0) {
                m_curPage = 0;
            } else {
                m_topLine = m_pageFirst[m_curPage];
                RefreshPage();
            }
            break;
        default: break;
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UINoticeWnd::OnDraw() {
    const int bar = DrawTitleBar(false, nullptr);
    DrawBackground(bar > 0 ? bar : 17, nullptr);
    DrawButtonBar(2, 1);
}
