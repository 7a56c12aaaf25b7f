// Placement records: defaults and validity checks on three screen sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace {

// Checks the placement records in three ways: whether a given record is valid on a screen, which
// default replaces an invalid one, and how the global records are listed and reset. The validity
// and layout tests work on local records, with the screen size passed in. The instance tests read
// and write the global records through the registry and windowMgr, so what one of them writes
// stays for whatever runs later in the process. The zero checks therefore hold only while nothing
// has written defaults to those records.
struct Screen {
    int w, h;
};
const Screen kScreens[] = {{640, 480}, {800, 600}, {1024, 768}};

// The record is handed over by address, and kind says how it is to be judged. The index tells
// apart variants of one kind: a MerchantItemShop 300 wide is valid with index 0 and invalid with
// index 1.
struct ValidityCase {
    const char* name;
    WndInfoKind kind;
    ItemWndInfo record;  // large enough for every record type used here
    int index;
    bool valid[3];  // at 640 x 480, 800 x 600, 1024 x 768
};

// Sets the rectangle alone; the other fields keep the values of a fresh ItemWndInfo, which is how
// an Option record without its height comes about.
ItemWndInfo Rect(int x, int y, int w, int h) {
    ItemWndInfo r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    return r;
}

// Works on a copy, in the order orgHeight, curTab and the three radio values. The extras 120, 0,
// 3, 3, 5 thus set curRadio3 to 5, which is refused, while 4 is accepted.
ItemWndInfo WithExtras(ItemWndInfo r, int a, int b = 0, int c = 0, int d = 0, int e = 0) {
    r.orgHeight = a;
    r.curTab = b;
    r.curRadio1 = c;
    r.curRadio2 = d;
    r.curRadio3 = e;
    return r;
}

// A rectangle may touch the screen's edge but not cross it: a chat room at x = 360 ends at 360 +
// 280 = 640 and passes, and at 361 it fails at 640 wide. The item window at (700, 500) ends at
// (980, 620), so only 1024 x 768 holds it.
const ValidityCase kCases[] = {
    {"ZeroSayDialogFails", WndInfoKind::SayDialog, Rect(0, 0, 0, 0), 0, {false, false, false}},
    {"ZeroQuestPasses", WndInfoKind::Quest, Rect(0, 0, 0, 0), 0, {true, true, true}},
    {"OptionWithoutItsHeightFails", WndInfoKind::Option, Rect(185, 300, 250, 60), 0, {false, false, false}},
    {"OptionAtItsOwnSizeComesBack", WndInfoKind::Option, WithExtras(Rect(185, 300, 250, 60), 60), 0, {true, true, true}},
    {"StatusAtItsOwnHeightComesBack", WndInfoKind::Status, WithExtras(Rect(185, 300, 280, 103), 103), 0,
     {true, true, true}},
    {"BasicInfoCompact", WndInfoKind::BasicInfo, Rect(0, 0, 220, 112), 0, {true, true, true}},
    {"BasicInfoOddHeight", WndInfoKind::BasicInfo, Rect(0, 0, 220, 150), 0, {false, false, false}},
    {"ItemRadioOutOfRange", WndInfoKind::Item, WithExtras(Rect(0, 120, 280, 120), 120, 0, 3, 3, 5), 0,
     {false, false, false}},
    {"ItemPlacedFor1024", WndInfoKind::Item, WithExtras(Rect(700, 500, 280, 120), 120, 2, 3, 3, 4), 0,
     {false, false, true}},
    {"ShopKind0Width300", WndInfoKind::MerchantItemShop, Rect(0, 120, 300, 312), 0, {true, true, true}},
    {"BuyingStoreWidth300", WndInfoKind::MerchantItemShop, Rect(0, 120, 300, 312), 1, {false, false, false}},
    {"BookingListNeeds550", WndInfoKind::BookingList, Rect(10, 10, 550, 350), 0, {true, true, true}},
    {"BookingListOffScreenAt640", WndInfoKind::BookingList, Rect(200, 10, 550, 350), 0, {false, true, true}},
    {"ChatRoomOneOffTheRightEdge", WndInfoKind::ChatRoom, Rect(361, 0, 280, 120), 0, {false, true, true}},
    {"ChatRoomExactlyAtTheEdge", WndInfoKind::ChatRoom, Rect(360, 360, 280, 120), 0, {true, true, true}},
    {"NegativePositionFails", WndInfoKind::Whisper, Rect(-1, 0, 280, 120), 0, {false, false, false}},
    {"QuickSlotDefaultFitsOnlyWide", WndInfoKind::QuickSlot, Rect(900, 0, 77, 34), 0, {false, false, true}},
};

class WndInfoValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(WndInfoValidity, OnEachScreen) {
    // One test covers the three screens, so the size is added to the message to show which of them
    // failed.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(IsValidWndInfo(GetParam().kind, &GetParam().record, kScreens[s].w, kScreens[s].h, GetParam().index),
                  GetParam().valid[s])
            << kScreens[s].w << " x " << kScreens[s].h;
}

INSTANTIATE_TEST_SUITE_P(Cases, WndInfoValidity, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WndInfoValidityFolded, EquipmentFoldedToItsTitleBar) {
    struct Case {
        int x, y, h, orgHeight;
        bool valid[3];
    };
    // The first row ends at 520 + 280 = 800 and 583 + 17 = 600, exactly the corner of the middle
    // screen. The folded height 17 passes with an orgHeight of 167 but not with 120, and an open
    // window passes at height 167 but not at 150.
    const Case cases[] = {
        {520, 583, 17, 167, {false, true, true}},
        {0, 0, 17, 120, {false, false, false}},
        {0, 0, 167, 147, {true, true, true}},
        {0, 0, 150, 147, {false, false, false}},
    };
    for (const Case& c : cases) {
        FoldWndInfo equip;
        equip.x = c.x;
        equip.y = c.y;
        equip.w = 280;
        equip.h = c.h;
        equip.orgHeight = c.orgHeight;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(IsValidWndInfo(WndInfoKind::Equip, &equip, kScreens[s].w, kScreens[s].h), c.valid[s])
                << c.x << "," << c.y << " h " << c.h << " at " << kScreens[s].w;
    }
}

TEST(WndInfoDefaults, AnInvalidRecordBecomesItsDefault) {
    // The size and curRadio3 are both out of range. The whole record is replaced and not just the
    // bad fields, so y moves from 0 to 120 as well.
    ItemWndInfo item = WithExtras(Rect(0, 0, 5, 5), 0, 0, 0, 0, 9);
    EXPECT_FALSE(ValidateWndInfo(WndInfoKind::Item, &item, 800, 600));
    EXPECT_EQ(item.x, 0);
    EXPECT_EQ(item.y, 120);
    EXPECT_EQ(item.w, 280);
    EXPECT_EQ(item.h, 120);
    EXPECT_EQ(item.orgHeight, 120);
    EXPECT_EQ(item.curRadio1, 3);
    EXPECT_EQ(item.curRadio3, 4);
    // False meant that the record had to be replaced; the default written by that call now passes
    // the same check.
    EXPECT_TRUE(ValidateWndInfo(WndInfoKind::Item, &item, 800, 600));

    FoldWndInfo option;
    // An x that would fit is no reason to keep it: the record has no size, so it fails and x
    // becomes 185 with the rest.
    option.x = 10;
    EXPECT_FALSE(ValidateWndInfo(WndInfoKind::Option, &option, 1024, 768));
    EXPECT_EQ(option.x, 185);
    EXPECT_EQ(option.w, 250);
    EXPECT_EQ(option.h, 60);
}

