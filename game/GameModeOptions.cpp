// Option switches by command word: the option of each chat command, and the
// rows that scripts set for the command list's on/off tab.
#include "engine/CameraSettings.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/OptionSwitches.h"
#include "session/GameOptionFlags.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

// Ties chat command ids to the live variables they switch. FindOptionVariable has the session
// parse a command word and looks its id up in OptionFlagOfCommand; SetOptionVariable builds on it,
// writes the value and adds a row to this list. An OptionFlag holds the variable's address, so a
// row is tied to the variable itself, not to the value set. The list is static and thus shared by
// all game modes.
std::vector<CmdOnOffRow> CGameMode::m_cmdOnOffList;

namespace {

// Starting id, also taken as the parser's answer for a word that is no command.
constexpr int kNotACommand = 3;

// Word, Byte and Bool each set the one pointer that matches the variable's type; the variable must
// outlive the flag.
OptionFlag Word(int& flag) {
    OptionFlag f;
    f.word = &flag;
    return f;
}
OptionFlag Byte(std::uint8_t& flag) {
    OptionFlag f;
    f.byte = &flag;
    return f;
}
OptionFlag Bool(bool& flag) {
    OptionFlag f;
    f.boolean = &flag;
    return f;
}

}  // namespace

OptionFlag OptionFlagOfCommand(int commandId) {
    GameOptionFlags& o = g_optionFlags;
    switch (commandId) {
    case 7: return Word(g_session.isBgmOn);
    case 8: return Word(g_session.isEffectOn);
    case 11: return Word(g_isSoundOn);
    case 45: return Word(g_session.m_monsterSnapOn_Skill);
    case 46: return Word(g_session.m_monsterSnapOn_NoSkill);
    case 47: return Word(g_session.m_isItemSnap);
    case 53: return Word(g_session.m_bMakeMissEffect);
    case 54: return Word(g_cameraSettings.isFixedCamera);
    case 60: return Word(g_session.m_isFogOn);
    case 105: return Word(o.m_isNoShift);
    case 106: return Word(o.m_isAuraOn);
    case 107: return Byte(o.m_nameDisplayNormal);
    case 108: return Word(g_session.m_isNoCtrl);
    case 112: return Word(g_session.m_isShowSkillFailMsg);
    case 113: return Word(g_session.m_isHideTalkMsg);
    case 119: return Word(o.m_isQuickSpell);
    case 120: return Word(o.m_isQuickSpell2);
    case 135: return Word(g_session.m_isTradeRefused);
    case 140: return Bool(windowMgr.m_isWindowSnap);
    case 147: return Word(g_session.m_isHideTalkMsg2);
    case 163: return Word(g_session.onHoUserAI);
    case 164: return Word(g_session.m_isLoginOut);
    case 166: return Word(o.m_isOneClickShopping);
    case 173: return Word(g_session.onMerUserAI);
    case 197: return Word(o.m_isShowStateInfo);
    // Other commands get an empty flag, which SetOptionVariable tests for before writing.
    default: return OptionFlag();
    }
}

OptionFlag CGameMode::FindOptionVariable(const char* commandName, int* commandId) {
    int id = kNotACommand;
    if (commandName && *commandName) {
        std::string args[3];
        g_session.ParseChatCommand(commandName, &id, args);
    }
    // The id is handed back even without a flag: 3 means no command, another id with an empty flag
    // means a command without a switch.
    if (commandId) *commandId = id;
    return id == kNotACommand ? OptionFlag() : OptionFlagOfCommand(id);
}

void CGameMode::SetOptionVariable(const char* commandName, int value) {
    if (!commandName || !*commandName) return;
    int id = kNotACommand;
    const OptionFlag flag = FindOptionVariable(commandName, &id);
    if (!flag) return;
    flag.Set(value);
    // Each successful call adds a row, so setting an option twice lists it twice.
    m_cmdOnOffList.push_back({commandName, id, flag});
}
