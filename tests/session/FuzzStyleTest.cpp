// Mutated text tables and item tables: every read mode and the whole item
// loader take them without a crash, a hang or a read outside the fields.
#include "tests/session/SessionFixture.h"

#include <cstring>
#include <random>

namespace {

// Each seed has the shape of another table kind, such as item records, number and name pairs, or
// blocks of description lines.
const char* const kSeeds[] = {
    "1101#\r\nSharp_Blade#\r\nA blade.\r\nIt cuts.#\r\nidenitfied equal unidentified#\r\n"
    "501#\r\nRed_Herb#\r\nHeals.#\r\nPlant#\r\nA plant.#\r\n",
    "4001#Fierce#\r\n4002#Frost#\r\n//comment#x#\r\n",
    "1201\r\nline one\r\n1201 apples\r\n\r\n",
    "7#Title#b#icon#d#e#\r\n8#T#\r\n",
    "1101#2#\r\n9500#1#\r\n#\r\n",
};

// Makes one to six random edits on its own copy of the text: insert a byte, erase up to four,
// overwrite one, or insert a copy of the text's beginning.
std::string Mutate(std::string text, std::mt19937& random) {
    static const char kBytes[] = {'#', '\r', '\n', '/', '0', '9', ' ', '_', '\x81', '\0'};
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, which is valid for an insert; erasing and overwriting
        // check for it.
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        // Two draws in three take a byte the table formats react to, such as the separator, a line
        // end or a zero; the rest take any byte.
        const char byte = random() % 3 ? kBytes[random() % sizeof kBytes] : static_cast<char>(random());
        switch (random() % 4) {
        case 0: text.insert(at, 1, byte); break;
        case 1: if (at < text.size()) text.erase(at, 1 + random() % 4); break;
        case 2: if (at < text.size()) text[at] = byte; break;
        // The second remainder keeps the copied block below 64 bytes, so six edits add at most 6 *
        // 63 = 378 bytes.
        default: text.insert(at, text.substr(0, random() % (text.size() + 1) % 64)); break;
        }
    }
    return text;
}

std::string Seed(std::mt19937& random) { return kSeeds[random() % (sizeof kSeeds / sizeof *kSeeds)]; }

TEST(FuzzStyleTest, MutatedTablesAndItemTablesLoad) {
    // The fixed seed gives the same number sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 random(20261215);
    const char* const files[] = {"item.txt", "eventItem.txt", "itemSlotCountTable.txt", "CardItemNameTable.txt",
                                 "CardPrefixNameTable.txt", "CardPostfixNameTable.txt", "IdNum2ItemResNameTable.txt",
                                 "questID2display.txt", "MetalProcessItemList.txt", "itemParamTable.txt"};
    constexpr int kRounds = 100000;
    std::size_t fieldsSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = Mutate(Seed(random), random);
        CTextTableReader reader;
        std::vector<const char*> fields;
        for (int mode = 0; mode < 3; ++mode) {
            reader.ReadTableText(fields, text.data(), text.size(), mode);
            // strlen walks each field up to its zero, so under a sanitizer a field that runs out
            // of its buffer is reported.
            for (const char* field : fields)
                if (field) fieldsSeen += std::strlen(field) + 1;
        }
        // The item loader runs only on even rounds, 50000 times in all.
        if (round % 2) continue;
        std::map<std::string, std::string> tables;
        // About half of the tables are absent, and the seed is drawn without regard to the file
        // name, so a loader also meets the format of another table.
        for (const char* name : files)
            if (random() % 2) tables[name] = Mutate(Seed(random), random);
        MemoryTables::Load(tables);
        for (int id : {0, -1, 501, 1101, 1201, 9500}) {
            ItemInfo item;
            item.SetItemId(id);
            item.m_isIdentified = 1;
            item.m_itemType = 4;
            // About half of the slots get one of the cards 4001 to 4003, the others any number,
            // negative ones included.
            for (int& slot : item.m_slot) slot = static_cast<int>(random() % 2 ? 4001 + random() % 3 : random());
            // 32 bytes are short enough that composed names can need cutting; the length check
            // shows that the zero still lies inside.
            char name[32];
            item.GetDisplayName(name, sizeof name);
            EXPECT_LT(std::strlen(name), sizeof name);
            for (const char* line : item.GetDescriptionLines()) fieldsSeen += line ? std::strlen(line) : 0;
        }
    }
    // Guards against a run in which the readers returned nothing and the loops above checked
    // nothing.
    EXPECT_GT(fieldsSeen, 0u);
}

}  // namespace
