/*
 * Reads the item, card, book, quest and metal process text files into maps keyed by id and looks
 * entries up in them. LoadItemTables empties everything, reads the files in a fixed order in which
 * later files replace or extend earlier entries, and sets the fallback entries last. The entries
 * hold plain pointers into the reader's text, so names and references taken from a lookup must not
 * be kept across a reload.
 */
#include "session/tables/ItemTables.h"

#include "app/text/TextTableReader.h"
#include "platform/box/ErrorBox.h"
#include "res/file/File.h"
#include "session/Session.h"

#include <climits>
#include <cstring>

std::map<int, ItemTableEntry> g_itemTable;
std::map<int, CardTableEntry> g_cardTable;
std::map<int, std::vector<const char*>> g_bookItemTable;
std::map<int, QuestDisplayEntry> g_questDisplayTable;
std::map<int, std::vector<const char*>> g_metalProcessTable;

namespace {

// Lives as long as the program because the maps point into its buffers; a reader local to the load
// would leave them dangling.
CTextTableReader s_reader;
ItemTableEntry s_defaultItem;
CardTableEntry s_defaultCard;
const QuestDisplayEntry kNoQuest;
const std::vector<const char*> kNoLines;

// Searched for in the file's text exactly as spelled here, so correcting the spelling would stop
// the match.
constexpr const char* kSameAsIdentified = "idenitfied equal unidentified";
constexpr const char* kBrokenItemFile = "item.txt 스크립트를 확인해주세요.";

bool IsAllDigits(const char* text) {
    // An empty line is no id, and neither is one with a sign: "-1" counts as text.
    if (!*text) return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

// Names are shown with blanks for underscores; the buffer is the reader's own.
const char* ShownName(const char* field) {
    char* text = const_cast<char*>(field);
    // Source and target are the same buffer, so the change is made in place and "Red_Potion"
    // becomes "Red Potion" without a copy.
    CSession::UnderscoreToSpace(text, text);
    return text;
}

class Loader {
public:
    explicit Loader(const ItemTableSource& source) : m_source(source) { m_fields.reserve(20000); }

    bool Read(const char* name, int mode) { return m_source.read(s_reader, m_fields, name, mode); }
    bool Exists(const char* name) { return m_source.exists(name); }

    // A record is an id, the identified name and description, then the unidentified pair or the
    // marker that both are the same; a null field stands for each "#". A file that ends inside a
    // record stops the reading, and what was stored up to then stays.
    void ItemFile(const char* name) {
        if (!Read(name, CTextTableReader::kLinesWithNulls)) return;
        m_pos = 0;
        while (m_pos < m_fields.size()) {
            if (!m_fields[m_pos]) { ++m_pos; continue; }
            // An id met before gets its old entry back: a later file replaces the names, while the
            // identified description lines are added to those already there.
            ItemTableEntry& entry = g_itemTable[ParseTableNumber(m_fields[m_pos++])];
            SkipNull();
            const char* field = nullptr;
            if (!Next(&field)) return;
            entry.identifiedName = ShownName(field);
            if (!Description(&entry.identifiedDesc)) return;
            if (!Next(&field)) return;
            // For id 501 with name "Red_Potion", one line and then the marker, both names become
            // "Red Potion" and both descriptions hold that line.
            if (std::strstr(field, kSameAsIdentified)) {
                entry.unidentifiedName = entry.identifiedName;
                entry.unidentifiedDesc = entry.identifiedDesc;
                continue;
            }
            entry.unidentifiedName = ShownName(field);
            if (!Description(&entry.unidentifiedDesc)) return;
        }
    }

    // Pairs id, text: sets one text of the entry.
    template <typename Entry, typename Field>
    void Pairs(std::map<int, Entry>& table, const char* name, Field field, bool shown) {
        if (!Read(name, CTextTableReader::kHashOnly)) return;
        // An id left without a partner at the end is ignored: five fields give two pairs. A
        // repeated id takes the last text.
        for (std::size_t i = 0; i + 1 < m_fields.size(); i += 2)
            table[ParseTableNumber(m_fields[i])].*field = shown ? ShownName(m_fields[i + 1]) : m_fields[i + 1];
    }

    // Lines, with a line of digits only naming the current id.
    void Lines(const char* name, std::vector<const char*>& (*list)(int id)) {
        if (!Read(name, CTextTableReader::kLines)) return;
        // Text before the first id line goes to id 0. With "501", "Heals", "502", entry 501 gets
        // the line, and 502 gets no entry from here since list is called only when there is a line
        // to add.
        int current = 0;
        for (const char* field : m_fields) {
            if (!field || !*field) continue;
            if (IsAllDigits(field)) current = ParseTableNumber(field);
            else list(current).push_back(field);
        }
    }

    void Numbers(const char* name, int width, void (*store)(const char* const* record)) {
        if (!Read(name, CTextTableReader::kHashOnly)) return;
        // Only whole records are passed on: 13 fields at width 6 give two. The record pointer is
        // good only during the call, as m_fields is refilled by the next read, but the texts it
        // points to remain.
        for (std::size_t i = 0; i + width <= m_fields.size(); i += width) store(&m_fields[i]);
    }

    const std::vector<const char*>& Fields() const { return m_fields; }

private:
    void SkipNull() {
        if (m_pos < m_fields.size() && !m_fields[m_pos]) ++m_pos;
    }
    // The next field of a record, ending its "#" pair; false (and the box)
    // when the file ends first.
    bool Next(const char** field) {
        if (m_pos >= m_fields.size() || !m_fields[m_pos]) {
            if (m_source.error) m_source.error(kBrokenItemFile);
            // Moving to the end also ends the loop in ItemFile, so the box appears once per broken
            // file.
            m_pos = m_fields.size();
            return false;
        }
        *field = m_fields[m_pos++];
        SkipNull();
        return true;
    }
    // Lines up to and including the one ended by "#", after those an earlier
    // record of the id gave.
    bool Description(std::vector<const char*>* lines) {
        // At least one line is needed: a null right at the start skips the loop and counts as a
        // broken file. Lines read before the file broke off stay in the entry.
        while (m_pos < m_fields.size() && m_fields[m_pos]) {
            lines->push_back(m_fields[m_pos++]);
            if (m_pos < m_fields.size() && !m_fields[m_pos]) {
                ++m_pos;
                return true;
            }
        }
        if (m_source.error) m_source.error(kBrokenItemFile);
        m_pos = m_fields.size();
        return false;
    }

    // Only a reference, so the source must outlive the loader; the temporary passed by
    // LoadItemTables() lasts until that call returns.
    const ItemTableSource& m_source;
    std::vector<const char*> m_fields;
    std::size_t m_pos = 0;
};

// These three hand Lines the list to extend, and they create the entry when the id is new.
std::vector<const char*>& UnidentifiedDesc(int id) { return g_itemTable[id].unidentifiedDesc; }
std::vector<const char*>& IdentifiedDesc(int id) { return g_itemTable[id].identifiedDesc; }
std::vector<const char*>& MetalGroup(int id) { return g_metalProcessTable[id]; }

bool ReadDataFile(CTextTableReader& reader, std::vector<const char*>& fields, const char* name, int mode) {
    return reader.ReadTableFile(fields, name, mode);
}

}  // namespace

// Reads leading blanks, one sign and the digits up to the first other character, so "12abc" gives
// 12 and text without a number gives 0, which makes it id 0.
int ParseTableNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Holding the value at 2,147,483,648 prevents overflow on long digit strings and still
        // lets "-2147483648" come out exact. The positive side is cut to 2,147,483,647 after the
        // sign is applied.
        if (value > 1LL + INT_MAX) value = 1LL + INT_MAX;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void LoadItemTables() { LoadItemTables({FileExists, ReadDataFile, ErrorMsg}); }

void LoadItemTables(const ItemTableSource& source) {
    g_itemTable.clear();
    g_cardTable.clear();
    g_metalProcessTable.clear();
    // The texts of the previous load end here, which is why no map may keep its old entries.
    s_reader.FreeBuffers();
    g_bookItemTable.clear();
    g_questDisplayTable.clear();
    // The fallbacks are set again below; without this each reload would add
    // another "Unknown Item" line.
    s_defaultItem = ItemTableEntry();
    s_defaultCard = CardTableEntry();

    Loader load(source);
    // Both files are looked for before either is read, because the separate name and description
    // tables below are used only when neither is there. Presence decides, so a broken item.txt
    // does not bring those tables into play.
    const bool hasItemFile = source.exists("item.txt");
    const bool hasEventItemFile = source.exists("eventItem.txt");
    if (hasItemFile) load.ItemFile("item.txt");
    if (hasEventItemFile) load.ItemFile("eventItem.txt");
    if (!hasItemFile && !hasEventItemFile) {
        const auto optional = [&](const char* name) { return source.exists(name); };
        // The event tables come first here, so for an id in both, the regular name replaces the
        // event name, while the event description lines stand above the regular ones.
        if (optional("EventNum2ItemDisplayNameTable.txt"))
            load.Pairs(g_itemTable, "EventNum2ItemDisplayNameTable.txt", &ItemTableEntry::unidentifiedName, true);
        if (optional("EventNum2itemDescTable.txt")) load.Lines("EventNum2itemDescTable.txt", UnidentifiedDesc);
        if (optional("EventIdNum2ItemDisplayNameTable.txt"))
            load.Pairs(g_itemTable, "EventIdNum2ItemDisplayNameTable.txt", &ItemTableEntry::identifiedName, true);
        if (optional("EventIdNum2itemDescTable.txt")) load.Lines("EventIdNum2itemDescTable.txt", IdentifiedDesc);
        load.Pairs(g_itemTable, "Num2ItemDisplayNameTable.txt", &ItemTableEntry::unidentifiedName, true);
        load.Lines("Num2itemDescTable.txt", UnidentifiedDesc);
        load.Pairs(g_itemTable, "IdNum2ItemDisplayNameTable.txt", &ItemTableEntry::identifiedName, true);
        load.Lines("IdNum2itemDescTable.txt", IdentifiedDesc);
    }
    load.Pairs(g_itemTable, "Num2ItemResNameTable.txt", &ItemTableEntry::unidentifiedResName, false);
    load.Pairs(g_itemTable, "IdNum2ItemResNameTable.txt", &ItemTableEntry::identifiedResName, false);
    // Here the order is the other way round: the event resource names are read last and replace
    // the regular ones.
    if (source.exists("EventNum2ItemResNameTable.txt"))
        load.Pairs(g_itemTable, "EventNum2ItemResNameTable.txt", &ItemTableEntry::unidentifiedResName, false);
    if (source.exists("EventIdNum2ItemResNameTable.txt"))
        load.Pairs(g_itemTable, "EventIdNum2ItemResNameTable.txt", &ItemTableEntry::identifiedResName, false);

    load.Numbers("itemSlotTable.txt", 2, [](const char* const* r) {
        g_itemTable[ParseTableNumber(r[0])].slotMask = ParseTableNumber(r[1]);
    });
    load.Numbers("itemParamTable.txt", 3, [](const char* const* r) {
        std::vector<int>& params = g_itemTable[ParseTableNumber(r[0])].params;
        // Values are added in twos, so the records 501, 1, 2 and 501, 3, 4 leave 1, 2, 3, 4 for
        // item 501.
        params.push_back(ParseTableNumber(r[1]));
        params.push_back(ParseTableNumber(r[2]));
    });
    load.Numbers("itemSlotCountTable.txt", 2, [](const char* const* r) {
        g_itemTable[ParseTableNumber(r[0])].slotCount = ParseTableNumber(r[1]);
    });

    // Naming the entry is enough to create it, and IsCardItem asks only whether it exists.
    load.Numbers("CardItemNameTable.txt", 1, [](const char* const* r) { g_cardTable[ParseTableNumber(r[0])]; });
    load.Pairs(g_cardTable, "Num2CardIllustNameTable.txt", &CardTableEntry::illustName, false);
    load.Pairs(g_cardTable, "CardPrefixNameTable.txt", &CardTableEntry::prefix, false);
    // Must run after the prefix table: it moves the text read there to the postfix for the ids
    // listed. Each id should be listed once, as a second pass would move the emptied prefix over
    // the postfix.
    load.Numbers("CardPostfixNameTable.txt", 1, [](const char* const* r) {
        CardTableEntry& card = g_cardTable[ParseTableNumber(r[0])];
        card.postfix = card.prefix;
        card.prefix = "";
    });
    load.Numbers("BookItemNameTable.txt", 1,
                 [](const char* const* r) { g_bookItemTable[ParseTableNumber(r[0])].push_back(r[0]); });
    load.Numbers("questID2display.txt", 6, [](const char* const* r) {
        QuestDisplayEntry& quest = g_questDisplayTable[ParseTableNumber(r[0])];
        // Field 0 is the id, so texts 0 to 4 come from fields 1 to 5.
        for (int i = 0; i < 5; ++i) quest.texts[i] = r[i + 1];
    });
    load.Lines("MetalProcessItemList.txt", MetalGroup);

    const auto zero = g_itemTable.find(0);
    // Entry 0 is overwritten if the files gave one; its names are replaced, but "Unknown Item" is
    // added after any description lines it has.
    ItemTableEntry& fallback = zero != g_itemTable.end() ? zero->second : s_defaultItem;
    fallback.identifiedName = fallback.unidentifiedName = "Unknown Item";
    fallback.identifiedResName = fallback.unidentifiedResName = "사과";
    fallback.identifiedDesc.push_back("Unknown Item");
    fallback.unidentifiedDesc.push_back("Unknown Item");
    const auto minusOne = g_itemTable.find(-1);
    ItemTableEntry& second = minusOne != g_itemTable.end() ? minusOne->second : s_defaultItem;
    // With entry 0 but no entry -1, second is s_defaultItem and receives a full copy. With
    // neither, both references name s_defaultItem and there is nothing to copy.
    if (&second != &fallback) second = fallback;

    for (int id : {0, -1}) {
        // Uses find because [] would create the entries and make IsCardItem true for 0 and -1. A
        // missing one sets s_defaultCard instead.
        const auto card = g_cardTable.find(id);
        CardTableEntry& entry = card != g_cardTable.end() ? card->second : s_defaultCard;
        entry.illustName = "sorry";
        entry.prefix = "";
        entry.postfix = "";
    }
}

const ItemTableEntry& GetItemTableEntry(int itemId) {
    // A lookup must not insert, or each unknown id asked for would leave a blank entry that hides
    // the default from then on.
    const auto it = g_itemTable.find(itemId);
    return it != g_itemTable.end() ? it->second : s_defaultItem;
}

bool IsCardItem(int id) { return g_cardTable.count(id) != 0; }

const CardTableEntry& GetCardTableEntry(int cardId) {
    const auto it = g_cardTable.find(cardId);
    return it != g_cardTable.end() ? it->second : s_defaultCard;
}

bool IsBookItem(int id) { return g_bookItemTable.count(id) != 0; }

const QuestDisplayEntry& GetQuestDisplayEntry(int questId) {
    const auto it = g_questDisplayTable.find(questId);
    // An unknown quest gives a shared blank entry, so the reference can be used without a test for
    // null.
    return it != g_questDisplayTable.end() ? it->second : kNoQuest;
}

const std::vector<const char*>& GetMetalProcessEntry(int group) {
    const auto it = g_metalProcessTable.find(group);
    // An unknown group gives an empty list, which callers can loop over as it is.
    return it != g_metalProcessTable.end() ? it->second : kNoLines;
}
