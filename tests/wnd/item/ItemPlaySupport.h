// What the item windows' whole-program runs share: the game mode run on the
// device against a scripted peer, the sample skin written under the data
// folder, the frame kept as a screenshot, and the count typed into the shown
// count box.
#pragma once
#include <gtest/gtest.h>

#include <direct.h>
#include <functional>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "tests/game/ZoneRun.h"
#include "tools/writers/SampleSkin.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIItemDropCntWnd.h"

namespace itemplay {

// Frames of the game mode (16 ms of the fake clock each) until done holds; false on a hang.
using Frames = std::function<bool(const std::function<bool()>&)>;

inline std::function<void(CGameMode&)>& Body() {
    static std::function<void(CGameMode&)> body;
    return body;
}

// The game mode as the mode manager runs it, with the test's frames as its loop.
class PlayMode : public CGameMode {
public:
    int Run() override {
        if (Body()) Body()(*this);
        g_modeMgr.Quit();
        return 0;
    }
};

// The game mode run on the device, connected to the peer, with the message texts
// loaded and 100,000 Zell; the body runs as the mode's loop. The peer's script
// must have been started.
inline void Play(ScriptedPeer& zone, const std::function<void(CGameMode&, const Frames&)>& body) {
    ASSERT_TRUE(InitWinsock());
    GameDevice device;
    ASSERT_TRUE(device.Start());
    FakeClock clock(1000);
    SetTickRate(60);
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    g_quit = 0;
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new PlayMode; });
    bool ran = false;
    Body() = [&](CGameMode& mode) {
        ran = true;
        LoadMsgStringTable();
        g_session.m_money = 100000;
        body(mode, [&](const std::function<bool()>& done) {
            return zonerun::FramesUntil(mode, [&] {
                clock.Advance(16);
                return done();
            });
        });
    };
    g_modeMgr.Run(MODE_GAME, "sample.rsw");
    EXPECT_TRUE(ran);
    Body() = nullptr;
    g_modeMgr.Reset();
    g_quit = 0;
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}

// The sample skin's pictures under data\texture\.
inline void WriteSkin() {
    for (const auto& picture : MakeSampleSkin()) {
        const std::string name = "texture\\" + picture.first;
        for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
            _mkdir(("data\\" + name.substr(0, at)).c_str());
        WriteDataFile(name, picture.second);
    }
}

inline void KeepFrame(CGameMode& mode, const std::string& name) {
    for (int i = 0; i < 3; ++i) mode.OnUpdate();
    Readback frame;
    ASSERT_TRUE(frame.ReadFrame());
    WriteArtifact(name, WriteBmp24(frame.width, frame.height, frame.pixels));
}

inline void EnterCount(const char* text) {
    auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_show, 1);
    box->m_countEdit->SetText(text);
    box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
}

}  // namespace itemplay
