// The global game state: account, character, options, containers and tables.
#pragma once
#include "app/text/TextTableReader.h"
#include "session/ItemInfo.h"
#include "session/SkillInfo.h"
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CScriptMgr;
class CFile;

struct ChatCommandEntry {
    const char* m_word;  // with its leading "/"; lives for the run
    int m_id;
};

struct HotKeyName {
    const char* label;
    int keyCode;
};

class CSession {
public:
    CSession();
    ~CSession();

    void RecordClientPaths() {}
    // Loads the data tables (the message texts among them).
    void Init();
    void InitTables();
    void ReloadTextTables();
    void ResetItemLists();

    // Options (data\OptionInfo.lua, else the registry).
    void LoadOptionInfo();
    void LoadRegistryOptions();
    // Writes the option file through a temporary file renamed over the old one.
    void SaveOptionInfo();
    int GetOptionValue(const char* name, int defaultValue);
    std::string GetOptionValueString(const char* name, const std::string& defaultValue);
    float GetOptionValueFloat(const char* name, float defaultValue);
    bool HaveOptionScript();
    // One option line appended to the file text being built.
    static void WriteOptionString(std::string& file, const char* key, const char* value);
    static void WriteOptionInt(std::string& file, const char* key, int value);
    static void WriteOptionFloat(std::string& file, const char* key, float value);
    // The camera values kept within their limits.
    static void ApplyCameraLimits();

    const char* GetJobResName(int job) const;

    // The script host, made and opened on first use, closed with the session.
    CScriptMgr* GetScriptMgr();
    // The entry with that skill id in the three skill-tree lists, or null.
    SkillInfo* FindSkillTreeEntry(int skillId);

    // Identity and shortcuts.
    const char* GetPlayerName() const { return m_playerName; }
    void SetPlayerName(const char* name);
    void SetSex(int value) { m_sex = value & 1; }
    int GetSex() const { return m_sex; }
    void SetShortcutSkillLevel(int level, int slot);
    int GetShortcutSkillLevel(int slot) const;
    void ClearShortcutSkillLevels();
    void SetShortcutNameLevel(const char* name, int level, int slot);
    void OnServerChosen() {}
    void OnGameExit() {}

    // Jobs, clock, redraws, companions, texts.
    int GetMountedJob() const;
    static bool IsNewestJob(int job) { return job >= 4054 && job <= 4112; }
    static bool CanJobUseWeaponType(int job, int kind);
    static bool IsJob1285To1287(int job) { return job >= 1285 && job <= 1287; }
    static bool IsPlayerJobId(int job);
    void SetPlayerPosDir(int x, int y, int dir);
    void SetServerTime(std::uint32_t serverTick);
    void SyncServerTime(std::uint32_t serverTick);
    std::uint32_t GetServerTime() const;
    void RefreshAllWindows();
    void ClearHomunAiMsg();
    void ClearMerAiMsg();
    ItemInfo GetEquipSlotItem(int slot) const;
    void SetArrowIndex(int index);
    static bool IsAsciiText(const char* text);
    static bool IsBlankOrSpaced(const char* text);
    static char* UnderscoreToSpace(const char* source, char* destination);
    // A byte that starts a two-byte character in the code page in use.
    static bool IsLeadByte(unsigned char c);
    int GetSkillUseEffectId(int skillId) const;
    int GetSkillAltEffectId(int skillId) const;
    static std::uint32_t GetMessageTypeColor(int type);

    // Per-actor values and the user's states.
    void SetPairValue(int actorId, int value);
    int GetPairValue(int actorId) const;
    bool IsStatusActive(int stateId) const;
    bool IsStatus107Active() const { return IsStatusActive(107); }
    bool IsStatus29Active() const { return IsStatusActive(29); }
    bool IsOwnHomunculus(int id) const { return id != -1 && id == m_homunId; }
    bool IsOwnMercenary(int id) const { return id != -1 && id == m_merId; }
    bool IsOwnCompanion(int id) const { return id != -1 && id == m_thirdCompanionId; }