TEST(WndInfoDefaults, LayoutDefaultsFollowTheScreen) {
    struct Case {
        Screen screen;
        int identifyX, identifyY, subChatY;
    };
    // The expected numbers fit half the width less 120 for identifyX, 5/12 of the height for
    // identifyY and the height less 119 for subChatY. At 800 x 600 that is 400 - 120 = 280, 250
    // and 481.
    for (const Case& c : {Case{{640, 480}, 200, 200, 361}, Case{{800, 600}, 280, 250, 481},
                          Case{{1024, 768}, 392, 320, 649}}) {
        // Fresh records have no size and fail the check, so ValidateWndInfo fills in the defaults
        // for the given screen.
        WndInfo identify, subChat;
        ValidateWndInfo(WndInfoKind::ItemIdentify, &identify, c.screen.w, c.screen.h);
        // Index 1 picks the second sub-chat window, whose default x is 300.
        ValidateWndInfo(WndInfoKind::SubChat, &subChat, c.screen.w, c.screen.h, 1);
        EXPECT_EQ(identify.x, c.identifyX);
        EXPECT_EQ(identify.y, c.identifyY);
        EXPECT_EQ(subChat.x, 300);
        EXPECT_EQ(subChat.y, c.subChatY);
    }
    WndInfo sub;
    SetDefaultWndInfo(WndInfoKind::ItemStoreSub, &sub, 6);
    EXPECT_EQ(sub.x, 360);
    EXPECT_EQ(sub.y, 360);
    EXPECT_EQ(sub.w, 140);
    MessengerGroupWndInfo messenger;
    SetDefaultWndInfo(WndInfoKind::MessengerGroup, &messenger);
    EXPECT_EQ(messenger.radio, 1);
}

