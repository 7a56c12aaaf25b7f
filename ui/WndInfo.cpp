/*
 * Holds the placement records of the windows, with the defaults and checks that keep a stored
 * place usable on the current screen. A table with one row per kind drives both SetDefaultWndInfo
 * and IsValidWndInfo, and ValidateWndInfo joins them: check first, defaults on failure. A second
 * list, built on first use, ties each global record to its name, kind, index and extra fields, and
 * ResetAllWndInfo walks it once per run. Defaults that depend on the screen read a shared screen
 * size, which has to be set before they are worked out.
 */
#include "ui/WndInfo.h"

#include <iterator>
#include <vector>

namespace {

// How a kind checks w and h: exactly the default, at least the default, both
// positive, always valid or never valid; the special kinds have their own rules.
enum class SizeRule { Exact, AtLeast, Positive, Always, Never, Special };

// IsValidWndInfo reads minW and minH for each AtLeast row, so such a row must fill them even when
// they equal the default size. Left at 0, they would let a window of no size pass.
struct KindRow {
    int x, y, w, h;
    SizeRule rule;
    int minW, minH;  // for AtLeast when they differ from the default size
};

// Defaults and size rules by WndInfoKind. A negative x or y is a layout value
// worked out at reset time (centred, scaled or from the bottom).
constexpr int kCentre200 = -1, kScaled200 = -2, kBottom119 = -3, kByIndex = -4;

// A row is found by its position, so the order must be that of WndInfoKind. For the Special kinds
// the sizes are written again as literals in IsValidWndInfo; change both together, or a fresh
// default fails its own check.
const KindRow kRows[] = {
    {200, 100, 280, 180, SizeRule::Exact, 0, 0},            // SayDialog
    {200, 300, 280, 120, SizeRule::Exact, 0, 0},            // Choose
    {0, 0, 220, 191, SizeRule::Special, 0, 0},              // BasicInfo
    {0, 120, 280, 120, SizeRule::Special, 0, 0},            // Item
    {0, 120, 280, 200, SizeRule::Always, 0, 0},             // Quest
    {185, 300, 280, 103, SizeRule::Special, 0, 0},          // Status: the window's own height
    {185, 300, 280, 147, SizeRule::Special, 0, 0},          // Equip
    {185, 300, 250, 60, SizeRule::Special, 0, 0},           // Option
    {185, 300, 280, 34, SizeRule::Special, 0, 0},           // Shortcut
    {185, 300, 140, 30, SizeRule::Exact, 0, 0},             // ShortenItem
    {280, 246, 280, 180, SizeRule::Exact, 0, 0},            // PartySetting
    {280, 246, 280, 34, SizeRule::Exact, 0, 0},             // ItemParamChangeDisplay
    {280, 126, 280, 120, SizeRule::Exact, 0, 0},            // ItemCollection
    {280, 278, 280, 120, SizeRule::Exact, 0, 0},            // CombinedCardItemCollection
    {0, 34, 400, 317, SizeRule::Special, 0, 0},             // Guild
    {200, 200, 260, 175, SizeRule::Exact, 0, 0},            // DetailLevel
    {200, 200, 280, 120, SizeRule::Exact, 0, 0},            // ExchangeAccept
    {200, 120, 280, 120, SizeRule::Exact, 0, 0},            // FriendOption
    {kCentre200, kScaled200, 200, 200, SizeRule::Exact, 0, 0},  // ItemIdentify
    {kCentre200, kScaled200, 200, 200, SizeRule::Exact, 0, 0},  // ItemComposition
    {360, 200, 280, 240, SizeRule::AtLeast, 280, 120},      // SkillList
    {360, 200, 280, 330, SizeRule::AtLeast, 280, 120},      // ItemStore
    {kByIndex, kByIndex, 140, 145, SizeRule::AtLeast, 140, 145},  // ItemStoreSub
    {510, 360, 280, 312, SizeRule::AtLeast, 140, 145},      // ItemStoreFind
    {510, 360, 550, 350, SizeRule::AtLeast, 550, 350},      // BookingList
    {510, 360, 360, 350, SizeRule::AtLeast, 360, 350},      // BookingMb
    {510, 360, 152, 199, SizeRule::AtLeast, 152, 199},      // Booking
    {510, 360, 152, 199, SizeRule::AtLeast, 152, 199},      // BookingMbCheck
    {0, 120, 280, 312, SizeRule::AtLeast, 280, 120},        // ItemShop
    {280, 280, 280, 152, SizeRule::AtLeast, 280, 120},      // ItemSell
    {280, 280, 280, 152, SizeRule::AtLeast, 280, 120},      // ItemPurchase
    {300, 200, 140, 155, SizeRule::Special, 140, 155},      // MessengerGroup
    {500, 180, 280, 120, SizeRule::AtLeast, 280, 120},      // ChatRoom
    {0, 347, 280, 120, SizeRule::AtLeast, 280, 120},        // Whisper
    {200, 120, 280, 120, SizeRule::AtLeast, 280, 120},      // MerchantItem
    {0, 120, 280, 120, SizeRule::AtLeast, 280, 120},        // MerchantMirrorItem
    {0, 240, 280, 220, SizeRule::Exact, 0, 0},              // MerchantShopMake
    {0, 120, 280, 312, SizeRule::Special, 280, 120},        // MerchantItemShop
    {200, 120, 280, 120, SizeRule::AtLeast, 280, 120},      // MerchantItemMyShop
    {280, 280, 280, 152, SizeRule::AtLeast, 280, 120},      // MerchantItemPurchase
    {200, 150, 375, 280, SizeRule::Positive, 0, 0},         // ChatMacro
    {200, 200, 246, 330, SizeRule::Positive, 0, 0},         // Emotion
    {150, 100, 280, 200, SizeRule::Positive, 0, 0},         // PetInfo
    {150, 100, 280, 180, SizeRule::Positive, 0, 0},         // HomunInfo
    {150, 100, 280, 180, SizeRule::Positive, 0, 0},         // MercenaryInfo
    {kByIndex, kBottom119, 300, 95, SizeRule::Positive, 0, 0},  // SubChat
    {900, 0, 77, 34, SizeRule::Positive, 0, 0},             // QuickSlot
};
// Catches a kind added without a row, or a row without a kind. It can't catch two rows in the
// wrong order.
static_assert(sizeof kRows / sizeof kRows[0] == static_cast<int>(WndInfoKind::Count), "one row per kind");

// Places as {x, y}, by sub-window index. With windows of 140 x 145 the steps of 150 across and 155
// down leave gaps of 10: the first ends at y 195 and the one below starts at 205.
const int kStoreSubPlaces[7][2] = {{210, 50}, {60, 50}, {210, 205}, {60, 205}, {210, 360}, {60, 360}, {360, 360}};

// The whole window must lie on the screen, edges included: 280 wide on a 640 screen allows x from
// 0 to 360. A window larger than the screen makes the upper limit negative, so no place passes.
bool Inside(const WndInfo& r, int w, int h, int screenW, int screenH) {
    return r.x >= 0 && r.x <= screenW - w && r.y >= 0 && r.y <= screenH - h;
}

// Both ends count as valid.
bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Reset-time layout values need the screen; the window manager's is the renderer's.
int g_resetScreenW = 640, g_resetScreenH = 480;

}  // namespace

