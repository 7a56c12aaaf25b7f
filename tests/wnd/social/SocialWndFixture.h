// What the dialog and box tests share: windows made by the window manager on
// a clean 640 x 480 screen, the message texts, a hand-moved clock, and a
// current mode that keeps every mode message the windows send it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/ProgramModes.h"
#include "session/Session.h"
#include "tests/support/FakeClock.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace socialtest {

struct SentMsg {
    int message;
    std::intptr_t a, b, c;
    bool operator==(const SentMsg& o) const { return message == o.message && a == o.a && b == o.b && c == o.c; }
};
inline std::ostream& operator<<(std::ostream& os, const SentMsg& m) {
    return os << "{" << m.message << ", " << m.a << ", " << m.b << ", " << m.c << "}";
}

// The current mode while a body runs; texts the windows pass are kept as copies.
class RecordingMode : public CMode {
public:
    static std::function<void()>& Body() {
        static std::function<void()> body;
        return body;
    }
    static std::vector<SentMsg>& Sent() {
        static std::vector<SentMsg> sent;
        return sent;
    }
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }
    // Messages whose first or second value is a text.
    static bool& TextInA() {
        static bool on = false;
        return on;
    }
    // Called with each message while it is sent, for values that live only as long as the call.
    static std::function<void(const SentMsg&)>& OnSent() {
        static std::function<void(const SentMsg&)> hook;
        return hook;
    }
    void OnInit(const char*) override {
        Body()();
        g_modeMgr.Quit();
    }
    int Run() override { return 1; }
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        Sent().push_back({message, a, b, c});
        if (TextInA() && a) Texts().push_back(reinterpret_cast<const char*>(a));
        if (OnSent()) OnSent()(Sent().back());
        return 0;
    }
};

inline std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

class SocialWndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        LoadMsgStringTable();
        windowMgr.SetScreenSize(640, 480);
        SetWndInfoScreen(640, 480);
        windowMgr.m_isWindowSnap = false;
        RecordingMode::Sent().clear();
        RecordingMode::Texts().clear();
        RecordingMode::TextInA() = false;
        RecordingMode::OnSent() = nullptr;
        // What the sample's scripts answer for the names the windows ask about.
        static const char kScript[] =
            "function ReqEmotionByMsgStr(word) if word == '/heh' then return 5 end return -1 end\n"
            "function GetSkillName(id) return 'Stone Word' end\n";
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("social windows", kScript, sizeof kScript - 1));
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        g_quit = 0;
        g_modeMgr.Reset();
        ConnectModeFactory();  // the program's own modes again
        RecordingMode::OnSent() = nullptr;
    }
    // The body runs with the recording mode as the current mode; what it was sent.
    static std::vector<SentMsg> WithMode(std::function<void()> body) {
        RecordingMode::Sent().clear();
        RecordingMode::Body() = std::move(body);
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new RecordingMode; });
        g_modeMgr.Run(MODE_GAME, "sample.rsw");
        g_modeMgr.Reset();
        ConnectModeFactory();  // the program's own modes again
        return RecordingMode::Sent();
    }
    // The chat command tables as the session's start builds them once: the
    // lists it appends to are emptied first, so each case sees one copy.
    static void BuildChatCommands() {
        g_session.m_cmdListCommands.clear();
        g_session.m_hotKeyNames.clear();
        g_session.m_hotKeyLabels.clear();
        g_session.InitChatCommandTable();
    }
    // The manager's queued closes carried out, as the next frame does.
    static void Frame() { windowMgr.ProcessInput(); }
    static bool Exists(int id) { return windowMgr.GetWindow(id) != nullptr; }

    FakeClock clock{100000};
};

}  // namespace socialtest
