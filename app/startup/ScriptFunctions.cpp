// The program's functions that scripts call, registered into every state
// CScriptMgr::Open makes.
#include "app/startup/ScriptFunctions.h"

#include "app/script/ScriptMgr.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "platform/box/ModalBox.h"
#include "session/Session.h"
#include "wnd/social/ChatSubWndInfo.h"
#include <cmath>
#include <cstdlib>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

// The limit covers the main and detached tabs together, not each map.
constexpr int kMaxChatTabs = 10;
constexpr unsigned kOkOnly = 0;  // MB_OK

// Number arguments are truncated toward zero (and kept inside int).
int IntArg(lua_State* L, int index) {
    // Raises a Lua error and does not return when the argument is missing or not a number. Callers
    // therefore read their arguments before they change anything.
    const lua_Number v = luaL_checknumber(L, index);
    // Converting NaN or a number outside int's range is undefined in C++, so these cases are
    // settled before the cast: 3e9 gives 2147483647, and -2.7 simply becomes -2.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 alone does not fit an int.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Functions without a value of their own give back their last argument.
int ReturnLast(lua_State* L) {
    // Needs at least one argument on the stack, which the callers have made sure of with their
    // checks. Extra arguments count too: the last one passed is returned, not the last one
    // checked.
    lua_pushvalue(L, lua_gettop(L));
    return 1;
}

// The match is exact, so "on" or an empty text selects the detached map.
ChatSubWndInfoMap& ChatMap(const char* tabState) {
    return std::string(tabState) == "On" ? g_chatWndInfoMain : g_chatWndInfoDetached;
}

// The box is modal, so the script waits until it is answered.
int TraceValue(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    ShowModalBox(nullptr, text, "Lua error", kOkOnly);
    return ReturnLast(L);
}

int DrawTitleBar(lua_State* L) {
    luaL_checknumber(L, 1);
    luaL_checknumber(L, 2);
    luaL_checkstring(L, 3);
    luaL_checkstring(L, 4);
    luaL_checkstring(L, 5);
    return ReturnLast(L);
}

int GetMsgStringFn(lua_State* L) {
    const int id = IntArg(L, 1);
    // A negative id never reaches the table and answers an empty text.
    lua_pushstring(L, id < 0 ? "" : GetMsgString(id));
    return 1;
}

// Adds one chat tab record and answers its index, which the script passes on to
// SetSubChatWndOption together with the same state text. With 7 main and 3 detached tabs the next
// call is refused, whichever map it names.
int SetSubChatWndList(lua_State* L) {
    const char* state = luaL_checkstring(L, 1);
    const char* name = luaL_checkstring(L, 2);
    ChatSubWndInfo info;
    info.name = name;
    info.x = IntArg(L, 3);
    info.y = IntArg(L, 4);
    info.width = IntArg(L, 5);
    info.height = IntArg(L, 6);
    // A refused record answers an index no record has, so the options that follow it set nothing.
    if (g_chatWndInfoMain.size() + g_chatWndInfoDetached.size() >= kMaxChatTabs) {
        lua_pushnumber(L, -1);
        return 1;
    }
    ChatSubWndInfoMap& map = ChatMap(state);
    // Each map numbers its records from 0, so its size is the next free key as long as the keys
    // have no gaps.
    const int index = static_cast<int>(map.size());
    map[index] = info;
    lua_pushnumber(L, index);
    return 1;
}

int SetSubChatWndOption(lua_State* L) {
    const char* state = luaL_checkstring(L, 1);
    const int index = IntArg(L, 2);
    const int option = IntArg(L, 3);
    const int value = IntArg(L, 4);
    ChatSubWndInfoMap& map = ChatMap(state);
    auto it = map.find(index);
    // Scripts count options from 1, so option 1 is options[0]. An unknown index or option changes
    // nothing and raises no error.
    if (it != map.end() && option >= 1 && option <= ChatSubWndInfo::kOptionCount)
        it->second.options[option - 1] = value != 0 ? 1 : 0;
    return ReturnLast(L);
}

// Sends an emotion request to the current mode and answers the number really used, so the script
// learns which variant was picked. A negative number is answered but not sent.
int ReqEmotion(lua_State* L) {
    int emotion = IntArg(L, 1);
    if (emotion >= 0) {
        // 58 stands for any of 58 to 63, and 81 for any of 81 to 87; the draw may return the
        // number itself.
        if (emotion == 58) emotion = 58 + std::rand() % 6;
        else if (emotion == 81) emotion = 81 + std::rand() % 7;
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_REQ_EMOTION, emotion, 0, 0);
    }
    lua_pushnumber(L, emotion);
    return 1;
}

struct StatusMessage {
    int statusId;
    int messageId;
};

