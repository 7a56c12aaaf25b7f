// Item records, their shown names in every service's word order, and the
// item tables they are read from.
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "tests/session/SessionFixture.h"

#include <cstring>

namespace {

// 1101 has two slots, 9500 one and 501 none. Cards 4001 to 4003 all have a name in the prefix
// table; 4002 is also listed as a postfix, so its name goes behind the item's.
const std::map<std::string, std::string> kTables = {
    {"item.txt",
     "1101#\r\nSharp_Blade#\r\nA blade.\r\nIt cuts.#\r\nidenitfied equal unidentified#\r\n"
     "501#\r\nRed_Herb#\r\nHeals.#\r\nPlant#\r\nA plant.#\r\n"
     "9500#\r\nCharm#\r\n#\r\nidenitfied equal unidentified#\r\n"},
    {"itemSlotCountTable.txt", "1101#2#\r\n9500#1#\r\n"},
    {"CardItemNameTable.txt", "4001#4002#4003#\r\n"},
    {"CardPrefixNameTable.txt", "4001#Fierce#\r\n4002#Frost#\r\n4003#Keen#\r\n"},
    {"CardPostfixNameTable.txt", "4002#\r\n"},
};

std::string Msg(int id) { return GetMsgString(id); }

class ItemNameTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        m_service = g_serviceType;
        MemoryTables::Load(kTables);
        SessionGameLink link = GetSessionGameLink();
        // Only character 0x20003 has a name, so Smith appears only if the maker id was put
        // together correctly from the slots.
        link.charName = [](int id) { return id == 0x20003 ? std::string("Smith") : std::string(); };
        SetSessionGameLink(link);
    }
    void TearDown() override {
        g_serviceType = m_service;
        ConnectGameHooks();  // start-up's entries again
        SessionFixture::TearDown();
    }
    // Builds an item with its four slots and refine level. What the slots mean depends on their
    // values: cards, a mark, or a maker.
    static ItemInfo Slots(int id, int type, int s0, int s1, int s2, int s3, int refine = 0) {
        ItemInfo item = Item(1, 1, id, type);
        item.m_slot[0] = s0;
        item.m_slot[1] = s1;
        item.m_slot[2] = s2;
        item.m_slot[3] = s3;
        item.m_refiningLevel = refine;
        return item;
    }

private:
    int m_service = 0;
};

TEST_F(ItemNameTest, ComposesNamesInEachServicesOrder) {
    ItemInfo hidden = Item(1, 1, 501);
    hidden.m_isIdentified = 0;
    // A 1 in the last slot marks the item: its name then shows neither the refine level 7 nor the
    // slot count.
    const ItemInfo marked = Slots(1101, 4, 0, 0, 0, 1, 7);
    // 254 in the first slot says that a maker follows, with the low half of the id in slot 2 and
    // the high half in slot 3: 3 + 2 * 65536 = 0x20003.
    const ItemInfo named = Slots(1101, 4, 254, 0, 3, 2, 3);          // maker id 0x20003
    // Slot 1 packs two values, 10 * 256 + 3 = 2563: the strength in the high byte and the element
    // in the low one.
    const ItemInfo made = Slots(1101, 4, 255, (10 << 8) | 3, 3, 2);  // strength 10, fire
    const ItemInfo twoCards = Slots(1101, 4, 4001, 4001, 0, 0, 4);
    const ItemInfo postfix = Slots(1101, 4, 4002, 0, 0, 0);
    // The refine level 5 does not show in the name of this type 0 item.
    const ItemInfo plain = Slots(501, 0, 0, 0, 0, 0, 5);
    // With the first slot empty the other cards are not named: just the item's name and its slot
    // count remain.
    const ItemInfo charmNoFirst = Slots(9500, 4, 0, 4001, 4001, 4001);
    const ItemInfo fourSame = Slots(1101, 5, 4003, 4003, 4003, 4003);
    struct Case {
        int service;
        const ItemInfo* item;
        std::string name;
    };
    // Service 0 puts the maker before the item, 12 and 14 put it behind. For made items those two
    // differ in where message 460 stands: 14 starts with it, 12 has it just before the maker.
    // Equal cards give one name with a count word, message 446 for two and 448 for four.
    const Case cases[] = {
        {0, &hidden, "Plant"},
        {0, &marked, Msg(756) + "Sharp Blade"},
        {0, &named, "+3 Smith" + Msg(450) + "Sharp Blade"},
        {12, &named, "+3 Sharp Blade" + Msg(450) + "Smith"},
        {14, &named, "+3 Sharp Blade" + Msg(450) + "Smith"},
        {0, &made, Msg(460) + "Smith" + Msg(451) + "Sharp Blade"},
        {12, &made, "Sharp Blade" + Msg(451) + Msg(460) + "Smith"},
        {14, &made, Msg(460) + "Sharp Blade" + Msg(451) + "Smith"},
        {0, &twoCards, "+4 " + Msg(446) + " Fierce Sharp Blade [2]"},
        {12, &twoCards, "+4 " + Msg(446) + " Fierce Sharp Blade [2]"},
        {0, &postfix, "Sharp Blade Frost [2]"},
        {14, &postfix, "Sharp Blade Frost [2]"},
        {0, &plain, "Red Herb"},
        {0, &charmNoFirst, "Charm [1]"},
        {0, &fourSame, Msg(448) + " Keen Sharp Blade [2]"},
    };
    for (const Case& c : cases) {
        // The word order is chosen when the name is asked for, so one record can be checked under
        // several services.
        g_serviceType = c.service;
        EXPECT_EQ(c.item->GetDisplayName(), c.name) << "service " << c.service;
    }
}

