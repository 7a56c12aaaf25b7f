// The element names of the talk tables: hunger, pet and monster event words
// and the pets' talk names.
#pragma once

// 0-4: "hungry" .. "so_full"; any other level "hungry".
const char* GetHungerWord(int hungerLevel);
// 0-10: "feeding" .. "connect"; any other number "normal".
const char* GetPetEventWord(int event);
// 0-6: "attack" .. "dead"; any other number null.
const char* GetMonsterEventWord(int event);
// The pet's element in the pet talk table, as written; "jellop" when unlisted.
const char* GetPetTalkName(int petJob);
