/*
 * Builds the form for registering a party-booking advertisement and turns its contents into one
 * register request. OnCreate makes the check boxes of every job group at once; ShowJobGroup then
 * only changes which group is visible, so ticks made in one group survive a switch to another. The
 * combo boxes report back through SendMsg, which keeps m_regionSel and m_mapSel in step with the
 * lists. On OK, Register gathers the ticks of all groups, checks them and the level, and only then
 * fills m_regRecord.
 */
#include "wnd/community/UIPartyBookingRegWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "login/LoginButtons.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"

namespace {

constexpr int kMaxLevel = 150, kMaxJobs = 6;

UILabel* AddLabel(UIWindow* parent, int x, int y, int w, const char* text) {
    auto* label = new UILabel;
    label->Create(w, 15);
    label->Move(x, y);
    label->SetText(text, 0);
    parent->AddChild(label);
    return label;
}

}  // namespace

void UIPartyBookingRegWnd::OnCreate(int w, int h) {
    AddLabel(this, 16, 2, w - 32, GetMsgString(1688));
    MakeCloseButton("");
    MakeMiniButton("");
    AddLabel(this, 10, 23, 40, "LEVEL");
    AddLabel(this, 10, 45, 40, "MAP");
    AddLabel(this, 10, 70, 40, "JOB");
    m_okButton = AddLoginButton(this, "btn_ok", w - 93, h - 24, ID_OK);
    m_cancelButton = AddLoginButton(this, "btn_cancel", w - 46, h - 24, ID_CANCEL);
    // Group numbers run from 1 while m_jobChecks counts from 0, hence the g - 1 when a box is
    // stored.
    for (int g = 1; g <= booking::kGroupCount; ++g) {
        const booking::JobGroup& group = booking::Group(g);
        for (int k = 0; k < group.count; ++k) {
            auto* box = new UICheckBox;
            box->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                      GetMsgString(group.firstText + k));
            box->Create(110, 12);
            // Two columns with the first eight boxes on the left, 25 pixels apart: k = 3 lands at
            // (54, 174) and k = 9 at (180, 124).
            box->Move(k < 8 ? 54 : 180, 99 + 25 * (k < 8 ? k : k - 8));
            box->m_isHidden = 1;
            box->m_isDisabled = 1;
            box->SetShow(0);
            AddChild(box);
            // The key is the job word sent in the request, so Register needs no lookup from box to
            // job.
            m_jobChecks[g - 1][static_cast<std::int16_t>(group.base + k)] = box;
        }
    }
    ShowJobGroup(0);
    m_levelEdit = new UIEditBox;
    m_levelEdit->Create(40, 16);
    m_levelEdit->Move(50, 20);
    m_levelEdit->m_maxLength = 5;
    m_levelEdit->SetBackColor(232, 232, 232);
    m_levelEdit->SetFrameColor(100, 100, 100);
    m_levelEdit->m_noFrame = 0;
    AddChild(m_levelEdit);
    m_jobGroupCombo = booking::AddCombo(this, 50, 68, 150);
    m_regionCombo = booking::AddCombo(this, 50, 43, 100);
    m_mapCombo = booking::AddCombo(this, 155, 43, 190);
    // Region 1 stands for "any map" in a search and is not offered here.
    booking::LoadRegionMaps(2, &m_regionNames, &m_regionMaps);
    for (const std::string& name : m_regionNames) m_regionCombo->AddItem(name.c_str(), 0);
    m_regionCombo->SelectItem(0);
    // Calls the handler directly, so the map list is filled and both selections are set for row 0
    // before the user touches a combo box.
    SendMsg(m_regionCombo, UM_COMBOBOX_SELECTED, 0, 0, 0);
    for (int g = 1; g <= booking::kGroupCount; ++g) m_jobGroupCombo->AddItem(GetMsgString(booking::Group(g).nameText), 0);
    m_jobGroupCombo->SelectItem(0);
}

void UIPartyBookingRegWnd::ShowJobGroup(int group) {
    if (group < 0 || group >= booking::kGroupCount || group == m_shownGroup) return;
    // On the first call m_shownGroup is -1 and nothing has to be hidden, because OnCreate made the
    // boxes hidden and disabled.
    if (m_shownGroup >= 0) {
        for (auto& boxes : m_jobChecks)
            for (auto& entry : boxes) {
                entry.second->m_isHidden = 1;
                entry.second->m_isDisabled = 1;
                entry.second->SetShow(0);
            }
    }
    for (auto& entry : m_jobChecks[group]) {
        entry.second->m_isHidden = 0;
        entry.second->m_isDisabled = 0;
        entry.second->SetShow(1);
    }
    m_shownGroup = group;
    Invalidate();
}

