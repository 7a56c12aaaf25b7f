/*
 * Lets the player put together a new character and hands it to the mode. The controls change
 * m_record, and the preview's hair is set from it, so what is drawn and what is sent agree.
 * Buttons come back through SendMsg as UM_COMMAND ids. Ok checks the name and copies the record to
 * g_pendingCharInfo before it asks the mode to make the character, as that request carries no data
 * itself.
 */
#include "login/UICharMakeWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "login/LoginNameCheck.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapEditBox.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kPairSum = 10;
constexpr int kHairStyles = 23;
constexpr int kHairColours = 8;
// OnProcess calls between two poses of the preview.
constexpr int kTurnFrames = 34;

// Each stat's partner: Str-Int, Agi-Luk, Vit-Dex (Str, Agi, Vit, Int, Dex, Luk).
constexpr int kPartner[6] = {3, 5, 4, 0, 2, 1};

// One stat arrow. Its row index is also the stat index and the offset from kStrId; name is part of
// its two picture names, as in arw-str0 and arw-str1, and toolTip is a message number.
struct Arrow {
    const char* name;
    int x, y, toolTip;
};
const Arrow kArrows[6] = {
    {"str", 270, 50, 248}, {"agi", 190, 104, 249}, {"vit", 349, 104, 250},
    {"int", 270, 244, 251}, {"dex", 190, 190, 252}, {"luk", 349, 190, 253},
};

// The hexagon's corners, clockwise from the top: Str, Vit, Luk, Int, Dex, Agi.
struct Corner {
    int x, y, stat;
};
const Corner kCorners[6] = {{288, 86, 0}, {356, 126, 2}, {356, 206, 5}, {288, 244, 3}, {220, 206, 4}, {220, 126, 1}};
constexpr int kCentreX = 288, kCentreY = 166;

}  // namespace

// Gives 0 when there is no mode, which OnCreate takes as no stored values.
std::intptr_t UICharMakeWnd::ToMode(int message, std::intptr_t a) const {
    CMode* mode = m_mode ? m_mode : g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, 0, 0) : 0;
}

void UICharMakeWnd::OnCreate(int, int) {
    m_record = CHARACTER_INFO{};
    // The mode answers with the address of an array laid out as in StoreInMode: stats in 0 to 5,
    // hair style in 7.
    if (const auto* values = reinterpret_cast<const std::int32_t*>(ToMode(MM_GET_MAKECHAR_STAT))) {
        for (int i = 0; i < 6; ++i) m_record.stats[i] = static_cast<std::uint8_t>(values[i]);
        m_record.hairStyle = static_cast<std::int16_t>(values[7]);
    }
    m_record.baseLevel = 1;
    m_record.skillPoints = 1;
    m_record.hp = m_record.maxHp = 100;
    m_record.sp = m_record.maxSp = 100;
    // Taken now because Ok overwrites all of g_pendingCharInfo with m_record, and the slot would
    // be lost.
    m_record.slot = g_pendingCharInfo.slot;
    if (g_session.GetSex() == 1 && m_record.hairStyle == 13) m_record.hairStyle = 14;
    m_preview = CharSlotPreview{};
    m_preview.x = 95;
    m_preview.y = 213;
    RebuildHair();

    ToMode(MM_GET_MAKECHAR_NAME);
    m_nameEdit = AddNameEdit(this, 62, 244);

    AddLoginButton(this, "btn_ok", 483, 318, ID_OK);
    AddLoginButton(this, "btn_cancel", 530, 318, ID_CANCEL);
    for (int i = 0; i < 6; ++i) {
        const std::string base = std::string("login_interface\\arw-") + kArrows[i].name;
        UIBitmapButton* b = AddPlainLoginButton(this, (base + "0").c_str(), kArrows[i].x, kArrows[i].y, kStrId + i,
                                                GetMsgString(kArrows[i].toolTip));
        b->SetBitmap(("유저인터페이스\\" + base + "1.bmp").c_str(), 1);
    }
    AddPlainLoginButton(this, "scroll1left", 48, 135, kPrevHairId, GetMsgString(268));
    AddPlainLoginButton(this, "scroll1right", 130, 135, kNextHairId, GetMsgString(268));
    AddPlainLoginButton(this, "scroll0up", 89, 101, kHairColourId, GetMsgString(404));
    for (int i = 0; i < 6; ++i) {
        auto* label = new UILabel;
        label->Create(60, 15);
        label->Move(489, 42 + 16 * i);
        AddChild(label);
        m_statLabels[i] = label;
    }
    UpdateStatLabels();
    m_defOkId = ID_OK;
}

void UICharMakeWnd::UpdateStatLabels() {
    for (int i = 0; i < 6; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", m_record.stats[i]);
        m_statLabels[i]->SetTextAutoSize(text);
    }
}

// Moves one point from the partner to the clicked stat: Str 5 and Int 5 become 6 and 4. A partner
// at 1 gives nothing more, so a pair stops at 9 and 1.
void UICharMakeWnd::StatArrow(int stat) {
    std::uint8_t& mine = m_record.stats[stat];
    std::uint8_t& partner = m_record.stats[kPartner[stat]];
    if (partner < 2) return;
    --partner;
    ++mine;
    // A pair that started with another sum is reset: 3 and 3 would give 4 and 2, so both become 5.
    if (mine + partner != kPairSum) mine = partner = kPairSum / 2;
    UpdateStatLabels();
    Invalidate();
}

