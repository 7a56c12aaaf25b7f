// Weapon and shield classes of item ids.
#pragma once

// 0 for no weapon (id 0), 1 to 23 by id range, -1 for an id in no range.
int GetWeaponClass(int itemId);
// 1 to 4 for the listed shields, 0 for every other id.
int GetShieldClass(int itemId);
