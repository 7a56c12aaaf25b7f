// Pieces the login windows share: their bitmap buttons and click sound, the
// name box and the window picture.
#pragma once

class UIBitmapButton;
class UIBitmapEditBox;
class UITextListBox;
class UIWindow;

// A button on base + ".bmp", "_a.bmp" and "_b.bmp" (up, over, down), base
// under "유저인터페이스\", sized to its bitmaps, added to the parent.
UIBitmapButton* AddLoginButton(UIWindow* parent, const char* base, int x, int y, int id,
                               const char* toolTip = nullptr);
// A picture button on base + "a.bmp", "b.bmp" and "c.bmp" (up, over, down).
UIBitmapButton* AddLetteredButton(UIWindow* parent, const char* base, int x, int y, int id);
// A button with one bitmap for all three looks (base + ".bmp").
UIBitmapButton* AddPlainLoginButton(UIWindow* parent, const char* base, int x, int y, int id,
                                    const char* toolTip = nullptr);
// "버튼소리.wav" at the listener.
void PlayButtonSound();
// The name box on "name-edit.bmp" (24 characters, id ID_OK), given the focus.
UIBitmapEditBox* AddNameEdit(UIWindow* parent, int x, int y);
// A box's text area, on the colour of chip (2, 2), added to the parent.
UITextListBox* AddBoxTextList(UIWindow* parent, int x, int y, int w, int h);
// The window's picture (through the skin), or a plain panel when it is missing.
void DrawWindowPicture(UIWindow* window, const char* name);
