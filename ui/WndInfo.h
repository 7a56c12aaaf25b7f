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

// The storage window, then its seven sub-window records (index 0-6).
struct ItemStoreWndInfo : WndInfo {
    std::uint8_t subWnd = 0, findWnd = 0;
    WndInfo sub[7];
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

// The records the window manager keeps for the whole run, one per window kind
// (the registry names are these names). Zero at program start.
extern WndInfo SAYDIALOGWNDINFO, CHOOSEWNDINFO, BASICINFOWNDINFO;
extern ItemWndInfo ITEMWNDINFO;
extern QuestWndInfo QUESTWNDINFO;
extern FoldWndInfo STATUSWNDINFO, EQUIPWNDINFO, OPTIONWNDINFO;
extern ShowWndInfo SHORTENITEMWNDINFO, SHORTCUTWNDINFO;
extern WndInfo CHATROOMWNDINFO;
extern ItemStoreWndInfo ITEMSTOREWNDINFO;  // sub[i] is ITEMSTOREWNDINFO_i
extern WndInfo ITEMSTOREFINDWNDINFO, BOOKINGLISTWNDINFO, BOOKINGMBWNDINFO, BOOKINGWNDINFO, BOOKINGMBCHECKWNDINFO;
extern WndInfo ITEMSHOPWNDINFO, ITEMSELLWNDINFO, ITEMPURCHASEWNDINFO;
extern MessengerGroupWndInfo MESSENGERGROUPWNDINFO;
extern WndInfo EXCHANGEACCEPTWNDINFO;
extern ShowWndInfo SKILLLISTWNDINFO, MERCHANTITEMWNDINFO;  // with the open flag after the record
extern WndInfo MERCHANTMIRRORITEMWNDINFO, MERCHANTSHOPMAKEWNDINFO, MERCHANTITEMSHOPWNDINFO, MERCHANTITEMMYSHOPWNDINFO,
    MERCHANTITEMPURCHASEWNDINFO;
extern WndInfo ITEMCOLLECTIONWNDINFO, COMBINEDCARDITEMCOLLECTIONWNDINFO, ITEMPARAMCHANGEDISPLAYWNDINFO,
    PARTYSETTINGWNDINFO, DETAILLEVELWNDINFO, WHISPERWNDINFO, FRIENDOPTIONWNDINFO, ITEMCOMPOSITIONWNDINFO,
    ITEMIDENTIFYWNDINFO;
extern WndInfo SUBCHATWNDST, SUBCHATWNDBT, QUICKSLOTWNDINFO;
extern WndInfo BUYINGSTOREMAKEWNDINFO, BUYINGSTOREMIRRORITEMWNDINFO, BUYINGSTOREITEMMYSHOPWNDINFO,
    BUYINGSTOREITEMSHOPWNDINFO, BUYINGSTOREITEMSELLWNDINFO, BUYINGSTOREMIRRORSELLLISTWNDINFO;
// Not kept in the registry.
extern GuildWndInfo GUILDWNDINFO;
extern WndInfo CHATMACROWNDINFO, EMOTIONWNDINFO, PETINFOWNDINFO, HOMUNINFOWNDINFO, MERCENARYINFOWNDINFO;
extern ShowWndInfo HOMUNSKILLLISTWNDINFO, MERSKILLLISTWNDINFO;  // the skill lists of ids 114 and 126

// One extra field of a record after x, y, w, h: a 32-bit value or a one-byte flag.
struct WndInfoField {
    const char* name;  // "ORGHEIGHT", "CURTAB", "SHOW", "subWnd", ...
    std::int32_t* value;
    std::uint8_t* flag;
};

struct WndInfoInstance {
    const char* name;  // the instance's name: "ITEMWNDINFO", "ITEMSTOREWNDINFO_3", "GUILDWNDINFO", ...
    WndInfoKind kind;
    int index;  // what the kind's default and check take (see SetDefaultWndInfo)
    WndInfo* record;
    bool persisted;  // kept in the registry
    bool reset;      // written by the once-per-run reset
    int fieldCount;
    WndInfoField fields[6];  // in the registry's order
};

// Every instance: the persisted ones in the registry's order (ITEMSTOREWNDINFO,
// then its seven sub-window records ITEMSTOREWNDINFO_0 to _6; the registry keeps
// the storage record's findWnd flag after those seven), then the others.
const WndInfoInstance* GetWndInfoInstances(int* count);
// The instance that holds the record, or null.
const WndInfoInstance* FindWndInfoInstance(const WndInfo* record);
// The defaults of every instance marked for reset, on a screen of screenW x
// screenH: once per run; later calls change nothing and return false.
bool ResetAllWndInfo(int screenW, int screenH);
