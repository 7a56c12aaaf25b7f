// The game mode on the real device against a scripted zone server, driven by
// the mouse as a player would: a click on the ground walks to the clicked
// cell, a click on a player makes it the pending target, a right click opens
// its menu, a click on an NPC asks to talk to it, and a chat command and a chat
// line leave as their packets. The frame with the minimap and a server timer is
// kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/mode/FrameTimer.h"
#include "engine/input/Mouse.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/View.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/Connection.h"
#include "platform/file/Folder.h"
#include "session/Session.h"
#include "tests/game/GameDevice.h"
#include "tests/game/PlayMouse.h"
#include "tests/game/WorldFixture.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/Artifacts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kPlayer = 150001, kNpc = 5001;
constexpr int kNpcJob = 100;
constexpr std::uint32_t kMinimapColour = 0x3060A0;
const std::string kEffectFolder = "\xc0\xcc\xc6\xd1\xc6\xae";
const std::string kUiFolder = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba";

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void WriteSprite(const std::string& stem, int w, int h, std::uint32_t colour, int actions, int anchorY) {
    const SolidSprite s = WriteSolidSprite(w, h, colour, actions, 1, 0, anchorY);
    WriteFile("data\\sprite\\" + stem + ".spr", s.spr);
    WriteFile("data\\sprite\\" + stem + ".act", s.act);
}

// The player's body, the timer's digits and the map's minimap picture.
void WritePlayFiles() {
    MakeFolder("data\\sprite");
    MakeFolder(("data\\sprite\\" + kEffectFolder).c_str());
    char body[CSession::kPathSize] = {};
    std::string stem = g_session.GetBodyActPath(0, 1, body);
    stem = stem.substr(0, stem.size() - 4);
    for (std::size_t at = stem.find('\\'); at != std::string::npos; at = stem.find('\\', at + 1))
        MakeFolder(("data\\sprite\\" + stem.substr(0, at)).c_str());
    WriteSprite(stem, 16, 32, 0x00FFFF, 104, -16);
    MakeFolder("data\\sprite\\NPC");
    WriteSprite("NPC\\qv_warden", 16, 32, 0xFF8000, 72, -16);  // not magenta, the transparent key
    g_session.InitJobNameTable();
    g_session.m_jobNames[kNpcJob] = "qv_warden";
    WriteSprite(kEffectFolder + "\\TimeFont", 24, 32, 0xFFFF00, 11, 0);
    // Pictures are textures: the minimap's and its arrow live under the texture folder.
    const std::string map = "data\\texture\\" + kUiFolder + "\\map";
    MakeFolder("data\\texture");
    MakeFolder(("data\\texture\\" + kUiFolder).c_str());
    MakeFolder(map.c_str());
    WriteFile(map + "\\sample.bmp", WriteBmp24(64, 64, std::vector<std::uint32_t>(64 * 64, kMinimapColour)));
    WriteFile(map + "\\map_arrow.bmp", WriteBmp24(8, 8, std::vector<std::uint32_t>(64, 0xFFFFFF)));
}

class PlayFrames {
public:
    PlayFrames(CGameMode& mode, FakeClock& clock) : m_mode(mode), m_clock(clock) {}
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(16);
            m_mode.OnUpdate();
        }
    }
    // Rests on the point, then presses and releases the button there.
    void Click(int x, int y, bool right) {
        MouseClick([this](int n) { Run(n); }, x, y, right);
    }

private:
    CGameMode& m_mode;
    FakeClock& m_clock;
};

// A screen point whose pick box is the actor's (the boxes of the last drawn frame); false when none.
bool FindActorOnScreen(std::uint32_t id, int* x, int* y) {
    for (int sy = 2; sy < 478; sy += 2)
        for (int sx = 2; sx < 638; sx += 2) {
            const auto* box = dynamic_cast<const ActorPickBox*>(
                g_pickTree.FindAt(static_cast<float>(sx), static_cast<float>(sy)));
            if (box && box->id == id) {
                *x = sx, *y = sy;
                return true;
            }
        }
    return false;
}

bool PeerGot(const ScriptedPeer& peer, int id) { return !peer.PacketsOf(id).empty(); }

bool PackedCellIs(ByteReader& r, int x, int y) {
    std::uint8_t filler[4], cell[3];
    r.Bytes(filler, 4);
    r.Bytes(cell, 3);
    return !r.Failed() && PeerBytes(cell, cell + 3) == Packed(x, y, 0);
}

bool TextIs(ByteReader& r, const std::string& want) {
    std::string text;
    for (char c = static_cast<char>(r.U8()); !r.Failed() && c; c = static_cast<char>(r.U8())) text += c;
    return text.size() >= want.size() && text.compare(text.size() - want.size(), want.size(), want) == 0;
}

