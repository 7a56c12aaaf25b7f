// What the item description window (window 12) is given with its message 29
// to show a pet egg's pet; valid during the call only.
#pragma once
#include <string>

struct PetEggView {
    int level = 0;
    int hunger = 0;
    int intimacy = 0;
    int accessory = 0;
    int renamed = 0;
    std::string name;
};
