// The checks of a new character name (the make and rename windows).
#pragma once
#include <vector>

enum class NameCheck {
    kOk,        // the name may be sent
    kRefused,   // refused with the boxes named
    kTooLong,   // 24 bytes or more: the name box is emptied
    kReserved,  // refused without a box
};

// The message texts to show go into msgs, in order. asciiOnly adds the
// 7-bit test of the services that need it.
NameCheck CheckCharName(const char* name, bool asciiOnly, std::vector<int>* msgs);
