// The game mode on the real device against a scripted zone server: an NPC, a
// monster and a job drawn as an animated 3D model come into sight on the
// sample map, and an attack sprite of the monster plays on the user. The frame
// is kept as a screenshot; the model's pixels are told from the ground by
// drawing the same frame again with the model hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/model/ModelActor.h"
#include "actor/world/MonsterShots.h"
#include "app/mode/FrameTimer.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "net/Connection.h"
#include "platform/file/Folder.h"
#include "session/Session.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/Artifacts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/ModelWriter.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kNpc = 5001, kMonster = 6001, kModelActor = 6002;
constexpr int kNpcJob = 100, kMonsterJob = 1002, kModelJob = 1288;
// Not magenta: a palette's magenta is the transparent key and draws nothing.
constexpr std::uint32_t kNpcColour = 0xFF8000, kMonsterColour = 0x00FFFF, kAttackColour = 0xFFFF00;
const std::string kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD";

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void WriteSprite(const std::string& base, std::uint32_t colour) {
    const SolidSprite s = WriteSolidSprite(16, 24, colour, 72, 1, 0, -12);
    WriteFile("data\\sprite\\" + base + ".spr", s.spr);
    WriteFile("data\\sprite\\" + base + ".act", s.act);
}

// The sprites of the NPC, the monster and its attack; the model with its stand sway.
void WriteActorFiles() {
    MakeFolder("data\\sprite");
    MakeFolder("data\\sprite\\NPC");
    MakeFolder(("data\\sprite\\" + kMonsterFolder).c_str());
    MakeFolder("data\\model\\3dmob");
    WriteSprite("NPC\\qv_keeper", kNpcColour);
    WriteSprite(kMonsterFolder + "\\qv_crawler", kMonsterColour);
    WriteSprite(kMonsterFolder + "\\" + CMonsterAttackSprite::SpriteName(kMonsterJob), kAttackColour);
    WriteFile("data\\model\\3dmob\\quarrelstone_0.gr2",
              WriteModelFile(MakeStandingSampleModel("quarrelstone.bmp", "base", false)));
    g_session.InitJobNameTable();
    g_session.m_jobNames[kNpcJob] = "qv_keeper";
    g_session.m_jobNames[kMonsterJob] = "qv_crawler";
    g_session.m_jobNames[kModelJob] = "quarrelstone_0.gr2";
}

// Pixels near the colour in a box around the actor's screen position, clamped to the frame.
int CountNearActor(const Readback& f, const CGameActor& actor, std::uint32_t colour) {
    constexpr int kHalf = 48;
    const int left = std::max(0, actor.m_screenX - kHalf), top = std::max(0, actor.m_screenY - 2 * kHalf);
    const int right = std::min(f.width, actor.m_screenX + kHalf), bottom = std::min(f.height, actor.m_screenY + kHalf);
    return right > left && bottom > top ? CountNear(f, left, top, right - left, bottom - top, colour, 24) : 0;
}

TEST(ModelActorPlay, AnNpcAMonsterAttackingAndAModelOnTheSampleMap) {
    ASSERT_TRUE(InitWinsock());
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    const int x = layout.width, y = layout.height;
    WriteActorFiles();

    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes tick;
    PutU32(tick, 5000);
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x021d)
                 .Expect(0x007d)
                 .Expect(0x0089)
                 .SendTogether({PeerPacket(0x007f, tick), PeerPacket(0x0078, NpcStandEntry(kNpc, kNpcJob, x - 2, y - 2)),
                                PeerPacket(0x0078, NpcStandEntry(kMonster, kMonsterJob, x + 3, y)),
                                PeerPacket(0x0078, NpcStandEntry(kModelActor, kModelJob, x, y + 3))})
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
        CWorld& world = *mode.GetWorld();
        const auto seen = [&] {
            std::string ids;
            for (const CGameActor* a : world.m_actors) ids += std::to_string(a->m_id) + " ";
            return ids;
        };
        ASSERT_TRUE(FramesUntil(mode, [&] { return world.FindActor(kMonster) != nullptr; }))
            << zone.Error() << " seen " << seen();
        ASSERT_NE(world.FindActor(kNpc), nullptr) << seen();
        ASSERT_NE(world.FindActor(kModelActor), nullptr) << seen();
        auto* model = dynamic_cast<CModelActor*>(world.FindActor(kModelActor));
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->m_meshes.Res(), nullptr);
        ASSERT_NE(model->m_animControls[0], nullptr);  // the stand sway plays

        const auto ticks = [&](int n) {
            for (int i = 0; i < n; ++i) {
                clock.Advance(16);
                mode.OnUpdate();
            }
        };
        ticks(20);
        // The attack sprite plays one short pass on the user: drawn while it is young.
        auto* attack = new CMonsterAttackSprite;
        mode.AddWorldObject(attack);
        attack->SendMsg(nullptr, AM_SET_TARGET_POS, static_cast<std::intptr_t>(kUser), 0, kMonsterJob);
        ticks(2);
        EXPECT_GT(model->m_animClock, 0.0f);
        Readback shown;
        ASSERT_TRUE(shown.ReadFrame());
        WriteArtifact("model_actor_play.bmp", WriteBmp24(shown.width, shown.height, shown.pixels));
        EXPECT_GT(CountNearActor(shown, *world.FindActor(kNpc), kNpcColour), 20);
        EXPECT_GT(CountNearActor(shown, *world.FindActor(kMonster), kMonsterColour), 20);
        EXPECT_GT(CountNear(shown, 0, 0, shown.width, shown.height, kAttackColour, 24), 20);

        // The same frame without the model: what differs is the model, around its place on the screen.
        model->m_hideMode = 1;
        mode.OnUpdate();
        Readback hidden;
        ASSERT_TRUE(hidden.ReadFrame());
        int differing = 0;
        long sumX = 0, sumY = 0;
        for (int py = 0; py < shown.height; ++py)
            for (int px = 0; px < shown.width; ++px)
                if (shown.At(px, py) != hidden.At(px, py)) {
                    ++differing;
                    sumX += px;
                    sumY += py;
                }
        ASSERT_GT(differing, 40);
        EXPECT_NEAR(static_cast<double>(sumX) / differing, model->m_screenX, 80.0);
        EXPECT_NEAR(static_cast<double>(sumY) / differing, model->m_screenY, 120.0);
        mode.OnExit();
    }
    connection->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(device.Stop(), 0);
    ExitWinsock();
}

}  // namespace
