// What the two mail windows share: their picture buttons and caption, the
// fields of the mail records the session keeps as wire bytes, and the
// attachment's balloon.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ItemInfo;
class UIBitmapButton;
class UIWindow;

namespace mail_wnd {

// "name" under the basic interface folder, through the skin.
std::string Picture(const char* name);
// A button of name + ".bmp" (up) and name + "_a.bmp" (over and down) under the
// basic interface folder, sized to its picture, at (x, y) of the parent.
UIBitmapButton* AddButton(UIWindow* parent, const char* name, int x, int y, int id);
// The caption in white at (26, 4) and in black at (25, 3).
void DrawCaption(UIWindow* window, const char* caption);

// At most n bytes of the field at `at`, never past the record's end (no
// terminator needed), cut after the last whole character.
std::string FieldText(const std::vector<std::uint8_t>& record, std::size_t at, std::size_t n);
// Little-endian fields; 0 when the record ends before the field does.
std::uint32_t FieldU32(const std::vector<std::uint8_t>& record, std::size_t at);
std::uint16_t FieldU16(const std::vector<std::uint8_t>& record, std::size_t at);
std::uint8_t FieldU8(const std::vector<std::uint8_t>& record, std::size_t at);

// Message text 183 with the item's shown name and count, as the current
// mode's balloon at the window point (x, y).
void ShowItemBalloon(UIWindow* window, const ItemInfo& item, int x, int y, std::uint32_t colour);

}  // namespace mail_wnd
