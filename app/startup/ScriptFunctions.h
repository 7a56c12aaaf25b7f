// The program's functions for scripts ("c_GetMsgString", "c_ReqEmotion", ...).
#pragma once

struct lua_State;

// Registers every function into the state; start-up hands it to CScriptMgr.
void RegisterScriptFunctions(lua_State* state);
