// What the companion and monster information windows share: message texts,
// yes/no questions, the colour chips, drawn titles, a monster's sprite picture
// and expiry times written in a message text's date format.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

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
// The local time of a time_t written with the format's %Y %y %m %d %H %M %S and
// %%; any other sequence is copied as it stands (the format comes from a data file).
std::string FormatLocalTime(const char* format, std::time_t when);

}  // namespace companionwnd