    // Inventory.
    int GetInventoryCount() const { return static_cast<int>(m_inventory.size()); }
    ItemInfo GetInventoryItemAt(int position) const;
    ItemInfo GetInventoryItem(int itemIndex) const;
    ItemInfo GetInventoryItemById(int itemId) const;
    bool HasInventoryItem(int itemIndex) const;
    bool AddInventoryItem(const ItemInfo& item);
    bool AddInventoryItemQuiet(const ItemInfo& item);
    void UpdateInventoryItem(const ItemInfo& item);
    void DecItem(int itemIndex, int n);
    void ClearInventory();
    void RemoveEquipmentItems();
    void RemoveNonEquipmentItems();
    std::string GetItemIdTextByIndex(int itemIndex) const;
    bool IsItemEquipped(int itemIndex) const;

    // Equipment.
    static void GetEquipSlotIndices(std::uint32_t location, int* first, int* second, int* third);
    bool OnEquipItem(ItemInfo item);
    bool OnUnequipItem(std::uint32_t location);
    bool SetEquipSlots(const ItemInfo& item);
    void ClearEquipSlots();
    bool SetViewedEquipment(const ItemInfo& item);
    void ClearViewedEquipment();
    ItemInfo GetViewedEquipSlotItem(int slot) const;

    // Trade offers.
    bool AddToOwnExchange(ItemInfo item);
    void MergeIntoOwnExchange(const ItemInfo& item);
    void SetOwnExchangeItem(const ItemInfo& item);
    void MergeIntoPartnerExchange(const ItemInfo& item);
    void AddOtherExchangeItem(ItemInfo item);
    void SetOwnExchangeZell(int amount);
    void SetOtherExchangeZell(int amount);
    ItemInfo GetOwnExchangeItem(int slot) const;
    ItemInfo GetOtherExchangeItem(int slot) const;
    bool IsOwnExchangeFull() const { return GetOwnExchangeItemCount() == kExchangeSlots; }
    int GetOwnExchangeItemCount() const;
    bool IsPartnerExchangeFull() const { return GetPartnerExchangeItemCount() == kExchangeSlots; }
    int GetPartnerExchangeItemCount() const;
    bool IsInOwnExchange(int itemIndex) const;
    void ClearExchangeOffer();
    void ClearPartnerExchangeOffer();
    void RestoreExchangeOffer() { ClearExchangeOffer(); }
    void RestoreExchangeOfferAndRedraw() { ClearExchangeOffer(); }
    void InitWhenServerMove();

    // NPC shop, baskets, storage, cart and vending lists.
    int GetNpcShopItemCount() const { return static_cast<int>(m_npcShopItems.size()); }
    void ClearNpcShopList() { m_npcShopItems.clear(); }
    ItemInfo GetNpcShopItemAt(int position) const;
    int GetNpcShopCountByIndex(int itemIndex) const;
    bool HasNpcShopItem(int itemIndex) const;
    void AddNpcShopItem(const ItemInfo& item);
    void AddNpcShopEntry(const ShopEntry& entry, bool sellMode);
    void RemoveFromNpcShopList(const ItemInfo& item);

    int GetPurchaseBasketCount() const { return static_cast<int>(m_purchaseBasket.size()); }
    void ClearPurchaseBasket() { m_purchaseBasket.clear(); }
    ItemInfo GetPurchaseBasketItemAt(int position) const;
    ItemInfo GetPurchaseBasketItem(const std::string& itemName) const;
    int GetPurchaseBasketItemNum(const std::string& itemName) const;
    // Sums in 64 bits; a total beyond the 32-bit range is held at its bound.
    int GetPurchaseBasketTotal() const;
    void AddToPurchaseBasket(const ItemInfo& item);
    void RemoveFromPurchaseBasket(const ItemInfo& item);

    int GetSellListCount() const { return static_cast<int>(m_sellList.size()); }
    void ClearSellList() { m_sellList.clear(); }
    ItemInfo GetSellListItemAt(int position) const;
    ItemInfo GetSellListItem(int itemIndex) const;
    int GetSellListCountByIndex(int itemIndex) const;
    bool IsSellListValid() const;
    void AddToSellList(const ItemInfo& item);
    void RemoveFromSellList(const ItemInfo& item);

    int GetStorageCount() const { return static_cast<int>(m_storageItems.size()); }
    void ClearStorage() { m_storageItems.clear(); }
    ItemInfo GetStorageItemAt(int position) const;
    ItemInfo GetStorageItem(int itemIndex) const;
    int GetStorageCountByIndex(int itemIndex) const;
    void RefreshStorageWnd();
    bool AddStorageItem(const ItemInfo& item);
    bool TakeFromStorage(const ItemInfo& item);

