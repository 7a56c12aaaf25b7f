/*
 * Runs Lua data scripts and exchanges values with them. Open builds a state with a chosen set of
 * libraries plus the registrar's functions; LoadFile and RunText run chunks, Call invokes a global
 * function, and the readers fetch single values. All of them share one Lua stack: running a chunk
 * or calling a function empties it, while IsTable and IsSubTable leave their value on top as the
 * selection the next IsSubTable descends into. Text is handed out as pointers into members, so it
 * lasts until those are refilled.
 */
#include "app/script/ScriptMgr.h"

#include "platform/box/ModalBox.h"
#include "platform/log/HookEntry.h"
#include "res/file/File.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

HookSlot<void (*)(lua_State* state)> g_functionRegistrar("script manager", "script functions");

constexpr unsigned kOkOnly = 0;  // MB_OK

// Values readers may leave on the stack before it is trimmed; the library
// guarantees room for 20 beyond those in use.
constexpr int kMaxLeftValues = 16;

// Converting NaN or an out-of-range number to int is undefined in C++, so those cases are settled
// first. 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
int TruncatedInt(lua_Number v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Lua 5.1 library openers have to be called through Lua with the library name as argument, not
// directly as C functions.
void OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Data scripts have no business starting programs.
void RemoveField(lua_State* L, const char* table, const char* field) {
    lua_getglobal(L, table);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}

// The raw read skips metamethods, so an undefined global yields nil and cannot raise an error
// outside a protected call. Null reads as the empty name.
void PushGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name ? name : "");
    lua_rawget(L, LUA_GLOBALSINDEX);
}

bool ReportError(lua_State* L, const char* caption) {
    // The text belongs to the stack value, so it is shown before the stack is emptied. The result
    // is false so that callers can return it directly.
    const char* message = lua_tostring(L, -1);
    ShowScriptError(caption, "%s\n", message ? message : "(error object is not a string)");
    lua_settop(L, 0);
    return false;
}

}  // namespace

void ShowScriptError(const char* caption, const char* format, ...) {
    char text[500];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 499 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ShowModalBox(nullptr, text, caption ? caption : "", kOkOnly);
}

