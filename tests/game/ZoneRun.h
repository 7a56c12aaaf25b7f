// What the whole-program zone tests share: the device, windows, clock and
// connection set-up, running the game mode's frames until a condition holds,
// the chat window's lines, and the packets every zone server starts with.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "engine/EngineSettings.h"
#include "engine/math/Trig.h"
#include "game/GameMode.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "platform/win/Win.h"
#include "session/Session.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/Artifacts.h"
#include "tools/writers/SampleEffectFamilies.h"
#include "tools/writers/SampleScriptEffects.h"
#include "tests/support/GameBodyMode.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/CombatDataWriter.h"
#include "tools/writers/PictureWriter.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"

namespace zonerun {

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr DWORD kHangGuardMs = 60000;
constexpr int kPeerBuffers = 65536;

// One file under data\, its folders made as needed.
inline void WriteDataFileInFolders(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
        _mkdir(("data\\" + name.substr(0, at)).c_str());
    WriteDataFile(name, bytes);
}

// The files of a fight under data\ with the pictures and sounds of the effects
// its skills and hits launch, and the skill script run.
inline bool WriteCombatFiles() {
    for (const auto& file : SampleCombatFiles())
        WriteDataFileInFolders(file.first, std::vector<std::uint8_t>(file.second.begin(), file.second.end()));
    for (const auto& file : MakeSampleEffectFamilyFiles()) WriteDataFileInFolders(file.first, file.second);
    for (const auto& file : MakeSampleScriptEffectFiles()) WriteDataFileInFolders(file.first, file.second);
    return g_session.GetScriptMgr()->LoadFile(kSampleSkillScript);
}

// The sample map and fight files written, the tables the actors need, and the user
// and first map entry the scripted zone server expects.
inline SampleMapLayout PrepareZonePlay(std::uint32_t userId) {
    InitTrigTables();
    g_session.InitJobSpriteTables();
    GetEngineSettings().isLightmap = 0;
    SampleMapLayout layout;
    WriteSampleMapFiles(layout);
    WriteCombatFiles();
    g_session.m_userActorId = static_cast<std::int32_t>(userId);
    g_zoneEntry.charId = 0x11111111;
    g_zoneEntry.authCode = 0x22222222;
    g_zoneEntry.curMapName = "sample";
    return layout;
}

inline bool FramesUntil(CGameMode& mode, const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > kHangGuardMs) return false;
        mode.OnUpdate();
        Sleep(1);
    }
    return true;
}

// Runs frames of the mode, each 16 ms later on the clock, until done; false on a hang.
using PlayFrames = std::function<bool(const std::function<bool()>&)>;
// The body as the game mode's Run on the sample map (GamePlayMode), with its
// frames; true when it ran.
inline bool RunZonePlay(FakeClock& clock, const std::function<void(CGameMode&, const PlayFrames&)>& body) {
    g_quit = 0;
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new GamePlayMode; });
    bool ran = false;
    GamePlayMode::Body() = [&](CGameMode& mode) {
        ran = true;
        const PlayFrames frames = [&](const std::function<bool()>& done) {
            return FramesUntil(mode, [&] {
                clock.Advance(16);
                return done();
            });
        };
        body(mode, frames);
    };
    g_modeMgr.Run(MODE_GAME, "sample.rsw");
    GamePlayMode::Body() = nullptr;
    g_modeMgr.Reset();
    g_quit = 0;
    return ran;
}

// x 10 bits, y 10 bits, direction 4 bits, most significant first.
inline PeerBytes Packed(int x, int y, int dir) {
    return {static_cast<std::uint8_t>(x >> 2), static_cast<std::uint8_t>((x << 6) | ((y >> 4) & 0x3f)),
            static_cast<std::uint8_t>((y << 4) | (dir & 0xf))};
}

// The game mode as the mode manager's current mode, so the windows' answers
// reach it; the body runs once the map is loaded, then the mode quits.
class MapBodyMode : public CGameMode {
public:
    static std::function<void(CGameMode&)>& Body() {
        static std::function<void(CGameMode&)> body;
        return body;
    }
    void OnInit(const char* map) override {
        CGameMode::OnInit(map);
        Body()(*this);
        g_modeMgr.Quit();
    }
    int Run() override { return 0; }
};

// The zone server's first steps: the client connects, sends its enter packet,
// the map-loaded notice and its first keep-alive.
inline PeerScript EnterZone() { return PeerScript().Accept().Expect(0x021d).Expect(0x007d).Expect(0x0089); }

