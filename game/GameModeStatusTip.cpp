// The tooltip of the status icon under the mouse: the description lines the
// scripts give for the status, with its remaining time kept up to date.
#include <cstdint>
#include <string>

#include "app/script/ScriptMgr.h"
#include "app/text/MsgFormat.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"

namespace {
// The icon grid: columns grow leftwards from x = W - 18, rows downwards from y = 168.
constexpr int kGridRightInset = 18;
constexpr int kGridTop = 168;
constexpr int kColumnWidth = 45;
constexpr int kRowHeight = 35;
constexpr int kIconSize = 31;  // the rest of a cell is a gap
constexpr int kLineLimit = 35;
// A description script that never answers with an empty line ends here.
constexpr int kMaxDescriptionLines = 64;
// An icon entry with this end time is active without a countdown, as is one with end time 0, so
// both give an empty time text.
constexpr std::uint32_t kNoEnd = 999999;

void EmptyTooltip(UIBalloonText* tip) {
    tip->m_lines.clear();
    tip->m_lineColors.clear();
    tip->Invalidate();
}

CScriptMgr* Scripts() { return g_session.GetScriptMgr(); }
}  // namespace

// The id 42 counts as 12 in the comparison, so a request for 12 can match an entry stored as 42.
// In that case outId receives 42, and the caller then asks for the description under that id.
// Without a match outId keeps the requested id.
std::string CGameMode::GetStateTimeText(int stateId, int* outId) const {
    if (outId) *outId = stateId;
    for (const UserStateIcon& entry : WindowState().m_userStateIcons) {
        const int id = entry.stateId == 42 ? 12 : entry.stateId;
        if (id != stateId) continue;
        if (outId) *outId = entry.stateId;
        if (entry.endTime == kNoEnd || entry.endTime == 0) return std::string();
        // Both times are cut to whole seconds first. A remainder of 3725 gives "1 hours 2mins 5
        // secs", and parts that are zero are left out.
        const int t = static_cast<int>(entry.endTime / 1000) - static_cast<int>(NowMs() / 1000);
        std::string text;
        if (t / 3600 != 0) text += FormatToString("%d hours ", t / 3600);
        if (t % 3600 / 60 != 0) text += FormatToString("%dmins ", t % 3600 / 60);
        if (t % 60 != 0) text += FormatToString("%d secs", t % 60);
        return text;
    }
    return std::string();
}