TEST(GamePickPlay, GroundPlayerMenuNpcChatCommandAndChatLine) {
    ASSERT_TRUE(InitWinsock());
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    const int sx = layout.width, sy = layout.height;
    const int walkX = sx + 1, walkY = sy + 3;
    WritePlayFiles();
    g_serviceType = 0;

    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes tick;
    PutU32(tick, 5000);
    // Name requests and keep-alives may come at any time.
    const std::vector<int> aside = {0x008c, 0x0089};
    // The user turns toward a clicked NPC before asking to talk.
    const std::vector<int> turnAside = {0x008c, 0x0089, 0x0085};
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x021d)
                 .Expect(0x007d)
                 .Expect(0x0089)
                 .SendTogether({PeerPacket(0x007f, tick), PeerPacket(0x01d8, StandEntry(kPlayer, 0, 1, sx + 3, sy)),
                                PeerPacket(0x0078, NpcStandEntry(kNpc, kNpcJob, sx - 2, sy + 3))})
                 .ExpectPassingOver(0x00a7, aside, [&](ByteReader& r) { return PackedCellIs(r, walkX, walkY); },
                                    "walk to the clicked cell")
                 .ExpectPassingOver(0x0090, turnAside,
                                    [](ByteReader& r) { return r.U32() == kNpc && r.U8() == 1 && !r.Failed(); },
                                    "talk to the clicked NPC")
                 .ExpectPassingOver(0x00c1, aside, [](ByteReader&) { return true; }, "the who command")
                 .ExpectPassingOver(0x00f3, aside, [](ByteReader& r) { return TextIs(r, "hello there"); },
                                    "the chat line")
                 .WaitForClose());

    GameDevice device;
    ASSERT_TRUE(device.Start());
    FakeClock clock(1000);
    SetTickRate(60);
    WantedMouseSource mouse;
    CConnection* connection = CConnection::GetInstance();
    ASSERT_TRUE(connection->Connect(zone.Address()));
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        CWorld& world = *mode.GetWorld();
        PlayFrames frames(mode, clock);
        ASSERT_TRUE(FramesUntil(mode, [&] { return world.FindActor(kPlayer) && world.FindActor(kNpc); }))
            << zone.Error();
        frames.Run(10);

        // The ground: the screen point of the cell's centre walks to that cell.
        float wx = 0, wz = 0;
        mode.CellToWorld(walkX, walkY, &wx, &wz);
        float px = 0, py = 0, rhw = 0;
        g_renderer->ProjectPoint(C3dVector(wx, world.m_attr->GetHeight(wx, wz), wz), mode.GetView()->GetViewMatrix(),
                                 px, py, rhw);
        frames.Click(static_cast<int>(px), static_cast<int>(py), false);
        int cx = -1, cy = -1;
        EXPECT_TRUE(mode.PickCellUnderMouse(&cx, &cy));
        EXPECT_EQ(cx, walkX);
        EXPECT_EQ(cy, walkY);
        ASSERT_TRUE(FramesUntil(mode, [&] { return PeerGot(zone, 0x00a7); })) << zone.Error();
        // The next click waits until the user stands again.
        for (int i = 0; i < 600 && world.m_player->m_state != 0; ++i) frames.Run(1);
        ASSERT_EQ(world.m_player->m_state, 0);

        // The player: a click on its figure makes it the pending target; once its name is known,
        // a right click opens its menu.
        int ax = 0, ay = 0;
        ASSERT_TRUE(FindActorOnScreen(kPlayer, &ax, &ay));
        frames.Click(ax, ay, false);
        EXPECT_EQ(mode.m_pendingPlayerTarget, kPlayer);
        g_wanted = {ax, ay, false, false};
        frames.Run(4);
        mode.m_actorNames[kPlayer] = "Keeper of Tests";
        mode.m_actorNameRecords[kPlayer] = {"Keeper of Tests", "", "", ""};
        frames.Click(ax, ay, true);
        EXPECT_NE(windowMgr.GetWindow(WID_POPUPMENU), nullptr);
        EXPECT_EQ(mode.m_menuTarget, kPlayer);
        g_wanted = {40, 400, false, false};
        frames.Run(2);

        // The NPC: a click on its figure turns the user toward it and asks the server to talk.
        ASSERT_TRUE(FindActorOnScreen(kNpc, &ax, &ay));
        frames.Click(ax, ay, false);
        ASSERT_TRUE(FramesUntil(mode, [&] { return PeerGot(zone, 0x0090); })) << zone.Error();
        g_wanted = {40, 400, false, false};
        frames.Run(2);

        // A chat command and a chat line, as the chat window hands over a typed line.
        g_session.InitChatCommandTable();
        int command = 3;
        std::string args[3];
        g_session.ParseChatCommand("/who", &command, args);
        mode.SendMsg(MM_CHATCOMMAND, command, reinterpret_cast<std::intptr_t>(args), 0);
        WindowState().m_chatText = "hello there";
        mode.SendMsg(MM_CHAT, 0, 0, 0);
        ASSERT_TRUE(FramesUntil(mode, [&] { return PeerGot(zone, 0x00f3); })) << zone.Error();

        // The minimap and a server timer of 1 minute 5 seconds over the frame.
        windowMgr.MakeWindow(WID_MAPZOOM);
        g_session.m_timerMode = 0;
        g_session.m_timerValue = 65000;
        g_session.m_isTimerShown = 1;
        frames.Run(3);
        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        WriteArtifact("game_pick_play.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));
        // The minimap's picture, two thirds opaque over the ground, fills its 128 x 128 window.
        const std::uint32_t ground = frame.At(640 - 140, 160);
        std::uint32_t seen = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t p = kMinimapColour >> shift & 0xFF, g = ground >> shift & 0xFF;
            seen |= (p * 0xAA + g * (0xFF - 0xAA)) / 0xFF << shift;
        }
        EXPECT_GT(CountNear(frame, 640 - 144, 16, 128, 128, seen, 24), 128 * 128 * 9 / 10);
        EXPECT_EQ(g_session.m_isTimerShown, 1);
        mode.OnExit();
    }
    connection->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}

}  // namespace