    int GetCartItemCount() const { return static_cast<int>(m_cartItems.size()); }
    void ClearCart() { m_cartItems.clear(); }
    ItemInfo GetCartItemAt(int position) const;
    ItemInfo GetCartItem(int itemIndex) const;
    int GetCartItemCountByIndex(int itemIndex) const;
    void RefreshCartWnd();
    bool AddCartItem(const ItemInfo& item);
    bool TakeFromCart(const ItemInfo& item);

    int GetPlayerShopItemCount() const { return static_cast<int>(m_playerShopItems.size()); }
    void ClearPlayerShop() { m_playerShopItems.clear(); }
    ItemInfo GetPlayerShopItemAt(int position) const;
    int GetPlayerShopCountByIndex(int itemIndex) const;
    int GetPlayerShopPriceById(int itemId) const;
    void AddPlayerShopItem(const ItemInfo& item);
    void RemoveFromPlayerShop(const ItemInfo& item);

    int GetShopMirrorItemCount() const { return static_cast<int>(m_shopMirrorItems.size()); }
    void ClearShopMirror() { m_shopMirrorItems.clear(); }
    ItemInfo GetShopMirrorItemAt(int position) const;
    ItemInfo GetShopMirrorItem(int itemIndex) const;
    int GetShopMirrorCountByIndex(int itemIndex) const;
    void RefreshShopMirrorWnd(int kind);
    bool AddCountToShopMirror(const ItemInfo& item, int kind);
    bool RemoveFromShopMirrorList(const ItemInfo& item, int kind);
    void CopyCartToShopMirror();
    void CollectBuyingStoreItems();
    void PriceBuyingStoreItems();

    int GetOwnShopCount() const { return static_cast<int>(m_ownShopItems.size()); }
    void ClearOwnShop() { m_ownShopItems.clear(); }
    ItemInfo GetOwnShopItemAt(int position) const;
    int GetOwnShopCountByIndex(int itemIndex) const;
    bool HasOwnShopItem(int itemIndex) const;
    void AddOwnShopItem(const ItemInfo& item);
    void FillFromOwnShop(ItemInfo& item);
    void SellFromOwnShop(ItemInfo& item);

    int GetPlayerShopBasketCount() const { return static_cast<int>(m_playerShopBasket.size()); }
    void ClearPlayerShopBasket() { m_playerShopBasket.clear(); }
    ItemInfo GetPlayerShopBasketItemAt(int position) const;
    ItemInfo GetPlayerShopBasketItem(const std::string& itemName) const;
    ItemInfo GetPlayerShopBasketItemByIndex(int itemIndex) const;
    int GetPlayerShopBasketCountById(const std::string& itemName) const;
    int GetPlayerShopBasketCountByIndex(int itemIndex) const;
    int GetPlayerShopBasketTotal() const;
    void AddToPlayerShopBasket(const ItemInfo& item);
    void RemoveFromPlayerShopBasket(const ItemInfo& item);

    int GetShopSetupCount() const { return static_cast<int>(m_shopSetupItems.size()); }
    void ClearShopSetupList() { m_shopSetupItems.clear(); }
    ItemInfo GetShopSetupItemAt(int position) const;
    ItemInfo GetShopSetupItem(int itemIndex) const;
    int GetShopSetupItemNum(int itemIndex) const;
    void RefreshShopSetupWnd(int kind);
    void SetShopSetupPrice(int row, int price);
    void SetShopSetupCount(int row, int count);
    bool AddToShopSetup(const ItemInfo& item, int kind);
    bool TakeFromShopSetup(const ItemInfo& item, int kind);

    ItemInfo GetPendingShopPurchaseItem(int itemIndex) const;
    void KeepPendingShopPurchase();
    int IsBuyingStoreItem(int itemId) const;
    bool LoadBuyingStoreItemList();
    static bool CleanPriceText(char* text);

    // Chat commands.
    void InitChatCommandTable();
    int GetChatCommandId(const char* word) const;
    // The command id into kind and up to three arguments; the byte index of
    // the message text in line, or -1 when there is none.
    int ParseChatCommand(const char* line, int* kind, std::string args[3]);

    static constexpr int kSkillTreeCount = 3;
    static constexpr int kShortcutSlots = 36;
    static constexpr int kEquipSlots = 10;
    static constexpr int kExchangeSlots = 10;
    static constexpr int kSkillEffectCount = 2537;

