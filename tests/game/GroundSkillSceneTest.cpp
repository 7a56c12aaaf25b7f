// Ground skills drawn by the game mode on the real device: two traps of the
// user's, entered through the ground-unit handler, stand as models in the
// world's scene graph, and a graffiti lays its text over the ground around
// the user's character. Each must change the drawn frame; the last frame is
// kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actor/world/GraffitiSkill.h"
#include "actor/world/GroundSkill.h"
#include "app/mode/FrameTimer.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "net/Connection.h"
#include "platform/file/Folder.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/Artifacts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/PictureWriter.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kTrapA = 7001, kTrapB = 7002, kGraffiti = 7003;
constexpr const char* kTrapFolder = "data\\model\\\xbf\xdc\xba\xce\xbc\xd2\xc7\xb0";
constexpr const char* kTrapFile = "\\\xc6\xae\xb7\xa6" "03_3.rsm";  // the model of kind 143

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The trap model is the sample map's crate; the alphabet gives every glyph cell a white block
// with a notch whose place follows the glyph number, on black (transparent on the ground).
void WriteGroundSkillFiles(const SampleMapLayout& layout) {
    const SampleMapFiles map = MakeSampleMap(layout);
    MakeFolder(kTrapFolder);
    for (const auto& f : map.files)
        if (f.first == "model\\sample_crate.rsm") WriteFile(std::string(kTrapFolder) + kTrapFile, f.second);
    constexpr int kSide = 256;
    std::vector<std::uint32_t> pixels(kSide * kSide, 0);
    for (int g = 0; g < 64; ++g) {
        const int left = g % 8 * 32, top = g / 8 * 32, notch = g % 4 * 6;
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 28; ++x) {
                const bool cut = x >= 8 + notch && x < 12 + notch && y >= 8 && y < 20;
                if (!cut) pixels[static_cast<std::size_t>(top + y) * kSide + left + x] = 0xFFF0F0F0;
            }
    }
    MakeFolder("data\\texture\\effect");
    WriteFile("data\\texture\\effect\\alpabet.bmp", WriteBmp24(kSide, kSide, pixels));
}

// 0x011f: unit id, creator, cell x, cell y, unit type, one byte not read.
PeerBytes UnitEntry(std::uint32_t unit, int x, int y, int kind) {
    PeerBytes b;
    PutU32(b, unit);
    PutU32(b, kUser);
    PutU16(b, static_cast<std::uint16_t>(x));
    PutU16(b, static_cast<std::uint16_t>(y));
    b.push_back(static_cast<std::uint8_t>(kind));
    b.push_back(0);
    return b;
}

void RunFrames(CGameMode& mode, FakeClock& clock, int n) {
    for (int i = 0; i < n; ++i) {
        clock.Advance(16);
        mode.OnUpdate();
    }
}

int DifferingPixels(const Readback& a, const Readback& b) {
    if (a.pixels.size() != b.pixels.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
    return n;
}

TEST(GroundSkillScene, TrapModelsAndAGraffitiOnTheSampleMap) {
    ASSERT_TRUE(InitWinsock());
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    WriteGroundSkillFiles(layout);
    const int startX = layout.width, startY = layout.height;

    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes tick;
    PutU32(tick, 5000);
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x021d)
                 .Expect(0x007d)
                 .Expect(0x0089)
                 .Send(PeerPacket(0x007f, tick))
                 .WaitForGo()
                 .SendTogether({PeerPacket(0x011f, UnitEntry(kTrapA, startX + 3, startY, 143)),
                                PeerPacket(0x011f, UnitEntry(kTrapB, startX - 3, startY + 2, 143))})
                 .WaitForClose());

    GameDevice device;
    ASSERT_TRUE(device.Start());
    FakeClock clock(1000);
    SetTickRate(60);
    CConnection* connection = CConnection::GetInstance();
    ASSERT_TRUE(connection->Connect(zone.Address()));
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        CWorld* world = mode.GetWorld();
        ASSERT_NE(world->GetGround(), nullptr);
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.m_keepAliveAnswerCount == 1; })) << zone.Error();
        RunFrames(mode, clock, 10);
        Readback bare;
        ASSERT_TRUE(bare.ReadFrame());

        zone.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return world->FindGroundSkill(kTrapB) != nullptr; })) << zone.Error();
        const CGroundSkill* trap = world->FindGroundSkill(kTrapA);
        ASSERT_NE(trap, nullptr);
        EXPECT_NE(trap->m_trapModel, nullptr) << "the user's own trap shows its model";
        RunFrames(mode, clock, 10);
        Readback traps;
        ASSERT_TRUE(traps.ReadFrame());
        EXPECT_GT(DifferingPixels(bare, traps), 200) << "the trap models are drawn";

        // As the ground-unit handler makes a graffiti.
        auto* graffiti = new CGraffitiSkill;
        world->m_objects.push_back(graffiti);
        world->m_groundSkills.push_back(graffiti);
        graffiti->SendMsg(nullptr, AM_SET_KIND, kGraffiti, 0, 0);
        const char text[] = "HELLO QUORVALE";
        graffiti->SendMsg(nullptr, AM_MARKER_CELLS, reinterpret_cast<std::intptr_t>(text), startX, startY + 1);
        EXPECT_EQ(world->FindGroundSkill(kGraffiti), graffiti);
        EXPECT_NE(graffiti->m_textTexture, nullptr);
        RunFrames(mode, clock, 10);
        Readback written;
        ASSERT_TRUE(written.ReadFrame());
        EXPECT_GT(DifferingPixels(traps, written), 500) << "the graffiti is drawn on the ground";
        WriteArtifact("ground_skills.bmp", WriteBmp24(written.width, written.height, written.pixels));

        EXPECT_TRUE(world->RemoveGroundSkill(kGraffiti));
        EXPECT_TRUE(world->RemoveGroundSkill(kTrapA));
        RunFrames(mode, clock, 2);
        mode.OnExit();
    }
    connection->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}

}  // namespace