// The size stays in force for each later SetDefaultWndInfo, which takes no screen of its own.
// Before the first call, defaults are laid out for 640 x 480.
void SetWndInfoScreen(int screenW, int screenH) {
    g_resetScreenW = screenW;
    g_resetScreenH = screenH;
}

// Fills place and size from the kind's row, then the extra fields of the kinds that have them. The
// casts below are unchecked, so info must really be the record type of its kind, such as an
// ItemWndInfo for Item. A null record or a kind out of range changes nothing.
void SetDefaultWndInfo(WndInfoKind kind, WndInfo* info, int index) {
    if (!info || kind >= WndInfoKind::Count) return;
    const KindRow& row = kRows[static_cast<int>(kind)];
    int x = row.x, y = row.y, w = row.w;
    const int screenW = g_resetScreenW, screenH = g_resetScreenH;
    // Keeps the distance from the screen's centre: 200 at a width of 640, 392 at 1024.
    if (x == kCentre200) x = 200 + (screenW - 640) / 2;
    // Multiplied before it is divided, since 200 / 480 alone would be 0 in integers. A height of
    // 768 gives 320.
    if (y == kScaled200) y = 200 * screenH / 480;
    // Replaces the row's kByIndex marks, which would otherwise be stored as real coordinates. An
    // index outside 0 to 6 takes the first place.
    if (kind == WndInfoKind::ItemStoreSub) {
        const int i = index >= 0 && index < 7 ? index : 0;
        x = kStoreSubPlaces[i][0];
        y = kStoreSubPlaces[i][1];
    }
    // The window with index 1 starts at 300, just where the first one, 300 wide, ends. On a screen
    // 480 high y is 361, so the 95 high window ends 24 above the bottom edge.
    if (kind == WndInfoKind::SubChat) {
        x = index == 1 ? 300 : 0;
        y = screenH - 119;
    }
    // Must agree with the least width IsValidWndInfo asks for at index 1. With the row's 280 the
    // default itself would be refused.
    if (kind == WndInfoKind::MerchantItemShop && index == 1) w = 350;
    info->x = x;
    info->y = y;
    info->w = w;
    info->h = row.h;
    switch (kind) {
    case WndInfoKind::Item: {
        auto* item = static_cast<ItemWndInfo*>(info);
        item->orgHeight = 120;
        item->curTab = 0;
        // The three radio values are the highest that IsValidWndInfo accepts for each: 3, 3 and 4.
        item->curRadio1 = 3;
        item->curRadio2 = 3;
        item->curRadio3 = 4;
        item->show = 0;
        break;
    }
    case WndInfoKind::Quest: {
        auto* quest = static_cast<QuestWndInfo*>(info);
        // A quest record passes every check, so ValidateWndInfo never brings these values back.
        // They are set only when SetDefaultWndInfo is called directly, as the reset does.
        quest->orgHeight = 200;
        quest->curTab = 0;
        quest->show = 0;
        break;
    }
    case WndInfoKind::Status:
    case WndInfoKind::Equip:
    case WndInfoKind::Option: {
        auto* fold = static_cast<FoldWndInfo*>(info);
        // Taken from the row, so that a fresh record meets the orgHeight test of its kind: 103 for
        // Status, 147 for Equip, 60 for Option.
        fold->orgHeight = row.h;
        fold->show = 0;
        break;
    }
    case WndInfoKind::Shortcut:
    case WndInfoKind::ShortenItem: static_cast<ShowWndInfo*>(info)->show = 0; break;
    case WndInfoKind::MessengerGroup: {
        auto* messenger = static_cast<MessengerGroupWndInfo*>(info);
        messenger->show = 0;
        messenger->radio = 1;
        break;
    }
    case WndInfoKind::ItemStore: {
        auto* store = static_cast<ItemStoreWndInfo*>(info);
        // The seven records in sub are not touched here; they are reset through their own
        // ItemStoreSub entries.
        store->subWnd = 0;  // findWnd is cleared by the once-per-run reset only
        break;
    }
    case WndInfoKind::Guild: static_cast<GuildWndInfo*>(info)->page = 0; break;
    // The other kinds get place and size only. A SkillList record, for one, keeps whatever its
    // show field held.
    default: break;
    }
}