// The tooltip is hidden at the start of each call and shown again when the mouse proves to be on
// an icon. Staying on one icon keeps its lines, while a change of icon rebuilds them.
void CGameMode::UpdateStateIconTooltip(int x, int y) {
    if (m_stateIconTooltip) m_stateIconTooltip->SetShow(0);
    const std::vector<UserStateIcon>& active = WindowState().m_userStateIcons;
    const int n = static_cast<int>(active.size());
    if (n == 0) return;
    const int w = GameScreenWidth(), h = GameScreenHeight();
    const int rows = (h - kGridTop - 1) / kRowHeight;
    // A screen too low for one row holds no icon to hover.
    if (rows < 1) {
        m_hoverStateIcon = -1;
        return;
    }
    // The division rounds up so that a part-filled column counts: 20 icons with 17 rows take 2
    // columns.
    const int columns = n / rows + (n % rows != 0 ? 1 : 0);
    const int right = w - kGridRightInset;
    // The 15 trims the gap left of the last column. With two columns the mouse may be 75 pixels
    // left of the edge, which is 45 + 30, the last pixel of the second icon.
    if (x < right - columns * kColumnWidth + 15 || x > right || y < kGridTop || y > rows * kRowHeight + kGridTop) {
        m_hoverStateIcon = -1;
        return;
    }
    const int dx = right - x, dy = y - kGridTop;
    // In a gap the remembered icon stays, so coming back to it reuses the lines already built.
    if (dx % kColumnWidth >= kIconSize || dy % kRowHeight >= kIconSize) return;
    // Places are numbered down each column first. With 17 rows, dy = 40 and dx = 50 give 1 + 1 *
    // 17 = 18.
    const int k = dy / kRowHeight + dx / kColumnWidth * rows;
    // The icon table holds 100 places: an index past it names no icon.
    if (k >= n || k >= SessionWindowState::kStateIconSlots) return;
    const int s = WindowState().m_stateIconOrder[k];
    if (s == -1) {
        m_hoverStateIcon = -1;
        if (m_stateIconTooltip) EmptyTooltip(m_stateIconTooltip);
        return;
    }
    CScriptMgr* scripts = Scripts();
    int hasTime = 0, timeLine = -1;
    if (scripts && !scripts->Call("GetTimeLimitInfo", "d>dd", s, &hasTime, &timeLine)) hasTime = 0, timeLine = -1;
    int d = s;
    const std::string timeText = hasTime ? GetStateTimeText(s, &d) : std::string();
    // An empty first line means the scripts gave no description, so the tooltip stays hidden.
    if (s == m_hoverStateIcon) {
        if (m_stateIconTooltip && !m_stateIconTooltip->GetLine(0).empty()) m_stateIconTooltip->SetShow(1);
    } else {
        if (!m_stateIconTooltip) {
            m_stateIconTooltip = new UIBalloonText();
            m_stateIconTooltip->Create(50, 50);
            windowMgr.AddWindow(m_stateIconTooltip);
            m_stateIconTooltip->SetFontSize(11);
            m_stateIconTooltip->m_frameColor = 0xC0C0C0;
        } else {
            EmptyTooltip(m_stateIconTooltip);
        }
        UIBalloonText* tip = m_stateIconTooltip;
        for (int i = 1;; ++i) {
            const char* text = nullptr;
            int c1 = 0, c2 = 0, c3 = 0;
            // A failed call ends the description like an empty line.
            if (i > kMaxDescriptionLines || !scripts ||
                !scripts->Call("GetStateIconDescript", "dd>sddd", d, i, &text, &c1, &c2, &c3))
                text = "";
            if (!text || !*text) {
                // Placement waits for the end of the description because it reads the tooltip's
                // width and height. The tooltip goes left of the icon and moves up if it would
                // pass the bottom of the screen.
                if (!tip->GetLine(0).empty()) {
                    tip->SetShow(1);
                    int ty = k % rows * kRowHeight + 171;
                    if (ty + tip->m_h > h) ty = h - tip->m_h;
                    tip->Move(right - k / rows * kColumnWidth - tip->m_w - 30, ty);
                }
                m_hoverStateIcon = s;
                break;
            }
            const std::string line = i == timeLine ? FillFormat(text, {timeText}) : std::string(text);
            // The first script value lands in the lowest byte: 255, 128, 0 becomes 0x0080FF.
            const std::uint32_t colour = static_cast<std::uint32_t>((c3 & 0xFF) << 16 | (c2 & 0xFF) << 8 | (c1 & 0xFF));
            if (i == 1 || tip->GetLine(0).empty())
                tip->SetText(line.c_str(), colour);
            else
                tip->AddText(line.c_str(), colour);
        }
    }
    // This runs for an unchanged icon too, which keeps the countdown moving. Script lines count
    // from 1 and tooltip lines from 0, hence the minus one.
    if (hasTime && !timeText.empty() && timeLine != -1 && m_stateIconTooltip && scripts) {
        const char* text = nullptr;
        if (scripts->Call("GetStateIconDescript", "dd>s", d, timeLine, &text) && text)
            m_stateIconTooltip->ReplaceLine(FillFormat(text, {timeText}).c_str(), timeLine - 1);
    }
}

void CGameMode::RemoveStateIconTooltip() {
    if (m_stateIconTooltip) windowMgr.RemoveWindow(m_stateIconTooltip);
    m_stateIconTooltip = nullptr;
}