TEST_F(ItemNameTest, CardColourCountsCardsBeyondTheSlotCount) {
    struct Case {
        ItemInfo item;
        std::uint32_t colour;
    };
    // Only cards past the item's slot count matter. 1101 has two slots, so a card in the third is
    // one extra, and four cards are two extra. 9500 has one slot, so four cards are three extra,
    // but with its first slot empty the colour is 0.
    const Case cases[] = {
        {Slots(1101, 4, 4001, 0, 4001, 0), 0xADFF2F},
        {Slots(1101, 4, 4001, 4001, 0, 0), 0},
        {Slots(1101, 4, 4001, 4001, 4001, 4001), 0x00BFFF},
        {Slots(9500, 4, 0, 4001, 4001, 4001), 0},
        {Slots(9500, 4, 4001, 4001, 4001, 4001), 0xFFA500},
        {Slots(501, 0, 4001, 4001, 4001, 4001), 0x9400D3},  // no slots: all four count
    };
    for (const Case& c : cases) EXPECT_EQ(c.item.GetExtraCardColor(), c.colour) << c.item.m_slot[0];
}

TEST_F(ItemNameTest, NamesAreCutToTheBufferOnACharacterBoundary) {
    MemoryTables::Load({{"IdNum2ItemDisplayNameTable.txt", "700#\xb0\xa1\xb3\xaa\xb4\xd9#\r\n"}});
    const ItemInfo item = Slots(700, 0, 0, 0, 0, 0);
    char buffer[8];
    // The filling shows which bytes the call left untouched.
    std::memset(buffer, 'x', sizeof buffer);
    // The name is three characters of two bytes each. Size 6 leaves five bytes beside the zero,
    // which would split the third character, so only four are copied and the zero goes to
    // buffer[4].
    EXPECT_STREQ(item.GetDisplayName(buffer, 6), "\xb0\xa1\xb3\xaa");
    EXPECT_EQ(buffer[5], 'x');
    // Size 7 is the first that holds all six bytes and the zero.
    EXPECT_STREQ(item.GetDisplayName(buffer, 7), "\xb0\xa1\xb3\xaa\xb4\xd9");
    // Size 1 has room for the zero alone.
    EXPECT_STREQ(item.GetDisplayName(buffer, 1), "");
}

TEST_F(ItemNameTest, CopyKeepsTheTargetsOwnNameBindAndExpiry) {
    ItemInfo source = Slots(1101, 4, 4001, 0, 0, 0, 2);
    source.m_displayName = "source";
    source.m_bindOnEquip = 1;
    source.m_expireTime = 99;
    ItemInfo target;
    target.m_displayName = "target";
    target.m_expireTime = 5;
    target.CopyFrom(source);
    // The id is kept as text in m_itemName, so 1101 reads back as a string.
    EXPECT_EQ(target.m_itemName, "1101");
    EXPECT_EQ(target.m_refiningLevel, 2);
    EXPECT_EQ(target.m_slot[0], 4001);
    EXPECT_EQ(target.m_displayName, "target");
    EXPECT_EQ(target.m_bindOnEquip, 0);
    EXPECT_EQ(target.m_expireTime, 5u);
    target.SetItemId(0);
    // Id 0 is stored as the text 0, not as an empty name.
    EXPECT_EQ(target.m_itemName, "0");
}