// Works in two stages: the general rules answer from the first switch, and only Special goes on to
// the second, where each kind has its own test. The record is never changed. The index matters
// only for MerchantItemShop and must be the one its defaults were made with.
bool IsValidWndInfo(WndInfoKind kind, const WndInfo* info, int screenW, int screenH, int index) {
    if (!info || kind >= WndInfoKind::Count) return false;
    const KindRow& row = kRows[static_cast<int>(kind)];
    const WndInfo& r = *info;
    switch (row.rule) {
    // Not even the place is looked at, so a record lying off the screen passes too.
    case SizeRule::Always: return true;
    case SizeRule::Never: return false;
    case SizeRule::Exact: return r.w == row.w && r.h == row.h && Inside(r, row.w, row.h, screenW, screenH);
    // The record's own size is used for the screen test, as the user's window may be larger than
    // the minimum. A SkillList of 280 x 120 passes although its default is 240 high.
    case SizeRule::AtLeast: return r.w >= row.minW && r.h >= row.minH && Inside(r, r.w, r.h, screenW, screenH);
    case SizeRule::Positive: return r.w > 0 && r.h > 0 && Inside(r, r.w, r.h, screenW, screenH);
    case SizeRule::Special: break;
    }
    switch (kind) {
    case WndInfoKind::BasicInfo:
        return r.w == 220 && (r.h == 112 || r.h == 191) && Inside(r, 220, r.h, screenW, screenH);
    case WndInfoKind::Item: {
        // The size has no rule beyond fitting on the screen. The tab and radio values are checked
        // because they are stored with the record, and one bad value refuses all of it, place
        // included.
        const auto& item = static_cast<const ItemWndInfo&>(r);
        return Inside(r, r.w, r.h, screenW, screenH) && InRange(item.curTab, 0, 2) && InRange(item.curRadio1, 0, 3) &&
               InRange(item.curRadio2, 0, 3) && InRange(item.curRadio3, 0, 4);
    }
    case WndInfoKind::Status: {
        // The orgHeight must be 103 even while h is 17, because h then no longer tells the full
        // height.
        const auto& fold = static_cast<const FoldWndInfo&>(r);
        // The window is 103 high and stores that height: a record of 120 could never come back.
        return r.w == 280 && (r.h == 103 || r.h == 17) && fold.orgHeight == 103 && Inside(r, 280, r.h, screenW, screenH);
    }
    case WndInfoKind::Equip: {
        // The two heights are tested apart from each other: h 17 goes with an orgHeight of 147 or
        // 167.
        const auto& fold = static_cast<const FoldWndInfo&>(r);
        return r.w == 280 && (r.h == 17 || r.h == 147 || r.h == 167) && (fold.orgHeight == 147 || fold.orgHeight == 167) &&
               Inside(r, 280, r.h, screenW, screenH);
    }
    case WndInfoKind::Option: {
        // Checked against the window's own size, so a stored place comes back.
        const auto& fold = static_cast<const FoldWndInfo&>(r);
        return r.w == 250 && (r.h == 60 || r.h == 17) && fold.orgHeight == 60 && Inside(r, 250, r.h, screenW, screenH);
    }
    // The width is fixed, while the height may reach 136, four times the default of 34.
    case WndInfoKind::Shortcut: return r.w == 280 && r.h <= 136 && Inside(r, 280, r.h, screenW, screenH);
    case WndInfoKind::Guild: {
        const auto& guild = static_cast<const GuildWndInfo&>(r);
        return r.w == 400 && r.h == 317 && Inside(r, 400, 317, screenW, screenH) && InRange(guild.page, 0, 6);
    }
    case WndInfoKind::MessengerGroup: {
        // The least size stands here as literals, and the row's minimum is not read for this kind.
        const auto& messenger = static_cast<const MessengerGroupWndInfo&>(r);
        return r.w >= 140 && r.h >= 155 && Inside(r, r.w, r.h, screenW, screenH) && InRange(messenger.radio, 0, 1);
    }
    case WndInfoKind::MerchantItemShop:
        // Index 1 needs 350, the width SetDefaultWndInfo gives it; a record 300 wide passes at
        // index 0 and is refused at index 1.
        return r.w >= (index == 1 ? 350 : 280) && r.h >= 120 && Inside(r, r.w, r.h, screenW, screenH);
    // A kind marked Special but given no case above ends here, so its records would go back to the
    // defaults at each validation.
    default: return false;
    }
}