std::string LuaQuote(const std::string& text) {
    std::string out = "\"";
    // Bytes are taken as unsigned so that those from 128 up, as in double-byte text, pass through
    // unchanged; as negative values they would fall under the control-character test.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 32 || c == 127) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%03u", c);  // three digits: a digit may follow
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void CScriptMgr::SetFunctionRegistrar(void (*registrar)(lua_State* state)) { g_functionRegistrar = registrar; }

bool CScriptMgr::HasFunctionRegistrar() { return g_functionRegistrar.IsSet(); }

void CScriptMgr::Open() {
    // An earlier state is closed first, so pointers to it, and to threads made from it, end here.
    Close();
    m_state = luaL_newstate();
    if (!m_state) return;
    OpenLibrary(m_state, luaopen_base, "");
    OpenLibrary(m_state, luaopen_io, LUA_IOLIBNAME);
    OpenLibrary(m_state, luaopen_os, LUA_OSLIBNAME);
    OpenLibrary(m_state, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(m_state, luaopen_math, LUA_MATHLIBNAME);
    RemoveField(m_state, "os", "execute");
    RemoveField(m_state, "io", "popen");
    g_functionRegistrar(m_state);
    // Drops whatever the registrar left behind, so the readers start with an empty stack.
    lua_settop(m_state, 0);
}

void CScriptMgr::Close() {
    if (m_state) lua_close(m_state);
    m_state = nullptr;
    m_textResults.clear();
}

int CScriptMgr::StackSize() const { return m_state ? lua_gettop(m_state) : 0; }

bool CScriptMgr::LoadFile(const char* name) {
    if (!m_state || !name) return false;
    // The ".lub" file wins when both exist; ".lua" is tried just when it is absent.
    std::string path = std::string(name) + ".lub";
    if (!FileExists(path.c_str())) {
        path = std::string(name) + ".lua";
        if (!FileExists(path.c_str())) return false;
    }
    CFile file;
    if (!file.Open(path.c_str(), CFile::kRead)) return false;
    return RunText(name, reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

bool CScriptMgr::RunText(const char* caption, const char* text, std::size_t size) {
    if (!m_state) return false;
    lua_settop(m_state, 0);
    // A failed load skips the call. Either failure leaves its error object on top of the stack,
    // where ReportError looks for it.
    if (luaL_loadbuffer(m_state, text, size, "buf") != 0 || lua_pcall(m_state, 0, 0, 0) != 0)
        return ReportError(m_state, caption);
    lua_settop(m_state, 0);
    return true;
}

// The letters before '>' describe the arguments and those after it the results, whose addresses
// follow in the same argument list. "ds>d" takes an int, a text and then an int* to fill. As a
// result, 'l' stands for a double and 's' for a const char*.
bool CScriptMgr::Call(const char* function, const char* signature, ...) {
    m_resultWasText.clear();
    if (!m_state || !function || !signature) return false;
    lua_State* L = m_state;
    lua_settop(L, 0);
    PushGlobal(L, function);

    va_list args;
    va_start(args, signature);
    const char* p = signature;
    int argCount = 0;
    for (; *p && *p != '>'; ++p) {
        if (!lua_checkstack(L, 1)) {
            va_end(args);
            ShowScriptError(function, "stack overflow (too many arguments)");
            lua_settop(L, 0);
            return false;
        }
        if (*p == 'd') {
            lua_pushnumber(L, va_arg(args, int));
        } else if (*p == 's') {
            const char* s = va_arg(args, const char*);
            if (s) lua_pushstring(L, s);
            else lua_pushnil(L);
        } else {
            ShowScriptError(function, "invalid option (%c)", *p);
            // Nothing was pushed for an unknown letter, so it is not counted; argCount has to
            // equal the values above the function.
            continue;
        }
        ++argCount;
    }
    // Without a '>' the pointer rests on the terminator, which gives an empty result list.
    const char* results = *p == '>' ? p + 1 : p;
    const int resultCount = static_cast<int>(std::strlen(results));
    if (!lua_checkstack(L, resultCount) || lua_pcall(L, argCount, resultCount, 0) != 0) {
        va_end(args);
        if (lua_gettop(L) == 0) lua_pushstring(L, "stack overflow (too many results)");
        return ReportError(L, function);
    }

    m_textResults.clear();
    // Room for all results is made up front. If the vector grew later, its strings would move and
    // pointers already stored for the caller would dangle.
    m_textResults.reserve(static_cast<std::size_t>(resultCount));
    for (int i = 0; i < resultCount; ++i) {
        // Counted from the top: three results sit at -3, -2 and -1.
        const int index = i - resultCount;
        // Noted before the conversion below, because lua_tolstring changes a number on the stack
        // into a string. It lets a caller tell the text "5" from the number 5.
        m_resultWasText.push_back(lua_type(L, index) == LUA_TSTRING);
        switch (results[i]) {
        case 'd': *va_arg(args, int*) = lua_isnumber(L, index) ? TruncatedInt(lua_tonumber(L, index)) : 0; break;
        case 'l': *va_arg(args, double*) = lua_isnumber(L, index) ? lua_tonumber(L, index) : 0.0; break;
        case 's': {
            const char** out = va_arg(args, const char**);
            if (lua_isstring(L, index)) {
                std::size_t length = 0;
                const char* s = lua_tolstring(L, index, &length);
                m_textResults.emplace_back(s, length);
                *out = m_textResults.back().c_str();
            } else {
                *out = nullptr;
            }
            break;
        }
        default: ShowScriptError(function, "invalid option (%c)", results[i]); break;
        }
    }
    va_end(args);
    lua_settop(L, 0);
    return true;
}

// Positions count from 0 in the order of the result letters. Call clears the list on entry, so
// after a failed call the answer is false for any position.
bool CScriptMgr::ResultWasText(int position) const {
    return position >= 0 && static_cast<std::size_t>(position) < m_resultWasText.size() &&
           m_resultWasText[static_cast<std::size_t>(position)];
}

// Several readers leave a value on the stack, so repeated use would pile them up. At 17 values the
// whole stack is emptied, including the current selection.
void CScriptMgr::BoundStack() {
    if (m_state && lua_gettop(m_state) > kMaxLeftValues) lua_settop(m_state, 0);
}

// Gives 0 without a state and -1 when the global is not a number. Lua counts numeric text as a
// number, so "12" reads as 12.
int CScriptMgr::GetGlobalInt(const char* name) {
    if (!m_state) return 0;
    BoundStack();
    PushGlobal(m_state, name);
    int value = -1;
    if (lua_isnumber(m_state, -1)) value = TruncatedInt(lua_tonumber(m_state, -1));
    lua_pop(m_state, 1);
    return value;
}

// Copies the text before the pop, since Lua may free a string once nothing refers to it. A value
// that is not text gives an empty string, and the next text reader overwrites the result.
const char* CScriptMgr::PopText() {
    m_readerText.clear();
    if (lua_isstring(m_state, -1)) {
        std::size_t length = 0;
        const char* s = lua_tolstring(m_state, -1, &length);
        m_readerText.assign(s, length);
    }
    lua_pop(m_state, 1);
    return m_readerText.c_str();
}

const char* CScriptMgr::GetGlobalString(const char* name) {
    if (!m_state) return nullptr;
    BoundStack();
    PushGlobal(m_state, name);
    return PopText();
}

// The value stays on the stack, table or not, so that IsSubTable can continue from it.
bool CScriptMgr::IsTable(const char* name) {
    if (!m_state) return false;
    BoundStack();
    PushGlobal(m_state, name);
    return lua_istable(m_state, -1);
}

bool CScriptMgr::HasFunction(const char* name) {
    if (!m_state) return false;
    BoundStack();
    PushGlobal(m_state, name);
    const bool found = lua_isfunction(m_state, -1);
    lua_pop(m_state, 1);
    return found;
}

// Lua keeps 5 and "5" as different keys, so the kind decides which is pushed, whatever form the
// caller had: kind 0 turns the text "12" into the number 12, and the other kind turns 12 into
// "12".
void CScriptMgr::PushKey(int keyKind, const char* textKey, int intKey, bool byText) {
    if (keyKind == 0) lua_pushnumber(m_state, byText ? (textKey ? std::atoi(textKey) : 0) : intKey);
    else if (byText) lua_pushstring(m_state, textKey ? textKey : "");
    else lua_pushstring(m_state, std::to_string(intKey).c_str());
}

bool CScriptMgr::IsSubTable(int keyKind, const char* key) {
    if (!m_state || (keyKind != 0 && keyKind != 1)) return false;
    lua_State* L = m_state;
    if (lua_gettop(L) == 0) return false;  // no selection
    if (lua_gettop(L) > kMaxLeftValues) {
        // Keep only the selection at the bottom.
        lua_replace(L, 1);
        lua_settop(L, 1);
    }
    if (!lua_istable(L, -1)) {
        // Selecting nil makes the following steps of a chain fail too, instead of searching the
        // level above.
        lua_pushnil(L);
        return false;
    }
    PushKey(keyKind, key, 0, true);
    // The key is replaced by the value found, which becomes the new selection; each further call
    // therefore goes one level deeper.
    lua_rawget(L, -2);
    return lua_istable(L, -1);
}

// Going through text suits both kinds, as PushKey turns it back into a number for kind 0.
bool CScriptMgr::IsSubTable(int keyKind, int key) { return IsSubTable(keyKind, std::to_string(key).c_str()); }

// The global stays on the stack on each path after it is pushed, while the value read is popped.
// BoundStack at the start keeps those leftovers in check.
int CScriptMgr::ReadTableInt(const char* table, int keyKind, const char* textKey, int intKey, bool byText) {
    if (!m_state) return 0;
    BoundStack();
    PushGlobal(m_state, table);
    if (!lua_istable(m_state, -1) || (keyKind != 0 && keyKind != 1)) return -1;
    PushKey(keyKind, textKey, intKey, byText);
    lua_rawget(m_state, -2);
    int value = -1;
    if (lua_isnumber(m_state, -1)) value = TruncatedInt(lua_tonumber(m_state, -1));
    lua_pop(m_state, 1);
    return value;
}

int CScriptMgr::GetTableInt(const char* table, int keyKind, const char* key) {
    return ReadTableInt(table, keyKind, key, 0, true);
}

int CScriptMgr::GetTableInt(const char* table, int keyKind, int key) {
    return ReadTableInt(table, keyKind, nullptr, key, false);
}

const char* CScriptMgr::GetTableString(const char* table, int keyKind, const char* key) {
    // Emptied first because the early returns below hand out this same buffer, which would
    // otherwise still hold the previous text.
    m_readerText.clear();
    if (!m_state) return m_readerText.c_str();
    BoundStack();
    PushGlobal(m_state, table);
    if (!lua_istable(m_state, -1) || (keyKind != 0 && keyKind != 1)) return m_readerText.c_str();
    PushKey(keyKind, key, 0, true);
    lua_rawget(m_state, -2);
    return PopText();
}

void CScriptMgr::ClearStack() {
    if (m_state) lua_settop(m_state, 0);
}

lua_State* CScriptMgr::NewThread(int* reference) {
    if (!m_state) return nullptr;
    lua_State* thread = lua_newthread(m_state);
    // luaL_ref pops the thread and stores it in the registry, which keeps it from being collected.
    // The number is what the caller needs to release it with luaL_unref.
    const int ref = luaL_ref(m_state, LUA_REGISTRYINDEX);
    if (reference) *reference = ref;
    return thread;
}
