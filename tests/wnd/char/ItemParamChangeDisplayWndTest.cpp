// The item comparison strip made by the manager: the worn totals, the compared
// item and the worn item it would replace, looked up in the item table by
// item id; the markers; the recount after a wear change; its record.
#include "tests/wnd/char/CharWndFixture.h"

#include "session/tables/ItemTables.h"
#include "wnd/char/UIItemParamChangeDisplayWnd.h"

namespace {

// Checks how the strip works out attack and defence before and after swapping in a compared item.
// SetUp puts a handful of entries into the global g_itemTable, Wear places pieces in the session's
// equip slots, and Compare sends the window an item id as text. The window adds up the worn items,
// takes out those that share a slot bit with the compared item and adds the new one; Of collects
// the four results for comparison.
enum : int { kSword = 1101, kAxe = 1301, kDagger = 1201, kBow = 1701, kShield = 2101, kTwoPairs = 2102 };
enum : int { kNoMask = 2201, kMail = 2301 };

class ItemParamChangeDisplayWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        ITEMPARAMCHANGEDISPLAYWNDINFO = WndInfo{};
        // id: slot mask, (attack, defence) pairs
        Entry(kSword, 2, {50, 0});
        Entry(kAxe, 2, {80, 0});
        Entry(kDagger, 2, {30, 0});
        Entry(kBow, 34, {100, 0});  // both hands
        Entry(kShield, 32, {0, 20});
        Entry(kTwoPairs, 32, {5, 5, 6, 6});
        Entry(kNoMask, -1, {7, 7});
        Entry(kMail, 16, {0, 40});
    }
    void TearDown() override {
        // The item table is global, so the entries made here are erased before other tests look at
        // it.
        for (int id : m_added) g_itemTable.erase(id);
        CharWndTest::TearDown();
    }
    void Entry(int id, int mask, std::vector<int> params) {
        ItemTableEntry& entry = g_itemTable[id];
        entry.slotMask = mask;
        entry.params = std::move(params);
        m_added.push_back(id);
    }
    // A worn item: one piece at the worn-location bits (and wearable there).
    static void Wear(int index, int id, std::uint32_t bits) {
        ItemInfo item;
        item.m_itemIndex = index;
        item.SetItemId(id);
        item.m_num = 1;
        item.m_itemType = 4;
        item.m_location = bits;
        item.m_wearState = bits;
        item.m_isIdentified = 1;
        g_session.SetEquipSlots(item);
    }
    static UIItemParamChangeDisplayWnd* Make() {
        return dynamic_cast<UIItemParamChangeDisplayWnd*>(windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY));
    }
    // The message carries a pointer to the id's text as an integer. That text dies when Compare
    // returns, so the pointer must not be kept beyond the call.
    static void Compare(UIItemParamChangeDisplayWnd* w, int id) {
        const std::string text = std::to_string(id);
        w->SendMsg(nullptr, UIItemParamChangeDisplayWnd::kCompareItem, reinterpret_cast<std::intptr_t>(text.c_str()),
                   1, 0);
    }
    std::vector<int> m_added;
};

// Groups the four numbers so that one EXPECT_EQ checks them together; the << below lets the test
// framework print them on a failure.
struct Shown {
    int atk, changedAtk, def, changedDef;
    bool operator==(const Shown& o) const {
        return atk == o.atk && changedAtk == o.changedAtk && def == o.def && changedDef == o.changedDef;
    }
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.atk << ", " << s.changedAtk << ", " << s.def << ", " << s.changedDef << "}";
}
Shown Of(const UIItemParamChangeDisplayWnd* w) { return {w->m_atk, w->m_changedAtk, w->m_def, w->m_changedDef}; }

TEST_F(ItemParamChangeDisplayWnd, TheChangeIsTheComparedItemInPlaceOfTheOneSharingItsSlot) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::uint32_t>> worn;  // item id, worn bits
        int compared;
        Shown shown;
        int atkMarker, defMarker;
    } const kCases[] = {
        {"nothing worn, attack 10 more", {}, kDagger, {0, 30, 0, 0}, 1, 0},
        {"a better weapon in the weapon's hand", {{kSword, 2}}, kAxe, {50, 80, 0, 0}, 1, 0},
        {"a worse one", {{kSword, 2}}, kDagger, {50, 30, 0, 0}, -1, 0},
        {"the same one", {{kSword, 2}}, kSword, {50, 50, 0, 0}, 0, 0},
        {"a two-handed weapon counts once", {{kBow, 34}}, kShield, {100, 0, 0, 20}, -1, 1},
        {"other slots keep their share", {{kSword, 2}, {kMail, 16}}, kShield, {50, 50, 40, 60}, 0, 1},
        {"no slot mask: nothing is replaced", {{kSword, 2}}, kNoMask, {50, 57, 0, 7}, 1, 1},
    };
    // The bow's mask 34 is 32 + 2 and shares bit 32 with the shield, so its attack of 100 drops to
    // 0 and 20 defence comes in. Sword and mail share no bit with the shield: 50 stays, and 40 +
    // 20 = 60. The mask -1 has all bits set, yet it counts as no mask, so the sword stays and 50 +
    // 7 = 57.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        windowMgr.RemoveAllWindows();
        // The session outlives the window, so worn items would otherwise carry over from the case
        // before.
        g_session.ClearEquipSlots();
        int index = 10;
        for (const auto& w : c.worn) Wear(index++, w.first, w.second);
        UIItemParamChangeDisplayWnd* window = Make();
        ASSERT_NE(window, nullptr);
        Compare(window, c.compared);
        EXPECT_EQ(Of(window), c.shown);
        EXPECT_EQ(window->m_compareItemName, std::to_string(c.compared));
        // The marker is the sign of the change: 50 to 80 gives 1, 50 to 30 gives -1 and 50 to 50
        // gives 0.
        EXPECT_EQ(UIItemParamChangeDisplayWnd::Marker(window->m_atk, window->m_changedAtk), c.atkMarker);
        EXPECT_EQ(UIItemParamChangeDisplayWnd::Marker(window->m_def, window->m_changedDef), c.defMarker);
    }
}