TEST(WndInfoInstances, NamedOnceInTheRegistryOrderAndZeroAtStart) {
    int count = 0;
    const WndInfoInstance* all = GetWndInfoInstances(&count);
    ASSERT_EQ(count, 62);
    std::set<std::string> names;
    // Sets drop duplicates, so a size equal to the count proves that no name and no record is
    // listed twice.
    std::set<const WndInfo*> records;
    int persisted = 0, values = 0;
    for (int i = 0; i < count; ++i) {
        const WndInfoInstance& r = all[i];
        names.insert(r.name);
        records.insert(r.record);
        EXPECT_EQ(FindWndInfoInstance(r.record), &r);
        // The four values joined by OR are zero only if each of them is zero.
        EXPECT_EQ(r.record->x | r.record->y | r.record->w | r.record->h, 0) << r.name;
        for (int f = 0; f < r.fieldCount; ++f) {
            // A field points to either a value or a flag, never both or neither; the next check
            // relies on this when it picks the pointer to read.
            EXPECT_TRUE((r.fields[f].value != nullptr) != (r.fields[f].flag != nullptr)) << r.name;
            EXPECT_EQ(r.fields[f].value ? *r.fields[f].value : *r.fields[f].flag, 0) << r.name;
        }
        if (r.persisted) {
            // The index equals the running count only while no unpersisted record has come
            // earlier; a gap would make every later persisted record fail here.
            EXPECT_EQ(i, persisted) << r.name << ": the persisted records come first";
            ++persisted;
            // Each persisted record stores x, y, w and h plus its extra fields. With 54 records
            // that is 216 values, which leaves 23 extras in the total of 239.
            values += 4 + r.fieldCount;
        }
    }
    EXPECT_EQ(names.size(), 62u);
    EXPECT_EQ(records.size(), 62u);
    EXPECT_EQ(persisted, 54);
    EXPECT_EQ(values, 253 - 14);  // the registry's values less the manager's own options
    const char* const order[] = {"SAYDIALOGWNDINFO", "CHOOSEWNDINFO", "BASICINFOWNDINFO", "ITEMWNDINFO"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(all[i].name, order[i]);
    EXPECT_STREQ(all[11].name, "ITEMSTOREWNDINFO");
    EXPECT_STREQ(all[12].name, "ITEMSTOREWNDINFO_0");
    // The store's own record is at 11 and its sub-records start at 12, so sub[6] is at 12 + 6 =
    // 18.
    EXPECT_EQ(all[18].record, &ITEMSTOREWNDINFO.sub[6]);
    EXPECT_STREQ(all[53].name, "BUYINGSTOREMIRRORSELLLISTWNDINFO");
    EXPECT_STREQ(all[3].fields[5].name, "SHOW");
    EXPECT_EQ(all[3].fields[5].value, &ITEMWNDINFO.show);
    EXPECT_EQ(FindWndInfoInstance(nullptr), nullptr);
}

TEST(WndInfoInstances, ResetWritesTheDefaultsOncePerRun) {
    // The size must be set before the reset, because some defaults are worked out from it, such as
    // 481 for the y of both sub-chat windows.
    windowMgr.SetScreenSize(800, 600);
    // Both fields are set to 1 first, so that the checks after the reset can tell a field it
    // clears from one it leaves alone.
    ITEMSTOREWNDINFO.findWnd = 1;
    SKILLLISTWNDINFO.show = 1;
    windowMgr.ResetWndInfo();
    struct Case {
        const WndInfo* record;
        int x, y, w, h;
    };
    const Case cases[] = {
        {&SAYDIALOGWNDINFO, 200, 100, 280, 180},
        {&ITEMIDENTIFYWNDINFO, 280, 250, 200, 200},
        {&SUBCHATWNDST, 0, 481, 300, 95},
        {&SUBCHATWNDBT, 300, 481, 300, 95},
        {&ITEMSTOREWNDINFO.sub[1], 60, 50, 140, 145},
        {&MERCHANTITEMSHOPWNDINFO, 0, 120, 280, 312},
        {&BUYINGSTOREITEMSHOPWNDINFO, 0, 120, 350, 312},
        {&QUICKSLOTWNDINFO, 900, 0, 77, 34},  // fails its own check at 800 wide and is kept
        {&GUILDWNDINFO, 0, 34, 400, 317},
        {&MERCENARYINFOWNDINFO, 150, 100, 280, 180},
        {&SKILLLISTWNDINFO, 360, 200, 280, 240},
        {&FRIENDOPTIONWNDINFO, 0, 0, 0, 0},  // not reset
        {&HOMUNSKILLLISTWNDINFO, 0, 0, 0, 0},
        {&MERSKILLLISTWNDINFO, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The lookup gives null for a record that isn't registered, so every record in the table
        // must be in the registry.
        const char* name = FindWndInfoInstance(c.record)->name;
        EXPECT_EQ(c.record->x, c.x) << name;
        EXPECT_EQ(c.record->y, c.y) << name;
        EXPECT_EQ(c.record->w, c.w) << name;
        EXPECT_EQ(c.record->h, c.h) << name;
    }
    EXPECT_EQ(ITEMSTOREWNDINFO.findWnd, 0);
    EXPECT_EQ(SKILLLISTWNDINFO.show, 1);  // the skill list's open flag is not a default
    EXPECT_EQ(ITEMWNDINFO.curRadio3, 4);
    EXPECT_EQ(MESSENGERGROUPWNDINFO.radio, 1);

    // The second reset must change nothing: this 7 survives, and the identify window stays at 280
    // although the default for a width of 1024 is 392. The test needs its first ResetWndInfo call
    // to be the first in the process.
    SAYDIALOGWNDINFO.x = 7;
    windowMgr.SetScreenSize(1024, 768);
    windowMgr.ResetWndInfo();
    EXPECT_EQ(SAYDIALOGWNDINFO.x, 7);
    EXPECT_EQ(ITEMIDENTIFYWNDINFO.x, 280);
}

TEST(WndInfoDefaults, TheStorageDefaultKeepsTheFindFlag) {
    ItemStoreWndInfo store;
    // The record has no size and therefore fails. The default then clears subWnd but leaves
    // findWnd at 1, whereas ResetWndInfo sets findWnd of the global record to 0.
    store.subWnd = 1;
    store.findWnd = 1;
    EXPECT_FALSE(ValidateWndInfo(WndInfoKind::ItemStore, &store, 640, 480));
    EXPECT_EQ(store.h, 330);
    EXPECT_EQ(store.subWnd, 0);
    EXPECT_EQ(store.findWnd, 1);
}

}  // namespace
