// What the description, card and book windows share: the language's charset
// prefix for their lines and item records made from an id text.
#pragma once
#include <string>

class ItemInfo;

namespace describe_wnd {

// The user's charset prefix ("|" and two hex digits) while texts carry one, else "".
std::string CharsetPrefix();
// The number of a decimal id text; 0 when the text holds no number of at most ten digits.
int IdOfText(const char* text);

}  // namespace describe_wnd
