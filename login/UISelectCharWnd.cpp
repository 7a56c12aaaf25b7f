/*
 * Shows the account's characters three at a time and turns clicks, keys and buttons into requests
 * to the login mode. Records are fetched from the mode through ToMode when needed, while OnCreate
 * keeps previews and empty flags per slot for drawing. Commands meet in SendMsg; a changed slot
 * ends in ChooseBox, which brings the boxes, g_pendingCharInfo, labels, buttons and the stored
 * CURSLOT into line. The chosen slot is m_page * 3 + m_slotInPage, so these two must be set before
 * ChooseBox runs. Which bottom buttons are shown also decides which requests OnOk, OnMake and
 * OnDelete accept.
 */
#include "login/UISelectCharWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginJobNames.h"
#include "login/LoginMode.h"
#include "login/LoginRegistry.h"
#include "login/LoginText.h"
#include "session/WindowId.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIPictureButton.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kButtonY = 318;
constexpr int kParked = -100;
constexpr std::size_t kBillingBuffer = 284;
const char kBilling2Name[] = "btn_charge";

struct BottomButton {
    const char* base;
    int id;
};
const BottomButton kBottomButtons[] = {
    {"btn_ok", ID_OK}, {"btn_make", UISelectCharWnd::kMakeId}, {"btn_cancel", ID_CANCEL},
    {"btn_del", UISelectCharWnd::kDeleteId}, {"btn_charge", UISelectCharWnd::kBillingId},
    {kBilling2Name, UISelectCharWnd::kBilling2Id},
};

int OkBox(const char* text) { return windowMgr.ErrorMsg(text, 0, 1, 0, 0, "message"); }

std::string Number(long long v) { return std::to_string(v); }

}  // namespace

// Without a mode the answer is 0, which Record turns into a null pointer, so each slot then reads
// as empty.
std::intptr_t UISelectCharWnd::ToMode(int message, std::intptr_t a) const {
    CMode* mode = m_mode ? m_mode : g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, 0, 0) : 0;
}

CHARACTER_INFO* UISelectCharWnd::Record(int slot) const {
    return reinterpret_cast<CHARACTER_INFO*>(ToMode(MM_GET_CHARINFO, slot));
}

