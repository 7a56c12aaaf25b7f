// What the companion and monster information windows share: message texts,
// yes/no questions, the colour chips, drawn titles and a monster's sprite picture.
#pragma once
#include <cstdint>
#include <string>

class UIFormEditBox;
class UIWindow;

namespace companionwnd {

std::string Text(int id);
// A yes/no box of the message text; true only for a yes (a box that could not open is no).
bool AskYesNo(const std::string& text);
bool AskYesNo(int textId);
void ShowOk(const std::string& text);
std::uint32_t Chip(int column, int row);
// The title in black over a white shadow one pixel right and down.
void DrawTitle(UIWindow* window, int x, int y, const char* title);
// The companion's name box (80 x 16, grey, 50 bytes), not yet placed.
UIFormEditBox* AddNameBox(UIWindow* parent);
// The rename question of the pet and the homunculus: a name of 24 bytes or more
// is refused with the tooLong text; otherwise asked with the ask text filled
// with the name. True after a yes; any other answer puts the current name back.
bool ConfirmRename(UIFormEditBox* box, const std::string& current, int tooLong, int ask);
// The homunculus's deletion and the mercenary's dismissal after a yes to the
// ask text: the mode message with command 2, the pending AI message cleared,
// the present flag cleared, the skill list and the window closed.
bool ReleaseCompanion(int askText, int modeMessage, void (*clearAi)(), std::uint8_t* present, int skillWnd,
                      int infoWnd);
// The homunculus's and the mercenary's column of seven combat values (right-aligned
// at x 79) and the attack speed of the eighth value, (2000 - value) / 10.
void DrawCombatValues(UIWindow* window, const int* values);
// "%d / %d" of two values at a point.
void DrawPair(UIWindow* window, int x, int y, int first, int second, bool rightAligned);
// The homunculus's and the mercenary's HP and SP gauges at their places.
void AddGauges(UIWindow* window, const int* hp, const int* maxHp, const int* sp, const int* maxSp);
// Draws the named picture (through the skin) when it exists; false when it does not.
bool DrawBitmapIfPresent(UIWindow* window, int x, int y, const char* name);
// The first clip of motion 0 of action 0 of "몬스터\<name>.spr/.act" centred on
// (cx, cy), and with allClips the later clips at their offsets from the first.
// False (nothing drawn) when either file is missing or does not load.
bool DrawMonsterSprite(UIWindow* window, const char* jobName, int cx, int cy, bool allClips);

}  // namespace companionwnd
