/*
 * Lets the user change display detail, skin and a few input options, with two different times of
 * effect. OnCreate loads the current detail settings into members, the sliders and the trilinear
 * box change just those members, and Apply writes them out when the window is closed. The other
 * check boxes write straight to the session through OptionOf, and a skin picked from the drop-down
 * list is set as soon as the list reports it. SendMsg is where these paths part.
 */
#include "wnd/char/UIDetailLevelWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "app/config/DisplaySettings.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/render/TexMgr.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/char/CharWndSupport.h"

namespace {

// Check boxes report under this UM_COMMAND id, with the new state in b; the sender tells which box
// it was.
constexpr int kCheckCommand = 151;
// The message that gives the drop-down list the id of the window it was opened for.
constexpr int kDropDownOwner = 83;
enum : int { kMsgTitle = 1484, kMsgSprite = 324, kMsgTexture = 325, kMsgSkin = 1497, kMsgSnap = 278 };
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

UICheckBox* AddCheck(UIWindow* parent, const char* caption, int x, int y, int w, int state) {
    auto* box = new UICheckBox;
    box->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", caption);
    box->Create(w, 12);
    box->Move(x, y);
    box->SetCheck(state);  // not attached yet: no command
    parent->AddChild(box);
    return box;
}

// Makes a slider with the three positions 0 to kMaxLevel. The caller reads the current level
// beforehand, because the start position is set before the slider is attached.
UIScrollBar* AddSlider(UIWindow* parent, int x, int y, int position) {
    auto* slider = new UIScrollBar;
    slider->Create(x, y, 0, 181);
    slider->SetRange(UIDetailLevelWnd::kMaxLevel, 1, UIDetailLevelWnd::kMaxLevel + 1);
    slider->SetPos(position);
    parent->AddChild(slider);
    return slider;
}

}  // namespace

// The width flag must be tested first: level 0 sets both flags and level 1 just the height flag,
// so testing height first would report level 0 as 1. Apply is the exact reverse.
int UIDetailLevelWnd::CurrentSpriteLevel() { return g_sprHalveWidth ? 0 : g_sprHalveHeight ? 1 : 2; }

// Reads more values than Apply writes: 4 and above is level 0, 2 is level 1 and the rest is level
// 2, while Apply stores just 4, 2 or 1. A detail of 8 thus opens as level 0 and becomes 4 on
// closing.
int UIDetailLevelWnd::CurrentTextureLevel() { return g_textureDetail >= 4 ? 0 : g_textureDetail == 2 ? 1 : 2; }

void UIDetailLevelWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("Alt+D");
    // The levels are read before the controls are made, as the sliders and the trilinear box take
    // their start positions from them.
    m_spriteLevel = CurrentSpriteLevel();
    m_textureLevel = CurrentTextureLevel();
    m_trilinear = g_mipmapOption ? 1 : 0;
    m_spriteSlider = AddSlider(this, 58, 38, m_spriteLevel);
    m_textureSlider = AddSlider(this, 58, 70, m_textureLevel);
    m_trilinearCheck = AddCheck(this, "Trilinear", 6, h - 20, w / 2, m_trilinear);
    m_skinButton = new UIInvisibleButton;
    m_skinButton->Create(181, 16);
    m_skinButton->Move(58, 97);
    m_skinButton->m_id = kSkinCommand;
    m_skinButton->SetToolTip("Select Skin");
    AddChild(m_skinButton);
    m_attackCheck = AddCheck(this, "attack", 60, 125, 48, g_session.m_monsterSnapOn_NoSkill);
    m_skillCheck = AddCheck(this, "skill", 110, 125, 48, g_session.m_monsterSnapOn_Skill);
    m_itemCheck = AddCheck(this, "item", 152, 125, 48, g_session.m_isItemSnap);
    m_noCtrlCheck = AddCheck(this, "NoCtrl", w - 55, h - 20, 52, g_session.m_isNoCtrl);
}

// Maps a box to the session value it edits, or null for other controls. The trilinear box is left
// out because its value waits for Apply. Callers must not pass null: before OnCreate it would
// match the first box.
int* UIDetailLevelWnd::OptionOf(const UIWindow* box) const {
    if (box == m_attackCheck) return &g_session.m_monsterSnapOn_NoSkill;
    if (box == m_skillCheck) return &g_session.m_monsterSnapOn_Skill;
    if (box == m_itemCheck) return &g_session.m_isItemSnap;
    if (box == m_noCtrlCheck) return &g_session.m_isNoCtrl;
    return nullptr;
}

// Moves the pending level and returns how far it really went, which can be less than asked: from
// level 1 an amount of 5 ends at 2 and returns 1, and a step right from 2 returns 0. A slider
// other than the sprite one is taken as the texture slider, so SendMsg checks the sender first.
int UIDetailLevelWnd::Step(UIScrollBar* slider, int message, std::intptr_t amount) {
    int& value = slider == m_spriteSlider ? m_spriteLevel : m_textureLevel;
    const int old = value;
    const long long delta = message == UM_SCROLLLEFT ? -1 : message == UM_SCROLLRIGHT ? 1 : amount;
    value = static_cast<int>(std::clamp<long long>(old + delta, 0, kMaxLevel));
    slider->SetPos(value);
    slider->Invalidate();
    Invalidate();
    return value - old;
}

