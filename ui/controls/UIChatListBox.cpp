/*
 * Keeps two sets of parallel vectors: the displayed rows with their colours and extras, and the
 * raw lines from which rows can be wrapped again. AddLine and AddWrappedText fill only the
 * displayed set and KeepRawLine stores only into the raw one, so a line that must survive a change
 * of width has to go through both. Rebuild discards the displayed rows and wraps the raw lines at
 * the current width. Each set drops its older half on its own count, and its vectors must be cut
 * together to stay in step.
 */
#include "ui/controls/UIChatListBox.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "net/Md5.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIDialScrollBar.h"

namespace {

// The parent clears the part of its surface under the transparent list.
constexpr int kClearUnderList = 116;
// A double click on a line with an extra string.
constexpr int kExtraCommand = 285;
// The selected line's box (red 50, green 200, blue 200).
constexpr std::uint32_t kSelectedLine = 0xC8C832;

// Moves the newer half to the front and cuts the rest: of 240 entries, those at 120 to 239 become
// 0 to 119.
template <typename T>
void KeepNewerHalf(std::vector<T>* v) {
    const std::size_t half = v->size() / 2;
    std::move(v->begin() + static_cast<std::ptrdiff_t>(half), v->begin() + static_cast<std::ptrdiff_t>(2 * half),
              v->begin());
    v->resize(half);
}

}  // namespace

UIChatListBox::UIChatListBox() {
    m_rowHeight = 14;
    for (auto* v : {&m_extras, &m_rawLines, &m_rawExtras, &m_items}) v->reserve(240);
    m_colors.reserve(240);
    m_rawColors.reserve(240);
}

UIScrollBar* UIChatListBox::MakeBar(int orientation) {
    auto* bar = new UIDialScrollBar;
    bar->m_orientation = orientation;
    return bar;
}

void UIChatListBox::Create(int x, int y, int w, int h, int) { UIListBox::Create(x, y, w, h, 1); }

// Every resize jumps to the last line, wherever the view stood before.
void UIChatListBox::Resize(int w, int h) {
    UIListBox::Resize(w, h);
    m_topRow = m_isScrollBarShown ? RowCount() + m_extraRows - VisibleRows() : 0;
    if (m_scrollBar) m_scrollBar->m_pos = m_topRow;
}

void UIChatListBox::SetShow(int show) {
    m_show = show;
    if (show) Invalidate();
}

void UIChatListBox::ClearItems() {
    UIListBox::ClearItems();
    m_colors.clear();
    m_extras.clear();
}

void UIChatListBox::DropOlderHalf() {
    KeepNewerHalf(&m_items);
    KeepNewerHalf(&m_colors);
    KeepNewerHalf(&m_extras);
    UpdateScrollBar();
}

// The largest top row is rows plus extra rows less visible rows: with 100 rows, no extra ones and
// 10 visible, the view is at the bottom when m_topRow is 90.
bool UIChatListBox::IsAtBottom() const {
    return !m_isScrollBarShown || m_topRow == m_extraRows + RowCount() - VisibleRows();
}

void UIChatListBox::FollowToBottom() {
    if (!m_isScrollBarShown) return;
    m_topRow = RowCount() + m_extraRows - VisibleRows();
    if (m_scrollBar) {
        m_scrollBar->m_pos = m_topRow;
        m_scrollBar->Invalidate();
    }
}

void UIChatListBox::AddLine(const char* text, std::uint32_t colour, const char* extra) {
    // Must be read before the row is added: the new row raises the bottom position, and a view
    // that was at the end would no longer count as such.
    const bool atBottom = IsAtBottom();
    if (RowCount() >= m_maxLines) DropOlderHalf();
    m_extras.emplace_back(extra ? extra : "");
    m_colors.push_back(colour);
    m_items.emplace_back(text ? text : "");
    m_maxTextWidth = std::max(m_maxTextWidth, GetTextWidth(m_items.back().c_str(), 0, 0, 12, false));
    UpdateScrollBar();
    if (atBottom) FollowToBottom();
    Invalidate();
}

void UIChatListBox::AddWrappedText(const char* text, std::uint32_t colour, const char* extra) {
    std::vector<std::string> lines;
    // The 16 pixels for the bar are left free as soon as the bar object exists, even while it is
    // not shown, so rows need no new wrapping when it appears.
    WrapColoredTextLines(text ? text : "", &lines, m_scrollBar ? m_w - 16 : m_w);
    for (const std::string& line : lines) AddLine(line.c_str(), colour, extra);
}

void UIChatListBox::Rebuild() {
    ClearItems();
    for (std::size_t i = 0; i < m_rawLines.size(); ++i)
        AddWrappedText(m_rawLines[i].c_str(), i < m_rawColors.size() ? m_rawColors[i] : 0,
                       i < m_rawExtras.size() ? m_rawExtras[i].c_str() : "");
    UpdateScrollBar();
}

// When the raw set is full it is halved and the rows are rebuilt before the new line is stored, so
// the rebuilt rows lack it. A caller that also displays the line should call this first; otherwise
// the rebuild discards the row just added.
void UIChatListBox::KeepRawLine(const char* text, std::uint32_t colour, const char* extra) {
    if (static_cast<int>(m_rawLines.size()) >= m_maxLines) {
        KeepNewerHalf(&m_rawLines);
        KeepNewerHalf(&m_rawColors);
        KeepNewerHalf(&m_rawExtras);
        Rebuild();
    }
    m_rawLines.emplace_back(text ? text : "");
    m_rawColors.push_back(colour);
    m_rawExtras.emplace_back(extra ? extra : "");
}

