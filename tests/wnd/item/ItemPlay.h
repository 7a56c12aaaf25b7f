// What the item windows' whole-program tests share: the program on the real
// device with the windows made by the manager's own rules, on the sample skin,
// connected to a scripted zone server; the test's body runs as the game
// mode's loop with a hand-moved clock. Also the count box, drags between
// windows and kept frames.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/mode/ModeMgr.h"
#include "platform/file/Folder.h"
#include "tests/game/ZoneRun.h"
#include "tools/writers/SampleSkin.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/item/UIItemDropCntWnd.h"

namespace item_play {

using namespace zonerun;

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

// The sample skin's pictures under data\texture\.
inline void WriteSkin() {
    for (const auto& picture : MakeSampleSkin()) {
        const std::string name = "texture\\" + picture.first;
        for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
            MakeFolder(("data\\" + name.substr(0, at)).c_str());
        WriteDataFile(name, picture.second);
    }
}

// A few frames drawn, then the screen kept as build/artifacts/<name>.
inline void KeepFrame(CGameMode& mode, const std::string& name) {
    for (int i = 0; i < 3; ++i) mode.OnUpdate();
    Readback frame;
    ASSERT_TRUE(frame.ReadFrame());
    WriteArtifact(name, WriteBmp24(frame.width, frame.height, frame.pixels));
}

// Types the count into the shown count box and presses Enter in it.
inline void EnterCount(const char* text) {
    auto* box = static_cast<UIItemDropCntWnd*>(windowMgr.GetWindow(WID_ITEMDROPCNT));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_show, 1);
    box->m_countEdit->SetText(text);
    box->m_countEdit->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
}

// A press at a window-local point, then the release over the other window at (50, 25) of it.
inline void Drag(CGameMode& mode, UIWindow* from, int x, int y, UIWindow* to, int tx = 50, int ty = 25) {
    from->OnLBtnDown(x, y);
    mode.DropDraggedAt(to->m_x + tx, to->m_y + ty);
}

// True when the peer's exchange holds a line that starts with the text.
inline bool Exchanged(const ScriptedPeer& zone, const std::string& start) {
    for (const std::string& line : zone.Exchange())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// The whole program against the zone peer (its script already running) with body as the
// game mode's loop; frames(done) runs frames, one logic tick each, until done holds.
using Frames = std::function<bool(const std::function<bool()>&)>;
inline void RunPlay(ScriptedPeer& zone, const std::function<void(CGameMode&, const Frames&)>& body) {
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
        const Frames frames = [&](const std::function<bool()>& done) {
            return FramesUntil(mode, [&] {
                clock.Advance(16);
                return done();
            });
        };
        body(mode, frames);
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

}  // namespace item_play
