/*
 * Builds the text lines of an actor's label, sizes the window around them and paints them with an
 * optional emblem in front. SetNames and SetName both put the text into m_lines and its length
 * into m_labelWidth, then resize and invalidate. SetEmblem widens from m_labelWidth, so it has to
 * follow the text; setting the text later sizes the window for the text alone. OnDraw looks the
 * emblem up again on each paint and moves the text right only when it is found.
 */
#include "ui/controls/UINameLabel.h"

#include <algorithm>

#include "app/config/ClientInfo.h"
#include "app/config/ServiceType.h"
#include "engine/device/EmblemRes.h"
#include "res/core/ResMgr.h"

namespace {

// Lets LayOutNames read entries 0 to 3 without checking the size: a record of two strings yields
// an empty guild and title.
std::string Field(const std::vector<std::string>& record, std::size_t i) {
    return i < record.size() ? record[i] : std::string();
}

// "a" then "b" in the brackets of the service.
std::string Bracketed(const std::string& a, const std::string& b, bool korean, bool square) {
    if (korean) return a + "\xa1\xba" + b + "\xa1\xbb";  // the double angle brackets of code page 949
    return a + (square ? " [" : " (") + b + (square ? "]" : ")");
}

}  // namespace

// Read from the setting on each call, so OnDraw follows a change at once while the window keeps
// its old size until the text is laid out again.
int UINameLabel::NameFontSize() { return g_defaultTextHeight; }
bool UINameLabel::TitleFirst() { return g_nameLabelFlags[0]; }
bool UINameLabel::NameBold() { return g_nameLabelFlags[1]; }

// Uses the size and bold flag that OnDraw passes on; they must stay equal or the window no longer
// fits its text.
int UINameLabel::NameWidth(const std::string& text) {
    return GetTextWidth(text.c_str(), 0, 0, NameFontSize(), NameBold());
}

int UINameLabel::LayOutNames(const std::vector<std::string>& record, bool cut, bool koreanBrackets) {
    m_lines.clear();
    std::string name = Field(record, 0);
    // Without a "#", find returns npos and the whole name stays; "abc#12" becomes "abc".
    if (cut) name = name.substr(0, name.find('#'));
    const std::string party = Field(record, 1), guild = Field(record, 2), title = Field(record, 3);
    int length = 0;
    if (!TitleFirst()) {
        m_lines.push_back(party.empty() ? name : Bracketed(name, party, koreanBrackets, false));
        length = std::max(32, LineLength(m_lines.back()) + 8);
        if (!guild.empty()) {
            m_lines.push_back(Bracketed(guild, title, koreanBrackets, true));
            length = std::max(length, LineLength(m_lines.back()) + 8);
        }
    } else {
        // Party and guild are not shown in this layout.
        if (!title.empty()) {
            m_lines.push_back(title);
            length = std::max(32, LineLength(title) + 8);
        }
        m_lines.push_back(name);
        length = std::max(length, LineLength(name) + 8);
    }
    return length;
}

// Matches the line pitch in OnDraw: two lines at size 12 give 2 * 14 + 6 = 34.
int UINameLabel::LinesAcross() const { return static_cast<int>(m_lines.size()) * (NameFontSize() + 2) + 6; }

void UINameLabel::SetNames(const std::vector<std::string>& record, bool cut) {
    m_labelWidth = LayOutNames(record, cut, g_serviceType == kServiceKorea);
    Resize(m_labelWidth, LinesAcross());
    Invalidate();
}

bool UINameLabel::SetOneLine(const char* text) {
    const std::string line = text ? text : "";
    if (!m_lines.empty() && m_lines.front() == line) return false;
    m_lines.assign(1, line);
    return true;
}

const CBitmapRes* UINameLabel::Emblem(CResHandle* handle) const {
    if (m_emblemName.empty() || !CResMgr::GetInstance()->Exists(m_emblemName.c_str())) return nullptr;
    *handle = CResMgr::GetInstance()->Get(m_emblemName.c_str());
    const auto* emblem = handle->As<CEmblemRes>();
    return emblem ? &emblem->GetPicture() : nullptr;
}

void UINameLabel::SetName(const char* text) {
    if (!SetOneLine(text)) return;
    m_labelWidth = std::max(32, NameWidth(m_lines.front()) + 8);
    Resize(m_labelWidth, NameFontSize() + 8);
    Invalidate();
}

void UINameLabel::SetEmblem(const char* name) {
    if (!name) return;
    m_emblemName = name;
    // Starting from m_labelWidth instead of m_w keeps a second emblem from widening the label
    // twice.
    if (!m_emblemName.empty()) Resize(m_labelWidth + 25, std::max(m_h, kEmblemSize));
    Invalidate();
}

void UINameLabel::OnDraw() {
    ClearSurface(0xFFFF00FF);
    int x = 4;
    // Declared outside the if so that the picture stays loaded until it has been drawn.
    CResHandle handle;
    if (const CBitmapRes* emblem = Emblem(&handle)) {
        DrawBitmap(4, (m_h - kEmblemSize) / 2, emblem, true);
        // Left margin 4, emblem 24 and a gap of 4.
        x = 32;
    }
    const int size = NameFontSize();
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        TextOutWithOutline(x, 4 + static_cast<int>(i) * (size + 2), m_lines[i].c_str(), 0, m_textColor,
                           m_shadowColor, 0, size, NameBold());
}
