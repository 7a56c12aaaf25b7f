// Text drawn through CSurfaceDC into window surfaces: fonts by type, Korean
// and Latin glyphs, charset switches, extents and the font cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "engine/font/FontCache.h"
#include "engine/font/SurfaceDC.h"
#include "engine/device/DibSurface.h"

namespace {

// "가", "나" and "한국어" in code page 949.
const char kGa[] = "\xb0\xa1";
const char kNa[] = "\xb3\xaa";
const char kKorean[] = "\xc7\xd1\xb1\xb9\xbe\xee";

class SurfaceText : public ::testing::Test {
protected:
    void SetUp() override {
        g_langType = 0;
        g_serviceType = 0;
        g_multiCharset = false;
    }
    void TearDown() override {
        g_multiCharset = false;
        ReleaseTextResources();
    }
    // The text drawn white on black at (2, 2) of a fresh surface; the lit pixels, one flag each.
    std::vector<bool> Draw(const char* text, int type, int size, bool runs = false) {
        CDibSurface s(kWidth, kHeight);
        EXPECT_NE(s.GetPixels(), nullptr);
        s.Fill(nullptr, 0xFF000000);
        {
            CSurfaceDC dc(&s);
            EXPECT_TRUE(dc.HasContext());
            dc.SetFont(type, size, false);
            dc.SetTextColor(0x00FFFFFF);
            const int n = static_cast<int>(std::strlen(text));
            if (runs) dc.TextOutRuns(2, 2, text, n);
            else dc.TextOut(2, 2, text, n);
        }
        EXPECT_TRUE(s.IsChanged());
        std::vector<bool> lit(kWidth * kHeight);
        for (unsigned i = 0; i < kWidth * kHeight; ++i) lit[i] = (s.GetPixels()[i] & 0xFF) > 0x80;
        return lit;
    }
    static int Count(const std::vector<bool>& lit) {
        int n = 0;
        for (bool b : lit) n += b;
        return n;
    }
    // Lit columns from x on: the right edge of the ink.
    static int InkRight(const std::vector<bool>& lit) {
        int right = -1;
        for (unsigned i = 0; i < lit.size(); ++i)
            if (lit[i]) right = std::max(right, static_cast<int>(i % kWidth));
        return right;
    }
    TextExtent Extent(const char* text, int type, int size) {
        CDibSurface s(8, 8);
        CSurfaceDC dc(&s);
        dc.SetFont(type, size, false);
        TextExtent size2{};
        dc.GetTextExtent(text, static_cast<int>(std::strlen(text)), &size2);
        return size2;
    }
    static constexpr unsigned kWidth = 240, kHeight = 32;
};

TEST_F(SurfaceText, KoreanAndLatinGlyphsAreDrawn) {
    const std::vector<bool> latin = Draw("Quorvale", 1, 16);
    EXPECT_GT(Count(latin), 40);
    const std::vector<bool> korean = Draw(kKorean, 0, 16);
    EXPECT_GT(Count(korean), 60);
    // Real glyphs, not one missing-glyph box for every character.
    const std::vector<bool> ga = Draw(kGa, 0, 16), na = Draw(kNa, 0, 16);
    EXPECT_GT(Count(ga), 10);
    EXPECT_NE(ga, na);
    const TextExtent s = Extent(kKorean, 0, 16);
    EXPECT_GT(s.cx, 3 * 8);
    EXPECT_GE(s.cy, 14);
}

TEST_F(SurfaceText, OneSwitchInTextOutEveryOneInRuns) {
    g_multiCharset = true;
    // The Korean after the switch is converted with code page 949 although the Latin font is current.
    const std::string switched = std::string("ab|81") + kKorean;
    const std::vector<bool> withSwitch = Draw(switched.c_str(), 1, 16);
    const std::vector<bool> plainAb = Draw("ab", 1, 16);
    EXPECT_GT(Count(withSwitch), Count(plainAb) + 40);
    EXPECT_GT(InkRight(withSwitch), InkRight(plainAb) + 20);
    // A text that is only a switch draws nothing.
    EXPECT_EQ(Count(Draw("|b2", 1, 16)), 0);

    // TextOut honours the first switch only: the second is drawn as text.
    const std::string two = std::string("a|81") + kGa + "|86b";
    const int once = InkRight(Draw(two.c_str(), 1, 16));
    const int runs = InkRight(Draw(two.c_str(), 1, 16, true));
    EXPECT_GT(once, runs);

    g_multiCharset = false;
    // Off: the switch itself is drawn.
    EXPECT_GT(Count(Draw("|b2", 1, 16)), 10);
}

TEST_F(SurfaceText, ExtentAddsTheSwitchedRun) {
    g_multiCharset = true;
    const TextExtent ab = Extent("ab", 1, 16), cd = Extent(kKorean, 0, 16);
    const std::string text = std::string("ab|81") + kKorean;
    const TextExtent both = Extent(text.c_str(), 1, 16);
    // The second run takes the first run's font type in the switch's charset: close to the Korean width.
    EXPECT_GT(both.cx, ab.cx + cd.cx / 2);
    EXPECT_GE(both.cy, ab.cy);
    g_multiCharset = false;
    EXPECT_EQ(Extent("ab", 1, 16).cx, ab.cx);
}

TEST_F(SurfaceText, FontsAreMadeOncePerTypeSizeCharsetAndBoldness) {
    ReleaseTextResources();
    EXPECT_NE(GetCachedFont(0, 12, 129, false), nullptr);
    EXPECT_EQ(GetCachedFont(0, 12, 129, false), GetCachedFont(0, 12, 129, false));
    EXPECT_EQ(CachedFontCount(), 1u);
    EXPECT_NE(GetCachedFont(0, 12, 129, true), GetCachedFont(0, 12, 129, false));
    GetCachedFont(3, 12, 134, false);
    GetCachedFont(20, 12, 129, false);  // an embedded face that is not loaded: Windows substitutes
    EXPECT_EQ(CachedFontCount(), 4u);
    ReleaseTextResources();
    EXPECT_EQ(CachedFontCount(), 0u);
}

TEST_F(SurfaceText, AContextWithoutSurfaceDrawsNothing) {
    CSurfaceDC dc(nullptr);
    EXPECT_FALSE(dc.HasContext());
    dc.SetFont(0, 12, false);
    EXPECT_EQ(dc.TextOut(0, 0, "abc", 3), 0);
    TextExtent s{5, 5};
    dc.GetTextExtent("abc", 3, &s);
    EXPECT_EQ(s.cx, 0);
}

}  // namespace
