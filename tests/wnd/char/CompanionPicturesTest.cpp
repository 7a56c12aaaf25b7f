// The monster window's picture and the pet window's sprite fallback, read
// from what the windows drew: the monster's first image centred on the
// window's point at its full size at every sprite setting, an image kept at
// reduced resolution stretched back.
#include "tests/wnd/char/CharWndFixture.h"

#include "app/config/MsgStringTable.h"
#include "engine/EngineSettings.h"
#include "engine/device/DibSurface.h"
#include "tools/writers/SpriteWriter.h"
#include "wnd/char/UIMonInfoWnd.h"
#include "wnd/char/UIPetInfoWnd.h"

namespace {

// Draws the monster and pet windows into their own surfaces and measures where the green pixels
// lie, which gives a picture's place and size without a reference image. The fixture writes a
// one-image green sprite under the resource name of job 1002 and adds its archive to the file
// system. The test then takes both windows through three halving settings, dropping cached
// resources before it stores a setting and makes the window. Settings and cache are shared state,
// so teardown resets both.
constexpr int kJob = 1002, kW = 40, kH = 30;
// Palette green as the surface keeps it: five bits a channel.
constexpr std::uint32_t kGreen = 0x00F800;

struct Box {
    // The starting values lose to the first matching pixel, which therefore sets all four sides.
    // With no match right and bottom stay -1 and pixels stays 0, so the checks fail.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, pixels = 0;
};

// Where the window's surface holds the colour.
Box Drawn(const UIWindow& window, std::uint32_t colour) {
    Box box;
    const CDibSurface& s = *window.m_surface;
    for (int y = 0; y < static_cast<int>(s.GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(s.GetWidth()); ++x) {
            // The top byte is masked off, so a pixel counts by its colour alone.
            if ((s.GetPixels()[static_cast<std::size_t>(y) * s.GetWidth() + x] & 0xFFFFFF) != colour) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            ++box.pixels;
        }
    return box;
}

class CompanionPictures : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        // The job name table must be filled before this call: the sprite's path is built from
        // GetJobResName(kJob).
        AddMonsterSprite();
        g_session.m_petActorId = 70;
        g_session.m_petJob = kJob;
    }
    void TearDown() override {
        CResMgr::GetInstance()->UnloadAll();
        GetEngineSettings().sprHalveWidth = GetEngineSettings().sprHalveHeight = 0;
        CharWndTest::TearDown();
    }
    // "몬스터\<the job's name>": one action, one clip of a kW x kH green palette image.
    static void AddMonsterSprite() {
        static bool added = false;
        if (added) return;
        added = true;
        SprWriterPaletteImage image;
        image.width = kW;
        image.height = kH;
        // Index 1 is the one palette entry that is not zero, so the whole image is green.
        image.indices.assign(static_cast<std::size_t>(kW) * kH, 1);
        std::vector<std::uint32_t> palette(256, 0);
        palette[1] = 0x00FF00;
        ActWriterDoc act;
        act.actions = {{ActWriterMotion{{ActWriterClip{}}}}};
        const std::vector<std::uint8_t> spr = WriteSpr(0x201, {image}, {}, palette), actions = WriteAct(act);
        const std::string base = std::string("data\\sprite\\몬스터\\") + g_session.GetJobResName(kJob);
        ArchiveWriter archive;
        archive.Add(base + ".spr", std::string(spr.begin(), spr.end()), ArchiveWriter::kCompress);
        archive.Add(base + ".act", std::string(actions.begin(), actions.end()), ArchiveWriter::kCompress);
        ASSERT_TRUE(archive.WriteFile("companion_pictures.dpk"));
        ASSERT_TRUE(g_fileSystem.AddArchive("companion_pictures.dpk"));
    }
};

TEST_F(CompanionPictures, TheMonsterImageIsDrawnAtItsFullSizeAtEverySpriteSetting) {
    const struct {
        int window, cx, cy;
    } kWindows[] = {{WID_MONINFO, 60, 102}, {WID_PETINFO, 5 + 45, 21 + 67}};
    const struct {
        const char* setting;
        int halveWidth, halveHeight;
    } kSettings[] = {{"sprite mode 2", 0, 0}, {"sprite mode 1", 0, 1}, {"sprite mode 0", 1, 1}};
    for (const auto& setting : kSettings)
        for (const auto& w : kWindows) {
            SCOPED_TRACE(std::string(setting.setting) + ", window " + std::to_string(w.window));
            CResMgr::GetInstance()->UnloadAll();  // the sheet is loaded again at this setting
            GetEngineSettings().sprHalveWidth = setting.halveWidth;
            GetEngineSettings().sprHalveHeight = setting.halveHeight;
            windowMgr.RemoveAllWindows();
            UIWindow* window = windowMgr.MakeWindow(w.window);
            ASSERT_NE(window, nullptr);
            if (auto* info = dynamic_cast<UIMonInfoWnd*>(window)) {
                std::vector<std::uint8_t> scan(34, 0);
                // Both values go in low byte first: 0x018c as 8c 01, and job 1002, which is
                // 0x03ea, as ea 03.
                scan[0] = 0x8c, scan[1] = 0x01, scan[2] = kJob & 0xff, scan[3] = kJob >> 8;
                info->SendMsg(nullptr, UIMonInfoWnd::kSetMonsterInfo, reinterpret_cast<std::intptr_t>(scan.data()),
                              0, 0);
            }
            ASSERT_NE(window->m_surface, nullptr);
            window->OnDraw();
            const Box box = Drawn(*window, kGreen);
            // For the monster window the columns run from 60 - 20 = 40 to 60 + 20 - 1 = 79 and the
            // rows from 87 to 116. Right and bottom are the last green pixel, hence the -1.
            EXPECT_EQ(box.left, w.cx - kW / 2);
            EXPECT_EQ(box.top, w.cy - kH / 2);
            EXPECT_EQ(box.right, w.cx + kW / 2 - 1);
            EXPECT_EQ(box.bottom, w.cy + kH / 2 - 1);
            // The four sides alone would also pass for a picture with holes; 1200 pixels in a 40 x
            // 30 box leave no room for one.
            EXPECT_EQ(box.pixels, kW * kH) << "a whole picture, no gaps";
        }
}

}  // namespace
