// An upward call that start-up left unset fails loudly, as an entry of a hook
// table does: it traces what is not connected and, where asserts are on
// (debug and sanitizer builds), stops the program. The window manager's box
// makers, window makers and family hot keys are asked of a manager that
// start-up never filled; the single setters are unset one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/GameHooks.h"
#include "platform/log/HookEntry.h"
#include "platform/log/Trace.h"
#include "res/format/GrannyMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

namespace {

struct UnsetCall {
    const char* report;
    void (*call)();
};

// A key the script binds to the chat-mode action, which the social family registers.
void PressChatModeKey(UIWindowMgr& mgr) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts->IsOpen()) scripts->Open();
    const char keys[] = "function GetBehaviorOfHotKey(k, m) return 67 end\n";
    if (!scripts->RunText("keys", keys, std::strlen(keys))) return;
    mgr.SetKeyDownReader([](int) { return false; });
    mgr.ProcessHotKey(mgr.ReadKeyCombination('Q', 0));
    scripts->Close();
    scripts->Open();
}

const UnsetCall kCalls[] = {
    {"hook window manager: modal box is not connected",
     [] { std::make_unique<UIWindowMgr>()->ErrorMsg("text", 0, 0, 0, 0, "title"); }},
    {"hook window manager: counting-down box is not connected",
     [] { std::make_unique<UIWindowMgr>()->CountdownMsg("text", 1000); }},
    {"hook window manager: text-input box is not connected", [] { std::make_unique<UIWindowMgr>()->InputMsg(); }},
    {"hook window manager: number box is not connected",
     [] { std::make_unique<UIWindowMgr>()->MakeNumberBox(1, "prompt", 1); }},
    {"hook window makers: id 3 is not connected", [] { std::make_unique<UIWindowMgr>()->MakeWindow(WID_LOGIN); }},
    {"hook window manager hot keys: action 67 is not connected",
     [] { PressChatModeKey(*std::make_unique<UIWindowMgr>()); }},
    {"hook script manager: script functions is not connected",
     [] {
         CScriptMgr::SetFunctionRegistrar(nullptr);
         CScriptMgr().Open();
     }},
    {"hook message strings: skin folder is not connected",
     [] {
         SetSkinFolderSource(nullptr);
         ResolveSkinPath("유저인터페이스\\basic_interface\\titlebar_mid.bmp");
     }},
    {"hook animated models: job resource names is not connected",
     [] {
         SetJobResNameSource(nullptr);
         CGrannyMgr().GetAnimation(0, GM_STAND);
     }},
};

TEST(UnsetHookCallDeathTest, EachUpwardCallTracesAndStops) {
    for (const UnsetCall& unset : kCalls) {
#ifdef NDEBUG
        std::vector<std::string> lines;
        SetTraceSink([&lines](const std::string& line) { lines.push_back(line); });
        unset.call();
        SetTraceSink(nullptr);
        EXPECT_NE(std::find(lines.begin(), lines.end(), unset.report), lines.end()) << unset.report;
#else
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(
            {
                SetTraceSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
                unset.call();
            },
            unset.report);
#endif
        ConnectGameHooks();  // what start-up connects, for the next call
    }
}

// The walk of the hook slots, which the start-up hook test reads: a slot is in
// it while it lives, a copy is a slot of its own, and an assignment gives a
// slot the other's function and keeps its names.
TEST(HookSlots, EachLivingSlotIsWalkedOnceUnderItsNames) {
    const auto walked = [](const char* name) {
        int n = 0;
        ForEachHookSlot([&](HookSlotBase& slot) { n += std::strcmp(slot.Name(), name) == 0; });
        return n;
    };
    const auto beep = [] { return 7; };
    {
        HookSlot<int (*)()> first("tests", "first");
        EXPECT_EQ(walked("first"), 1);
        EXPECT_FALSE(first.IsSet());
        first = +beep;
        HookSlot<int (*)()> copy(first);
        EXPECT_EQ(walked("first"), 2);
        EXPECT_EQ(copy(), 7);
        HookSlot<int (*)()> second("tests", "second");
        second = first;
        EXPECT_EQ(second(), 7);
        EXPECT_STREQ(second.Name(), "second");
        first.Clear();
        EXPECT_FALSE(first.IsSet());
        EXPECT_TRUE(copy.IsSet());
    }
    EXPECT_EQ(walked("first"), 0);
    EXPECT_EQ(walked("second"), 0);
}

}  // namespace
