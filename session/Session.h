// The global game state: account, character, options, containers and tables.
#pragma once
#include "app/config/XMLDocument.h"
#include "app/text/TextTableReader.h"
#include "net/Connection.h"
#include "session/ChatBanLog.h"
#include "session/GroupMemberInfo.h"
#include "session/PartyBooking.h"
#include "session/ItemInfo.h"
#include "session/SessionRecords.h"
#include "session/SkillInfo.h"
#include "session/tables/MapTables.h"
#include "res/core/ResHandle.h"
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGameActor;
class CScriptMgr;
class CFile;
class SkillHitActor;
class SkillHitStage;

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

    // The client folder in the registry, start values, the chat-ban log.
    void RecordClientPaths();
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

    // Job name tables (sprite words, hair numbers, accessory and job names).
    void InitJobSpriteTables();
    void InitJobNameTable();
    // The job's name, the default "Jellop", or null for a script row with no
    // name; ids outside the table give the default.
    const char* GetJobResName(int job) const;

    // Player sprite and palette names, written into a buffer of kPathSize
    // bytes that is returned; the empty text when there is no such sprite.
    static constexpr int kPathSize = 256;
    char* GetBodyActPath(int job, int sex, char* buffer) const;
    char* GetBodySprPath(int job, int sex, char* buffer) const;
    char* GetBodySpritePath(int job, int sex, char* buffer) const;
    char* GetDyeBodySpritePath(int job, int sex, char* buffer) const;
    // Styles below 0 or above 127 become 13 in the caller's variable.
    char* GetHeadActPath(int& hairStyle, int sex, char* buffer) const;
    char* GetHeadSprPath(int& hairStyle, int sex, char* buffer) const;
    char* GetImfPath(int job, int sex, char* buffer) const;
    char* GetAccessoryActPath(int& hairStyle, int sex, int accessory, char* buffer) const;
    char* GetAccessorySprPath(int& hairStyle, int sex, int accessory, char* buffer) const;
    char* GetHeadPalettePath(int hairStyle, int job, int sex, int colour, char* buffer) const;
    char* GetBodyPalettePath(int job, int sex, int colour, char* buffer) const;
    // A shield above 2,000 is an item id and is taken by its class.
    static bool CanJobHoldShield(int job, int shield);
    char* GetShieldActPath(int job, int sex, int shieldClass, char* buffer) const;
    char* GetShieldSprPath(int job, int sex, int shieldClass, char* buffer) const;
    bool GetSpecialSpriteName(int job, char* buffer) const { return (void)job, (void)buffer, false; }
    char* GetEmblemFileName(char* buffer, int guildId, int version) const;

    // Item resource names; the two shared texts stay valid until the next
    // call of the same operation.
    const char* MakeItemFolderPath(const char* name);
    const char* GetItemResPath(const char* itemId, int identified);
    int GetItemIconPath(const char* itemId, char* buffer, int identified) const;
    const char* GetItemResName(const char* itemId, int identified) const;
    std::uint32_t GetItemNameColor(const ItemInfo& item) const;
    static bool IsKoreaService();
    bool IsPrivileged(int feature) const;

    // Skill use levels chosen by the user; ids outside a table are ignored
    // (set) and answered with 0 (get).
    void SetSkillUseLevel(int skillId, int level);
    int GetSkillUseLevel(int skillId) const;
    void SetGuildSkillUseLevel(int skillId, int level);
    int GetGuildSkillUseLevel(int skillId) const;
    void SetHomunSkillUseLevel(int skillId, int level);
    int GetHomunSkillUseLevel(int skillId) const;
    void SetMerSkillUseLevel(int skillId, int level);
    int GetMerSkillUseLevel(int skillId) const;
    void SelectMonsterSnap(bool aimingSkill);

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
    // The user's job in use: its riding or mounted form under the user's state bits.
    int GetMountedJob() const;
    // The riding or mounted form of a job under an option word (the forms are tested in
    // order, the first set bit wins), else the job itself.
    static int GetMountedJob(int job, std::uint32_t option);
    // The job a riding or mounted form is of; any other job is its own.
    static int BaseJobOf(int job);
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

    // The running game mode's world (session/GameLink.h).
    CGameActor* FindActor(std::uint32_t id) const;
    // Not 0 and the id of the world's player actor.
    bool IsUserActor(std::uint32_t id) const;
    bool IsFreeAttackMap() const;
    int GetMapFlag2() const;
    // The skill-tree lists built again; the skill-tree window redrawn and the basic-information window laid out.
    void RebuildSkillTree();
    // While a game mode runs: the basic-information window redrawn and the own HP gauges refreshed.
    void RefreshHpSpDisplays();

    // Per-actor values and the user's states.
    void SetPairValue(int actorId, int value);
    int GetPairValue(int actorId) const;
    bool IsStatusActive(int stateId) const;
    // The end time (timeGetTime ms) of the user's first state of the id; false when the id is not listed.
    bool FindStatusEndTime(int stateId, std::uint32_t& endTime) const;
    bool IsStatus107Active() const { return IsStatusActive(107); }
    bool IsStatus29Active() const { return IsStatusActive(29); }
    bool IsOwnHomunculus(int id) const { return id != -1 && id == m_homunId; }
    bool IsOwnMercenary(int id) const { return id != -1 && id == m_merId; }
    bool IsOwnCompanion(int id) const {
        return id != -1 && (id == m_homunId || id == m_merId || id == m_thirdCompanionId);
    }

    // Inventory.
    int GetInventoryCount() const { return static_cast<int>(m_inventory.size()); }
    // The whole list, for walks that would cost a search per position.
    const std::list<ItemInfo>& GetInventoryItems() const { return m_inventory; }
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
    const std::list<ItemInfo>& GetStorageItems() const { return m_storageItems; }
    void ClearStorage() { m_storageItems.clear(); }
    ItemInfo GetStorageItemAt(int position) const;
    ItemInfo GetStorageItem(int itemIndex) const;
    int GetStorageCountByIndex(int itemIndex) const;
    void RefreshStorageWnd();
    // A list packet adds its records quietly and refreshes the window once.
    bool AddStorageItem(const ItemInfo& item, bool refreshWnd = true);
    bool TakeFromStorage(const ItemInfo& item);

    int GetCartItemCount() const { return static_cast<int>(m_cartItems.size()); }
    const std::list<ItemInfo>& GetCartItems() const { return m_cartItems; }
    void ClearCart() { m_cartItems.clear(); }
    ItemInfo GetCartItemAt(int position) const;
    ItemInfo GetCartItem(int itemIndex) const;
    int GetCartItemCountByIndex(int itemIndex) const;
    void RefreshCartWnd();
    bool AddCartItem(const ItemInfo& item, bool refreshWnd = true);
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

    std::list<SkillInfo> m_skillTreeLists[kSkillTreeCount];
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
    std::uint32_t m_accountId = 0;  // the player's account, 0 before login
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

    std::vector<const char*> m_jobSpriteName;
    std::vector<const char*> m_sexFolderName;
    std::vector<const char*> m_maleHairName;
    std::vector<const char*> m_femaleHairName;
    std::vector<const char*> m_jobImfName;
    std::vector<const char*> m_accessoryName;
    std::vector<const char*> m_weaponSuffix;
    std::vector<const char*> m_jobWeaponFolder;
    std::vector<const char*> m_sexSuffix;
    std::vector<const char*> m_jobNames;
    std::vector<const char*> m_shieldSuffix;
    std::vector<const char*> m_jobPaletteName;
    std::list<std::string> m_scriptTableTexts;  // script answers the tables point at
    std::vector<int> m_skillUseLevels;
    std::vector<int> m_guildSkillUseLevels;
    std::vector<int> m_homunSkillUseLevels;
    std::vector<int> m_merSkillUseLevels;
    std::int32_t m_userActorId = 0;
    std::string m_serverName;
    std::int32_t m_charSlotNo = 0;  // the chosen character's slot
    // What the login keeps for the character and zone servers.
    std::uint32_t m_loginKey1 = 0;
    std::uint32_t m_loginKey2 = 0;
    std::int32_t m_charId = 0;
    ServerAddr m_charServerAddr = {};
    std::uint32_t m_charServerRawAddr = 0;
    ServerAddr m_zoneServerAddr = {};
    int m_charCount = 0;  // the characters the character server listed
    int m_maxCharSlots = 0;
    int m_premiumSlotStart = 0;
    int m_premiumSlotEnd = 0;
    int m_integrationCount = 0;
    std::string m_accountName;  // as typed in the login window
    std::uint8_t m_renameFlag = 0;  // the chosen character was renamed before
    // The rename the character select asked for, kept for the server's answers.
    std::int32_t m_renameCharId = 0;
    char m_renameName[25] = {};
    char m_lastLoginIp[4] = {};
    char m_lastLoginTime[27] = {};
    std::vector<std::pair<std::int32_t, std::string>> m_blockedChars;  // id, date text
    // Developer accounts and the features each unlocks; configured, empty
    // unless set.
    struct DeveloperAccount {
        std::uint32_t accountId;
        std::vector<int> features;
    };
    std::vector<DeveloperAccount> m_developerAccounts;
    std::string m_itemFolderPath;
    std::string m_itemResPath;
    int m_thirdCompanionId = -1;
    // Read by the hot keys: the chat kind typed (0 normal, 1 party, 2 guild),
    // the ten chat macro texts, the marked ground cell and the companions.
    int m_chatKind = 0;
    std::string m_chatMacros[10];
    int m_cellCursorOption = 0;
    std::uint8_t m_isAutoReply = 0;  // the auto-reply chat command's mode (window 116)
    int m_hasHomunculus = 0;
    int m_hasMercenary = 0;
    // The companions' live values (the status packets) that the AI host and the gauges read;
    // the eighth stat is each one's attack delay.
    int m_homunHp = 0, m_homunMaxHp = 0, m_homunSp = 0, m_homunMaxSp = 0;
    int m_homunStats[8] = {};
    int m_homunValue69 = 0;
    int m_homunHungerState = 0;  // 29 while eating (the feeding reply)
    int m_mercHp = 0, m_mercMaxHp = 0, m_mercSp = 0, m_mercMaxSp = 0;
    int m_mercStats[8] = {};
    int m_mercValueE = 0;
    int m_mercPauseValue = 0;
    int m_isTraceAI = 0;  // the AI-trace chat command
    // The companions' command modes and their commanded targets (the target mark follows them).
    int m_homunCommandMode = 0, m_mercCommandMode = 0;
    std::uint32_t m_homunCommandTarget = 0, m_mercCommandTarget = 0;

    // ---- Social lists, talk and pet tables, emotions, chat bans, booking, start-up.
    // Start-up steps (the order matters: later loaders read what earlier ones filled).
    void LoadLuaFiles();
    void ResetPlayerState();
    void ResetSixStatusWords();
    void ClearNpcTradeLists();
    void ClearPlayerShopLists();

    // Party.
    int GetPartyMemberCount() const { return static_cast<int>(m_partyMembers.size()); }
    void ClearParty();
    // A ".gat" map name is stored as ".rsw"; a record of the same name is
    // overwritten in place, else appended; both take their position's colour.
    void AddOrUpdatePartyMember(GroupMemberInfo member);
    void RemovePartyMember(const char* name);
    GroupMemberInfo GetPartyMemberAt(int position) const;
    GroupMemberInfo GetPartyMemberByName(const char* name) const;
    GroupMemberInfo GetPartyMemberById(int accountId) const;
    int GetPartyMemberIdByName(const char* name) const;
    void SetPartyMemberFlag(int accountId, int value);
    bool IsPartyMember(int accountId, bool onlineOnly) const;
    void RefreshMessengerWndParty();

    // Friends.
    int GetFriendCount() const { return static_cast<int>(m_friends.size()); }
    void ClearFriends() { m_friends.clear(); }
    GroupMemberInfo GetFriendAt(int position) const;
    void AddOrUpdateFriend(GroupMemberInfo member);
    bool RemoveFriendById(int charId);
    // Stores the state; with log-in notices on, a chat line says so.
    bool SetFriendState(int accountId, int charId, int state);
    bool IsFriend(const char* name) const;
    bool IsLookAlikeFriend(const char* name) const;
    // 1 when a guild member (or the guild master) has exactly that name.
    int IsGuildMemberName(const char* name) const;
    // 1 when the name looks like a guild member's.
    int IsLookAlikeGuildMember(const char* name) const;
    // "(Hi) " and the text (null: "*^_^*") whispered to every friend.
    void WhisperAllFriends(const char* text);
    void RefreshMessengerWndFriend();

    // Ignore lists (duplicates are kept; a removal takes the first).
    void AddIgnoreName(const char* name) { m_ignoreNames.emplace_back(name ? name : ""); }
    void RemoveIgnoreName(const char* name);
    int IsIgnoredName(const char* name) const;
    void ClearIgnoreNames() { m_ignoreNames.clear(); }
    int GetIgnoreNameCount() const { return static_cast<int>(m_ignoreNames.size()); }
    const std::list<std::string>& GetIgnoreNameList() const { return m_ignoreNames; }
    void AddIgnoreId(int actorId) { m_ignoreIds.push_back(actorId); }
    void RemoveIgnoreId(int actorId);
    int IsIgnoredActor(int actorId) const;
    void ClearIgnoreIds() { m_ignoreIds.clear(); }
    int GetIgnoreIdCount() const { return static_cast<int>(m_ignoreIds.size()); }

    // Talk tables ("PetTalkTable.xml", "MonsterSkillInfo.xml", "MonsterTalkTable.xml").
    void LoadTalkTables();
    void GetPetTalk(int petJob, int hungerLevel, int event, std::string& out);
    // action -1 when the table has no entry.
    void GetMonsterSkillInfo(const char* monsterName, int number, int& action, int& loopType);
    void GetMonsterTalk(int monsterJob, int event, int skillId, std::string& out, int actorId);
    // "name : line"; empty when the speaker has no known name.
    void FormatTalkLine(const char* line, std::string& out, int actorId, bool replace);

    // Pet data.
    static std::string GetPetAccessoryAct(int accessoryId);
    static int GetHungerLevel(int fullness);
    static int GetIntimacyLevel(int intimacy);
    static void GetHungerText(int fullness, std::string& out);
    static void GetIntimacyText(int intimacy, std::string& out);
    static bool IsPetEggItem(int itemId) { return itemId >= 9001 && itemId <= 9099; }
    int MakePetTalkKey(int petJob, int event, int hungerLevel) const;
    void InitPetReactionTable();
    int GetPetReaction(int hungerLevel, int intimacyLevel, int event) const;

    // Skill cast presentation: both outputs always written; three skills
    // also play a sound.
    void GetSkillCastEffect(int skillId, int& castEffect, int& casterState, int element, int casterJob);
    // The hit presentation on the stage; nothing without both actors.
    void PlaySkillHitEffect(int skillId, int hitCount, SkillHitActor* user, SkillHitActor* target,
                            SkillHitStage& stage);

    // Emotion shortcuts: ten chat lines from the message texts and the registry.
    void InitEmotionCommands();

    // Chat prohibition log ("ProhibitionLog.gd" in the current folder).
    void ReadChatBanLog();
    int FindChatBanRecords(int actorId);
    void AddChatBanRecord(int actorId, int minutes);
    void DeleteChatBanRecord(int actorId, std::uint32_t minutes);
    void RemovePairsById(int actorId);
    int CountChatBanRecordsByName(const char* name) const;
    void SaveChatBanLog();

    std::list<GroupMemberInfo> m_partyMembers;
    std::list<GroupMemberInfo> m_friends;
    std::list<int> m_ignoreIds;
    std::list<std::string> m_ignoreNames;
    int m_isPartyLeader = 0;
    std::string m_partyName;
    std::uint8_t m_isMessengerLocked = 0;  // written only by the messenger window
    // Party options (experience 0-2, pickup 0-1, distribution 0-1) and booking state.
    int m_partyExpShare = 0, m_partyItemPickup = 0, m_partyItemShare = 0;
    std::uint32_t m_partyBookingRegTime = 0;  // GetTickCount of the last registration
    // Whispers: the auto reply's text, and trade requests refused at once.
    std::string m_autoReplyText;
    int m_isTradeRefused = 0;  // refuses trade and friend requests
    // Bonus of STR, AGI, VIT, INT, DEX, LUK (packet 0x0141; map entry clears it).
    int m_statBonus[6] = {};
    int m_skill336Flag = 0;
    int m_isLoginOut = 1;
    int m_petActorId = -1;
    int m_petAccessory = 0;  // the accessory id of the user's pet
    // The user's homunculus or mercenary is in sight (the low byte of what is set).
    std::uint8_t m_isHomunculusPresent = 0, m_isMercenaryPresent = 0;
    char m_petName[32] = {};
    XMLDocument m_petTalkDoc;
    XMLDocument m_monsterSkillInfoDoc;
    XMLDocument m_monsterTalkDoc;
    std::int32_t m_petReactionTable[5 * 5 * 7] = {};
    std::vector<std::string> m_emotionCommands;
    std::vector<ChatBanRecord> m_prohibitionLog;
    std::vector<std::pair<std::int32_t, std::string>> m_accountNames;
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_accountNameRequests;
    CPartyBookingList m_partyBookingList;
    int m_canDragWnd = 0;
    int m_chatTarget = 0;  // 0 everyone, 1 party, 2 guild: the chat window's drop-down
    int m_isLowMemory = 0;
    std::uint32_t m_startTick = 0;
    int m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0, m_baseLevel = 0, m_jobLevel = 0;
    // ---- end of the social, talk, chat-ban, booking and start-up block.

    // ---- Skills, quests, shortcuts, combat sounds, Lua configuration, map tables, emblems.
    // Skill lists (copies; a default record when nothing matches).
    SkillInfo GetSkill(int skillId) const;
    SkillInfo GetHomunSkill(int skillId) const;
    SkillInfo GetMerSkill(int skillId) const;
    SkillInfo FindSkillByName(const char* idName) const;
    SkillInfo FindHomunSkillByName(const char* idName) const;
    SkillInfo FindMerSkillByName(const char* idName) const;
    SkillInfo GetGuildSkillAt(int position) const;
    SkillInfo GetPlayerSkillAt(int position) const;
    SkillInfo GetHomunSkillAt(int position) const;
    SkillInfo GetMerSkillAt(int position) const;
    // True when the record was appended; an existing one takes the level, SP
    // cost, upgradable flag and range (UpdatePlayerSkill also the target kind).
    bool SetSkill(const SkillInfo& skill, bool refresh);
    bool UpdatePlayerSkill(const SkillInfo& skill, bool refresh);
    bool SetHomunSkill(const SkillInfo& skill, bool refresh);
    bool SetMerSkill(const SkillInfo& skill, bool refresh);
    bool AddGuildSkill(const SkillInfo& skill);
    // True when appended; a known quest takes only the active flag.
    bool AddOrUpdateQuest(const QuestInfo& quest);
    void RefreshSkillWnds();
    void RefreshHomunSkillWnds();
    void RefreshMerSkillWnds();
    // Message 60 to each open guild page (window ids 60 to 66).
    void RefreshGuildWindows();
    void InitSkillEffectTables();

    // Shortcut names and slots (slots outside their range are ignored).
    void ResetShortcutNames();
    void SetShortcutName(const char* name, int entry);
    const char* GetShortcutName(int entry) const;
    void ClearShortcutSlots();
    void SetShortcutSlot(int kind, int id, int level, int slot);
    void ClearSpecialShortcutSlots();
    void SetSpecialShortcutSlot(int kind, int id, int level, int quickSlot);
    // A changed slot is requested through the game link's requestShortcut.
    // Skill trees, item skills and small records.
    void RemoveSkillFromTrees(int skillId);
    void UpdateSkillInTrees(SkillInfo skill);
    bool AddItemSkill(const SkillInfo& skill);
    SkillInfo GetItemSkill(int skillId) const;
    void AddPingSample(std::uint32_t milliseconds);
    static int GetWeaponPairClass(int firstItemId, int secondItemId);
    static bool IsVisibleNpcJob(int job) { return job != 45 && job != 104 && job != 111; }
    static void PrintUpperCased(std::string& text);
    // Nothing fills the skill-tree view, so this answers null.
    const int* FindSkillTreeViewEntry(const std::string& name, int number) const;

    // Combat sounds and shadow sizes.
    void InitJobHitWaveTable();
    void InitWeaponHitWaveTable();
    void InitWeaponAttackWaveTable();
    void InitJobSizeFactors();
    const char* GetJobHitWaveName(int job) const;
    const char* GetWeaponHitWaveName(int weaponKind) const;
    const char* GetWeaponAttackWaveName(int weaponKind) const;
    // 1.0 for ids outside the table.
    float GetJobSizeFactor(int job) const;

    // Lua configuration (script answers; a failed call leaves the start value).
    void BuildSkillTreeLists();
    HotKeyInfo GetHotKey(int tab, int entry);
    int GetHotKeyCount(int tab);
    int ToHotKeyIndex(int tab, int entry);
    void ResetTheHotKey();
    bool GetEmotionFromChat(const char* text);
    static bool IsHomunSkill(int skillId) { return skillId >= 8000 && skillId <= 8022; }
    static bool IsMercenarySkill(int skillId) {
        return (skillId >= 8200 && skillId <= 8240) || (skillId >= 8400 && skillId <= 8442);
    }
    int GetSkillUseLevelAnyOwner(int skillId) const;
    static bool IsSpPercentSkill(int skillId) { return skillId == 2039 || skillId == 2464; }

    // Map tables.
    bool LoadMapNameTable();
    bool LoadMapObjLightTable();
    bool LoadMp3NameTable();
    bool LoadIndoorRswTable();
    int LoadViewPointTable();
    int LoadFogParameterTable();
    int LoadMapPosTable();
    void LoadMapInfoTable();
    const char* GetMapDisplayName(const char* mapName) const;
    std::uint8_t IsMapObjectLightOn(const char* mapName) const;
    const char* GetBgmFile(const char* mapName) const;
    bool IsIndoorMap(const char* mapName) const;
    const std::vector<std::string>& GetViewPoint(const char* mapName, int* found) const;
    const std::vector<std::string>& GetFogParameters(const char* mapName, int* found) const;
    int GetMapInfo(int column) const;
    int GetMapInfo0() const { return GetMapInfo(0); }
    int GetMapInfo1() const { return GetMapInfo(1); }
    int GetMapInfo2() const { return GetMapInfo(2); }
    int GetMapInfo3() const { return GetMapInfo(3); }
    int GetMapInfo4() const { return GetMapInfo(4); }
    int GetMapInfo5() const { return GetMapInfo(5); }
    int GetMapInfo6() const { return GetMapInfo(6); }
    int GetMapInfo7() const { return GetMapInfo(7); }
    int GetMapInfo8() const { return GetMapInfo(8); }
    int GetMapInfo9() const { return GetMapInfo(9); }
    int GetMapInfo15() const { return GetMapInfo(15); }
    int GetMapInfo16() const { return GetMapInfo(16); }
    int GetMapInfo17() const { return GetMapInfo(17); }
    int GetMapInfo18() const { return GetMapInfo(18); }
    int GetMapInfo19() const { return GetMapInfo(19); }
    // The shared result is overwritten by the next call.
    static const char* ToRswName(const char* mapFileName);
    // The one-argument scaling takes the game link's screen size, and leaves
    // the rectangle as it is while there is none.
    static void ScaleRectToScreen(MapPosInfo* rect);
    static void ScaleRectToScreen(MapPosInfo* rect, int width, int height);
    int ScaleMapPosTable();

    // Emblems and the common sprites.
    void StoreGuildEmblem(int guildId, int version, const std::uint8_t* data, int length);
    void PreloadCommonSprites();
    void ReloadCommonSprites();

    std::list<SkillInfo> m_guildSkillList;
    std::list<SkillInfo> m_skillList;
    std::list<SkillInfo> m_homunSkillList;
    std::list<SkillInfo> m_merSkillList;
    std::list<QuestInfo> m_questList;
    std::list<SkillInfo> m_itemSkills;
    static constexpr int kAllShortcutSlots = 38;  // 36 on the bar, then the two quick slots
    ShortcutSlot m_shortcutSlots[kAllShortcutSlots] = {};
    std::uint32_t m_averagePing = 0;
    std::map<std::string, int> m_skillTreeView;
    std::vector<float> m_jobSizeFactors;
    std::vector<std::string> m_weaponAttackWaves;
    std::vector<std::string> m_jobHitWaves;
    std::vector<std::string> m_weaponHitWaves;
    int m_mapType = 0;
    static constexpr int kMapTypeRows = 30;
    static constexpr int kMapTypeColumns = 21;
    std::int32_t m_mapTypeProperties[kMapTypeRows][kMapTypeColumns] = {};
    std::vector<std::pair<const char*, const char*>> m_mapNames;
    std::vector<std::pair<const char*, const char*>> m_bgmNames;
    std::vector<MapParamEntry> m_fogParams;
    std::vector<MapParamEntry> m_viewPoints;
    std::vector<const char*> m_indoorRswNames;
    std::vector<std::pair<const char*, std::uint8_t>> m_mapObjLights;
    std::map<std::string, MapPosInfo> m_mapPosByName;
    std::vector<std::map<std::string, MapPosInfo>> m_mapPosGroups;
    std::map<int, MapPosInfo> m_mapPosGroupBounds;
    int m_isMapPosScaled = 0;
    int m_mapPosGroupCount = -1;
    std::vector<CResHandle> m_commonSprites;  // locked for the run
    // ---- end of the skills, shortcuts, sounds, configuration and map block.

    // ---- Values the zone handlers write (the windows read them).
    // The user's status values by status id.
    std::map<int, std::int32_t> m_statusValues;
    // A status value by its id; HP, SP, both levels and the money also go to their own members.
    void SetStatusValue(int id, std::int32_t value);
    std::int32_t GetStatusValue(int id) const {
        const auto it = m_statusValues.find(id);
        return it == m_statusValues.end() ? 0 : it->second;
    }
    // The user's look by look type: (0 unused: the job is m_job), head, weapon, accessories 1-3,
    // head palette, body palette, shield.
    std::int32_t m_look[9] = {};
    std::uint8_t m_signBoxStyle = 0;
    int m_petEggIndex = 0;
    int m_isHideTalkMsg = 0;
    int m_isHideTalkMsg2 = 0;
    // Set by the actor-effect notice of kind 4; every map load clears it.
    int m_isActorEffectNoticeSet = 0;
    // Friends, personal records, mail and auction, party invitations, the viewed equipment.
    std::uint32_t m_personalId1 = 0, m_personalId2 = 0;
    std::string m_personalName1, m_personalName2;
    struct CalendarDate {
        std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // month 0: none
    } m_personalDate;
    static constexpr std::size_t kMailHeaderSize = 73, kOpenMailSize = 95, kAuctionRecordSize = 83;
    std::vector<std::vector<std::uint8_t>> m_mailList;      // mail headers as they come from the wire
    std::vector<std::uint8_t> m_openMail;                   // the opened mail's fixed part
    std::uint32_t m_newMailId = 0;
    std::string m_newMailTitle, m_newMailSender;
    std::int32_t m_mailAttachPending = 0, m_auctionPending = 0;
    ItemInfo m_draggedMailItem;  // the mail window's attachment while it is dragged out
    std::vector<std::vector<std::uint8_t>> m_auctionList;   // auction records as they come from the wire
    std::int32_t m_auctionPage = 0, m_auctionPageArg = 0;
    // The text of the last item-name search (kind 4), which m_auctionPageArg cannot hold: at most
    // the request's name field, cut on a character boundary. AuctionSearchArg is the value the
    // search request takes for the last search: this text for kind 4, else m_auctionPageArg.
    static constexpr std::size_t kAuctionSearchTextBytes = 24;
    std::string m_auctionSearchText;
    std::intptr_t AuctionSearchArg() const {
        return m_auctionPage == 4 ? reinterpret_cast<std::intptr_t>(m_auctionSearchText.c_str()) : m_auctionPageArg;
    }
    std::uint8_t m_isRefusePartyInvites = 0;
    std::string m_viewedName;
    std::int32_t m_viewedLook[8] = {};
    // Attack range, skill-failure texts, map rules, the user's status words, the on-screen timer,
    // the player-kill rank, the two-bar gauge target and the monster sprite mode.
    std::int32_t m_attackRange = 0;
    std::int32_t m_isShowSkillFailMsg = 0;  // "/skillfail"
    std::int32_t m_mapInfoFlag15 = 0, m_mapInfoFlag15Default = 0, m_mapInfoFlag16 = 0, m_mapInfoFlag17 = 0;
    std::int32_t m_mapInfoFlag18 = 0;
    std::int32_t m_userBodyState = 0, m_userHealthState = 0, m_userOption = 0;
    std::int32_t m_timerMode = 0;  // 0 fixed, 1 counting down, 2 counting up, 3 third form
    std::int32_t m_timerValue = 0;
    std::int32_t m_isTimerShown = 0;
    std::uint32_t m_rankOneSince = 0;  // timeGetTime when the user reached rank 1, else 0
    // The third companion's (m_thirdCompanionId) gauge values.
    std::int32_t m_gaugeTargetHp = 0, m_gaugeTargetMaxHp = 0, m_gaugeTargetSp = 0;
    std::int32_t m_gaugeTargetMaxSp = 0;
    std::int32_t m_monsterSpriteMode = 0;
    // Timed delays: (id, end time in timeGetTime ms).
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_timedDelays;
    // Cart figures (weights in whole units) and the shop sizes the server allows.
    std::int32_t m_cartCount = 0, m_cartMaxCount = 0, m_cartWeight = 0, m_cartMaxWeight = 0;
    std::int32_t m_shopMaxItems = 0, m_buyingStoreMaxItems = 0;
    // The user's pet (its actor id is m_petActorId, its name m_petName).
    std::int32_t m_petJob = 0, m_petLevel = 0, m_petHunger = 0, m_petPrevHunger = 0, m_petIntimacy = 0;
    std::uint8_t m_petRenamed = 0;
    // The homunculus and the mercenary as their windows show them.
    std::string m_homunName;
    std::uint8_t m_homunRenamed = 0;
    std::int32_t m_homunJob = 0, m_homunLevel = 0, m_homunHunger = 0, m_homunIntimacy = 0, m_homunAccessory = 0;
    std::int32_t m_homunExp = 0, m_homunNextExp = 0, m_homunSkillPoints = 0, m_homunLastHungerWarn = 0;
    std::string m_mercName;
    std::int32_t m_mercJob = 0, m_mercLevel = 0, m_mercValueA = 0, m_mercValueB = 0, m_mercValueC = 0, m_mercValueD = 0;
    // The mercenary's skill points: no packet carries them, so they stay 0.
    std::int32_t m_merSkillPoints = 0;
    // Guild skill points and the money last offered to the guild.
    std::int32_t m_guildSkillPoints = 0, m_pendingGuildZell = 0;
    // The user's battlefield side and progress bar, the skill cooldowns (one entry per skill; end
    // times in NowMs milliseconds) and the cash shop's two point balances.
    std::uint8_t m_battleSide = 0;
    std::uint8_t m_isProgressBarOn = 0;
    struct SkillCooldown {
        int skillId = 0;
        std::uint32_t endTime = 0;
    };
    std::vector<SkillCooldown> m_skillCooldowns;
    std::int32_t m_cashPoints = 0, m_cashPoints2 = 0;
    std::int32_t m_isPortalEdition = 0;
    // Redraw the homunculus window (113) and the mercenary window (125) when they exist.
    static void RefreshHomunInfoWnd();
    static void RefreshMerInfoWnd();

private:
    void RefreshItemWindows();
    void RefreshDataWindows();
    static void SendToWindow(int windowId, int message);
    std::unique_ptr<CScriptMgr> m_scriptMgr;
};

extern CSession g_session;
extern int g_playerGuildId;  // 0 without a guild

// The main window's left and top for the option file; start-up connects it
// (unset, a call fails as a hook entry does, platform/log/HookEntry.h).
void SetWindowOriginSource(bool (*source)(int* left, int* top));
bool HasWindowOriginSource();

// 0 <= job <= 27 or 4001 <= job <= 5999.
bool IsPlayerJob(int job);
bool IsCompanionJob(int job);
bool IsMercenaryJob(int job);
bool IsIdIn6001To6016(int job);
bool IsIdIn291To303(int id);
bool IsValueZeroOrFour(int value);

// The texture file of a status icon of a kind (0-3), or null when it has none.
const char* GetStateIconTexture(int statusId, int kind);
// Writes the item icon file of a resource name into a buffer of
// CSession::kPathSize bytes; the number of characters written.
int MakeItemIconPath(const char* name, char* buffer);
