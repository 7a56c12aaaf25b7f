#include <gtest/gtest.h>

#include <cstdio>
#include <direct.h>

#include "engine/EngineSettings.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "res/core/ResMgr.h"
#include "tests/support/FakeClock.h"
#include "tools/writers/PictureWriter.h"

namespace {

// Pictures in data\texture\ of the working folder; no device, so textures
// have no surfaces, but sizes, names and the cache behave as with one.
class TexMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        _mkdir("data");
        _mkdir("data\\texture");
        Write("qvt_a.bmp", WriteBmp24(256, 128, std::vector<std::uint32_t>(256 * 128, 0xFF000000)));
        Write("qvt_b.tga", WriteTga(8, 8, std::vector<std::uint32_t>(64, 0x80FFFFFF), 2, 32));
        GetEngineSettings().textureDetail = 1;
    }
    void TearDown() override {
        g_texMgr.DeleteAll();
        std::remove("data\\texture\\qvt_a.bmp");
        std::remove("data\\texture\\qvt_b.tga");
        GetEngineSettings().textureDetail = 1;
    }
    static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = std::string("data\\texture\\") + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

TEST_F(TexMgrTest, SameNameSameTextureAndCaseMatters) {
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", false);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_a.bmp", false), a);
    EXPECT_STREQ(a->m_name, "qvt_a.bmp");
    EXPECT_EQ(a->m_format, TF_1555);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_b.tga", false)->m_format, TF_4444);
    C3dTexture* upper = g_texMgr.GetTexture("QVT_A.bmp", false);
    EXPECT_NE(upper, a);
    EXPECT_EQ(g_texMgr.GetCount(), 3u);
}

TEST_F(TexMgrTest, DetailDividesTheSizeAndMissingFilesGiveOnePixel) {
    GetEngineSettings().textureDetail = 2;
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", false);
    EXPECT_EQ(a->m_width, 128u);
    EXPECT_EQ(a->m_height, 64u);
    C3dTexture* missing = g_texMgr.GetTexture("qvt_missing.bmp", false);
    EXPECT_NE(missing, &g_blankTexture);
    EXPECT_EQ(missing->m_width, 1u);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_missing.bmp", false), missing);
    const std::string tooLong(300, 'x');
    EXPECT_EQ(g_texMgr.GetTexture((tooLong + ".bmp").c_str(), false), &g_blankTexture);
    EXPECT_EQ(g_texMgr.GetCount(), 2u);
}

TEST_F(TexMgrTest, PurgeDropsIdleUnlockedTextures) {
    FakeClock clock(100000);
    C3dTexture* idle = g_texMgr.GetTexture("qvt_a.bmp", false);
    C3dTexture* locked = g_texMgr.GetTexture("qvt_b.tga", false);
    locked->Lock();
    clock.Advance(2000);
    C3dTexture* recent = g_texMgr.GetTexture("qvt_missing.bmp", false);
    clock.Advance(14000);  // idle and locked 16 s, recent 14 s
    g_texMgr.Purge();
    EXPECT_EQ(g_texMgr.GetCount(), 2u);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_missing.bmp", false), recent);
    EXPECT_EQ(g_texMgr.GetTexture("qvt_b.tga", false), locked);
    (void)idle;

    g_texMgr.ReleaseTexture(locked);
    g_texMgr.ReleaseTexture(&g_blankTexture);
    EXPECT_EQ(g_texMgr.GetCount(), 2u);
    locked->Unlock();
    g_texMgr.ReleaseTexture(locked);
    EXPECT_EQ(g_texMgr.GetCount(), 1u);
}

TEST_F(TexMgrTest, ReloadKeepsTheObjectsAtTheNewDetail) {
    C3dTexture* a = g_texMgr.GetTexture("qvt_a.bmp", true);
    EXPECT_TRUE(a->m_blackIsTransparent);
    GetEngineSettings().textureDetail = 4;
    g_texMgr.ReloadAll();
    EXPECT_EQ(g_texMgr.GetTexture("qvt_a.bmp", true), a);
    EXPECT_EQ(a->m_width, 64u);
    EXPECT_EQ(a->m_height, 32u);
    EXPECT_FALSE(a->m_blackIsTransparent);
}

}  // namespace
