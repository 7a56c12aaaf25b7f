// The item tables from fuzzed files: the input is cut at 0xFF bytes into the
// texts of the item file, the event item file and the card and slot tables.
#include "app/text/TextTableReader.h"
#include "session/ItemInfo.h"
#include "session/tables/ItemTables.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Stands in for the disk: Exists and Read look names up here, and each input refills it.
std::map<std::string, std::string> s_files;

bool Exists(const char* name) { return s_files.count(name) != 0; }

// The fields are cleared before the lookup, so a missing file returns false with an empty list,
// not the previous table's entries.
bool Read(CTextTableReader& reader, std::vector<const char*>& fields, const char* name, int mode) {
    fields.clear();
    const auto it = s_files.find(name);
    if (it == s_files.end()) return false;
    reader.ReadTableText(fields, it->second.data(), it->second.size(), mode);
    return true;
}

void Error(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kNames[] = {"item.txt", "eventItem.txt", "CardItemNameTable.txt",
                                         "CardPrefixNameTable.txt", "CardPostfixNameTable.txt",
                                         "itemSlotCountTable.txt", "IdNum2itemDescTable.txt", "questID2display.txt"};
    // Without this, a table the new input is too short to reach would still be found with the last
    // input's text.
    s_files.clear();
    std::size_t file = 0;
    std::string text;
    // Runs one step past the last byte so the final text is stored without a closing 0xFF; testing
    // i == size first keeps data[size] unread. Bytes 'a', 0xFF, 'b' give item.txt "a" and
    // eventItem.txt "b", and the other names stay missing.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0xFF) {
            // Texts after the eighth are dropped.
            if (file < sizeof kNames / sizeof *kNames) s_files[kNames[file++]] = text;
            text.clear();
        } else {
            text.push_back(static_cast<char>(data[i]));
        }
    }
    LoadItemTables({Exists, Read, Error});
    for (const auto& entry : g_itemTable) {
        ItemInfo item;
        item.SetItemId(entry.first);
        item.m_isIdentified = 1;
        item.m_itemType = 4;
        item.m_slot[0] = 4001;
        // The item's own id, so one slot surely holds an id that the loaded table contains.
        item.m_slot[1] = entry.first;
        char name[40];
        item.GetDisplayName(name, sizeof name);
        item.GetExtraCardColor();
    }
    return 0;
}
