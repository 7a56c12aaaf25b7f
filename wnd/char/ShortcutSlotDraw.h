// One slot of the shortcut bar and of the quick slot, drawn the same way by
// both: an item's icon with its count below it, or a skill's icon, greyed
// with the delay mark while the skill's delay lasts, with its use level.
#pragma once

struct ShortcutSlot;
class UIFrameWnd;

namespace charwnd {

// The slot at (x, y) of the window; a skill without an icon takes missingIcon
// when it is not null. Ended delays are dropped from the session's list.
void DrawShortcutSlot(UIFrameWnd* window, const ShortcutSlot& slot, int x, int y, const char* missingIcon);

}  // namespace charwnd