// True means the stored record was good and is untouched; false means it was refused and, unless
// null, overwritten with the defaults. A SayDialog stored at x 800 on a 1280 wide screen is
// refused at 1024, where the limit is 744, and goes back to 200, 100.
bool ValidateWndInfo(WndInfoKind kind, WndInfo* info, int screenW, int screenH, int index) {
    if (IsValidWndInfo(kind, info, screenW, screenH, index)) return true;
    // Has to come before the defaults, or centred, scaled and bottom places would be worked out
    // for the screen set earlier. The new size also stays for later calls.
    SetWndInfoScreen(screenW, screenH);
    SetDefaultWndInfo(kind, info, index);
    return false;
}

// The records live for the whole run, which the instance list relies on: it keeps their addresses
// and those of their fields, not copies.
WndInfo SAYDIALOGWNDINFO, CHOOSEWNDINFO, BASICINFOWNDINFO;
ItemWndInfo ITEMWNDINFO;
QuestWndInfo QUESTWNDINFO;
FoldWndInfo STATUSWNDINFO, EQUIPWNDINFO, OPTIONWNDINFO;
ShowWndInfo SHORTENITEMWNDINFO, SHORTCUTWNDINFO;
WndInfo CHATROOMWNDINFO;
ItemStoreWndInfo ITEMSTOREWNDINFO;
WndInfo ITEMSTOREFINDWNDINFO, BOOKINGLISTWNDINFO, BOOKINGMBWNDINFO, BOOKINGWNDINFO, BOOKINGMBCHECKWNDINFO;
WndInfo ITEMSHOPWNDINFO, ITEMSELLWNDINFO, ITEMPURCHASEWNDINFO;
MessengerGroupWndInfo MESSENGERGROUPWNDINFO;
WndInfo EXCHANGEACCEPTWNDINFO;
ShowWndInfo SKILLLISTWNDINFO, MERCHANTITEMWNDINFO;
WndInfo MERCHANTMIRRORITEMWNDINFO, MERCHANTSHOPMAKEWNDINFO, MERCHANTITEMSHOPWNDINFO, MERCHANTITEMMYSHOPWNDINFO,
    MERCHANTITEMPURCHASEWNDINFO;
