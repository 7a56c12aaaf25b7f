/*
 * Builds the small controls the login windows share and paints a window's picture. The three
 * button helpers differ only in the bitmap names they form from the base name; MakeBitmapButton
 * does the rest, with the spare size passed along. The name box and the text list are created
 * here, added to the parent and returned, so the caller can go on setting them up.
 */
#include "login/LoginButtons.h"

#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapEditBox.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextListBox.h"
#include <string>

namespace {

// Used when a bitmap is missing, so the button can still be pressed.
constexpr int kSpareWidth = 42, kSpareHeight = 20;

}  // namespace

UIBitmapButton* AddLoginButton(UIWindow* parent, const char* base, int x, int y, int id, const char* toolTip) {
    const std::string name = std::string("유저인터페이스\\") + base;
    return MakeBitmapButton(parent, name + ".bmp", name + "_a.bmp", name + "_b.bmp", x, y, id, toolTip, kSpareWidth,
                            kSpareHeight);
}

// The up look carries a letter too: base "x_" gives x_a.bmp, x_b.bmp and x_c.bmp. No tooltip is
// passed.
UIBitmapButton* AddLetteredButton(UIWindow* parent, const char* base, int x, int y, int id) {
    const std::string name = std::string("유저인터페이스\\") + base;
    return MakeBitmapButton(parent, name + "a.bmp", name + "b.bmp", name + "c.bmp", x, y, id, nullptr, kSpareWidth,
                            kSpareHeight);
}

UIBitmapButton* AddPlainLoginButton(UIWindow* parent, const char* base, int x, int y, int id, const char* toolTip) {
    const std::string name = std::string("유저인터페이스\\") + base + ".bmp";
    return MakeBitmapButton(parent, name, name, name, x, y, id, toolTip, kSpareWidth, kSpareHeight);
}

void PlayButtonSound() { CSoundMgr::PlayWave("버튼소리.wav", 0, 0, 0, 250, 40, 1.0f); }

UIBitmapEditBox* AddNameEdit(UIWindow* parent, int x, int y) {
    auto* edit = new UIBitmapEditBox;
    edit->SetBackBitmap("유저인터페이스\\login_interface\\name-edit.bmp");
    // The size is read after SetBackBitmap, so that call must stay first; a width or height still
    // at 0 falls back to 110 or 18.
    edit->Create(edit->m_w > 0 ? edit->m_w : 110, edit->m_h > 0 ? edit->m_h : 18);
    edit->Move(x, y);
    edit->m_maxLength = 24;
    edit->SetId(ID_OK);
    parent->AddChild(edit);
    windowMgr.SetFocusWindow(edit);
    return edit;
}

UITextListBox* AddBoxTextList(UIWindow* parent, int x, int y, int w, int h) {
    auto* list = new UITextListBox;
    list->Create(x, y, w, h, 0);
    GetColorChip(2, 2, &list->m_textBackColor[0], &list->m_textBackColor[1], &list->m_textBackColor[2]);
    parent->AddChild(list);
    return list;
}

void DrawWindowPicture(UIWindow* window, const char* name) {
    // The plain panel is painted only when the draw reports failure, and it covers the window's
    // full size.
    if (window->DrawBitmapByName(0, 0, name, true)) return;
    window->ClearSurface(0x00E8DCD0);
    window->DrawBoxOutline(0, 0, window->m_w, window->m_h, 0x00808080);
}
