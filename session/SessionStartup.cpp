// The order in which the session comes to life: the client folder and start
// values, every game-data table and Lua data file, the player-state reset,
// and the small list resets of the login flow, the game mode and the shops.
#include "session/Session.h"
#include "session/StatusId.h"
#include "session/GameOptionFlags.h"
#include "session/tables/ItemTables.h"
#include "session/tables/WordList.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "platform/file/Folder.h"
#include "platform/shell/Memory.h"
#include "platform/time/Clock.h"
#include "res/file/RegKey.h"
#include "session/WindowLink.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kClientKey = "Software\\Vornetz\\QuorvaleOnline";

// The folder of the program's file, its last backslash kept.
std::string ProgramFolder() {
    const std::string path = ProgramFileName();
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// "manner.txt" replaces the word list; the old words go first, so a reload
// does not list every word twice.
void LoadMannerWords() {
    g_mannerWordList.Clear();
    g_mannerWordList.LoadFile("manner.txt");
}

void LoadScripts(CScriptMgr& scripts, std::initializer_list<const char*> names) {
    for (const char* name : names) scripts.LoadFile(name);
}

}  // namespace

void CSession::RecordClientPaths() {
    const std::string folder = ProgramFolder();
    CRegKey key;
    if (key.Create(RegistryRoot::kCurrentUser, kClientKey))
        key.SetValue(g_serverType == 1 ? "VaskelPath" : "QuoPath", kRegistryString, folder.data(),
                     static_cast<std::uint32_t>(folder.size()));

    std::memset(m_mapTypeProperties, 0, sizeof m_mapTypeProperties);
    m_shortcutPage = 0;
    isEffectOn = 1;
    isBgmOn = 1;
    m_petActorId = -1;
    std::memset(m_petName, 0, sizeof m_petName);
    InitPetReactionTable();
    LoadMapInfoTable();
    m_homunId = 0;
    m_merId = 0;
    m_bShowSkillDescript = 1;
    m_isSimpleSkillWnd = 0;
    m_startTick = NowMs();
    m_thirdCompanionId = -1;
    WindowState().m_userStateIcons.clear();
    // The chat tab maps belong to the chat window, which keeps them itself.
    ReadChatBanLog();
}

void CSession::Init() {
    std::srand(NowMs());
    InitTables();
    LoadOptionInfo();
    // The embedded fonts of service 0 are loaded by start-up right after this.
}

void CSession::InitTables() {
    InitWeaponAttackWaveTable();
    InitWeaponHitWaveTable();
    InitJobHitWaveTable();
    LoadMapObjLightTable();
    LoadMp3NameTable();
    LoadIndoorRswTable();
    LoadViewPointTable();
    InitSkillEffectTables();
    LoadMsgStringTable();
    LoadMannerWords();
    LoadTalkTables();
    LoadMapNameTable();
    LoadItemTables();
    FreeSkillTableBuffers();
    LoadFogParameterTable();
    InitJobSizeFactors();
    LoadLuaFiles();
    InitJobSpriteTables();
    InitJobNameTable();
    InitChatCommandTable();
    ResetPlayerState();
    ResetItemLists();
    m_inventory.clear();
    m_pingSamples.clear();
    for (ItemInfo& slot : m_equipSlots) slot = ItemInfo();
    InitEmotionCommands();
    LoadBuyingStoreItemList();
    m_isMapPosScaled = 0;
    m_mapPosGroupCount = -1;
    LoadMapPosTable();
}