void UISelectCharWnd::OnCreate(int, int) {
    m_usedCount = g_session.m_charCount;
    m_slotTotal = g_session.m_maxCharSlots;
    m_premiumFirst = g_session.m_premiumSlotStart;
    m_usableLast = g_session.m_premiumSlotEnd;
    // Characters beyond the allowed total still get slots and pages. With 10 characters and a
    // total of 9 there are 10 slots, (10 + 2) / 3 = 4 pages and a capacity of 12, and
    // m_tooManyChars makes OnOk refuse.
    m_slotCount = std::max(m_usedCount, m_slotTotal);
    m_tooManyChars = m_usedCount > m_slotTotal;
    // At least one page, so that stepping and the page texts always have one.
    m_pageCount = std::max(1, (m_slotCount + 2) / 3);
    m_slotCapacity = 3 * m_pageCount;
    m_slotPreviews.assign(static_cast<std::size_t>(m_slotCapacity), CharSlotPreview{});
    m_slotIsEmpty.assign(static_cast<std::size_t>(m_slotCapacity), 1);
    m_slotHeadgear2.assign(static_cast<std::size_t>(m_slotCapacity), 0);
    m_createTime = NowMs();

    std::uint32_t stored = 0;
    // The bound keeps the stored number within int. A stored 7 gives page 2 and box 1; if there
    // are fewer than three pages now, the page falls back to 0 but the box stays 1.
    if (ReadLoginDword("CURSLOT", &stored) && stored < 0x7fffffffu) {
        m_page = static_cast<int>(stored / 3);
        m_slotInPage = static_cast<int>(stored % 3);
        if (m_page >= m_pageCount) m_page = 0;
    }
    g_pendingCharInfo.slot = static_cast<std::uint8_t>(ChosenSlot());

    for (int i = 0; i < 3; ++i) {
        auto* box = new UIPictureButton(i);
        box->SetBitmap("유저인터페이스\\login_interface\\box_select.bmp");
        box->Create(box->m_w > 0 ? box->m_w : 150, box->m_h > 0 ? box->m_h : 150);
        box->Move(56 + 163 * i, 40);
        box->SetId(kSlotBoxId);
        AddChild(box);
        box->SendMsg(nullptr, UM_SETSTATE, i == m_slotInPage ? 0 : 1, 0, 0);
        m_slotBoxes[i] = box;
    }
    if (m_pageCount > 1) {
        AddPlainLoginButton(this, "scroll1left", 44, 110, kPrevPageId);
        AddPlainLoginButton(this, "scroll1right", 520, 110, kNextPageId);
    }
    m_renameButton = AddLoginButton(this, "login_interface\\btn_change_name", kParked, kParked, kRenameReopenId);
    for (int l = 0; l < 12; ++l) {
        auto* label = new UILabel;
        label->Create(90, 15);
        // Two columns of six: label 7 lands at x 69 + 144 = 213 and y 206 + 16 = 222.
        // UpdateInfoLabels fills them in this same order.
        label->Move(69 + 144 * (l / 6), 206 + 16 * (l % 6));
        AddChild(label);
        m_infoLabels[l] = label;
    }
    // Needs the labels and the rename button made above, since it writes to all twelve labels and
    // places the button.
    UpdateInfoLabels();
    for (int s = 0; s < m_slotCount; ++s) {
        if (CHARACTER_INFO* record = Record(s)) {
            CharSlotPreview& preview = m_slotPreviews[static_cast<std::size_t>(s)];
            preview.x = 124 + 163 * (s % 3);
            preview.y = 157;
            FillCharPreview(*record, g_session.GetSex(), &preview);
            m_slotIsEmpty[static_cast<std::size_t>(s)] = 0;
            m_slotHeadgear2[static_cast<std::size_t>(s)] = record->headTop;
        }
    }
    for (const BottomButton& b : kBottomButtons) {
        UIBitmapButton* button = AddLoginButton(this, b.base, kParked, kParked, b.id);
        m_buttons.push_back(button);
    }
    // The bottom buttons must all exist by now: ShowButton finds them in m_buttons, parks the ones
    // that give way and reads the cancel button's width to place billing.
    ShowButton(ID_CANCEL);
    RefreshButtons();
    ShowButton(kBillingId);
    m_defOkId = ID_OK;
}

UIBitmapButton* UISelectCharWnd::Button(int id) const {
    for (UIBitmapButton* b : m_buttons)
        if (b->m_id == id) return b;
    return nullptr;
}

bool UISelectCharWnd::IsButtonShown(int id) const {
    const UIBitmapButton* b = Button(id);
    return b && b->m_show;
}

// Moves the button out of view and clears its shown flag as well. IsButtonShown reads that flag,
// so parking the play, make or delete button also stops its request.
void UISelectCharWnd::Park(int id) {
    if (UIBitmapButton* b = Button(id)) {
        b->Move(kParked, kParked);
        b->SetShow(0);
    }
}

// Places a button and parks those that cannot stand with it. Play and make share one place, both
// ending at x 525, so showing either parks the other; make also parks delete, and delete parks
// make. An id without a button does nothing.
void UISelectCharWnd::ShowButton(int id) {
    UIBitmapButton* b = Button(id);
    if (!b) return;
    switch (id) {
    case ID_OK: b->Move(525 - b->m_w, kButtonY); Park(kMakeId); break;
    case ID_CANCEL: b->Move(530, kButtonY); break;
    case kMakeId: b->Move(525 - b->m_w, kButtonY); Park(ID_OK); Park(kDeleteId); break;
    case kDeleteId: b->Move(5, kButtonY); Park(kMakeId); break;
    case kBillingId:
    case kBilling2Id: {
        const UIBitmapButton* cancel = Button(ID_CANCEL);
        b->Move(397 - (cancel ? cancel->m_w : 0) - b->m_w, kButtonY);
        break;
    }
    default: break;
    }
    b->SetShow(1);
}

void UISelectCharWnd::HideButton(int id) { Park(id); }

