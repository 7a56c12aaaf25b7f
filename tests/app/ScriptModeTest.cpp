// Script functions and skin paths that need a current mode.
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "game/GameMode.h"
#include "res/core/Res.h"
#include "res/core/ResMgr.h"
#include "ui/SkinMgr.h"

#include "platform/win/Win.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A game mode that runs the test's body as its one frame, then quits.
class ProbeMode : public CGameMode {
public:
    void OnInit(const char*) override {}  // no map: the body runs without a world
    void OnExit() override {}
    int Run() override {
        if (s_body) s_body();
        g_modeMgr.Quit();
        return 0;
    }
    // Keeps only emotion requests, in the order sent; other messages are swallowed and answered
    // with 0.
    std::intptr_t SendMsg(int message, std::intptr_t v1, std::intptr_t, std::intptr_t) override {
        if (message == MM_REQ_EMOTION) s_sent.push_back(static_cast<int>(v1));
        return 0;
    }
    // Static because the mode manager gets its mode from the factory, so a test has no pointer to
    // it; what was sent can still be read after the run.
    static std::function<void()> s_body;
    static std::vector<int> s_sent;
};
std::function<void()> ProbeMode::s_body;
std::vector<int> ProbeMode::s_sent;

// A picture type of the test's own, so the paths resolve without the real decoders.
class ProbeRes : public CRes {
public:
    CRes* Clone() override { return new ProbeRes; }
    // Succeeds without reading the file, so its contents don't matter.
    bool Load(const char*) override { return true; }
};

// Clears the record before the run and not after it, so the caller can check what the body sent
// once this returns.
void RunInGameMode(std::function<void()> body) {
    ProbeMode::s_body = std::move(body);
    ProbeMode::s_sent.clear();
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new ProbeMode; });
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    g_modeMgr.Reset();
}

TEST(ScriptModeTest, EmotionsGoToTheCurrentMode) {
    // The number sent for 58 or 81 may vary within a range, so repeated rounds give a stray value
    // more chances to show.
    for (int round = 0; round < 20; ++round) {
        RunInGameMode([] {
            CScriptMgr mgr;
            mgr.Open();
            const std::string s = "a = c_ReqEmotion(58) b = c_ReqEmotion(81) c = c_ReqEmotion(5) d = c_ReqEmotion(-1)";
            ASSERT_TRUE(mgr.RunText("emotions", s.data(), s.size()));
            // Each script call returns the number it sent: if a is 60 and b is 83, the record must
            // be 60, 83, 5.
            EXPECT_EQ(ProbeMode::s_sent,
                      (std::vector<int>{mgr.GetGlobalInt("a"), mgr.GetGlobalInt("b"), 5}));  // -1 sends nothing
        });
        // A failed ASSERT in the lambda leaves only the lambda, so the size is checked again
        // before indexing.
        ASSERT_EQ(ProbeMode::s_sent.size(), 3u);
        EXPECT_GE(ProbeMode::s_sent[0], 58);
        EXPECT_LE(ProbeMode::s_sent[0], 63);
        EXPECT_GE(ProbeMode::s_sent[1], 81);
        EXPECT_LE(ProbeMode::s_sent[1], 87);
    }
}

TEST(ScriptModeTest, SkinPathsOnlyInTheGameMode) {
    // Static because its address is registered and never withdrawn here, so it must outlive the
    // test.
    static ProbeRes prototype;
    CResMgr::GetInstance()->RegisterType("probeskin", "texture\\", &prototype);
    // CreateDirectoryA makes one level per call, so parents come first; a folder that already
    // exists does no harm.
    for (const char* d : {"data", "data\\texture", "data\\texture\\skintest", "data\\texture\\skintest\\basic"})
        CreateDirectoryA(d, nullptr);
    const char file[] = "data\\texture\\skintest\\basic\\a.probeskin";
    FILE* f = std::fopen(file, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("probe", f);
    std::fclose(f);
    // The entry ends in a backslash because it replaces the name's first folder, separator
    // included.
    g_skinMgr.m_skins = {"skintest\\"};
    g_skinMgr.m_curSkin = 0;
    const char name[] = "유저인터페이스\\basic\\a.probeskin";
    EXPECT_EQ(ResolveSkinPath(name), name);  // the login mode never takes the skin
    std::string inGame;
    RunInGameMode([&] { inGame = ResolveSkinPath(name); });
    EXPECT_EQ(inGame, "skintest\\basic\\a.probeskin");
    g_skinMgr.m_curSkin = -1;
    RunInGameMode([&] { inGame = ResolveSkinPath(name); });
    EXPECT_EQ(inGame, name);  // no skin selected
    g_skinMgr.m_skins.clear();
    std::remove(file);
}

}  // namespace