    std::list<SkillInfo> m_skillTree[kSkillTreeCount];
    int m_isSimpleSkillWnd = 0;
    int m_bShowSkillDescript = 1;
    int m_shortcutPage = 0;
    std::string m_shortcutNames[kShortcutSlots];
    int m_shortcutUseLevels[kShortcutSlots] = {};
    std::vector<int> m_skillAltEffectIds;
    std::vector<int> m_skillUseEffectIds;
    std::vector<std::pair<int, int>> m_actorValues;
    std::int32_t m_serverTimeBase = 0;
    char m_curMap[20] = {};
    int m_serverTimeLateCount = 0;
    char m_playerName[64] = {};
    int m_sex = 0;
    int m_userStateBits = 0;
    int m_startX = 0;
    int m_startY = 0;
    int m_startDir = 0;
    int m_bgmVolume = 100;
    int m_isShowWhisperWnd = 1;
    int m_isPlayWhisperOpenSound = 1;
    int m_isShowWhisperWnd_Friend = 1;
    int m_isItemSnap = 0;
    int m_monsterSnapOn_Skill = 1;
    int m_monsterSnapOn_NoSkill = 0;
    std::list<std::uint32_t> m_pingSamples;
    int m_job = 0;
    int m_arrowIndex = 0;
    int m_money = 0;
    int m_monsterSnapOn = 1;

    std::list<ItemInfo> m_inventory;
    std::list<ItemInfo> m_npcShopItems;
    std::list<ItemInfo> m_purchaseBasket;
    std::list<ItemInfo> m_sellList;
    std::list<ItemInfo> m_storageItems;
    std::list<ItemInfo> m_cartItems;
    std::list<ItemInfo> m_playerShopItems;
    std::list<ItemInfo> m_shopMirrorItems;
    std::list<ItemInfo> m_ownShopItems;
    std::list<ItemInfo> m_playerShopBasket;
    std::list<ItemInfo> m_shopSetupItems;
    std::list<ItemInfo> m_pendingShopPurchase;
    std::vector<int> m_buyingStoreItemIds;
    ItemInfo m_equipSlots[kEquipSlots];
    ItemInfo m_viewedEquipSlots[kEquipSlots];
    ItemInfo m_exchangeOffer[kExchangeSlots];
    ItemInfo m_partnerExchangeOffer[kExchangeSlots];
    int m_exchangeZell = 0;
    int m_partnerExchangeZell = 0;

    std::vector<ChatCommandEntry> m_chatCommands;
    std::vector<ChatCommandEntry> m_cmdListCommands;
    std::vector<HotKeyName> m_hotKeyNames;
    std::vector<const char*> m_hotKeyLabels;
    CTextTableReader m_tableReader;

    int m_isFogOn = 1;
    int m_isNoCtrl = 0;
    int isEffectOn = 1;
    int isBgmOn = 1;
    int m_isMinEffect = 0;
    int m_minEffectChoice = 0;
    int m_bMakeMissEffect = 1;
    int m_bAutoOpenDetailWindowIfLowMemory = 1;
    int m_homunId = 0;
    int m_homunAiMsg[6] = {};
    int onHoUserAI = 0;
    int m_merId = 0;
    // The mercenary's pending AI command: four words, its user-AI switch, two words.
    int m_merAiMsg[4] = {};
    int onMerUserAI = 0;
    int m_merAiMsgRest[2] = {};
    std::uint8_t m_bLockMouse = 0;
    int m_channelCopId = 0;
    int m_thirdCompanionId = -1;

private:
    void RefreshItemWindows();
    void RefreshDataWindows();
    static void SendToWindow(int windowId, int message);
    std::unique_ptr<CScriptMgr> m_scriptMgr;
};

extern CSession g_session;

// The main window's left and top for the option file; start-up connects it.
void SetWindowOriginSource(bool (*source)(int* left, int* top));

// 0 <= job <= 27 or 4001 <= job <= 5999.
bool IsPlayerJob(int job);
bool IsCompanionJob(int job);
bool IsMercenaryJob(int job);
bool IsIdIn6001To6016(int job);
bool IsIdIn291To303(int id);
bool IsValueZeroOrFour(int value);

// The texture file of a status icon of a kind (0-3), or null when it has none.
const char* GetStateIconTexture(int statusId, int kind);