// The bottom buttons for the chosen slot: none beyond the usable ones, make
// for an empty slot, play and delete for a character.
void UISelectCharWnd::RefreshButtons() {
    const int slot = ChosenSlot();
    if (slot > m_usableLast) {
        HideButton(ID_OK);
        HideButton(kMakeId);
        HideButton(kDeleteId);
    } else if (!Record(slot)) {
        // ShowButton parks play and delete itself here, so neither needs hiding first.
        ShowButton(kMakeId);
    } else {
        ShowButton(ID_OK);
        ShowButton(kDeleteId);
    }
}

void UISelectCharWnd::UpdateInfoLabels() {
    // Hidden first, so that the early return for an empty slot leaves no rename button behind.
    if (m_renameButton) m_renameButton->Move(kParked, kParked);
    const CHARACTER_INFO* r = Record(ChosenSlot());
    if (!r) {
        for (UILabel* label : m_infoLabels) label->SetTextEllipsis("");
        return;
    }
    if (r->renameFlag == 0 && !m_tooManyChars && m_renameButton) m_renameButton->Move(360, kButtonY);
    const std::string texts[12] = {r->name, JobDisplayName(r->job), Number(r->baseLevel), Number(r->baseExp),
                                   Number(r->hp), Number(r->sp), Number(r->stats[0]), Number(r->stats[1]),
                                   Number(r->stats[2]), Number(r->stats[3]), Number(r->stats[4]),
                                   Number(r->stats[5])};
    for (int l = 0; l < 12; ++l) m_infoLabels[l]->SetTextEllipsis(texts[l].c_str());
}

// Takes the slot from m_page and m_slotInPage, not from the sender, which only tells which box to
// mark. StepSlot sets both before coming here; otherwise m_slotInPage follows the UM_SETSTATE that
// SendMsg handles. While a modal box is held nothing is updated or stored.
void UISelectCharWnd::ChooseBox(UIWindow* sender) {
    if (windowMgr.IsModalBoxHeld()) return;
    Invalidate();
    for (UIPictureButton* box : m_slotBoxes) {
        box->Invalidate();
        box->SendMsg(nullptr, UM_SETSTATE, box == sender ? 0 : 1, 0, 0);
    }
    g_pendingCharInfo.slot = static_cast<std::uint8_t>(ChosenSlot());
    UpdateInfoLabels();
    RefreshButtons();
    WriteLoginDword("CURSLOT", static_cast<std::uint32_t>(ChosenSlot()));
}

// Moves one slot and wraps over pages and at both ends: with 4 pages, a step back from page 0, box
// 0 goes to page 3, box 2. The wrap is made for steps of one. The modal test comes first because
// ChooseBox would refuse after the numbers had already changed.
void UISelectCharWnd::StepSlot(int delta) {
    if (windowMgr.IsModalBoxHeld() || m_busy) return;
    m_slotInPage += delta;
    if (m_slotInPage < 0) {
        m_slotInPage = 2;
        if (--m_page < 0) m_page = m_pageCount - 1;
    } else if (m_slotInPage > 2) {
        m_slotInPage = 0;
        if (++m_page >= m_pageCount) m_page = 0;
    }
    SendMsg(m_slotBoxes[m_slotInPage], UM_COMMAND, kSlotBoxId, 0, 0);
}

bool UISelectCharWnd::RefuseTooMany() {
    if (!m_tooManyChars) return false;
    OkBox(FormatOneNumber(GetMsgString(1429), m_slotTotal).c_str());
    return true;
}

bool UISelectCharWnd::IsBlocked(const CHARACTER_INFO& record, std::string* date) const {
    for (const auto& entry : g_session.m_blockedChars) {
        if (entry.first != record.charId) continue;
        *date = entry.second;
        return true;
    }
    return false;
}

