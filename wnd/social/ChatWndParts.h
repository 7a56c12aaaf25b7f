// Pieces the chat windows share: the resize grip and its size steps, the
// pop-up menu placed at the mouse, the drop-down arrow button and the
// interface palette's colours in drawing order.
#pragma once
#include <cstdint>

class UIBitmapButton;
class UIChatListBox;
class UIResizer;
class UIWindow;

// The grip in the right-bottom corner of a w x h window, added to it.
UIResizer* AddResizeGrip(UIWindow* parent, int w, int h);
// A requested size held to 280..512 x 120..384, in steps of 32 from 280 x 120.
void SnapChatWndSize(int* w, int* h);
// The menu one pixel right of and below the mouse, kept on the screen.
void PlaceMenuAtMouse(UIWindow* menu);
// The arrow button of a drop-down field ("txtbox_btn_a/b/c"), sized to its bitmaps, added to the parent.
UIBitmapButton* AddDropDownButton(UIWindow* parent, int x, int y, int id);
// The manager's page keys (3 up, 4 down) to a line list that holds lines, as its messages 9 and 10.
void PassPageKey(UIWindow* from, UIChatListBox* lines, int message);
// A picture button of "유저인터페이스\<name>a/b/c.bmp" (up, over, down), sized to them, added at (x, y).
UIBitmapButton* AddEscButton(UIWindow* parent, const char* name, int x, int y, int id);
// A colour of "colorchip.bmp" as a drawing colour (red in the low byte).
std::uint32_t ColorChip(int column, int row);
