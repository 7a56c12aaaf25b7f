// Every window the program makes (each id MakeWindow handles, as start-up
// registers them), made and drawn once over the sample data makedata writes:
// every message text a window asks for while it is made and drawn is one the
// sample table has, neither empty nor "NO MSG".
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "res/file/FileSystem.h"
#include "session/MemorialDunInfo.h"
#include "session/Session.h"
#include "session/WindowId.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleArchive.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

std::set<MsgStringId>& Asked() {
    static std::set<MsgStringId> ids;
    return ids;
}

TEST(SampleWindowTexts, EveryTextAWindowAsksForIsInTheSampleTable) {
    ArchiveWriter archive(0x200);
    AddSampleEntries(archive);
    ASSERT_TRUE(archive.WriteFile("data.dpk"));
    ASSERT_TRUE(g_fileSystem.AddArchive("data.dpk"));
    CClientInfo::Load("clientinfo.xml");
    // The windows' scripts call functions the program's start-up registers
    // (a part of the Windows program only): here they do nothing.
    static const char kStartupFunctions[] =
        "function SetSubChatWndList(...) end\nfunction SetSubChatWndOption(...) end\n"
        "function c_AddSkillList(...) end\n";
    g_session.GetScriptMgr()->RunText("start-up functions", kStartupFunctions, sizeof kStartupFunctions - 1);
    g_session.Init();
    LoadMsgStringTable();
    ASSERT_STRNE(GetMsgStringRaw(1), "") << "the sample table is read";
    // What the windows of the companions and the instance dungeon wait for.
    g_session.m_petActorId = 7;
    g_session.m_homunId = 8;
    g_session.m_merId = 9;
    g_memorialDunInfo = MemorialDunInfo{};
    g_memorialDunInfo.name = "dungeon";
    windowMgr.SetScreenSize(640, 480);

    std::map<MsgStringId, std::set<int>> missing;  // text id: the windows asking for it
    for (int id = 0; id <= kLastWindowId; ++id) {
        if (!IsHandledWindowId(id)) continue;
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        Asked().clear();
        SetMsgStringReadSink([](MsgStringId text) { Asked().insert(text); });
        UIWindow* window = windowMgr.MakeWindow(id);
        windowMgr.DrawWindows();  // and the windows an id makes in its place
        SetMsgStringReadSink(nullptr);
        // Every id of a class of its own makes its window, but for a script-placed
        // one the sample scripts give no place.
        const WindowRule* rule = windowMgr.FindWindowRule(id);
        ASSERT_NE(rule, nullptr) << id;
        if (rule->make && !(rule->flags & WRF_LUA_PLACED)) {
            EXPECT_NE(window, nullptr) << "window " << id << " is not made";
        }
        for (MsgStringId text : Asked()) {
            const char* sample = GetMsgStringRaw(text);
            if (!*sample || std::strncmp(sample, "NO MSG", 6) == 0) missing[text].insert(id);
        }
    }
    windowMgr.RemoveAllWindows();
    g_dockMgr.Clear();
    for (const auto& entry : missing) {
        std::string windows;
        for (int id : entry.second) windows += " " + std::to_string(id);
        ADD_FAILURE() << "text " << entry.first << " is not in the sample table; asked for by window" << windows;
    }
}

}  // namespace