void CSession::LoadLuaFiles() {
    CScriptMgr& scripts = *GetScriptMgr();
    LoadScripts(scripts, {"Lua Files\\MsgString_KR", "Lua Files\\Common", "Lua Files\\wndInfo", "Lua Files\\HotKey",
                          "UserKeys_s"});
    ResetTheHotKey();
    LoadScripts(scripts, {"Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList",
                          "Lua Files\\DataInfo\\NPCIdentity", "Lua Files\\DataInfo\\jobName_F",
                          "Lua Files\\DataInfo\\jobName", "Lua Files\\DataInfo\\AccessoryId",
                          "Lua Files\\DataInfo\\accName_F", "Lua Files\\DataInfo\\accName", "velmorin"});
    // The chat layout the chat window saved, else the shipped one.
    bool savedLayout = scripts.LoadFile("ChatWndInfo_U");
    if (savedLayout) {
        savedLayout = scripts.IsTable("ChatSubWnd_1");
        scripts.ClearStack();
    }
    if (!savedLayout) scripts.LoadFile("ChatWndInfo");
    scripts.LoadFile("Lua Files\\ChatWndInfo\\ChatWndInfo_F");
    m_canDragWnd = scripts.GetGlobalInt("CanDragWnd") == 1 ? 1 : 0;
    LoadScripts(scripts, {"Lua Files\\SkillInfoz\\jobinheritlist", "Lua Files\\SkillInfoz\\SkillID",
                          "Lua Files\\SkillInfoz\\SkillInfoList", "Lua Files\\SkillInfoz\\SkillDescript",
                          "Lua Files\\SkillInfoz\\skilltreeview", "Lua Files\\SkillInfoz\\SkillInfo_F",
                          "Lua Files\\StateIcon\\EFSTIDs", "Lua Files\\StateIcon\\StateIconInfo",
                          "Lua Files\\StateIcon\\StateIconInfo_F", "lua files\\seekparty\\party_booking"});
    m_partyBookingList.LoadMapList(scripts);
    LoadScripts(scripts, {"Lua Files\\OptionInfo\\OptionInfo", "Lua Files\\OptionInfo\\OptionInfo_F", "OptionInfo"});
}

void CSession::ResetPlayerState() {
    // Placeholders until the server's packets set them.
    m_hp = m_maxHp = m_sp = m_maxSp = 1;
    m_money = 0;
    m_baseLevel = m_jobLevel = 1;
    SetPlayerName("");
    // The server's values by status id: experience, the points to spend, each stat's raise cost, the derived values.
    for (const int id : {kStatBaseExp, kStatJobExp, kStatPoints}) SetStatusValue(id, 0);
    SetStatusValue(kStatBaseExpNeeded, 999999);
    SetStatusValue(kStatJobExpNeeded, 999999);
    for (int id = kStatStrCost; id <= kStatLukCost; ++id) SetStatusValue(id, 2);
    for (int id = kStatAttack; id <= kStatAttackDelayBonus; ++id) SetStatusValue(id, 0);
    ResetSixStatusWords();
    m_arrowIndex = 0;
    m_cartCount = m_cartMaxCount = m_cartWeight = m_cartMaxWeight = 0;
    m_shopMaxItems = 13;
    m_buyingStoreMaxItems = 5;
    m_attackRange = 20;
    m_battleSide = 0;
    m_signBoxStyle = 0;
    m_isItemSnap = 0;
    m_monsterSnapOn_Skill = 1;
    m_monsterSnapOn_NoSkill = 0;
    m_monsterSnapOn = 1;
    m_bMakeMissEffect = 1;
    m_isNoCtrl = 0;
    // The chat-command toggles.
    g_optionFlags.m_isAuraOn = 1;
    g_optionFlags.m_isNoShift = 0;
    g_optionFlags.m_isQuickSpell = g_optionFlags.m_isQuickSpell2 = 0;
    g_optionFlags.m_isOneClickShopping = 0;
    m_isShowSkillFailMsg = 1;
    m_isLoginOut = 1;
    // Talk lines stay shown until the player hides them.
    m_isHideTalkMsg = m_isHideTalkMsg2 = 0;
    m_isTradeRefused = 0;
    m_partyExpShare = m_partyItemPickup = m_partyItemShare = 0;
    const std::uint64_t memory = TotalPhysicalMemory();
    m_isLowMemory = memory != 0 && memory < 163000000u ? 1 : 0;
}

void CSession::ReloadTextTables() {
    LoadMsgStringTable();
    LoadMannerWords();
    LoadTalkTables();
    LoadMapNameTable();
    LoadItemTables();
    FreeSkillTableBuffers();
}

void CSession::ResetItemLists() {
    ClearNpcTradeLists();
    ClearExchangeOffer();
    ClearPartnerExchangeOffer();
    m_storageItems.clear();
    m_skillList.clear();
    m_friends.clear();
    ClearParty();
}

void CSession::ResetSixStatusWords() {
    for (int& bonus : m_statBonus) bonus = 0;
}

void CSession::ClearNpcTradeLists() {
    m_purchaseBasket.clear();
    m_sellList.clear();
    m_npcShopItems.clear();
}

void CSession::ClearPlayerShopLists() {
    m_playerShopBasket.clear();
    m_playerShopItems.clear();
}