TEST_F(ItemNameTest, ItemFileWinsOverTheNameTablesAndEntriesMerge) {
    // Both item files describe 1201: the name from eventItem.txt replaces the earlier one, while
    // the description lines add up in load order. The display name table is not used once an item
    // file has the entry, but the resource name still comes from its own table.
    MemoryTables::Load({
        {"item.txt", "1201#\r\nOld#\r\nfirst.#\r\nidenitfied equal unidentified#\r\n"},
        {"eventItem.txt", "1201#\r\nNew#\r\nsecond.#\r\nPlain#\r\nhidden.#\r\n"},
        {"IdNum2ItemDisplayNameTable.txt", "1201#Ignored#\r\n"},
        {"IdNum2ItemResNameTable.txt", "1201#res_name#\r\n"},
    });
    const ItemTableEntry& entry = GetItemTableEntry(1201);
    EXPECT_STREQ(entry.identifiedName, "New");
    EXPECT_STREQ(entry.unidentifiedName, "Plain");
    EXPECT_STREQ(entry.identifiedResName, "res_name");
    ASSERT_EQ(entry.identifiedDesc.size(), 2u);
    EXPECT_STREQ(entry.identifiedDesc[0], "first.");
    EXPECT_STREQ(entry.identifiedDesc[1], "second.");
}

TEST_F(ItemNameTest, NameAndDescriptionTablesWithoutAnItemFile) {
    // Without an item file the plain name table wins over the event one, while the descriptions
    // join, event lines first.
    MemoryTables::Load({
        {"EventIdNum2ItemDisplayNameTable.txt", "1201#Event_Name#\r\n"},
        {"EventIdNum2itemDescTable.txt", "1201\r\nevent line\r\n"},
        {"IdNum2ItemDisplayNameTable.txt", "1201#Plain_Name#\r\n"},
        {"IdNum2itemDescTable.txt", "1201\r\n1201 apples\r\nmore\r\n"},
        {"CardItemNameTable.txt", "4500#\r\n"},
        {"CardPostfixNameTable.txt", "4500#\r\n"},
        {"questID2display.txt", "7#Title#b#icon#d#e#\r\n"},
        {"MetalProcessItemList.txt", "3\r\nline a\r\nline b\r\n"},
    });
    const ItemTableEntry& entry = GetItemTableEntry(1201);
    EXPECT_STREQ(entry.identifiedName, "Plain Name");
    ASSERT_EQ(entry.identifiedDesc.size(), 3u);
    EXPECT_STREQ(entry.identifiedDesc[0], "event line");
    EXPECT_STREQ(entry.identifiedDesc[1], "1201 apples");
    EXPECT_STREQ(GetCardTableEntry(4500).prefix, "");
    // 4500 is listed as a postfix but has no name in a prefix table, so the prefix is empty and
    // the postfix null; a reader must expect both.
    EXPECT_EQ(GetCardTableEntry(4500).postfix, nullptr);
    EXPECT_STREQ(GetQuestDisplayEntry(7).texts[2], "icon");
    // An unknown quest gives null texts, while an unknown metal entry below gives an empty list.
    EXPECT_EQ(GetQuestDisplayEntry(8).texts[0], nullptr);
    EXPECT_EQ(GetMetalProcessEntry(3).size(), 2u);
    EXPECT_TRUE(GetMetalProcessEntry(4).empty());
}

TEST_F(ItemNameTest, FallbacksStayOneLineAcrossReloads) {
    // Several loads in a row show that the fallback entry is not given another description line
    // each time.
    for (int load = 0; load < 3; ++load) MemoryTables::Load({});
    const ItemTableEntry& unknown = GetItemTableEntry(123456);
    EXPECT_STREQ(unknown.identifiedName, "Unknown Item");
    EXPECT_EQ(unknown.identifiedDesc.size(), 1u);
    EXPECT_STREQ(GetCardTableEntry(999).illustName, "sorry");
    EXPECT_STREQ(GetCardTableEntry(999).prefix, "");
    // The fallback entry has texts to show, but it does not make 999 a card.
    EXPECT_FALSE(IsCardItem(999));
}

TEST_F(ItemNameTest, CutItemFileReportsOnceAndKeepsWhatItRead) {
    // The description has no closing separator before the file ends. That gives one error, and the
    // name read before the cut stays usable.
    MemoryTables::Load({{"item.txt", "1300#\r\nCut#\r\nno end"}});
    EXPECT_EQ(MemoryTables::Errors().size(), 1u);
    EXPECT_STREQ(GetItemTableEntry(1300).identifiedName, "Cut");
}

}  // namespace