TEST_F(ItemParamChangeDisplayWnd, AnItemWithoutOneParameterPairKeepsThePreviousValues) {
    UIItemParamChangeDisplayWnd* window = Make();
    ASSERT_NE(window, nullptr);
    Compare(window, kShield);
    EXPECT_EQ(Of(window), (Shown{0, 0, 0, 20}));
    Compare(window, kTwoPairs);
    // The name is taken over even when the numbers are not: this entry has four values, and the
    // strip counts an item with exactly one pair.
    EXPECT_EQ(window->m_compareItemName, std::to_string(kTwoPairs));
    EXPECT_EQ(Of(window), (Shown{0, 0, 0, 20})) << "the shield's values stay";
    Compare(window, 4999);  // not in the table
    EXPECT_EQ(Of(window), (Shown{0, 0, 0, 20}));
}

// Items are found by their id: a resource name that starts with another
// item's number does not lead to that item.
TEST_F(ItemParamChangeDisplayWnd, ItemsAreLookedUpByTheirId) {
    const char* swordName = g_itemTable[kSword].identifiedResName;
    const char* daggerName = g_itemTable[kDagger].identifiedResName;
    // Both names begin with another entry's number. Reading them as ids would give the axe's 80
    // and the bow's 100 instead of 50 and 30.
    g_itemTable[kSword].identifiedResName = "1301_sword";
    g_itemTable[kDagger].identifiedResName = "1701";
    Wear(10, kSword, 2);
    UIItemParamChangeDisplayWnd* window = Make();
    ASSERT_NE(window, nullptr);
    Compare(window, kDagger);
    EXPECT_EQ(Of(window), (Shown{50, 30, 0, 0}));
    g_itemTable[kSword].identifiedResName = swordName;
    g_itemTable[kDagger].identifiedResName = daggerName;
}

TEST_F(ItemParamChangeDisplayWnd, AWearChangeRecountsWithTheComparedItem) {
    UIItemParamChangeDisplayWnd* window = Make();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_compareItemName, "512");
    Compare(window, kAxe);
    EXPECT_EQ(Of(window), (Shown{0, 80, 0, 0}));
    ItemInfo sword;
    sword.m_itemIndex = 10;
    sword.SetItemId(kSword);
    sword.m_num = 1;
    sword.m_itemType = 4;
    sword.m_location = sword.m_wearState = 2;
    g_session.AddInventoryItem(sword);
    g_session.OnEquipItem(sword);
    // The strip recounts on the session's wear change, without another compare message. The axe is
    // still the compared item and now takes the sword's place, 50 to 80.
    EXPECT_EQ(Of(window), (Shown{50, 80, 0, 0}));
    // The argument is the worn bit 2, not the item's index 10.
    g_session.OnUnequipItem(2);
    EXPECT_EQ(Of(window), (Shown{0, 80, 0, 0}));
}

TEST_F(ItemParamChangeDisplayWnd, ItsRecordTakesOnlyItsOwnSizeOnScreen) {
    struct Case {
        WndInfo stored;
        int x, y;
    } const kCases[] = {
        {{100, 90, 280, 34}, 100, 90},
        {{100, 90, 280, 40}, 280, 246},
        {{100, 90, 300, 34}, 280, 246},
        {{500, 90, 280, 34}, 280, 246},
    };
    // A stored place counts when its size is 280 by 34; a height of 40 or a width of 300 sends the
    // window to (280, 246). The last case has the right size, but its right edge would be at 500 +
    // 280 = 780, so it falls back too.
    for (const Case& c : kCases) {
        windowMgr.RemoveAllWindows();
        ITEMPARAMCHANGEDISPLAYWNDINFO = c.stored;
        UIItemParamChangeDisplayWnd* window = Make();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_x, c.x) << c.stored.x << "," << c.stored.w << "x" << c.stored.h;
        EXPECT_EQ(window->m_y, c.y);
        EXPECT_EQ(window->m_w, 280);
        EXPECT_EQ(window->m_h, 34);
    }
}

}  // namespace