void UIDetailLevelWnd::Apply() {
    EngineSettings& engine = GetEngineSettings();
    // Sprites already loaded keep their resolution; the next loads take the new one.
    g_sprHalveWidth = engine.sprHalveWidth = m_spriteLevel == 0 ? 1 : 0;
    // Level 1 halves the height alone, and level 0 halves the height and, by the line above, the
    // width.
    g_sprHalveHeight = engine.sprHalveHeight = m_spriteLevel <= 1 ? 1 : 0;
    // Kept before the overwrite, as the reload below depends on whether the detail changed.
    const int oldDetail = g_textureDetail;
    g_textureDetail = engine.textureDetail = m_textureLevel == 0 ? 4 : m_textureLevel == 1 ? 2 : 1;
    // The device gets the new mipmap setting before the textures load again, so that they load
    // under it. The else branch avoids a second reload when both settings changed, and with
    // neither changed there is none.
    if (m_trilinear != g_mipmapOption) {
        g_mipmapOption = engine.mipmapOption = m_trilinear;
        g_3dDevice.UpdateMipmapSetting();
        g_texMgr.ReloadAll();
    } else if (g_textureDetail != oldDetail) {
        g_texMgr.ReloadAll();
    }
}

void UIDetailLevelWnd::OpenSkinList() {
    // Removes a list that is already open, so repeated clicks start from a fresh one.
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    list->SendMsg(this, UM_ADDITEM, reinterpret_cast<std::intptr_t>(g_basicSkinName), 0, 0);
    for (const std::string& name : g_skinMgr.m_skinNames)
        list->SendMsg(this, UM_ADDITEM, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0);
    // Row 0 is the basic skin, which has index -1 in the skin manager, so a row is the index plus
    // 1. The UM_COMBOBOX_SELECTED handler subtracts it again.
    list->SendMsg(this, UM_SETCURSEL, g_skinMgr.m_curSkin + 1, 0, 0);
    const int rows = static_cast<int>(g_skinMgr.m_skinNames.size()) + 1;
    // Rows are 16 pixels high and the list stops growing at five: 3 skins make 4 rows and 64
    // pixels, 7 skins would need 128 and get 80.
    list->Resize(181, std::min(rows * 16, 80));
    list->SendMsg(this, kDropDownOwner, WID_DETAILLEVEL, 0, 0);
    int gx = 0, gy = 0;
    m_skinButton->GetGlobalCoor(&gx, &gy);
    // The button's position is turned into screen coordinates, and the list opens 18 pixels lower,
    // right under the outline OnDraw paints around the button.
    list->Move(gx + 1, gy + 17 + 1);
}

std::intptr_t UIDetailLevelWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CANCEL || a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_DETAILLEVEL);
            Apply();
        } else if (a == kSkinCommand) {
            OpenSkinList();
        } else if (a == kCheckCommand && sender) {
            // The trilinear state just waits in its member, since changing it means reloading
            // textures; the other boxes take effect here.
            if (sender == m_trilinearCheck)
                m_trilinear = b ? 1 : 0;
            else if (int* option = OptionOf(sender))
                *option = static_cast<int>(b);
            if (UIWindow* commands = windowMgr.GetWindow(WID_COMMANDLIST)) commands->Invalidate();
        }
        return 0;
    case UM_SCROLLCOLS:
    case UM_SCROLLLEFT:
    case UM_SCROLLRIGHT:
        // The sender must be one of the two sliders before the cast, and the result tells it how
        // far the level moved.
        if (sender && (sender == m_spriteSlider || sender == m_textureSlider))
            return Step(static_cast<UIScrollBar*>(sender), message, a);
        return 0;
    case UM_COMBOBOX_SELECTED:
        // Picking the skin already in use does nothing, which spares redrawing the windows.
        if (a - 1 != g_skinMgr.m_curSkin) {
            windowMgr.InvalidateAllWindows();
            g_skinMgr.SetCurSkin(static_cast<int>(a - 1));
        }
        return 0;
    case UM_REDRAW:
        // The boxes do not exist before OnCreate. Afterwards this copies the session values back
        // into them, so an option changed elsewhere shows correctly once UM_REDRAW arrives.
        if (m_attackCheck) {
            m_attackCheck->SetCheck(g_session.m_monsterSnapOn_NoSkill);
            m_skillCheck->SetCheck(g_session.m_monsterSnapOn_Skill);
            m_itemCheck->SetCheck(g_session.m_isItemSnap);
            m_noCtrlCheck->SetCheck(g_session.m_isNoCtrl);
        }
        Invalidate();
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIDetailLevelWnd::OnDraw() {
    DrawTitleBar(false, "");
    DrawBackground(17, nullptr);
    DrawButtonBar(2, 1);
    const char* title = GetMsgString(kMsgTitle);
    TextOut(17, 4, title, 0, 0, 12, kWhite);
    TextOut(16, 3, title, 0, 0, 12, kBlack);
    TextOut(18, 22, GetMsgString(kMsgSprite), 0, 0, 12, kBlack);
    TextOut(18, 54, GetMsgString(kMsgTexture), 0, 0, 12, kBlack);
    TextOut(18, 100, GetMsgString(kMsgSkin), 0, 0, 12, kBlack);
    TextOut(18, 125, GetMsgString(kMsgSnap), 0, 0, 12, kBlack);
    // The skin row takes its position from the button, so it is left out until the button exists.
    if (!m_skinButton) return;
    DrawBoxOutline(m_skinButton->m_x, m_skinButton->m_y, 181, 18, 0xC0C0C0);
    DrawBitmapByName(221, m_skinButton->m_y, charwnd::BasicPicture("txtbox_btn_a.bmp").c_str(), false);
    TextOut(61, 101, g_skinMgr.GetCurSkinName(), 0, 0, 12, kBlack);
}
