// The item, card, book, quest-display and metal-processing tables, read from
// "#" text tables. Entry texts point into the tables' own reader buffers and
// stay valid until the next load.
#pragma once
#include <map>
#include <vector>

class CTextTableReader;

struct ItemTableEntry {
    const char* identifiedName = nullptr;
    const char* identifiedResName = nullptr;
    std::vector<const char*> identifiedDesc;
    const char* unidentifiedName = nullptr;
    const char* unidentifiedResName = nullptr;
    std::vector<const char*> unidentifiedDesc;
    int slotMask = 0;
    int slotCount = 0;
    std::vector<int> params;  // two per line of the parameter table
};

struct CardTableEntry {
    const char* illustName = nullptr;
    const char* prefix = nullptr;
    const char* postfix = nullptr;
};

struct QuestDisplayEntry {
    const char* texts[5] = {};
};

extern std::map<int, ItemTableEntry> g_itemTable;
extern std::map<int, CardTableEntry> g_cardTable;
extern std::map<int, std::vector<const char*>> g_bookItemTable;
extern std::map<int, QuestDisplayEntry> g_questDisplayTable;
extern std::map<int, std::vector<const char*>> g_metalProcessTable;

// Where the loader takes its files from: the data folder and archives, or
// tables in memory (tests).
struct ItemTableSource {
    bool (*exists)(const char* name);
    bool (*read)(CTextTableReader& reader, std::vector<const char*>& fields, const char* name, int mode);
    void (*error)(const char* text);  // a broken item file
};

// Rebuilds every table from the data files.
void LoadItemTables();
void LoadItemTables(const ItemTableSource& source);

// Lookups never insert; an absent id gives the table's default entry.
const ItemTableEntry& GetItemTableEntry(int itemId);
bool IsCardItem(int id);
const CardTableEntry& GetCardTableEntry(int cardId);
bool IsBookItem(int id);
const QuestDisplayEntry& GetQuestDisplayEntry(int questId);
const std::vector<const char*>& GetMetalProcessEntry(int group);

// A decimal number as the tables read it: blanks skipped, a sign, digits up to
// the first other byte; no digits give 0. Out-of-range values saturate.
int ParseTableNumber(const char* text);
