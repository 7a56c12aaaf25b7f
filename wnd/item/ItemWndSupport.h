// What the item windows share: counts read from text boxes, the equipment
// types, chat-line refusals, the current mode's requests and the drag's end,
// the description window and the tool-tip balloon over a cell.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/UIWindow.h"
#include "app/text/MsgFormat.h"

class CGameMode;
struct DragInfo;
class ItemInfo;
class UIBitmapButton;

namespace item_wnd {

// Leading blanks, an optional sign, then decimal digits up to the first other
// character; "" or no digits give 0. Saturates at the 32-bit limits, so no text
// wraps round to a value a limit check would let through.
int ParseCountText(const char* text);
// As ParseCountText after dropping every ',' group separator.
int ParseGroupedText(const char* text);

// A button of three pictures (base + ".bmp", "_a.bmp", "_b.bmp", base a full skin name) sized
// to them, with the control id, added to the parent at (x, y).
UIBitmapButton* AddSkinButton(UIWindow* parent, const std::string& base, int x, int y, int id);

// The text box of the item windows: w x 16 at (x, y), the light grey ground, at most chars
// bytes, holding the text; added to the parent.
template <class Box>
Box* AddTextBox(UIWindow* parent, int x, int y, int w, int chars, const char* text) {
    auto* box = new Box;
    box->Create(w, 16);
    box->Move(x, y);
    box->m_maxLength = chars;
    box->SetBackColor(232, 232, 232);
    parent->AddChild(box);
    box->SetText(text);
    return box;
}

// The skin's colour chip as 0x00BBGGRR.
std::uint32_t ChipColour(int column, int row);

// Types 4, 5, 8, 9, 11 to 15: one piece at a time, no count is asked.
bool IsEquipmentType(int itemType);

// The current mode's answer to a mode message (0 without a mode).
std::intptr_t SendModeMsg(int message, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0);
// MM_CANCEL_DRAG to the current mode: the drag record is cleared and the count box hidden.
void CancelDrag();
CGameMode* GameMode();
// The trade window is open: item windows take no drops then.
bool IsTradeOpen();

// A record holding what the drag record carries (index, prices, count, type, refine, name, cards).
ItemInfo ItemFromDrag(const DragInfo& drag);
// The count box shown for a receiver number (UIItemDropCntWnd::Receiver).
void AskCount(UIWindow* receiver, int receiverNumber);

// A message text filled with values of their own kinds (never handed to printf).
std::string MsgText(int id, std::initializer_list<MsgArg> args);
// The chat window shown, then the text as a red chat line.
void RedLine(const std::string& text);

// The item description window made and told to show the record.
void ShowItemDescription(const ItemInfo& item, int flag = 0);
// The balloon at the cell's left edge, 16 pixels above its top, in the item's name colour.
void ShowCellBalloon(UIWindow* window, const std::string& text, int cellX, int cellY, const ItemInfo& item);

}  // namespace item_wnd
