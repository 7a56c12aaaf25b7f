/*
 * Draws the input method's candidate list and its reading text, with a layout that follows the
 * program's code page. The candidate window copies a page of texts and numbers when a message
 * brings them, works out its own size, and later draws from those copies alone. The state window
 * keeps nothing and asks the language support for the reading at each draw. Both branch on
 * ImeLanguageType, so sizing and drawing must agree on what each type means.
 */
#include "wnd/community/UIImeWnds.h"

#include <algorithm>

#include "app/text/LanguageSupport.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr std::uint32_t kActive = 0xFF9F70, kGrey = 0xD2D2D2, kSelected = 0x0000FF;
constexpr int kPageSize = 9;

}  // namespace

int ImeLanguageType() {
    switch (g_languageSupport ? g_languageSupport->GetCodePage() : 0) {
    case 949: return 0;
    case 932: return 2;
    case 936: return 3;
    case 950: return 4;
    default: return 1;
    }
}

// Only the text index is clamped, not the printed number; k = 0 gives "1 " and the first text.
std::string UIImeCandidateWnd::Label(int k) const {
    return std::to_string(k + 1) + " " + m_candidates[std::clamp(k, 0, kPageSize - 1)];
}

std::intptr_t UIImeCandidateWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    if (message != UIM_IME_CANDIDATES) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const auto* info = reinterpret_cast<const ImeCandidateInfo*>(a);
    if (!info) return 0;
    for (int k = 0; k < kPageSize; ++k) m_candidates[k] = info->texts[k] ? info->texts[k] : "";
    // The record gives the page from 1, the page count and all entries; the page's own count follows.
    const int total = std::max(info->numbers[3], 0);
    m_page = std::max(info->numbers[1] - 1, 0);
    m_lastPage = std::max(info->numbers[2] - 1, 0);
    // With 23 entries in all and page 3 in the record, m_page is 2 and 23 - 18 leaves 5 here; on
    // page 1 the 23 is cut to 9.
    m_count = std::clamp(total - m_page * kPageSize, 0, kPageSize);
    m_selIndex = std::clamp(info->numbers[0], 0, kPageSize - 1);
    const bool column = ImeLanguageType() == 2;
    int w = 0;
    for (int k = 0; k < m_count; ++k) {
        const std::string label = Label(k);
        const int lw = GetTextWidth(label.c_str(), 0, 0, 12, false) + 8;
        // A column is as wide as its widest label, a row as wide as their sum: labels of 48 and 68
        // give 68 or 116, before the 22 pixels of margin.
        w = column ? std::max(w, lw) : w + lw;
    }
    // The column keeps a row below its entries for the page line.
    Resize(w + 22, column ? (m_count + 1) * 20 + 14 : m_h);
    Invalidate();
    return 0;
}

void UIImeCandidateWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    const int type = ImeLanguageType();
    if (type == 2) {
        for (int k = 0; k < m_count; ++k) {
            const std::string label = Label(k);
            // A selected index at or past m_count matches no entry, so nothing is marked.
            if (k == m_selIndex)
                DrawBox(8, 10 + 20 * k, GetTextWidth(label.c_str(), 0, 0, 12, false) + 4, 16, GetColorChipValue(6, 2));
            TextOut(10, 12 + 20 * k, label.c_str(), 0, 0, 12, 0);
        }
        const std::string pages = std::to_string(m_page + 1) + " / " + std::to_string(m_lastPage + 1);
        TextOutRight(110, 12 + 20 * m_count, pages.c_str(), 0, 0, 12, 0);
        return;
    }
    // Type 1 gets the empty frame only.
    if (type != 0 && type != 3 && type != 4) return;
    int x = 14;
    for (int k = 0; k < m_count; ++k) {
        const std::string label = Label(k);
        // Type 0 shows no selection; types 3 and 4 colour the selected label. The step of width +
        // 8 has to match the one used for sizing.
        TextOut(x, 12, label.c_str(), 0, 0, 12, type != 0 && k == m_selIndex ? kSelected : 0);
        x += GetTextWidth(label.c_str(), 0, 0, 12, false) + 8;
    }
    DrawTriangle(8, 18, 14, 10, 14, 26, m_page >= 1 ? kActive : kGrey);
    DrawTriangle(m_w - 8, 18, m_w - 14, 10, m_w - 14, 26, m_page < m_lastPage ? kActive : kGrey);
}

void UIImeStateWnd::OnDraw() {
    if (ImeLanguageType() != 4) return;
    DrawBox(1, 1, m_w - 2, m_h - 2, GetColorChipValue(2, 2));
    const std::uint32_t edge = GetColorChipValue(22, 2);
    DrawBox(0, 0, m_w, 1, edge);
    DrawBox(0, 0, 1, m_h, edge);
    DrawBox(0, m_h - 1, m_w, 1, edge);
    DrawBox(m_w - 1, 0, 1, m_h, edge);
    const char* reading = g_languageSupport ? g_languageSupport->GetReadingText() : nullptr;
    if (!reading) return;
    // Four two-byte symbols; a zero symbol (or the text's end) leaves its cell empty.
    bool ended = false;
    for (int k = 0; k < 4; ++k) {
        // The second byte is read only after a non-zero first one. Once a cell starts with zero,
        // ended is set and the later cells neither read the text nor draw.
        const char pair[3] = {ended ? '\0' : reading[2 * k], ended || !reading[2 * k] ? '\0' : reading[2 * k + 1], 0};
        if (!pair[0]) ended = ended || reading[2 * k] == '\0';
        if (pair[0]) TextOut(2 + 14 * k, 2, pair, 2, 0, 12, 0);
    }
}
