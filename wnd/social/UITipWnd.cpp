/*
 * Shows tips one at a time and lets the user switch off their display at startup. OnCreate builds
 * the controls and picks a random tip, and the back and next buttons move m_tipIndex through Step.
 * Both ways end in ShowTip, which sends the tip to the window's own UM_ADDTEXT handler, where the
 * list is refilled. The check box state goes to the member, the global and the registry together.
 */
#include "wnd/social/UITipWnd.h"

#include <cstdlib>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/DisplaySettings.h"
#include "session/TipOfTheDay.h"
#include "login/LoginButtons.h"
#include "platform/file/Registry.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/ChatWndParts.h"

namespace {

const char kBasic[] = "유저인터페이스\\basic_interface\\";

int TipCount() {
    // The tips are loaded on first need, so opening the window and each step can simply ask for
    // the count.
    if (!g_tipOfTheDay.IsLoaded()) g_tipOfTheDay.Load();
    return g_tipOfTheDay.GetTipCount();
}

}  // namespace

void UITipWnd::StoreShowAtStart(int state) {
    void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str(), RegistryAccess::kAll, true);
    // If the key cannot be opened the choice is not stored, but it still holds for this run
    // through g_showTipsAtStartup.
    if (!key) return;
    const std::uint32_t value = static_cast<std::uint32_t>(state);
    SetRegistryValue(key, "SHOWTIPSATSTARTUP", kRegistryDword, &value, sizeof value);
    CloseRegistryKey(key);
}

void UITipWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "btn_back", 144, h - 24, kBackId);
    AddLoginButton(this, "btn_next", 189, h - 24, kNextId);
    AddLoginButton(this, "btn_close", 234, h - 24, ID_CLOSE, "/tip");
    m_defOkId = kBackId;
    m_textList = AddBoxTextList(this, 10, 22, w - 20, h - 55);
    m_showAtStart = g_showTipsAtStartup;
    const char* caption = GetMsgString(176);
    m_checkBox = new UICheckBox;
    m_checkBox->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", caption);
    m_checkBox->Create(GetTextWidth(caption, 0, 0, 12, false) + 12, 12);
    m_checkBox->Move(10, h - 20);
    AddChild(m_checkBox);
    m_checkBox->SetCheck(m_showAtStart);
    const int count = TipCount();
    // The test also keeps the remainder from dividing by zero; without tips the list stays empty,
    // heading included.
    if (count > 0) {
        m_tipIndex = std::rand() % count;
        ShowTip();
    }
}

void UITipWnd::ShowTip() {
    const Tip* tip = g_tipOfTheDay.GetTip(m_tipIndex);
    SendMsg(this, UM_ADDTEXT, reinterpret_cast<std::intptr_t>(tip), 0, 0);
}

void UITipWnd::Step(int by) {
    const int count = TipCount();
    if (count <= 0) return;
    // Adding count before the second remainder keeps the index from going negative. With 5 tips,
    // back from 0 gives -1, then 4; next from 4 gives 0.
    m_tipIndex = ((m_tipIndex + by) % count + count) % count;
    ShowTip();
}

void UITipWnd::OnDraw() {
    DrawTitleBar(true, GetMsgString(174));
    if (m_h <= 17) return;
    // Rounds up so that the 8 pixel border pieces cover the whole height: at m_h 200, 162 / 8
    // becomes 21 pieces.
    const int m = (m_h - 38 + 7) / 8;
    int right = 0, unused = 0;
    MeasureBitmap((std::string(kBasic) + "itemwin_right.bmp").c_str(), true, &right, &unused);
    for (int k = 0; k < m; ++k) {
        DrawBitmapByName(0, 17 + 8 * k, (std::string(kBasic) + "itemwin_left.bmp").c_str(), false);
        DrawBitmapByName(m_w - right, 17 + 8 * k, (std::string(kBasic) + "itemwin_right.bmp").c_str(),
                         false);
    }
    const std::uint32_t chip = ColorChip(2, 2);
    DrawBox(20, 17, (m_w - 60) % 32, m_h - 38, chip);
    // Fills the strip left over below the 32 pixel rows. At m_h 200 there are 5 rows, so it starts
    // at 17 + 160 = 177 and is 2 high.
    DrawBox(20, 17 + 32 * ((m_h - 38) / 32), m_w - 24, (m_h - 38) % 32, chip);
    DrawButtonBar(2, 1);
    const int r = (m_h - 38) / 32;
    for (int k = 0; k < r; ++k) DrawItemSlot(40, 17 + 32 * k);
    // Only one slot is drawn per row; this plain fill takes the rest of the width from x 72 on.
    DrawBox(72, 17, 32 * ((m_w - 40) / 32) - 32, 32 * r, chip);
}

std::intptr_t UITipWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_TIP);
        } else if (a == kShowAtStartId) {
            m_showAtStart = static_cast<int>(b);
            g_showTipsAtStartup = m_showAtStart;
            StoreShowAtStart(m_showAtStart);
        } else if (a == kNextId) {
            Step(1);
        } else if (a == kBackId) {
            Step(-1);
        }
        return 0;
    case UM_ADDTEXT: {
        // Emptied first so that the new tip replaces the old one. The heading is added next, and a
        // null tip leaves it standing alone.
        m_textList->ClearItems();
        m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(GetMsgString(175)), kLineBytes, 0);
        if (const auto* tip = reinterpret_cast<const Tip*>(a))
            for (const std::string& line : *tip)
                m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(line.c_str()), kLineBytes, 0);
        m_textList->Invalidate();
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
