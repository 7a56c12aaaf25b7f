// Pet lookups that need no session: accessory items and illustrations.
#pragma once
#include <string>

// 10001-10038: a pet accessory.
bool IsItemIdIn10001To10038(int itemId);
// The pet-information window's illustration of a pet job.
void GetPetIllustPath(int petJob, std::string& out);
