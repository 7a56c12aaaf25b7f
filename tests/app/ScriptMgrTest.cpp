// The script host and the functions scripts call.
#include "app/script/ScriptMgr.h"

#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "tests/app/ScriptHostFixture.h"
#include "tests/support/BoxRecorder.h"
#include "wnd/social/ChatSubWndInfo.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

using ScriptMgrTest = ScriptHostFixture;

// Exercises the script host in both directions: C++ calls Lua functions through Call, and Lua
// calls the functions the host registers. In a signature the letters before ">" describe arguments
// and those after it results, with d for an int, l for a double and s for a text; each result is
// written through a pointer. Tests define Lua code with Run and read the outcome through Call or
// the global readers. StackSize shows whether anything was left behind. A BoxRecorder collects the
// message boxes that report failures, so it is set up before the lines that cause them.
TEST_F(ScriptMgrTest, CallsBySignature) {
    ASSERT_TRUE(Run("function add(a, b) return a + b end\n"
                    "function pair(n) return n * 1.5, 'x' .. n end\n"
                    "function none(n) end\n"
                    "function wrong() return {}, 'text', 7 end\n"
                    "function count(...) return select('#', ...) end\n"));
    int sum = 0;
    EXPECT_TRUE(m_mgr.Call("add", "dd>d", 2, 3, &sum));
    EXPECT_EQ(sum, 5);
    double half = 0;
    const char* text = "unset";
    EXPECT_TRUE(m_mgr.Call("pair", "d>ls", 3, &half, &text));
    EXPECT_DOUBLE_EQ(half, 4.5);
    EXPECT_STREQ(text, "x3");
    EXPECT_TRUE(m_mgr.Call("none", "d>s", 1, &text));
    EXPECT_EQ(text, nullptr);  // no result: a null text
    int a = 9, c = 9;
    // Each result is converted on its own, so the table becomes 0 without failing the call or
    // shifting the two after it. ResultWasText counts from 0, which puts index 3 past the last
    // result.
    EXPECT_TRUE(m_mgr.Call("wrong", "d>dsd", 0, &a, &text, &c));
    EXPECT_EQ(a, 0);           // a table asked for as a number
    EXPECT_STREQ(text, "text");
    EXPECT_EQ(c, 7);
    EXPECT_TRUE(m_mgr.ResultWasText(1));
    EXPECT_FALSE(m_mgr.ResultWasText(0));
    EXPECT_FALSE(m_mgr.ResultWasText(3));
    // A number asked for as a text is given as its text, and told apart from one.
    EXPECT_TRUE(m_mgr.Call("add", "dd>s", 2, 3, &text));
    EXPECT_STREQ(text, "5");
    EXPECT_FALSE(m_mgr.ResultWasText(0));
    int n = 0;
    // Lua sees exactly the two arguments of the signature, with nothing extra pushed.
    EXPECT_TRUE(m_mgr.Call("count", "dd>d", 1, 2, &n));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(Run("function trunc(x) return x end"));
    // Numbers are cut toward zero, not rounded down, so -2.9 gives -2. A value too large for an
    // int is held at 2147483647, since a plain C++ cast of it would be undefined.
    for (auto [in, out] : {std::pair<const char*, int>{"2.9", 2}, {"-2.9", -2}, {"1e300", 2147483647}}) {
        ASSERT_TRUE(Run(std::string("function trunc() return ") + in + " end"));
        EXPECT_TRUE(m_mgr.Call("trunc", ">d", &n));
        EXPECT_EQ(n, out) << in;
    }
    EXPECT_EQ(m_mgr.StackSize(), 0);
}

TEST_F(ScriptMgrTest, LoadsCompiledBeforeSource) {
    // Every file sets its own text, so the value of "which" tells which one ran. A has both forms
    // and B only the source, which shows the fallback.
    WriteData("ScriptMgrTestA.lub", Compile("which = 'lub'"));
    WriteData("ScriptMgrTestA.lua", "which = 'lua'");
    WriteData("ScriptMgrTestB.lua", "which = 'only lua'");
    EXPECT_TRUE(m_mgr.LoadFile("ScriptMgrTestA"));
    EXPECT_STREQ(m_mgr.GetGlobalString("which"), "lub");
    EXPECT_TRUE(m_mgr.LoadFile("ScriptMgrTestB"));
    EXPECT_STREQ(m_mgr.GetGlobalString("which"), "only lua");
    EXPECT_FALSE(m_mgr.LoadFile("ScriptMgrTestMissing"));  // quietly: no box
    // A compiled file left behind would win over a source file of the same name in a later run.
    for (const char* f : {"data\\ScriptMgrTestA.lub", "data\\ScriptMgrTestA.lua", "data\\ScriptMgrTestB.lua"})
        DeleteSystemFile(f);
}

