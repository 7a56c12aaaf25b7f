// Pieces the one-value input boxes share: their edit box and its OK press.
#pragma once

class UIEditBox;
class UIWindow;

// An edit box of w x 16 at (x, y) on a grey of that level, holding at most
// maxLength bytes, added to the parent and given the keyboard focus.
UIEditBox* AddInputEdit(UIWindow* parent, int x, int y, int w, int maxLength, int grey);
// The decimal number at the start of a text: blanks skipped, an optional
// sign, the digits up to the first other character; 0 without digits, and
// held to the 32-bit range.
int ParseLeadingNumber(const char* text);
