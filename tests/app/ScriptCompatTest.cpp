// Scripts written for Lua 5.0 run on the Lua 5.1 the client links: its 5.0
// compatibility options are on, and compiled chunks still load.
#include "tests/app/ScriptHostFixture.h"
#include "tests/support/BoxRecorder.h"

#include <cstdio>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

// The headers the client compiles against carry the same switches.
#if !defined(LUA_COMPAT_VARARG) || !defined(LUA_COMPAT_GETN) || !defined(LUA_COMPAT_GFIND) || \
    !defined(LUA_COMPAT_MOD) || !defined(LUA_COMPAT_OPENLIB) || LUA_COMPAT_LSTR != 2
#error "Lua is built without its 5.0 compatibility options"
#endif

namespace {

struct CompatCase {
    const char* form;
    const char* script;  // sets the global "result"
    const char* result;
};

// Each case is written as a 5.0 script would be.
const CompatCase kCases[] = {
    {"varargs through arg",
     "function join(...)\n"
     "  local s = arg.n .. ':'\n"
     "  for i = 1, arg.n do s = s .. tostring(arg[i]) end\n"
     "  return s\n"
     "end\n"
     "result = join('a', nil, 3)",
     "3:anil3"},
    {"unpack keeps arg.n",  // trailing nils are passed on
     "function count(...) return arg.n end\n"
     "function forward(...) return count(unpack(arg)) end\n"
     "result = forward(1, nil, nil)",
     "3"},
    {"unpack of a table with n",
     "function count(...) return arg.n end\n"
     "result = count(unpack({ 'x', 'y', 'z', n = 2 }))",
     "2"},
    {"string.gfind",
     "local s = ''\n"
     "for k, v in string.gfind('hp=10, sp=4', '(%w+)=(%w+)') do s = s .. v .. k end\n"
     "result = s",
     "10hp4sp"},
    {"math.mod",
     "result = math.mod(7, 3) .. ',' .. math.mod(-7, 3) .. ',' .. math.mod(7.5, 2)",
     "1,-1,1.5"},
    {"% in patterns and replacements",  // "%-" in a replacement is a plain '-'
     "local s = string.gsub('50% of 8.5', '(%d+)%%', '%1 pct')\n"
     "result = string.gsub(s, '%.', '%-') .. string.format('|%d%%', 7)",
     "50 pct of 8-5|7%"},
    {"nested long string",
     "result = [[outer [[inner]] tail]]",
     "outer [[inner]] tail"},
    {"nested long comment",
     "result = 'kept'\n"
     "--[[ result = 'lost'\n"
     "   text = [[ nested ]]\n"
     "   result = 'lost again' ]]",
     "kept"},
};

class ScriptCompatTest : public ScriptHostFixture {
protected:
    std::string Result() {
        const char* text = m_mgr.GetGlobalString("result");
        return text ? text : "(no state)";
    }
};

TEST_F(ScriptCompatTest, FiveZeroFormsRunThroughTheHost) {
    BoxRecorder boxes;
    for (const CompatCase& c : kCases) {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(Run("result = nil"));
        EXPECT_TRUE(Run(c.script));
        EXPECT_EQ(Result(), c.result);
    }
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
}

TEST_F(ScriptCompatTest, FiveZeroFunctionsAreCalledBySignature) {
    ASSERT_TRUE(Run("function count(...) return arg.n, arg[arg.n] end"));
    int n = -1;
    const char* last = "unset";
    EXPECT_TRUE(m_mgr.Call("count", "dds>ds", 4, 5, nullptr, &n, &last));  // a null text is a nil
    EXPECT_EQ(n, 3);
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(m_mgr.StackSize(), 0);
}

// The host opens no table library, but the library it links keeps 5.0's
// table sizes wherever it is opened: setn, and getn honouring a field "n".
TEST_F(ScriptCompatTest, TableSizesAsInFiveZero) {
    lua_State* L = m_mgr.GetState();
    lua_pushcfunction(L, luaopen_table);
    lua_pushstring(L, LUA_TABLIBNAME);
    lua_call(L, 1, 0);
    BoxRecorder boxes;
    ASSERT_TRUE(Run("local t = {} table.setn(t, 5)\n"
                    "local u = { 'a', 'b', 'c', n = 1 } table.insert(u, 'x')\n"
                    "result = table.getn(t) .. ':' .. table.getn(u) .. u[2] .. u.n"))
        << (boxes.Texts().empty() ? "" : boxes.Texts().front());
    EXPECT_EQ(Result(), "5:2x2");
}

// Old extension libraries register themselves through luaL_openlib.
TEST_F(ScriptCompatTest, OldLibraryRegistration) {
    const luaL_Reg functions[] = {
        {"twice", [](lua_State* L) { lua_pushnumber(L, 2 * luaL_checknumber(L, 1)); return 1; }},
        {nullptr, nullptr}};
    lua_State* L = m_mgr.GetState();
    luaL_openlib(L, "oldlib", functions, 0);
    lua_settop(L, 0);
    ASSERT_TRUE(Run("result = oldlib.twice(21)"));
    EXPECT_EQ(Result(), "42");
}

TEST_F(ScriptCompatTest, CompiledChunksLoadAndOldOnesAreRefused) {
    // The options change no chunk format: a plain 5.1 compiler writes the same header.
    WriteData("ScriptCompatTest.lub", Compile("function count(...) return arg.n end\n"
                                              "result = [[a [[b]] c]] .. count(1, nil)"));
    EXPECT_TRUE(m_mgr.LoadFile("ScriptCompatTest"));
    EXPECT_EQ(Result(), "a [[b]] c2");

    // A 5.0 chunk's header: signature, version 0x50, byte order, the sizes of
    // int, size_t, instruction and its fields, lua_Number; then 3.14159265358979e7.
    const std::string old5 = std::string("\x1bLua\x50\x01\x04\x04\x04\x06\x08\x09\x09\x08", 14) +
                             std::string("\xb6\x09\x93\x68\xe7\xf5\x7d\x41", 8) + std::string(32, '\0');
    WriteData("ScriptCompatOld.lub", old5);
    BoxRecorder boxes;
    EXPECT_FALSE(m_mgr.LoadFile("ScriptCompatOld"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "ScriptCompatOld");
    EXPECT_NE(boxes.Boxes()[0].text.find("bad header in precompiled chunk"), std::string::npos)
        << boxes.Boxes()[0].text;
    EXPECT_EQ(m_mgr.StackSize(), 0);
    for (const char* f : {"data\\ScriptCompatTest.lub", "data\\ScriptCompatOld.lub"}) DeleteSystemFile(f);
}

}  // namespace