WndInfo ITEMCOLLECTIONWNDINFO, COMBINEDCARDITEMCOLLECTIONWNDINFO, ITEMPARAMCHANGEDISPLAYWNDINFO, PARTYSETTINGWNDINFO,
    DETAILLEVELWNDINFO, WHISPERWNDINFO, FRIENDOPTIONWNDINFO, ITEMCOMPOSITIONWNDINFO, ITEMIDENTIFYWNDINFO;
// The two chat records share the kind SubChat and are told apart by index, 0 and 1, which decides
// their x.
WndInfo SUBCHATWNDST, SUBCHATWNDBT, QUICKSLOTWNDINFO;
// These have no kinds of their own and are listed under the Merchant kinds, so changing one of
// those rows moves or resizes both families.
WndInfo BUYINGSTOREMAKEWNDINFO, BUYINGSTOREMIRRORITEMWNDINFO, BUYINGSTOREITEMMYSHOPWNDINFO, BUYINGSTOREITEMSHOPWNDINFO,
    BUYINGSTOREITEMSELLWNDINFO, BUYINGSTOREMIRRORSELLLISTWNDINFO;
GuildWndInfo GUILDWNDINFO;
WndInfo CHATMACROWNDINFO, EMOTIONWNDINFO, PETINFOWNDINFO, HOMUNINFOWNDINFO, MERCENARYINFOWNDINFO;
ShowWndInfo HOMUNSKILLLISTWNDINFO, MERSKILLLISTWNDINFO;

