// What the description, card and book windows share: the language's charset
// prefix for their lines, picture sizes, and item records made from an id text.
#pragma once
#include <string>

class ItemInfo;

namespace describe_wnd {

// The user's charset prefix ("|" and two hex digits) while texts carry one, else "".
std::string CharsetPrefix();
// A picture's width and height through the skin; false (0 x 0) when it does not load.
bool PictureSize(const char* name, int* w, int* h);
// The number of a decimal id text; 0 when the text holds no number of at most ten digits.
int IdOfText(const char* text);

}  // namespace describe_wnd
