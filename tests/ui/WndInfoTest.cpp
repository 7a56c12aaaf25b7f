// Placement records: defaults and validity checks on three screen sizes.
#include <gtest/gtest.h>

#include <string>

#include "ui/WndInfo.h"

namespace {

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{640, 480}, {800, 600}, {1024, 768}};

struct ValidityCase {
    const char* name;
    WndInfoKind kind;
    ItemWndInfo record;  // large enough for every record type used here
    int index;
    bool valid[3];  // at 640 x 480, 800 x 600, 1024 x 768
};

ItemWndInfo Rect(int x, int y, int w, int h) {
    ItemWndInfo r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    return r;
}

ItemWndInfo WithExtras(ItemWndInfo r, int a, int b = 0, int c = 0, int d = 0, int e = 0) {
    r.orgHeight = a;
    r.curTab = b;
    r.curRadio1 = c;
    r.curRadio2 = d;
    r.curRadio3 = e;
    return r;
}

const ValidityCase kCases[] = {
    {"ZeroSayDialogFails", WndInfoKind::SayDialog, Rect(0, 0, 0, 0), 0, {false, false, false}},
    {"ZeroQuestPasses", WndInfoKind::Quest, Rect(0, 0, 0, 0), 0, {true, true, true}},
    {"OptionNeverValid", WndInfoKind::Option, Rect(185, 300, 250, 60), 0, {false, false, false}},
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
    ItemWndInfo item = WithExtras(Rect(0, 0, 5, 5), 0, 0, 0, 0, 9);
    EXPECT_FALSE(ValidateWndInfo(WndInfoKind::Item, &item, 800, 600));
    EXPECT_EQ(item.x, 0);
    EXPECT_EQ(item.y, 120);
    EXPECT_EQ(item.w, 280);
    EXPECT_EQ(item.h, 120);
    EXPECT_EQ(item.orgHeight, 120);
    EXPECT_EQ(item.curRadio1, 3);
    EXPECT_EQ(item.curRadio3, 4);
    EXPECT_TRUE(ValidateWndInfo(WndInfoKind::Item, &item, 800, 600));

    FoldWndInfo option;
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
    for (const Case& c : {Case{{640, 480}, 200, 200, 361}, Case{{800, 600}, 280, 250, 481},
                          Case{{1024, 768}, 392, 320, 649}}) {
        WndInfo identify, subChat;
        ValidateWndInfo(WndInfoKind::ItemIdentify, &identify, c.screen.w, c.screen.h);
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

}  // namespace