TEST_F(ScriptMgrTest, FailuresShowOneBoxAndWriteNothing) {
    ASSERT_TRUE(Run("function boom() error('bad thing') end\nfunction two(a, b) return b end"));
    BoxRecorder boxes;
    // Stays -1 through both failed calls, which shows that results are written only after a call
    // succeeds.
    int out = -1;
    EXPECT_FALSE(m_mgr.Call("missing", "d>d", 1, &out));
    EXPECT_FALSE(m_mgr.Call("boom", ">d", &out));
    EXPECT_EQ(out, -1);
    // The bad letter costs a box but not the call: 1 and 2 still arrive as a and b, and b comes
    // back. That makes three boxes for three calls.
    EXPECT_TRUE(m_mgr.Call("two", "dxd>d", 1, 2, &out));  // "x" takes no argument
    EXPECT_EQ(out, 2);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "missing");
    EXPECT_NE(boxes.Boxes()[1].text.find("bad thing"), std::string::npos);
    EXPECT_EQ(boxes.Boxes()[2].text, "invalid option (x)");

    EXPECT_FALSE(Run("x = = 1"));
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[3].caption, "test");
    // The box is captioned with the name given to Run, while Lua's own message calls the chunk
    // "buf" and adds the line, 1.
    EXPECT_NE(boxes.Boxes()[3].text.find("[string \"buf\"]:1:"), std::string::npos);
    EXPECT_EQ(m_mgr.StackSize(), 0);

    // Never opened, so it has no Lua state; every call must answer with its failure value instead
    // of reaching for one. GetGlobalInt gives 0 here, but -1 on an open host when the global is no
    // number.
    CScriptMgr closed;
    EXPECT_FALSE(closed.Call("two", ""));
    EXPECT_EQ(closed.GetGlobalInt("x"), 0);
    EXPECT_EQ(closed.GetGlobalString("x"), nullptr);
    EXPECT_FALSE(closed.LoadFile("anything"));
    EXPECT_EQ(closed.NewThread(nullptr), nullptr);
}

TEST_F(ScriptMgrTest, ReadersKeepTheStackBounded) {
    ASSERT_TRUE(Run("n = 4.7 s = 'txt' map_list = { [1] = 10, key = 'v', sub = { 5 } }"));
    // A number is cut to an int or turned into text as asked. A table asked for as text gives an
    // empty string, whereas a closed host gives null.
    EXPECT_EQ(m_mgr.GetGlobalInt("n"), 4);
    EXPECT_EQ(m_mgr.GetGlobalInt("s"), -1);
    EXPECT_STREQ(m_mgr.GetGlobalString("n"), "4.7");
    EXPECT_STREQ(m_mgr.GetGlobalString("map_list"), "");
    EXPECT_EQ(m_mgr.GetTableInt("n", 0, 1), -1);  // not a table
    EXPECT_EQ(m_mgr.GetTableInt("map_list", 2, 1), -1);  // unknown key kind
    // The second argument tells the kind of key: 0 for a number, 1 for a name. With kind 0 the
    // text "1" is turned into a number and finds the same entry.
    EXPECT_EQ(m_mgr.GetTableInt("map_list", 0, 1), 10);
    EXPECT_STREQ(m_mgr.GetTableString("map_list", 1, "key"), "v");
    EXPECT_STREQ(m_mgr.GetTableString("map_list", 0, "1"), "10");
    // IsSubTable names no parent, so it looks into the table that the call before it left on the
    // stack. Each round therefore leaves something there, and a thousand rounds would pile up
    // without trimming.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(m_mgr.IsTable("map_list"));
        ASSERT_TRUE(m_mgr.IsSubTable(1, "sub"));
        ASSERT_FALSE(m_mgr.IsSubTable(0, 1));
        EXPECT_LE(m_mgr.StackSize(), 20);
    }
    ASSERT_TRUE(Run("function f() return 1 end"));
    int r = 0;
    // Leaves a table on the stack on purpose; Call must still find its own result and end with an
    // empty stack.
    m_mgr.IsTable("map_list");
    EXPECT_TRUE(m_mgr.Call("f", ">d", &r));
    EXPECT_EQ(m_mgr.StackSize(), 0);
    int ref = -1;
    EXPECT_NE(m_mgr.NewThread(&ref), nullptr);
    EXPECT_GE(ref, 0);
}

