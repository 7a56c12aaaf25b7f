// The buy-list records that the NPC shop and the cash shop share.
#pragma once
#include <cstddef>

namespace zone {

// Adds count records of 11 bytes from records to the NPC
// shop list in buy mode: [0..3] price  [4..7] second price  [8] type  [9..10] item id
constexpr std::size_t kBuyListRecord = 11;
void AddBuyListEntries(const char* records, std::size_t count);

}  // namespace zone
