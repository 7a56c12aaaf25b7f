// The release step of the buttons that report clicks with messages of their
// own (text buttons, right-click bitmap buttons).
#pragma once
class UIButton;

// Ignored (false) while disabled or without the capture. Otherwise state 1
// inside, 0 outside, redraw, the capture released; true inside.
bool ReleaseClick(UIButton* button, int x, int y);
