/*
 * Fills the item name tables with a few in-memory rows before each test, then asks the shared
 * global session for resource names, icon paths, name colours and developer rights. The service
 * type, the account list and the actor id are globals that outlive a test, so the tear-down puts
 * them back before the base fixture cleans up.
 */
#include "SessionFixture.h"

#include "app/config/ClientInfo.h"

#include <string>

namespace {

class ItemResourceTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        m_service = g_serviceType;
        // Id 1201 stands in both name tables with different texts, so the answer shows which table
        // was read: flag 1 gives "knife", flag 0 gives "blade".
        MemoryTables::Load({
            {"IdNum2ItemResNameTable.txt", "1201#knife#\r\n4001#card#\r\n"},
            {"Num2ItemResNameTable.txt", "1201#blade#\r\n"},
            {"itemSlotCountTable.txt", "1201#0#\r\n"},
            {"CardItemNameTable.txt", "4001#\r\n"},
        });
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_session.m_developerAccounts.clear();
        g_session.m_userActorId = 0;
        SessionFixture::TearDown();
    }

private:
    int m_service = 0;
};

TEST_F(ItemResourceTest, ResourceNamesAndPaths) {
    CSession& s = g_session;
    EXPECT_STREQ(s.GetItemResName("1201", 1), "knife");
    EXPECT_STREQ(s.GetItemResName("1201", 0), "blade");
    // An id in neither table falls back to the name held by its item table entry.
    EXPECT_STREQ(s.GetItemResName("99999", 1), GetItemTableEntry(99999).identifiedResName);
    const char* first = s.GetItemResPath("1201", 0);
    EXPECT_EQ(std::string(first), std::string("\xBE\xC6\xC0\xCC\xC5\xDB\\blade"));
    // The id text is read up to the first non-digit, so "1201x" still finds 1201. This call also
    // changes what first points to, which is why first was compared before it.
    const char* second = s.GetItemResPath("1201x", 1);
    EXPECT_EQ(first, second);  // one shared text, overwritten
    EXPECT_EQ(std::string(second), std::string("\xBE\xC6\xC0\xCC\xC5\xDB\\knife"));
    EXPECT_EQ(std::string(s.MakeItemFolderPath("bow")), std::string("\xBE\xC6\xC0\xCC\xC5\xDB\\bow"));
    char buffer[CSession::kPathSize];
    const int written = s.GetItemIconPath("1201", buffer, 1);
    EXPECT_EQ(std::string(buffer), std::string("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\knife.bmp"));
    EXPECT_EQ(written, static_cast<int>(std::string(buffer).size()));
    const int plain = MakeItemIconPath("", buffer);
    EXPECT_EQ(plain, static_cast<int>(std::string(buffer).size()));
}

TEST_F(ItemResourceTest, NameColours) {
    const struct {
        int identified;
        int cards;
        int mark;
        std::uint32_t colour;
    } cases[] = {
        {0, 2, 0, 0xFFAAAAAA}, {1, 2, 0, 0x00BFFF}, {1, 1, 2, 0xADFF2F},
        {1, 0, 2, 0xFFFFFF00}, {1, 0, 0, 0xFFFFFFFF}, {1, 0, 1, 0xFFFFFFFF},
    };
    // The earlier condition wins: an unidentified item stays grey even with two cards, and one
    // card gives 0xADFF2F although the mark is 2. Mark 2 shows only without cards, and mark 1
    // changes nothing.
    for (const auto& c : cases) {
        ItemInfo item = Item(1, 1, 1201);
        item.m_isIdentified = static_cast<std::uint8_t>(c.identified);
        for (int i = 0; i < c.cards; ++i) item.m_slot[i] = 4001;
        item.m_bindOnEquip = static_cast<std::int16_t>(c.mark);
        EXPECT_EQ(g_session.GetItemNameColor(item), c.colour) << c.identified << c.cards << c.mark;
    }
}

TEST_F(ItemResourceTest, DeveloperAccountsAreConfiguredAndEmptyByDefault) {
    CSession& s = g_session;
    g_serviceType = 0;
    s.m_userActorId = 1234567;
    EXPECT_TRUE(s.m_developerAccounts.empty());
    for (int feature = 0; feature < 10; ++feature) EXPECT_FALSE(s.IsPrivileged(feature)) << feature;
    s.m_developerAccounts = {{1234567, {1, 2}}, {765432, {5}}};
    EXPECT_TRUE(s.IsPrivileged(1));
    EXPECT_TRUE(s.IsPrivileged(2));
    EXPECT_FALSE(s.IsPrivileged(5));
    EXPECT_FALSE(s.IsPrivileged(7));
    s.m_userActorId = 765432;
    EXPECT_TRUE(s.IsPrivileged(5));
    EXPECT_FALSE(s.IsPrivileged(1));
    // The account and its feature list are unchanged here, so only the service type takes the
    // right away.
    g_serviceType = 3;
    EXPECT_FALSE(s.IsPrivileged(5));
    EXPECT_TRUE(CSession::IsKoreaService() == false);
    g_serviceType = 0;
    EXPECT_TRUE(CSession::IsKoreaService());
}

}  // namespace