namespace {

using K = WndInfoKind;

// For a record with no named extra fields. The number before the field list is that list's length:
// 0 here, 1 in Show, 2 in Fold.
WndInfoInstance Plain(const char* name, K kind, WndInfo* record, int index = 0, bool persisted = true,
                      bool reset = true) {
    return {name, kind, index, record, persisted, reset, 0, {}};
}

// A field entry is a name and two pointers of which one is set: the first for fields such as show,
// the second for subWnd and findWnd. They point into the record itself, so whoever uses the list
// reads and writes live values.
WndInfoInstance Show(const char* name, K kind, ShowWndInfo* record, bool persisted = true, bool reset = true) {
    return {name, kind, 0, record, persisted, reset, 1, {{"SHOW", &record->show, nullptr}}};
}

// Unlike the other two helpers it offers no choice: these records are both persisted and reset.
WndInfoInstance Fold(const char* name, K kind, FoldWndInfo* record) {
    return {name, kind, 0, record, true, true, 2,
            {{"ORGHEIGHT", &record->orgHeight, nullptr}, {"SHOW", &record->show, nullptr}}};
}

// Builds the list in three parts: the first entries, the seven store sub-windows, then the rest.
// Name, kind and index must fit the record in each entry, since a reset applies the kind's casts
// to that record.
std::vector<WndInfoInstance> MakeInstances() {
    ItemWndInfo& item = ITEMWNDINFO;
    QuestWndInfo& quest = QUESTWNDINFO;
    std::vector<WndInfoInstance> all = {
        Plain("SAYDIALOGWNDINFO", K::SayDialog, &SAYDIALOGWNDINFO),
        Plain("CHOOSEWNDINFO", K::Choose, &CHOOSEWNDINFO),
        Plain("BASICINFOWNDINFO", K::BasicInfo, &BASICINFOWNDINFO),
        {"ITEMWNDINFO", K::Item, 0, &item, true, true, 6,
         {{"ORGHEIGHT", &item.orgHeight, nullptr},
          {"CURTAB", &item.curTab, nullptr},
          {"CURRADIO1", &item.curRadio1, nullptr},
          {"CURRADIO2", &item.curRadio2, nullptr},
          {"CURRADIO3", &item.curRadio3, nullptr},
          {"SHOW", &item.show, nullptr}}},
        {"QUESTWNDINFO", K::Quest, 0, &quest, true, true, 3,
         {{"ORGHEIGHT", &quest.orgHeight, nullptr},
          {"CURTAB", &quest.curTab, nullptr},
          {"SHOW", &quest.show, nullptr}}},
        Fold("STATUSWNDINFO", K::Status, &STATUSWNDINFO),
        Fold("EQUIPWNDINFO", K::Equip, &EQUIPWNDINFO),
        Fold("OPTIONWNDINFO", K::Option, &OPTIONWNDINFO),
        Show("SHORTENITEMWNDINFO", K::ShortenItem, &SHORTENITEMWNDINFO),
        Show("SHORTCUTWNDINFO", K::Shortcut, &SHORTCUTWNDINFO),
        Plain("CHATROOMWNDINFO", K::ChatRoom, &CHATROOMWNDINFO),
        {"ITEMSTOREWNDINFO", K::ItemStore, 0, &ITEMSTOREWNDINFO, true, true, 2,
         {{"subWnd", nullptr, &ITEMSTOREWNDINFO.subWnd}, {"findWnd", nullptr, &ITEMSTOREWNDINFO.findWnd}}},
    };
    static const char* const kSubNames[7] = {"ITEMSTOREWNDINFO_0", "ITEMSTOREWNDINFO_1", "ITEMSTOREWNDINFO_2",
                                             "ITEMSTOREWNDINFO_3", "ITEMSTOREWNDINFO_4", "ITEMSTOREWNDINFO_5",
                                             "ITEMSTOREWNDINFO_6"};
    // One number picks the name, the record and the default place together: ITEMSTOREWNDINFO_2 is
    // sub[2] and goes to 210, 205.
    for (int i = 0; i < 7; ++i) all.push_back(Plain(kSubNames[i], K::ItemStoreSub, &ITEMSTOREWNDINFO.sub[i], i));
    MessengerGroupWndInfo& messenger = MESSENGERGROUPWNDINFO;
    // Kept apart so that the sub-windows follow directly after the store's own entry. An entry
    // marked not persisted or not reset says so in its last arguments, and
    // BUYINGSTOREITEMSHOPWNDINFO passes index 1 to get the wider shop.
    const WndInfoInstance rest[] = {
        Plain("ITEMSTOREFINDWNDINFO", K::ItemStoreFind, &ITEMSTOREFINDWNDINFO),
        Plain("BOOKINGLISTWNDINFO", K::BookingList, &BOOKINGLISTWNDINFO),
        Plain("BOOKINGMBWNDINFO", K::BookingMb, &BOOKINGMBWNDINFO),
        Plain("BOOKINGWNDINFO", K::Booking, &BOOKINGWNDINFO),
        Plain("BOOKINGMBCHECKWNDINFO", K::BookingMbCheck, &BOOKINGMBCHECKWNDINFO),
        Plain("ITEMSHOPWNDINFO", K::ItemShop, &ITEMSHOPWNDINFO),
        Plain("ITEMSELLWNDINFO", K::ItemSell, &ITEMSELLWNDINFO),
        Plain("ITEMPURCHASEWNDINFO", K::ItemPurchase, &ITEMPURCHASEWNDINFO),
        {"MESSENGERGROUPWNDINFO", K::MessengerGroup, 0, &messenger, true, true, 2,
         {{"SHOW", &messenger.show, nullptr}, {"RADIO", &messenger.radio, nullptr}}},
        Plain("EXCHANGEACCEPTWNDINFO", K::ExchangeAccept, &EXCHANGEACCEPTWNDINFO),
        Show("SKILLLISTWNDINFO", K::SkillList, &SKILLLISTWNDINFO),
        Show("MERCHANTITEMWNDINFO", K::MerchantItem, &MERCHANTITEMWNDINFO),
        Plain("MERCHANTMIRRORITEMWNDINFO", K::MerchantMirrorItem, &MERCHANTMIRRORITEMWNDINFO),
        Plain("MERCHANTSHOPMAKEWNDINFO", K::MerchantShopMake, &MERCHANTSHOPMAKEWNDINFO),
        Plain("MERCHANTITEMSHOPWNDINFO", K::MerchantItemShop, &MERCHANTITEMSHOPWNDINFO, 0),
        Plain("MERCHANTITEMMYSHOPWNDINFO", K::MerchantItemMyShop, &MERCHANTITEMMYSHOPWNDINFO),
        Plain("MERCHANTITEMPURCHASEWNDINFO", K::MerchantItemPurchase, &MERCHANTITEMPURCHASEWNDINFO),
        Plain("ITEMCOLLECTIONWNDINFO", K::ItemCollection, &ITEMCOLLECTIONWNDINFO),
        Plain("COMBINEDCARDITEMCOLLECTIONWNDINFO", K::CombinedCardItemCollection, &COMBINEDCARDITEMCOLLECTIONWNDINFO),
        Plain("ITEMPARAMCHANGEDISPLAYWNDINFO", K::ItemParamChangeDisplay, &ITEMPARAMCHANGEDISPLAYWNDINFO),
        Plain("PARTYSETTINGWNDINFO", K::PartySetting, &PARTYSETTINGWNDINFO),
        Plain("DETAILLEVELWNDINFO", K::DetailLevel, &DETAILLEVELWNDINFO),
        Plain("WHISPERWNDINFO", K::Whisper, &WHISPERWNDINFO),
        Plain("FRIENDOPTIONWNDINFO", K::FriendOption, &FRIENDOPTIONWNDINFO, 0, true, false),
        Plain("ITEMCOMPOSITIONWNDINFO", K::ItemComposition, &ITEMCOMPOSITIONWNDINFO),
        Plain("ITEMIDENTIFYWNDINFO", K::ItemIdentify, &ITEMIDENTIFYWNDINFO),
        Plain("SUBCHATWNDST", K::SubChat, &SUBCHATWNDST, 0),
        Plain("SUBCHATWNDBT", K::SubChat, &SUBCHATWNDBT, 1),
        Plain("QUICKSLOTWNDINFO", K::QuickSlot, &QUICKSLOTWNDINFO),
        Plain("BUYINGSTOREMAKEWNDINFO", K::MerchantShopMake, &BUYINGSTOREMAKEWNDINFO),
        Plain("BUYINGSTOREMIRRORITEMWNDINFO", K::MerchantMirrorItem, &BUYINGSTOREMIRRORITEMWNDINFO),
        Plain("BUYINGSTOREITEMMYSHOPWNDINFO", K::MerchantItemMyShop, &BUYINGSTOREITEMMYSHOPWNDINFO),
        Plain("BUYINGSTOREITEMSHOPWNDINFO", K::MerchantItemShop, &BUYINGSTOREITEMSHOPWNDINFO, 1),
        Plain("BUYINGSTOREITEMSELLWNDINFO", K::MerchantItemPurchase, &BUYINGSTOREITEMSELLWNDINFO),
        Plain("BUYINGSTOREMIRRORSELLLISTWNDINFO", K::MerchantMirrorItem, &BUYINGSTOREMIRRORSELLLISTWNDINFO),
        {"GUILDWNDINFO", K::Guild, 0, &GUILDWNDINFO, false, true, 0, {}},
        Plain("CHATMACROWNDINFO", K::ChatMacro, &CHATMACROWNDINFO, 0, false),
        Plain("EMOTIONWNDINFO", K::Emotion, &EMOTIONWNDINFO, 0, false),
        Plain("PETINFOWNDINFO", K::PetInfo, &PETINFOWNDINFO, 0, false),
        Plain("HOMUNINFOWNDINFO", K::HomunInfo, &HOMUNINFOWNDINFO, 0, false),
        Plain("MERCENARYINFOWNDINFO", K::MercenaryInfo, &MERCENARYINFOWNDINFO, 0, false),
        Show("HOMUNSKILLLISTWNDINFO", K::SkillList, &HOMUNSKILLLISTWNDINFO, false, false),
        Show("MERSKILLLISTWNDINFO", K::SkillList, &MERSKILLLISTWNDINFO, false, false),
    };
    all.insert(all.end(), std::begin(rest), std::end(rest));
    return all;
}

// Built once, on the first call, and constant afterwards. The vector never grows again, so
// pointers handed out to its entries stay valid.
const std::vector<WndInfoInstance>& Instances() {
    static const std::vector<WndInfoInstance> all = MakeInstances();
    return all;
}

// Set by the first reset and never cleared, so that records changed since then are not wiped by
// another call.
bool g_wndInfoReset = false;

}  // namespace

