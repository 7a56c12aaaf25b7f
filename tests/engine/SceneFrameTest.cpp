// The sample map on the real device: its ground, pond and models placed as
// its world file lists them, drawn from a fixed camera straight above; the
// frame is read back, checked at known cells and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/Ground.h"
#include "engine/scene/RsmRes.h"
#include "platform/file/Folder.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SampleMapWriter.h"

namespace {

// Rendered colours drift more than text: filtering and light.
constexpr int kTolerance = 48;

// The pictures go where the texture manager looks for them; the map files are read from memory.
void WriteSampleFiles(const SampleMapFiles& map) {
    MakeFolder("data");
    MakeFolder("data\\model");
    MakeFolder("data\\texture");
    MakeFolder("data\\texture\\\xbf\xf6\xc5\xcd");
    for (const auto& f : map.files)
        if (FILE* out = std::fopen(("data\\" + f.first).c_str(), "wb")) {
            std::fwrite(f.second.data(), 1, f.second.size(), out);
            std::fclose(out);
        }
}

const std::vector<std::uint8_t>& Bytes(const SampleMapFiles& map, const std::string& name) {
    for (const auto& f : map.files)
        if (f.first == name) return f.second;
    static const std::vector<std::uint8_t> none;
    return none;
}

template <typename Res>
bool LoadFrom(const SampleMapFiles& map, const std::string& name, Res& res) {
    const auto& bytes = Bytes(map, name);
    return !bytes.empty() && res.LoadFromMemory(name.c_str(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Straight down from above (y grows downward): screen x runs along -x, screen y along z. The eye is
// 1,400 units above the ground: depth stays below 1 up to 1,500 units away (the far plane).
C3dMatrix TopView() {
    C3dMatrix view;
    view.m00 = -1; view.m01 = 0; view.m02 = 0;
    view.m10 = 0; view.m11 = 0; view.m12 = 1;
    view.m20 = 0; view.m21 = 1; view.m22 = 0;
    view.t0 = 0; view.t1 = 0; view.t2 = 1400;
    return view;
}

struct DrawnMap {
    CGndRes gnd;
    C3dWorldRes world;
    CGround ground;
    std::map<std::string, std::unique_ptr<CRsmRes>> models;
    std::vector<std::unique_ptr<C3dModelInstance>> placed;

    // Everything the world file names, placed and lit as the world places its models.
    bool Load(const SampleMapFiles& map) {
        if (!LoadFrom(map, map.rsw, world)) return false;
        const RswFileData& w = world.Data();
        if (!LoadFrom(map, w.groundFile, gnd)) return false;
        const C3dVector light(w.lightDir.x, w.lightDir.y, w.lightDir.z);
        const float diffuse[3] = {w.diffuse.x, w.diffuse.y, w.diffuse.z};
        const float ambient[3] = {w.ambient.x, w.ambient.y, w.ambient.z};
        ground.Create(gnd, light, diffuse, ambient);
        ground.SetWater(w.waterLevel, w.waterType, w.waterAnimSpeed, static_cast<int>(w.wavePitch),
                        static_cast<int>(w.waveSpeed), w.waveHeight);
        for (const RswModelObject& o : w.models) {
            std::unique_ptr<CRsmRes>& res = models[o.modelFile];
            if (!res) {
                res = std::make_unique<CRsmRes>();
                if (!LoadFrom(map, "model\\" + o.modelFile, *res)) return false;
            }
            auto m = std::make_unique<C3dModelInstance>();
            m->CopySourceList(res->VolumeBoxes());
            m->m_position = {o.position.x, o.position.y, o.position.z};
            m->m_rotation = {o.rotation.x, o.rotation.y, o.rotation.z};
            m->m_scale = {o.scale.x, o.scale.y, o.scale.z};
            m->Create(*res);
            m->ApplyLighting(light, diffuse, ambient, &ground);
            placed.push_back(std::move(m));
        }
        return true;
    }
};

TEST(SceneFrame, SampleMapGroundWaterAndModels) {
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    const SampleMapFiles map = MakeSampleMap();
    WriteSampleFiles(map);
    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    {
        DrawnMap scene;
        ASSERT_TRUE(scene.Load(map));
        ASSERT_EQ(scene.placed.size(), 3u);
        const C3dMatrix view = TopView();
        g_3dDevice.Clear(0xFF000000);
        scene.ground.DrawCells(view, {0, 0, scene.ground.GetWidth() - 1, scene.ground.GetHeight() - 1}, true);
        for (auto& m : scene.placed) m->Render(view, true);
        ASSERT_TRUE(g_renderer->DrawScene());

        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        EXPECT_TRUE(WriteArtifact("scene_frame.bmp", WriteBmp24(frame.width, frame.height, frame.pixels)));

        // The pixel under a world point; magenta off the frame.
        const auto at = [&](const C3dVector& p) {
            float sx = 0, sy = 0, rhw = 0;
            g_renderer->ProjectPoint(p, view, sx, sy, rhw);
            const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
            if (ix < 0 || iy < 0 || ix >= frame.width || iy >= frame.height) return 0xFF00FFu;
            return frame.At(ix, iy);
        };
        const float half = static_cast<float>(scene.ground.GetWidth() / 2), zoom = scene.ground.GetZoom();
        const auto cell = [&](int cx, int cz) {
            const GroundCell* c = scene.ground.Cell(cx, cz);
            return at({(static_cast<float>(cx) - half + 0.5f) * zoom, c ? c->height[0] : 0,
                       (static_cast<float>(cz) - half + 0.5f) * zoom});
        };
        EXPECT_TRUE(NearRgb(cell(20, 12), kSampleGrass & 0xFFFFFF, kTolerance)) << std::hex << cell(20, 12);
        EXPECT_TRUE(NearRgb(cell(30, 30), kSampleStone & 0xFFFFFF, kTolerance)) << std::hex << cell(30, 30);
        // The pond: the water picture blended over the sunken grass.
        const std::uint32_t pond = cell(8, 8);
        EXPECT_FALSE(NearRgb(pond, kSampleGrass & 0xFFFFFF, 16)) << std::hex << pond;
        EXPECT_GT(pond & 0xFF, (pond >> 8) & 0xFF) << std::hex << pond;
        // Each model's top, at its position and its own height above the ground.
        for (std::size_t i = 0; i < scene.placed.size(); ++i) {
            const C3dModelInstance& m = *scene.placed[i];
            const std::uint32_t top = at({m.m_position.x, m.m_worldBox.min.y, m.m_position.z});
            EXPECT_TRUE(NearRgb(top, kSampleCrate & 0xFFFFFF, kTolerance)) << "model " << i << " " << std::hex << top;
        }
        // The background beyond the map's edge (it ends at x = 200).
        EXPECT_TRUE(NearRgb(at({230, 0, 0}), 0, 8)) << std::hex << at({230, 0, 0});
    }
    g_texMgr.DeleteAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