// Several statuses can share one message. The search stops at the first match, so a second row for
// the same status would have no effect.
const StatusMessage kStatusMessages[] = {
    {2, 463}, {37, 463}, {38, 463}, {39, 463}, {40, 463}, {68, 463}, {161, 463}, {6, 469}, {7, 620},
    {8, 622}, {9, 624}, {10, 626}, {12, 209}, {41, 209}, {42, 209}, {13, 210}, {14, 630}, {15, 465},
    {16, 467}, {17, 470}, {64, 470}, {18, 472}, {19, 474}, {20, 632}, {21, 634}, {22, 636}, {23, 638},
    {147, 638}, {24, 476}, {25, 478}, {188, 478}, {26, 480}, {30, 646}, {31, 648}, {32, 650}, {33, 652},
    {241, 1231}, {271, 1231}, {242, 1233}, {272, 1233}, {243, 1235}, {273, 1235}, {244, 1239}, {274, 1239},
    {245, 1237}, {275, 1237}, {246, 1241}, {276, 1241}, {247, 1243}, {248, 1245}, {249, 1247}, {251, 1250},
    {252, 1251}, {253, 1252}, {312, 1383},
};

// Returns two values, the icon name and then the message; either is an empty text when the status
// has none.
int GetEFSTMsg(lua_State* L) {
    const int status = IntArg(L, 1);
    const char* icon = "";
    // The kinds are tried in order and the first that has a texture wins, so a lower kind hides
    // the higher ones.
    for (int kind = 0; kind < 4; ++kind) {
        if (const char* name = GetStateIconTexture(status, kind)) {
            icon = name;
            break;
        }
    }
    std::string message;
    for (const StatusMessage& m : kStatusMessages) {
        if (m.statusId == status) {
            message = GetMsgString(m.messageId);
            if (message.size() > 499) message.resize(499);
            break;
        }
    }
    lua_pushstring(L, icon);
    // Lua copies the text, so the local string may end with this function.
    lua_pushstring(L, message.c_str());
    return 2;
}

int SetCmdOnOffList(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    CGameMode::SetOptionVariable(name, IntArg(L, 2));
    return 0;
}

int GetCmdOnOffValue(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    int commandId = 0;
    const OptionFlag flag = CGameMode::FindOptionVariable(name, &commandId);
    // A known option answers 0 to 255 because of the mask, so -1 can only mean that the name is
    // unknown.
    lua_pushnumber(L, flag ? (flag.Get() & 0xFF) : -1);
    return 1;
}

// Adds one skill to a skill tree list. Every call appends, so naming a skill twice leaves two
// records. Refused input is ignored without an error, and the last argument is returned either
// way.
int AddSkillList(lua_State* L) {
    const int tree = IntArg(L, 1);
    const int skillId = IntArg(L, 2);
    const char* name = luaL_checkstring(L, 3);
    const int a = IntArg(L, 4);
    const int b = IntArg(L, 5);
    const int c = IntArg(L, 6);
    if (!*name || a == -1 || b == -1) return ReturnLast(L);
    // Ids from 2000 to 2532 go to list 2 whatever tree the script names: tree 0 with skill 2100
    // lands in list 2. The range check follows, so for these ids a bad tree number does no harm.
    const int target = skillId >= 2000 && skillId <= 2532 ? 2 : tree;
    if (target < 0 || target >= CSession::kSkillTreeCount) return ReturnLast(L);
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = skillId;
    skill.m_skillName = name;  // copied: the script's string may be collected
    skill.m_treePos = a;
    skill.m_maxLevel = b;
    skill.m_treeExtra = c;
    g_session.m_skillTreeLists[target].push_back(skill);
    return ReturnLast(L);
}

// Adds a requirement to a skill already in a tree list, so scripts must call c_AddSkillList for it
// first; otherwise the requirement is dropped silently.
int AddNeedSkillList(lua_State* L) {
    const int skillId = IntArg(L, 1);
    const int needId = IntArg(L, 2);
    const int needLevel = IntArg(L, 3);
    if (skillId != -1 && needId != -1 && needLevel != -1) {
        SkillInfo* skill = g_session.FindSkillTreeEntry(skillId);
        if (skill && skill->m_isValid != 0) skill->m_needSkills.emplace_back(needId, needLevel);
    }
    return ReturnLast(L);
}

}  // namespace

void RegisterScriptFunctions(lua_State* state) {
    if (!state) return;
    static const luaL_Reg kFunctions[] = {
        {"TraceValue", TraceValue},
        {"DrawTitleBar", DrawTitleBar},
        {"c_GetMsgString", GetMsgStringFn},
        {"SetSubChatWndList", SetSubChatWndList},
        {"SetSubChatWndOption", SetSubChatWndOption},
        {"c_ReqEmotion", ReqEmotion},
        {"c_GetEFSTMsg", GetEFSTMsg},
        {"c_SetCmdOnOffList", SetCmdOnOffList},
        {"c_GetCmdOnOffValue", GetCmdOnOffValue},
        {"c_AddSkillList", AddSkillList},
        {"c_AddNeedSkillList", AddNeedSkillList},
    };
    // lua_register sets a global, so a function of the same name already in the state is replaced.
    for (const luaL_Reg& f : kFunctions) lua_register(state, f.name, f.func);
}