void UIChatListBox::ResizeRewrap(int w, int h, int rewrap) {
    const int oldWidth = m_w;
    Resize(w, h);
    // Wrapping depends only on the width, so a change of height alone keeps the rows.
    if (m_w != oldWidth && rewrap) Rebuild();
}

// Copies only the raw lines and wraps them at this list's own width; rows displayed here before
// are lost.
void UIChatListBox::CopyLines(const UIChatListBox* other) {
    if (!other || other == this) return;
    m_rawLines = other->m_rawLines;
    m_rawColors = other->m_rawColors;
    m_rawExtras = other->m_rawExtras;
    Rebuild();
}

void UIChatListBox::DrawLines(bool shadow, bool allowRightToLeft, int size, bool highlight) {
    const bool rightToLeft = allowRightToLeft && g_serviceType == 19 && windowMgr.m_rightToLeft;
    // One past the last row to draw. The extra rows stay blank at the bottom: from top row 5 with
    // 10 visible and 1 extra, rows 5 to 13 are drawn.
    const int end = std::min(m_topRow + VisibleRows() - m_extraRows, RowCount());
    for (int i = std::max(0, m_topRow); i < end; ++i) {
        const int y = (i - m_topRow) * m_rowHeight;
        const char* text = m_items[static_cast<std::size_t>(i)].c_str();
        const std::uint32_t colour = static_cast<std::size_t>(i) < m_colors.size() ? m_colors[static_cast<std::size_t>(i)] : 0;
        if (highlight && i == m_curSel) DrawBox(0, y + 1, m_w, m_rowHeight, kSelectedLine);
        const int x = rightToLeft ? m_w - GetTextWidth(text, 0, 0, size, false) - 19 : 2;
        if (shadow) TextOut(x + 1, y + 4, text, 0, 0, size, 0);
        TextOut(x, y + 3, text, 0, 0, size, colour);
    }
}

void UIChatListBox::OnDraw() {
    ClearSurface(0xFFFF00FF);
    if (m_parent && m_x >= 0 && m_y >= 0) m_parent->SendMsg(this, kClearUnderList, 0, 0, 0, 0);
    DrawLines(true, true, 12, false);
}

void UIChatListBox::OnLBtnDown(int x, int y) { m_curSel = RowAt(x, y); }

void UIChatListBox::OnLBtnDblClk(int, int) {
    // The row was chosen by an earlier OnLBtnDown. The bounds check is against m_extras, since the
    // string is read from there.
    if (m_curSel < 0 || static_cast<std::size_t>(m_curSel) >= m_extras.size() || !m_parent) return;
    const std::string& extra = m_extras[static_cast<std::size_t>(m_curSel)];
    // The message carries a pointer into m_extras, valid only until that vector changes, so a
    // receiver that wants to keep the text must copy it.
    if (!extra.empty())
        m_parent->SendMsg(this, UM_COMMAND, kExtraCommand, reinterpret_cast<std::intptr_t>(extra.c_str()), 0, 0);
}

std::string UIChatListBox::KeyOfDigest(const std::uint8_t digest[16]) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string key(28, '0');
    for (int k = 0; k < 4; ++k) {
        std::uint32_t n = 0;
        // Reads the four bytes from the last to the first, which makes the first the lowest: 01 00
        // 00 00 gives 1 and the group "1000000".
        for (int i = 3; i >= 0; --i) n = n << 8 | digest[4 * k + i];
        // Seven places are enough for any 32-bit value, because 36 to the seventh exceeds 2 to the
        // 32nd. Places not reached keep the '0' the key was filled with.
        for (int place = 0; n != 0 && place < 7; ++place, n /= 36) key[static_cast<std::size_t>(7 * k + place)] = kDigits[n % 36];
    }
    return key;
}

// The whole log is written to a side file first and put in place only when
// every byte reached the disk, so a failed write keeps the earlier log.
bool UIChatListBox::WriteLines(const char* path, bool withKey) const {
    if (!path || !*path) return false;
    std::string content;
    CMd5 md5;
    for (const std::string& line : m_items) {
        content += line;
        content += "\r\n";
        // The digest gets the same bytes as the content, line ends included; both must change
        // together or the key no longer matches the text.
        md5.Update(line.data(), static_cast<int>(line.size()));
        md5.Update("\r\n", 2);
    }
    if (withKey) {
        std::uint8_t digest[16];
        md5.Final(digest);
        content += "Key value:" + KeyOfDigest(digest);
    }
    const std::string side = std::string(path) + ".new";
    CSystemFile file;
    if (!file.Open(side.c_str(), CSystemFile::kCreate)) return false;
    const bool written = content.empty() || file.Write(content.data(), static_cast<std::uint32_t>(content.size()));
    // Closed before the replacement, and the result counts, so an error reported only on closing
    // still keeps the earlier log.
    const bool closed = file.Close();
    if (!written || !closed || !ReplaceSystemFile(side.c_str(), path)) {
        DeleteSystemFile(side.c_str());
        return false;
    }
    return true;
}

bool UIChatListBox::SaveText(const char* path) const { return WriteLines(path, false); }

bool UIChatListBox::SaveTextWithHash(const char* path) const { return WriteLines(path, true); }
