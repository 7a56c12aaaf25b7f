/*
 * Keeps a private copy of one monster record and decodes it whenever the window is drawn. The
 * record arrives by the kSetMonsterInfo message, which copies it and invalidates the window;
 * OnDraw then reads the fields through the accessors, some of which turn codes into names. Codes
 * outside the known ranges become empty text, so a row keeps its label but shows no value.
 */
#include "wnd/char/UIMonInfoWnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/CompanionWndSupport.h"

using companionwnd::Chip;

namespace {

enum : int {
    kTitle = 406, kNameLabel = 407, kLevelLabel = 408, kHpLabel = 409, kDefenceLabel = 270, kSizeLabel = 410,
    kRaceLabel = 411, kMagicDefenceLabel = 412, kElementLabel = 413, kFirstSize = 443, kFirstElement = 414,
};
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
const char* const kRaces[] = {"Unknown", "Undead", "Animal", "Plant", "Insect",
                              "Marine",  "Devil",  "Human",  "Angel", "Dragon"};

}  // namespace

// Joins bytes 8 to 11 with the lowest first, whatever the machine's byte order: 0x10, 0x27, 0, 0
// gives 10000. The top byte is made unsigned before its shift, since 24 places could push a bit
// into the sign of an int.
std::int32_t UIMonInfoWnd::Hp() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_record[8]) | m_record[9] << 8 | m_record[10] << 16 |
                                     static_cast<std::uint32_t>(m_record[11]) << 24);
}

std::string UIMonInfoWnd::SizeText() const {
    // Sizes 0 to 2 map to messages 443 to 445.
    return Size() >= 0 && Size() <= 2 ? GetMsgString(kFirstSize + Size()) : "";
}

std::string UIMonInfoWnd::RaceText() const { return Race() >= 0 && Race() <= 9 ? kRaces[Race()] : ""; }

std::string UIMonInfoWnd::ElementText() const {
    // Values 20 apart share a name: 43 leaves 3 and selects message 417. Remainders 10 to 19 give
    // no text, and a negative value keeps a negative remainder, which the lower bound rejects.
    const int element = Element() % 20;
    return element >= 0 && element <= 9 ? GetMsgString(kFirstElement + element) : "";
}

void UIMonInfoWnd::OnCreate(int w, int h) {
    m_defOkId = ID_OK;
    const std::string ui = "유저인터페이스\\";
    MakeBitmapButton(this, ui + "btn_ok.bmp", ui + "btn_ok_a.bmp", ui + "btn_ok_b.bmp", w - 46, h - 24, ID_OK, nullptr,
                     1, 1);
}

std::intptr_t UIMonInfoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                    std::intptr_t d) {
    if (message == kSetMonsterInfo) {
        // The sender must supply at least as many bytes as m_record holds, and may release them
        // afterwards. A null pointer keeps the previous record and only redraws.
        if (a) std::memcpy(m_record, reinterpret_cast<const void*>(a), sizeof m_record);
        Invalidate();
        return 0;
    }
    if (message == UM_COMMAND) {
        // Nothing touches a member after the removal, so the handler does not depend on the window
        // still existing.
        if (a == ID_OK) windowMgr.RemoveWindow(this);
        return 0;
    }
    return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIMonInfoWnd::OnDraw() {
    ClearSurface(Chip(2, 2));
    const int top = DrawTitleBar(false, "");
    DrawBackground(top, "");
    DrawButtonBar(2, 1);
    const char* title = GetMsgString(kTitle);
    // The white copy, one pixel right and down, has to come before the black title to act as its
    // highlight.
    TextOut(17, 3, title, 0, 0, 12, kWhite);
    TextOut(16, 2, title, 0, 0, 12, kBlack);
    char value[32];
    const auto row = [&](int labelX, int y, int label, const std::string& text) {
        TextOut(labelX, y, GetMsgString(label), 0, 0, 12, kBlack);
        TextOut(labelX + 40, y, text.c_str(), 0, 0, 12, kBlack);
    };
    const auto number = [&](std::int32_t n) {
        std::snprintf(value, sizeof value, "%d", n);
        // Returning a string copies the digits out of the shared buffer before the next call
        // overwrites it.
        return std::string(value);
    };
    row(120, 30, kNameLabel, "Monster");
    row(120, 50, kLevelLabel, number(Level()));
    row(120, 70, kHpLabel, number(Hp()));
    row(120, 90, kDefenceLabel, number(Defence()));
    row(260, 30, kSizeLabel, SizeText());
    row(260, 50, kRaceLabel, RaceText());
    row(260, 70, kMagicDefenceLabel, number(MagicDefence()));
    row(260, 90, kElementLabel, ElementText());
    const std::uint32_t frame = Chip(22, 2), inside = Chip(2, 2);
    for (int i = 0; i < 9; ++i) {
        // Fills three columns from top to bottom: i = 4 is the middle cell, at x 200 and y 128.
        const int x = 120 + 80 * (i / 3), y = 110 + 18 * (i % 3);
        DrawBox(x, y, 70, 16, frame);
        // Filling the inside over the larger box leaves a one-pixel border.
        DrawBox(x + 1, y + 1, 68, 14, inside);
        char text[96];
        // Labels start one past the first element name, so resistance 0 is paired with element 1
        // and element 0 has no cell. An overlong label is cut to fit the buffer.
        std::snprintf(text, sizeof text, "%s:%d", GetMsgString(415 + i), Resistance(i));
        // Centres the text in the 70-pixel cell; a width of 40 starts 15 pixels in.
        TextOut(x + (70 - GetTextWidth(text, 0, 0, 12, false)) / 2, y + 2, text, 0, 0, 12, frame);
    }
    companionwnd::DrawMonsterSprite(this, g_session.GetJobResName(Job()), 60, 102, false);
}
