// The program's host for Lua scripts: one state for the run, data and
// configuration scripts loaded by name (".lub" before ".lua") through the
// file system, global functions called by signature ("d>s": arguments before
// ">", results after; d integer, s text, l double for results). Main thread
// only. Failures are return values; script errors also show a box.
#pragma once
#include <string>
#include <vector>

struct lua_State;

class CScriptMgr {
public:
    CScriptMgr() = default;
    ~CScriptMgr() { Close(); }
    CScriptMgr(const CScriptMgr&) = delete;
    CScriptMgr& operator=(const CScriptMgr&) = delete;

    // A new state with the base (with coroutines), io (with os), string and
    // math libraries and the program's functions; an open one is closed first.
    void Open();
    void Close();
    bool IsOpen() const { return m_state != nullptr; }
    // Loads and runs name.lub or, without it, name.lua. A missing file is a
    // quiet false; a load or run error shows a box captioned with the name.
    bool LoadFile(const char* name);
    // Runs a chunk from memory (chunk name "buf"), reported like LoadFile.
    bool RunText(const char* caption, const char* text, std::size_t size);
    // Calls a global function; one argument per letter before ">" and one
    // destination (int*, double*, const char**) per letter after it. On
    // failure no destination is written. Text results are copies that stay
    // valid until the next Call.
    bool Call(const char* function, const char* signature, ...);
    // Whether the last Call's result at that position (0 first) was a text:
    // a number read as "s" is handed out as its text, and this tells the two apart.
    bool ResultWasText(int position) const;
    // Truncated toward zero; -1 when not a number; 0 without a state.
    int GetGlobalInt(const char* name);
    // The text (numbers as text); "" when neither; null without a state.
    // Valid until the next reader call.
    const char* GetGlobalString(const char* name);
    // Selects the global (it stays on the stack) and tells if it is a table.
    bool IsTable(const char* name);
    // Tells if the global is a function, leaving the stack as it was.
    bool HasFunction(const char* name);
    // Selects the field of the current selection (key kind 0 integer, 1 text).
    bool IsSubTable(int keyKind, const char* key);
    bool IsSubTable(int keyKind, int key);
    int GetTableInt(const char* table, int keyKind, const char* key);
    int GetTableInt(const char* table, int keyKind, int key);
    const char* GetTableString(const char* table, int keyKind, const char* key);
    void ClearStack();
    // A new coroutine kept alive through a registry reference; null without a state.
    lua_State* NewThread(int* reference);
    // The program's own functions are registered into each new state by this
    // function, set once by start-up (unset, opening a state fails as a hook
    // entry does, platform/log/HookEntry.h).
    static void SetFunctionRegistrar(void (*registrar)(lua_State* state));
    static bool HasFunctionRegistrar();

    lua_State* GetState() const { return m_state; }
    int StackSize() const;

private:
    // Keeps the values readers leave behind within the stack's guaranteed room.
    void BoundStack();
    // Copies the text (or number) on top into m_readerText and pops it.
    const char* PopText();
    void PushKey(int keyKind, const char* textKey, int intKey, bool byText);
    int ReadTableInt(const char* table, int keyKind, const char* textKey, int intKey, bool byText);

    lua_State* m_state = nullptr;
    std::vector<std::string> m_textResults;
    std::vector<bool> m_resultWasText;
    std::string m_readerText;
};

// Formats into 500 bytes (cut to 499) and shows a box with the caption, no
// owner and OK only.
void ShowScriptError(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));

// text as a Lua string literal (quoted, escaped) that reads back byte for
// byte: for the option and layout files the program writes and runs again.
std::string LuaQuote(const std::string& text);
