// Window placement records: the place, size and a few saved states of every
// window kind the player may move, with each kind's default and validity
// check against the screen. The records start as zero; the registry load,
// the defaults and the windows change them. Main thread only.
#pragma once
#include <cstdint>

// x, y: the window's top-left corner in screen pixels; w, h: its size.
struct WndInfo {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

struct ItemWndInfo : WndInfo {
    std::int32_t orgHeight = 0, curTab = 0, curRadio1 = 0, curRadio2 = 0, curRadio3 = 0, show = 0;
};

struct QuestWndInfo : WndInfo {
    std::int32_t orgHeight = 0, curTab = 0, show = 0;
};

// The status, equipment and option windows: the height before folding and the open flag.
struct FoldWndInfo : WndInfo {
    std::int32_t orgHeight = 0, show = 0;
};

// The shortcut and shortened-item windows.
struct ShowWndInfo : WndInfo {
    std::int32_t show = 0;
};

struct MessengerGroupWndInfo : WndInfo {
    std::int32_t show = 0, radio = 0;
};

struct ItemStoreWndInfo : WndInfo {
    std::uint8_t subWnd = 0, findWnd = 0;
};

struct GuildWndInfo : WndInfo {
    std::int32_t page = 0;
};

// One kind per row of the defaults table; the name says which window uses it.
enum class WndInfoKind : int {
    SayDialog, Choose, BasicInfo, Item, Quest, Status, Equip, Option, Shortcut, ShortenItem, PartySetting,
    ItemParamChangeDisplay, ItemCollection, CombinedCardItemCollection, Guild, DetailLevel, ExchangeAccept,
    FriendOption, ItemIdentify, ItemComposition, SkillList, ItemStore, ItemStoreSub, ItemStoreFind, BookingList,
    BookingMb, Booking, BookingMbCheck, ItemShop, ItemSell, ItemPurchase, MessengerGroup, ChatRoom, Whisper,
    MerchantItem, MerchantMirrorItem, MerchantShopMake, MerchantItemShop, MerchantItemMyShop, MerchantItemPurchase,
    ChatMacro, Emotion, PetInfo, HomunInfo, MercenaryInfo, SubChat, QuickSlot,
    Count
};

// The screen the layout defaults (centred, scaled, from the bottom) are worked out for.
void SetWndInfoScreen(int screenW, int screenH);
// Writes the kind's defaults into the record, which must be of the kind's
// type (ItemWndInfo for Item, and so on). index: the sub-window number 0-6 of
// ItemStoreSub, 0 or 1 of SubChat, the buying-store flag of MerchantItemShop.
void SetDefaultWndInfo(WndInfoKind kind, WndInfo* info, int index = 0);
// The kind's check of the record on a screen of screenW x screenH pixels.
bool IsValidWndInfo(WndInfoKind kind, const WndInfo* info, int screenW, int screenH, int index = 0);
// True when the record was valid; otherwise it now holds the defaults.
bool ValidateWndInfo(WndInfoKind kind, WndInfo* info, int screenW, int screenH, int index = 0);
