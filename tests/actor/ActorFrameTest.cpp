// A player with body, head, weapon and shield layers and a monster drawn on
// the sample map by the real device; the frame is read back and kept.
#include <gtest/gtest.h>


#include "actor/player/PlayerActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/mode/FrameTimer.h"
#include "app/script/ScriptMgr.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "game/MapViewMode.h"
#include "platform/file/Folder.h"
#include "session/tables/JobTableRows.h"
#include "session/tables/JobTables.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/ImfWriter.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

// Draws one player and one monster over a loaded map and checks the picture by colour. Each sprite
// is written to disk as a solid block of its own colour, so counting pixels near that colour tells
// whether the layer was drawn. The files must be there before the mode loads the map and the
// actors look up their sprites. The mode runs frames until the map's models are in, the two actors
// join the world's lists, and one more frame is drawn and read back.
constexpr std::uint32_t kBody = 0xD02020, kHead = 0xF0E000, kWeapon = 0x2040F0, kShield = 0x20D040;
constexpr std::uint32_t kMonster = 0xE020E0;

void WriteNested(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Makes the folders on the way, outermost first: for sprite\a\b.spr that is data\sprite, then
    // data\sprite\a. WriteDataFile gets the path without the data prefix.
    for (std::size_t i = path.find('\\'); i != std::string::npos; i = path.find('\\', i + 1))
        MakeFolder(("data\\" + path.substr(0, i)).c_str());
    WriteDataFile(path, bytes);
}

// name: an ACT name as the session builds it; the SPR beside it.
void WriteSprite(const std::string& actName, std::uint32_t colour, int w, int h, int clips, int ax, int ay) {
    // The 104 matches the number of entries per layer in the IMF below; action 80, which the
    // player is put in, has to lie under it.
    const SolidSprite s = WriteSolidSprite(w, h, colour, 104, clips, ax, ay);
    // Cuts the last four characters, so the name must end in .act: qv_frame_monster.act gives the
    // stem qv_frame_monster for both files.
    const std::string stem = actName.substr(0, actName.size() - 4);
    WriteNested("sprite\\" + stem + ".spr", s.spr);
    WriteNested("sprite\\" + stem + ".act", s.act);
}

// Pixels of the whole frame near the colour.
int Pixels(const Readback& frame, std::uint32_t colour) {
    // Any two of the five colours differ by at least 176 in one channel, far beyond the tolerance
    // of 40, so one layer's pixels do not count for another.
    return CountNear(frame, 0, 0, frame.width, frame.height, colour, 40);
}

TEST(ActorFrame, PlayerLayersAndAMonsterOnTheSampleMap) {
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const int service = g_serviceType;
    g_serviceType = 0;
    g_session.GetScriptMgr()->Open();
    g_session.InitJobSpriteTables();
    SampleMapLayout layout;
    WriteSampleMapFiles(layout);

    const int job = 1, sex = 1;
    int hair = 1;
    char name[CSession::kPathSize];
    WriteSprite(g_session.GetBodyActPath(job, sex, name), kBody, 12, 24, 1, 0, -20);
    WriteSprite(g_session.GetHeadActPath(hair, sex, name), kHead, 10, 10, 2, 0, 4);
    // The weapon's path is put together by hand from the job's folder and the sex suffix. If it
    // missed the name the player looks up, the weapon layer check further down would fail.
    const std::string weapon = std::string("\xC0\xCE\xB0\xA3\xC1\xB7\\") +
                               TableEntry(g_session.m_jobWeaponFolder, GetJobSlot(job), jobrows::kDefaultWeaponFolder) +
                               g_session.m_sexSuffix[sex] + "_\xB0\xCB.act";
    WriteSprite(weapon, kWeapon, 4, 30, 1, 0, 0);
    // The body can cover at most 12 of these 30 columns, so part of the shield shows even where
    // the body is drawn over it.
    WriteSprite(g_session.GetShieldActPath(job, sex, 1, name), kShield, 30, 8, 1, 0, 0);  // wider than the body
    std::vector<ImfWriteLayer> imf(2);
    for (int layer = 0; layer < 2; ++layer)
        for (int a = 0; a < 104; ++a) imf[static_cast<std::size_t>(layer)].push_back({ImfWriteFrame{1 - layer, 0, 0}});
    MakeFolder("data\\imf");
    WriteDataFile(std::string("imf\\") + g_session.GetImfPath(job, sex, name), WriteImf(1.01f, imf));
    WriteSprite("qv_frame_monster.act", kMonster, 20, 16, 1, 0, 0);

    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    windowMgr.SetScreenSize(640, 480);
    SetTickRate(60);
    {
        // The block makes the mode go out of scope before the textures and the renderer are
        // destroyed.
        CMapViewMode mode;
        mode.OnInit("sample.rsw");
        CWorld* world = mode.GetWorld();
        ASSERT_NE(world->GetGround(), nullptr);
        // Models are handed over while frames run, so the mode is stepped until the world has them
        // all; the pass limit keeps a load that never finishes from hanging the test.
        for (long pass = 0; world->m_handedOver < layout.models && pass < 100000000; ++pass)
            mode.Frame();
        const C3dVector start = world->GetPlayerPos();
        if (world->m_player) world->m_player->m_visible = 0;  // the user's own character stays out of the picture

        auto* player = new CPlayerActor;
        player->SetAppearance(job, sex, hair, 2, 0, 0, 0, 1, 0, 0);
        player->m_pos = C3dVector{start.x - 12.0f, 0.0f, start.z};
        player->m_pos.y = world->GetHeightWithModels(player->m_pos);
        player->m_actionBase = 80;  // attacking: weapon and shield are drawn
        player->m_action = 80;
        auto* monster = new CGameActor;
        monster->SetSprRes("qv_frame_monster.spr");
        monster->SetActRes("qv_frame_monster.act");
        monster->m_pos = C3dVector{start.x - 4.0f, 0.0f, start.z};
        monster->m_pos.y = world->GetHeightWithModels(monster->m_pos);
        // A sprite that failed to load stops the test here, rather than showing up later only as a
        // missing colour.
        ASSERT_NE(player->GetLayerSpr(kLayerShield), nullptr);
        ASSERT_NE(player->GetLayerSpr(kLayerWeapon), nullptr);
        ASSERT_NE(monster->GetSprRes(), nullptr);
        world->m_objects.push_back(player);
        world->m_actors.push_back(player);
        world->m_objects.push_back(monster);
        world->m_actors.push_back(monster);

        mode.Frame();
        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        WriteArtifact("actor_frame.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));
        for (const std::uint32_t colour : {kBody, kHead, kWeapon, kShield, kMonster})
            EXPECT_GT(Pixels(frame, colour), 10) << std::hex << colour;
        // The player stands left of the monster on the screen.
        EXPECT_LT(player->m_screenX, monster->m_screenX);
        mode.OnExit();
    }
    g_texMgr.DeleteAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
    g_session.GetScriptMgr()->Close();
    g_serviceType = service;
}

}  // namespace