void UIPartyBookingRegWnd::FillMaps(int region) {
    m_mapCombo->ResetContent();
    const auto maps = m_regionMaps.find(region);
    // A region without an entry leaves the map list empty, since the old rows are already gone.
    if (maps == m_regionMaps.end()) return;
    for (const auto& map : maps->second) m_mapCombo->AddItem(map.first.c_str(), 0);
}

void UIPartyBookingRegWnd::Register() {
    PartyBookingRegRecord record;
    int checked = 0;
    for (const auto& boxes : m_jobChecks)
        for (const auto& entry : boxes) {
            if (entry.second->m_state == 0) continue;
            // Counting goes on past six so that the message below can give the real number, while
            // record.jobs is not written beyond its end. Jobs are taken group by group in
            // ascending word order, and unused places stay -1.
            if (checked < kMaxJobs) record.jobs[checked] = entry.first;
            ++checked;
        }
    if (checked == 0) return booking::OkBox(GetMsgString(1768));
    if (checked > kMaxJobs) return booking::OkBox(FillFormat(GetMsgString(1769), {checked}).c_str());
    const std::string text = m_levelEdit->GetText();
    if (!booking::AllDigits(text)) return booking::OkBox(GetMsgString(1770));
    const auto level = static_cast<std::int16_t>(booking::LeadingNumber(text));
    if (level < 1 || level > kMaxLevel) return booking::OkBox(GetMsgString(1771));
    record.level = level;
    // The high byte is the region row plus one, the low byte the map row: region row 2 with map
    // row 5 gives 3 << 8 | 5 = 773.
    record.mapWord = static_cast<std::int16_t>((m_regionSel + 1) << 8 | (m_mapSel & 0xFF));
    m_regRecord = record;
    // m_regRecord is stored first, so it holds the new advertisement on both paths. When
    // DeleteWindow answers true for the recruit window, the method ends here and queues no
    // register request.
    if (windowMgr.DeleteWindow(WID_PARTYBOOKING)) return;
    booking::Send(booking::RegisterRequest(record.level, record.mapWord, record.jobs));
}

void UIPartyBookingRegWnd::OnDraw() {
    DrawTitleBar(true, nullptr);
    // At the minimized height of 17 the body box would get a height of 17 - 38 = -21, so only the
    // title bar is drawn.
    if (m_isMinimized) return;
    DrawBox(0, 17, m_w, m_h - 38, GetColorChipValue(2, 2));
    // The second box is one pixel smaller on each side, which leaves a black outline around the
    // job area.
    DrawBox(50, 95, 260, 198, 0x000000);
    DrawBox(51, 96, 258, 196, 0xF0F0F0);
    DrawButtonBar(2, 1);
}

std::intptr_t UIPartyBookingRegWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                            std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_OK: Register(); break;
        case ID_CANCEL:
        case ID_CLOSE: windowMgr.DeleteWindow(WID_PARTYBOOKINGREG); break;
        case ID_MINI:
            if (m_isMinimized) {
                Resize(m_w, m_savedHeight);
            } else {
                m_savedHeight = m_h;
                Resize(m_w, 17);
            }
            m_isMinimized = !m_isMinimized;
            Invalidate();
            break;
        default: break;
        }
        return 0;
    case UM_COMBOBOX_SELECTED:
        if (sender == m_regionCombo) {
            // Rows count from 0 but the map lists offered here start at region 2, so row 3 fills
            // in the maps of region 5. The map choice then goes back to row 0, as the old row
            // belonged to another list.
            FillMaps(static_cast<int>(a) + 2);
            m_regionSel = static_cast<std::int16_t>(a);
            m_mapCombo->SelectItem(0);
            m_mapSel = 0;
        } else if (sender == m_mapCombo) {
            m_mapSel = static_cast<std::int16_t>(a);
        } else if (sender == m_jobGroupCombo) {
            ShowJobGroup(static_cast<int>(a));
        }
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
