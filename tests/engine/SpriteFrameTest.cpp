// Draws a sprite frame and the animated cursor through the mode's drawing
// services on the real device, reads the frame back and keeps a screenshot
// in the artifacts folder.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/mode/Mode.h"
#include "engine/device/3dDevice.h"
#include "engine/device/ActRes.h"
#include "engine/device/SprRes.h"
#include "engine/input/Mouse.h"
#include "engine/render/Renderer.h"
#include "platform/file/Folder.h"
#include "res/core/ResMgr.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ProgramRunner.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SpriteWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

bool Near(std::uint32_t got, std::uint32_t want, int tolerance = 40) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// A w x h image: index 1 with a w / 2 wide band of index 2 on its right, a
// one-pixel transparent (index 0) frame around it.
SprWriterPaletteImage Banded(int w, int h) {
    SprWriterPaletteImage img{w, h, Bytes(static_cast<std::size_t>(w) * h, 0)};
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) img.indices[y * w + x] = x < w / 2 ? 1 : 2;
    return img;
}

// One action of one motion with one clip placed so its image's corner is at (0, 0).
ActWriterDoc OneClip(std::uint16_t version, int w, int h, int motions) {
    ActWriterDoc doc;
    doc.version = version;
    std::vector<ActWriterMotion> action;
    for (int i = 0; i < motions; ++i) {
        ActWriterClip c;
        c.x = w / 2 + w % 2;
        c.y = h / 2 + h % 2;
        c.index = i;
        c.width = w;
        c.height = h;
        action.push_back(ActWriterMotion{{c}});
    }
    doc.actions = {action};
    return doc;
}

class TestMode : public CMode {};

TEST(SpriteFrame, SpriteAndCursorReachTheFrame) {
    MakeFolder("data");
    MakeFolder("data\\sprite");
    std::vector<std::uint32_t> colours(256, 0);
    colours[1] = 0xFF0000;
    colours[2] = 0x0000FF;
    colours[3] = 0x00FF00;
    colours[4] = 0xFFFF00;
    WriteFile("data\\sprite\\qvf_sheet.spr", WriteSpr(0x201, {Banded(40, 30)}, {}, colours));
    WriteFile("data\\sprite\\qvf_sheet.act", WriteAct(OneClip(0x204, 40, 30, 1)));
    // The cursor: two frames, green then yellow.
    WriteFile("data\\sprite\\cursors.spr",
              WriteSpr(0x201, {{16, 16, Bytes(256, 3)}, {16, 16, Bytes(256, 4)}}, {}, colours));
    WriteFile("data\\sprite\\cursors.act", WriteAct(OneClip(0x205, 16, 16, 2)));

    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    {
        CResHandle act = CResMgr::GetInstance()->Get("qvf_sheet.act");
        CResHandle spr = CResMgr::GetInstance()->Get("qvf_sheet.spr");
        ASSERT_NE(act.As<CActRes>(), nullptr);
        ASSERT_NE(spr.As<CSprRes>(), nullptr);
        TestMode mode;
        g_mouse.SetPos(300, 200);
        g_renderer->m_backgroundColour = 0xFF202020;
        g_renderer->ClearBackground();
        mode.DrawSprite(100, 100, act.As<CActRes>(), spr.As<CSprRes>(), 0, 0, 1.0f, 0.0f, 0xFFFFFFFF);
        mode.DrawSprite(200, 300, act.As<CActRes>(), spr.As<CSprRes>(), 0, 0, 2.0f, 0.0f, 0xFFFFFFFF);
        mode.DrawMouseCursor();
        ASSERT_TRUE(g_renderer->DrawScene());

        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        WriteArtifact("sprite_frame.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));

        EXPECT_TRUE(Near(frame.At(105, 110), 0xFF0000)) << std::hex << frame.At(105, 110);  // left band
        EXPECT_TRUE(Near(frame.At(130, 110), 0x0000FF)) << std::hex << frame.At(130, 110);  // right band
        EXPECT_TRUE(Near(frame.At(100, 100), 0x202020)) << std::hex << frame.At(100, 100);  // transparent frame
        EXPECT_TRUE(Near(frame.At(150, 110), 0x202020)) << std::hex << frame.At(150, 110);  // past the image
        EXPECT_TRUE(Near(frame.At(210, 340), 0xFF0000)) << std::hex << frame.At(210, 340);  // zoom 2
        EXPECT_TRUE(Near(frame.At(270, 340), 0x0000FF)) << std::hex << frame.At(270, 340);
        EXPECT_TRUE(Near(frame.At(308, 208), 0x00FF00)) << std::hex << frame.At(308, 208);  // cursor, frame 0
        EXPECT_TRUE(Near(frame.At(320, 220), 0x202020)) << std::hex << frame.At(320, 220);
        EXPECT_EQ(mode.m_cursorMotNum, 0);
    }
    CResMgr::GetInstance()->UnloadAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