// The same when the game mode is the mode manager's current mode: the guild
// window it makes and closes at the map entry then asks, while the user's
// guild is unknown, for the page rights and the information pages.
inline PeerScript EnterGameZone() { return EnterZone().Expect(0x014d).Expect(0x014f).Expect(0x014f).Expect(0x014f); }

// The server's tick answer (0x007f).
inline PeerBytes ServerTick(std::uint32_t tick) {
    PeerBytes body;
    PutU32(body, tick);
    return PeerPacket(0x007f, body);
}

// A text in a field of that many bytes, cut or filled with zeros.
inline PeerBytes FieldText(const std::string& s, std::size_t field) {
    PeerBytes out(field, 0);
    std::memcpy(out.data(), s.data(), s.size() < field ? s.size() : field);
    return out;
}
inline PeerBytes Joined(std::initializer_list<PeerBytes> parts) {
    PeerBytes out;
    for (const PeerBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The body of a stand entry (0x01d8, 54 bytes): an actor of speed 150 standing at the cell.
inline PeerBytes StandEntry(std::uint32_t id, int job, int sex, int x, int y) {
    PeerBytes entry(52, 0);
    std::memcpy(entry.data(), &id, 4);
    entry[4] = 150;
    entry[12] = static_cast<std::uint8_t>(job & 0xff);
    entry[13] = static_cast<std::uint8_t>(job >> 8);
    entry[43] = static_cast<std::uint8_t>(sex);
    const PeerBytes cell = Packed(x, y, 0);
    std::memcpy(entry.data() + 44, cell.data(), 3);
    return entry;
}

// The body of an old stand entry (0x0078, 55 bytes), which names a new non-player actor of the job.
inline PeerBytes NpcStandEntry(std::uint32_t id, int job, int x, int y) {
    PeerBytes entry(53, 0);
    std::memcpy(entry.data() + 1, &id, 4);
    entry[5] = 150;
    entry[13] = static_cast<std::uint8_t>(job & 0xff);
    entry[14] = static_cast<std::uint8_t>(job >> 8);
    const PeerBytes cell = Packed(x, y, 0);
    std::memcpy(entry.data() + 45, cell.data(), 3);
    return entry;
}

// Lines the chat window is given, as text, while a ZonePlaySetup records them.
inline std::vector<std::string>* g_chatLines = nullptr;
class ChatRecorder : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_SETCHATLINE && a && g_chatLines) g_chatLines->push_back(reinterpret_cast<const char*>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};

// What every whole-program zone test sets up around its game mode: Winsock,
// the real device on its window, the chat recorder kept as the chat window
// (the map entry keeps the chat window, so its lines reach chatLines), the
// hand-moved clock at 60 logic ticks a second and the connection to the first
// server. Every other window is the one the manager's rules make. Stop undoes
// it; the destructor too, after a failed assertion.
class ZonePlaySetup {
public:
    ~ZonePlaySetup() {
        if (m_started) Stop();
    }

    bool Start(const ServerAddr& server) {
        if (!InitWinsock()) return false;
        m_started = true;
        g_chatLines = &chatLines;
        if (!m_device.Start()) return false;
        auto* chat = new ChatRecorder;
        chat->Create(20, 20);
        windowMgr.KeepWindow(WID_CHAT, chat);
        clock.emplace(1000);
        SetTickRate(60);
        return CConnection::GetInstance()->Connect(server);
    }
    void Disconnect() { CConnection::GetInstance()->Disconnect(); }
    // The device's stop result; the connection is closed first when still open.
    long Stop() {
        Disconnect();
        g_chatLines = nullptr;
        const long result = m_device.Stop();
        clock.reset();
        ExitWinsock();
        m_started = false;
        return result;
    }

    // The game mode's frames with the clock moving one logic tick each, until the condition holds.
    bool TicksUntil(CGameMode& mode, const std::function<bool()>& done) {
        return FramesUntil(mode, [&] {
            clock->Advance(16);
            return done();
        });
    }
    void Ticks(CGameMode& mode, int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(16);
            mode.OnUpdate();
        }
    }
    // The frame read back and kept as an artifact of that name; false when it cannot be read.
    static bool KeepFrame(Readback& frame, const std::string& name) {
        if (!frame.ReadFrame()) return false;
        WriteArtifact(name, WriteBmp24(frame.width, frame.height, frame.pixels));
        return true;
    }

    std::optional<FakeClock> clock;
    std::vector<std::string> chatLines;

private:
    GameDevice m_device;
    bool m_started = false;
};

}  // namespace zonerun