// The array still belongs to this list, so the caller must not free it. The count may be left out
// by passing null.
const WndInfoInstance* GetWndInfoInstances(int* count) {
    const auto& all = Instances();
    if (count) *count = static_cast<int>(all.size());
    return all.data();
}

// Compares addresses, not contents, so a copy of a record is not found. Null comes back for a
// record that isn't listed, and for a null argument.
const WndInfoInstance* FindWndInfoInstance(const WndInfo* record) {
    // Taken by reference, because the address returned must be that of the list's entry and not of
    // a loop copy.
    for (const WndInfoInstance& instance : Instances())
        if (instance.record == record) return &instance;
    return nullptr;
}

// Does its work on the first call only. Later calls return false and ignore their screen size,
// even if it differs.
bool ResetAllWndInfo(int screenW, int screenH) {
    if (g_wndInfoReset) return false;
    g_wndInfoReset = true;
    // Must come before the loop, as it decides the screen-dependent places: at 1024 x 768
    // ItemIdentify goes to 392, 320 and the SubChat windows to y 649.
    SetWndInfoScreen(screenW, screenH);
    for (const WndInfoInstance& instance : Instances())
        if (instance.reset) SetDefaultWndInfo(instance.kind, instance.record, instance.index);
    // Done here and not in SetDefaultWndInfo, so a store record refused later loses its place and
    // subWnd but keeps findWnd.
    ITEMSTOREWNDINFO.findWnd = 0;
    return true;
}