void UICharMakeWnd::StepHair(int delta) {
    Invalidate();
    int style = m_record.hairStyle + delta;
    // Styles wrap at both ends: 23 steps on to 1, and 1 steps back to 23.
    if (style > kHairStyles) style = 1;
    if (style < 1) style = kHairStyles;
    m_record.hairStyle = static_cast<std::int16_t>(style);
    RebuildHair();
}

void UICharMakeWnd::RebuildHair() {
    const int sex = g_session.GetSex();
    int style = m_record.hairStyle;
    FillBodyAndHair(m_record.job, sex, style, &m_preview);
    // The style is written back after the fill, so the record and the colour call below use the
    // same one.
    m_record.hairStyle = static_cast<std::int16_t>(style);
    SetHairColour(&m_preview, style, m_record.job, sex, m_record.hairColor);
}

// The addresses passed here are good only during the call, since values lives in this frame; the
// mode has to copy what it keeps.
void UICharMakeWnd::StoreInMode(const char* name) {
    ToMode(MM_MAKECHAR_NAME, reinterpret_cast<std::intptr_t>(name));
    std::int32_t values[8];
    for (int i = 0; i < 6; ++i) values[i] = m_record.stats[i];
    values[6] = m_record.hairColor;
    values[7] = m_record.hairStyle;
    ToMode(MM_MAKECHAR_STAT, reinterpret_cast<std::intptr_t>(values));
}

// A name that is too long clears the box and ends here. A good name sends the request and closes
// the window, a reserved one fills g_pendingCharInfo but sends nothing, and other refusals just
// store the entries with the mode.
void UICharMakeWnd::Ok() {
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
    std::vector<int> msgs;
    const NameCheck check = CheckCharName(name.c_str(), g_serviceType == 1, &msgs);
    for (int msg : msgs) windowMgr.ErrorMsg(GetMsgString(msg), 0, 1, 0, 0, "message");
    if (check == NameCheck::kTooLong) {
        m_nameEdit->SetText("");
        return;
    }
    if (check == NameCheck::kOk || check == NameCheck::kReserved) {
        std::memset(m_record.name, 0, sizeof m_record.name);
        std::memcpy(m_record.name, name.data(), name.size());
        g_pendingCharInfo = m_record;
        if (check == NameCheck::kReserved) return;
        ToMode(MM_REQ_MAKECHAR);
        windowMgr.RemoveWindow(this);
    }
    StoreInMode(name.c_str());
}

// The first call already turns the preview, as m_calls is 0; after that it turns once in 34 calls,
// so eight poses take 272.
void UICharMakeWnd::OnProcess() {
    if (m_calls % kTurnFrames == 0) {
        Invalidate();
        if (++m_action >= 8) m_action = 0;
        m_preview.action = m_preview.baseAction + m_action;
    }
    ++m_calls;
}

std::intptr_t UICharMakeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        return SendMsg(this, UM_COMMAND, m_defOkId, 0, 0);
    case UM_ESCAPE:
        return 0;
    case UM_COMMAND:
        if (a >= kStrId && a < kStrId + 6) {
            StatArrow(static_cast<int>(a - kStrId));
        } else if (a == kNextHairId || a == kPrevHairId) {
            StepHair(a == kNextHairId ? 1 : -1);
        } else if (a == kHairColourId) {
            // Nine colours, 0 to 8: after 8 comes 0.
            m_record.hairColor = static_cast<std::int16_t>(m_record.hairColor >= kHairColours ? 0 : m_record.hairColor + 1);
            SetHairColour(&m_preview, m_record.hairStyle, m_record.job, g_session.GetSex(), m_record.hairColor);
            Invalidate();
        } else if (a == ID_OK) {
            Ok();
        } else if (a == ID_CANCEL) {
            windowMgr.RemoveWindow(this);
            ToMode(MM_LOGIN_SETSTATE, MM_OPEN_CHARSELECT);
        }
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UICharMakeWnd::OnDraw() {
    DrawWindowPicture(this, "유저인터페이스\\login_interface\\win_make.bmp");
    int px[6], py[6];
    for (int i = 0; i < 6; ++i) {
        const int s = m_record.stats[kCorners[i].stat];
        // The point lies s / 9 of the way from the centre to its corner: Str 5 gives y = 166 +
        // (-80 * 5) / 9 = 122. Dividing before multiplying would lose the fraction.
        px[i] = kCentreX + (kCorners[i].x - kCentreX) * s / 9;
        py[i] = kCentreY + (kCorners[i].y - kCentreY) * s / 9;
    }
    for (int i = 0; i < 6; ++i) {
        // The corner before this one, with 5 before 0, so the triangles close the shape.
        const int prev = (i + 5) % 6;
        DrawTriangle(kCentreX, kCentreY, px[prev], py[prev], px[i], py[i], 0xCE977C);
    }
    PreviewDraw how;
    how.layers = 2;
    how.imfOffsets = true;
    DrawCharPreview(this, m_preview, how);
}
