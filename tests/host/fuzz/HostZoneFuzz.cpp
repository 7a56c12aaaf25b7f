// Framed zone packet streams through the game mode's dispatcher, on the
// native device: the world's actors are the program's own, the windows the
// handlers open are made by the window manager's own rules and draw onto
// surfaces in memory, texts are measured by the fixed-metric fonts. Map and
// zone changes are left out: they load a new world or connect to the address
// they name. Every 64 inputs the world and the windows start again.
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <memory>

#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "net/ByteQueue.h"
#include "net/Connection.h"
#include "net/PacketFraming.h"
#include "platform/file/Folder.h"
#include "tests/host/fuzz/HostScreen.h"
#include "session/Session.h"
#include "tests/support/BoxRecorder.h"
#include "tests/zone/NameScripts.h"
#include "ui/UIWindowMgr.h"
#include "zone/ZoneDispatch.h"

namespace {

constexpr int kMapChange = 0x0091, kZoneChange = 0x0092;
constexpr std::uint32_t kUserId = 2000001;

struct Run {
    Run() {
        StartHostScreen();
        SetGamePacketSink([](const std::uint8_t*, int) {});
        g_soundMode = 0;
        LoadMsgStringTable();
        g_session.m_userActorId = static_cast<std::int32_t>(kUserId);
        if (!zonetest::OpenNameScripts()) std::abort();
        attr.m_width = 20;
        attr.m_height = 20;
        attr.m_cellSize = 5;
        attr.m_cells.assign(400, GatCell{});
        mode.AdoptWorld(std::make_unique<CWorld>());
        mode.GetWorld()->m_attr = &attr;
        AddUser();
    }

    void AddUser() {
        CWorld& world = *mode.GetWorld();
        auto* user = new CUserPlayer;
        user->m_id = kUserId;
        world.m_objects.push_back(user);
        world.m_player = user;
    }

    void StartAgain() {
        mode.GetWorld()->ClearObjects();
        AddUser();
        windowMgr.RemoveAllWindows();
        mode.m_broadcastBalloon = nullptr;  // went with the windows
    }

    BoxRecorder boxes;  // error boxes the handlers show are answered at once
    C3dAttr attr;
    CGameMode mode;
    CByteQueue queue{CConnection::kQueueStorage};
    char packet[kZonePacketBuffer];
    unsigned inputs = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Run* run = new Run;  // lives for the whole fuzzing run
    run->queue.Reset(CConnection::kQueueStorage);
    run->queue.Append(static_cast<int>(size), data);
    // Each taken packet is at least 2 bytes, so the loop ends within the input.
    for (;;) {
        int length = 0;
        if (TakePacket(run->queue, run->packet, sizeof run->packet, &length) != FrameResult::Taken) break;
        const int id = static_cast<std::int16_t>(static_cast<std::uint8_t>(run->packet[0]) |
                                                 static_cast<std::uint8_t>(run->packet[1]) << 8);
        if (id == kMapChange || id == kZoneChange) continue;
        if (!run->mode.DispatchZonePacket(run->packet, length)) break;
    }
    // A frame of the windows the packets opened or filled.
    windowMgr.ProcessWindows();
    windowMgr.DrawWindows();
    g_renderer->DrawScene();
    if (++run->inputs % 64 == 0 || !run->mode.GetWorld()->m_player || run->mode.GetWorld()->m_objects.size() > 64)
        run->StartAgain();
    return 0;
}