void UISelectCharWnd::OnOk() {
    if (RefuseTooMany()) return;
    if (!IsButtonShown(ID_OK)) {
        // m_defOkId is ID_OK even for an empty slot, so Enter comes here and is passed on to
        // making a character.
        if (IsButtonShown(kMakeId)) OnMake();
        return;
    }
    const CHARACTER_INFO* r = Record(ChosenSlot());
    if (!r) return;
    // Holds off StepSlot until the request is done; each way out below clears it.
    m_busy = true;
    g_session.SetPlayerName(r->name);
    std::string date;
    if (IsBlocked(*r, &date)) {
        OkBox(FormatOneText(GetMsgString(823), date).c_str());
        m_busy = false;
        return;
    }
    PlayButtonSound();
    ToMode(MM_LOGIN_SETSTATE, MM_REQ_SELECT_CHAR);
    ToMode(MM_SELECT_CHAR, ChosenSlot());
    windowMgr.RemoveWindow(this);
    m_busy = false;
}

void UISelectCharWnd::OnMake() {
    // The order matters: with the make button hidden the call ends without the box of
    // RefuseTooMany.
    if (!IsButtonShown(kMakeId) || RefuseTooMany()) return;
    const int slot = ChosenSlot();
    if (slot > m_usableLast || Record(slot)) return;
    ToMode(MM_LOGIN_SETSTATE, MM_OPEN_MAKECHAR);
    windowMgr.RemoveWindow(this);
}

void UISelectCharWnd::OnDelete() {
    const int slot = ChosenSlot();
    const CHARACTER_INFO* r = Record(slot);
    // Message 33 reaches this without a click on the button, so the button's shown state is tested
    // here too.
    if (!IsButtonShown(kDeleteId) || !r || slot > m_usableLast) return;
    std::string date;
    if (IsBlocked(*r, &date)) {
        OkBox(FormatOneText(GetMsgString(823), date).c_str());
        return;
    }
    if (windowMgr.ErrorMsg(GetMsgString(19), 2, 0, 0, 0, "message") != ID_YES) return;
    m_busy = true;
    // The question above, the input box and the countdown must all agree, and giving up at one
    // skips the rest. m_busy covers the last two. The request carries no slot number, unlike
    // MM_SELECT_CHAR in OnOk.
    if (windowMgr.InputMsg() == ID_OK && windowMgr.CountdownMsg(GetMsgString(296), 10000) == ID_YES) {
        ToMode(MM_LOGIN_SETSTATE, MM_REQ_DELETE_CHAR);
        windowMgr.RemoveWindow(this);
    }
    m_busy = false;
}

void UISelectCharWnd::OnRenameDone() {
    CHARACTER_INFO* r = Record(ChosenSlot());
    if (!r || r->charId != g_session.m_renameCharId) return;
    std::memset(r->name, 0, sizeof r->name);
    // Copies at most one byte less than the field holds, after clearing it, so the name keeps a
    // terminating zero.
    std::memcpy(r->name, g_session.m_renameName, strnlen(g_session.m_renameName, sizeof r->name - 1));
    r->renameFlag = 1;
    if (m_renameButton) m_renameButton->Move(kParked, kParked);
    m_infoLabels[0]->SetTextEllipsis(r->name);
}