TEST_F(ScriptMgrTest, QuotedTextsSurviveAWriteAndARead) {
    // The literal is split after \x7f because the hex escape would otherwise take in the 9. The
    // name holds no zero byte, since the text comes back as a zero-ended string.
    const std::string name = "tab \"one\" \\ path\nline two\r\t\x01\x7f""9 \xb0\xa1 end";
    const std::string script = "written = " + LuaQuote(name) + "\n";
    ASSERT_TRUE(Run(script));
    ASSERT_TRUE(Run("function get() return written end"));
    const char* back = nullptr;
    ASSERT_TRUE(m_mgr.Call("get", ">s", &back));
    EXPECT_EQ(std::string(back), name);
}

TEST_F(ScriptMgrTest, RegisteredFunctions) {
    // These lists are global and may hold entries from other tests; the exact counts below need
    // them empty.
    g_chatWndInfoMain.clear();
    g_chatWndInfoDetached.clear();
    for (auto& tree : g_session.m_skillTreeLists) tree.clear();
    LoadMsgStringTable();
    ASSERT_TRUE(Run(
        "for i = 1, 6 do main = SetSubChatWndList('On', 'tab' .. i, i, 2, 3, 4) end\n"
        "for i = 1, 5 do side = SetSubChatWndList('on', 'side', 1, 2, 3, 4) end\n"
        "SetSubChatWndOption('On', 2, 21, 5) SetSubChatWndOption('On', 2, 22, 1)\n"
        "msg = c_GetMsgString(0) neg = c_GetMsgString(-3)\n"
        "icon, efst = c_GetEFSTMsg(250) icon6, efst6 = c_GetEFSTMsg(6)\n"
        "c_AddSkillList(0, 2100, 'homun', 1, 2, 3) c_AddSkillList(1, 5, 'bash', 1, 1, 1)\n"
        "c_AddSkillList(1, 6, '', 1, 1, 1) c_AddSkillList(7, 8, 'lost', 1, 1, 1)\n"
        "c_AddNeedSkillList(5, 2100, 3) c_AddNeedSkillList(9, 1, 1)\n"
        "cmd = c_GetCmdOnOffValue('/nothing') emo = c_ReqEmotion(-1)\n"));
    EXPECT_EQ(g_chatWndInfoMain.size(), 6u);
    // The limit of ten counts both kinds together: six main records leave room for four of the
    // five detached ones.
    EXPECT_EQ(g_chatWndInfoDetached.size(), 4u);  // "on" is not "On"; the 11th record is refused
    // Indices start at 0, so the sixth record is 5.
    EXPECT_EQ(m_mgr.GetGlobalInt("main"), 5);
    EXPECT_EQ(m_mgr.GetGlobalInt("side"), -1) << "the refused record names no index";
    EXPECT_EQ(g_chatWndInfoMain[2].name, "tab3");
    // The script names the window by index from 0 but the option from 1, so option 21 is
    // options[20]. Its value 5 is stored as 1.
    EXPECT_EQ(g_chatWndInfoMain[2].options[20], 1);
    EXPECT_EQ(g_chatWndInfoMain[2].x, 3);
    EXPECT_STREQ(m_mgr.GetGlobalString("msg"), GetMsgString(0));
    EXPECT_STREQ(m_mgr.GetGlobalString("neg"), "");
    EXPECT_STREQ(m_mgr.GetGlobalString("efst"), "");
    EXPECT_STREQ(m_mgr.GetGlobalString("efst6"), GetMsgString(469));
    // Skill 2100 was given with list 0 but is filed in list 2, and list 0 stays empty. In list 1
    // the entry without a name is dropped, which leaves "bash" alone. The needed skill finds it by
    // its id, 5, while id 9 matches nothing. List 7 does not exist, and its entry turns up in none
    // of the three lists.
    ASSERT_EQ(g_session.m_skillTreeLists[2].size(), 1u);
    EXPECT_EQ(g_session.m_skillTreeLists[2].front().m_skillName, "homun");
    ASSERT_EQ(g_session.m_skillTreeLists[1].size(), 1u);
    EXPECT_EQ(g_session.m_skillTreeLists[1].front().m_needSkills, (std::vector<std::pair<int, int>>{{2100, 3}}));
    EXPECT_EQ(g_session.m_skillTreeLists[0].size(), 0u);
    EXPECT_EQ(m_mgr.GetGlobalInt("cmd"), -1);
    EXPECT_EQ(m_mgr.GetGlobalInt("emo"), -1);

    BoxRecorder boxes;
    EXPECT_FALSE(Run("SetSubChatWndList({}, 'x', 1, 2, 3, 4)"));  // wrong argument kind
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // TraceValue shows its value in a box without failing the chunk, so the count rises although
    // Run succeeds.
    EXPECT_TRUE(Run("TraceValue('hello')"));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].caption, "Lua error");
    EXPECT_FALSE(Run("os.execute('cmd')"));  // no programs from data scripts
}

}  // namespace