std::intptr_t UISelectCharWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RETURN:
        return SendMsg(this, UM_COMMAND, m_defOkId, 0, 0);
    case UM_ESCAPE:
        return 0;
    case UM_SETSTATE:
        if (a >= 0 && a <= 2) m_slotInPage = static_cast<int>(a);
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case 20: StepSlot(-1); return 0;
    case 21: StepSlot(1); return 0;
    case 33: return SendMsg(this, UM_COMMAND, kDeleteId, 0, 0);
    case UM_COMMAND:
        switch (a) {
        case kSlotBoxId: ChooseBox(sender); break;
        case ID_OK: OnOk(); break;
        case kMakeId: OnMake(); break;
        case kDeleteId: OnDelete(); break;
        case ID_CANCEL: ToMode(MM_CANCEL_LOGIN); break;
        case kNextPageId:
            if (!m_busy) StepSlot(1);
            break;
        case kPrevPageId:
            if (!m_busy) StepSlot(-1);
            break;
        case kBillingId:
        case kBilling2Id: {
            char text[kBillingBuffer] = {};
            // The buffer starts zeroed and its last byte is forced to zero, so the box gets a
            // terminated string even with no mode to fill it.
            ToMode(MM_GET_BILLING_TEXT, reinterpret_cast<std::intptr_t>(text));
            text[sizeof text - 1] = '\0';
            OkBox(text);
            break;
        }
        case kRenameReopenId:
            // An open rename window is closed first, so the new one gets the record of the slot
            // chosen now.
            windowMgr.DeleteWindow(WID_CHANGENAME);
            if (UIWindow* w = windowMgr.MakeWindow(WID_CHANGENAME))
                w->SendMsg(this, 34, reinterpret_cast<std::intptr_t>(Record(ChosenSlot())), 0, 0);
            break;
        case kRenameDoneId: OnRenameDone(); break;
        default: break;
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Looks only at the three slots of the current page and asks for one redraw at the first act name
// found from kLowerHead up; a page without one is not redrawn from here.
void UISelectCharWnd::OnProcess() {
    for (int i = 0; i < 3; ++i) {
        const auto s = static_cast<std::size_t>(m_page * 3 + i);
        if (s >= m_slotPreviews.size() || m_slotIsEmpty[s]) continue;
        const CharSlotPreview& p = m_slotPreviews[s];
        for (int l = CharSlotPreview::kLowerHead; l < CharSlotPreview::kLayers; ++l)
            if (!p.actNames[l].empty()) {
                Invalidate();
                return;
            }
    }
}

void UISelectCharWnd::OnDraw() {
    DrawWindowPicture(this, "유저인터페이스\\login_interface\\win_select.bmp");
    if (m_tooManyChars)
        TextOut(15, 23, FormatOneNumber(GetMsgString(1429), m_slotTotal).c_str(), 0, 0, 11, 0x0000FF);
    char count[32];
    std::snprintf(count, sizeof count, "%d / %d", m_usedCount, m_slotTotal);
    const char kUsedTotal[] = "(Used / Total)";
    const int x1 = m_w - GetTextWidth(kUsedTotal, 0, 0, 11, false) - 10;
    TextOut(x1, 200, kUsedTotal, 0, 0, 11, 0x5C5C5C);
    const int x2 = x1 - GetTextWidth(count, 0, 0, 12, false) - 10;
    TextOut(x2, 200, count, 0, 0, 11, m_tooManyChars ? 0x7F3CFF : 0x996F5A);
    char page[32], total[24];
    std::snprintf(page, sizeof page, "%d", m_page + 1);
    std::snprintf(total, sizeof total, " / %d", m_pageCount);
    // Both parts are measured as one string to centre them, then drawn apart because the current
    // page has its own colour.
    const int pageX = (m_w - GetTextWidth((std::string(page) + total).c_str(), 0, 0, 12, false)) / 2;
    TextOut(pageX, 187, page, 0, 0, 11, 0x7F3CFF);
    TextOut(pageX + GetTextWidth(page, 0, 0, 11, false), 187, total, 0, 0, 11, 0x666666);
    for (int i = 0; i < 3; ++i) {
        const int s = m_page * 3 + i;
        // Both ends count: with m_premiumFirst 9 and m_usableLast 11, slots 9 to 11 carry the
        // premium text and slot 12 reads as not available.
        if (s >= m_premiumFirst && s <= m_usableLast) {
            TextOut(163 * i + 66, 107, "Premium Service", 0, 1, 18, 0);
            TextOut(163 * i + 136, 50, "Premium ", 0, 1, 15, 0x0000FF);
            TextOut(163 * i + 142, 63, "Service", 0, 1, 15, 0x0000FF);
        }
        if (s > m_usableLast) TextOut(163 * i + 82, 107, "Not Available", 0, 1, 18, 0);
        else if (s < m_slotCapacity && !m_slotIsEmpty[static_cast<std::size_t>(s)]) {
            PreviewDraw how;
            how.elapsedMs = NowMs() - m_createTime;
            how.upperHeadgear = m_slotHeadgear2[static_cast<std::size_t>(s)];
            how.overlays = true;
            how.keptShift = &m_keptHairShift;
            DrawCharPreview(this, m_slotPreviews[static_cast<std::size_t>(s)], how);
        }
    }
}
