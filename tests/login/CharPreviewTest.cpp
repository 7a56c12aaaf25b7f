// The login windows' character previews: the accessories drawn again over
// their headgears in the character select, and true-colour clips.
#include "actor/player/AccessoryOverlay.h"
#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/SprRes.h"
#include "login/CharPreview.h"
#include "session/WindowId.h"
#include "login/UISelectCharWnd.h"
#include "res/core/ResHandle.h"
#include "res/core/ResMgr.h"
#include "tests/game/GameDevice.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/SpriteWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

namespace {

// Writes small sprites in flat colours, draws character previews from them into a window's
// surface, and reads single pixels back to tell which sprite landed where. PutHeadgear enters a
// name in the session's accessory table and writes the files that go with it; the previews then
// find them through the session and the resource manager. The fixture lends the session a table
// for the length of a test, and names must be in it before a preview is filled. Loaded sprites
// stay in the resource manager, so a test that rewrites a file under the same name has to unload
// first.
constexpr std::uint32_t kHeadgear = 0x2040D0, kOverlay = 0xE0C020;

class CharPreviews : public ::testing::Test {
protected:
    void SetUp() override {
        StartLoginWindowTest(0);
        g_session.SetSex(0);
        m_names = g_session.m_accessoryName;
        // The copy above has to come first, as this wipes the table. 300 entries give the ids 0 to
        // 299; PutHeadgear indexes without a check, and the highest id used here is 292.
        g_session.m_accessoryName.assign(300, nullptr);
    }
    void TearDown() override {
        // The test's entries point into PutHeadgear's own list, so the old table goes back before
        // another test can look a name up.
        g_session.m_accessoryName = m_names;
        CResMgr::GetInstance()->UnloadAll();
        EndLoginTest();
    }
    // A 12 x 12 headgear of the id and, when the id has one, its 4 x 4 accessory.
    static void PutHeadgear(int id, int layer) {
        // A list keeps its strings where they are as it grows, so the c_str() pointers handed out
        // earlier stay good. A vector would move them, and static keeps them past the return.
        static std::list<std::string> names;  // the table keeps pointers into them
        names.push_back("_band" + std::to_string(id));
        g_session.m_accessoryName[static_cast<std::size_t>(id)] = names.back().c_str();
        int style = 0;
        char act[CSession::kPathSize];
        WriteActorSprite(g_session.GetAccessoryActPath(style, 0, id, act), kHeadgear, 12, 12, 1, 0, 0);
        // A null word means that this id has no accessory on this layer; just the headgear is
        // written then.
        if (const char* word = accessory_overlay::Word(layer, id)) {
            const std::string name = accessory_overlay::Name(g_session.m_sexFolderName[0], word);
            // Cuts the leading "sprite\" by its length alone, so the name must start with it. The
            // accessory is 4 x 4 over a 12 x 12 headgear: the middle pixel tells whether it was
            // drawn, and the headgear still shows around it.
            WriteActorSprite(name.substr(std::strlen("sprite\\")) + ".act", kOverlay, 4, 4, 1, 0, 0);
        }
    }

private:
    // Holds pointers, not text: the strings belong to whoever filled the session's table.
    std::vector<const char*> m_names;
};

// The select window's first slot holds a character with these headgears.
std::uint32_t SelectPreviewCentre(int headTop, int headMid) {
    // A failed assertion below leaves just the lambda, and the centre then stays 0, which is near
    // neither sprite's colour, so the caller's check fails as well.
    std::uint32_t centre = 0;
    RunAnswering({}, [&](CLoginMode& m) {
        m.m_numChars = 1;
        CHARACTER_INFO& c = m.m_chars[0];
        c = CHARACTER_INFO{};
        c.charId = 500;
        c.headTop = static_cast<std::int16_t>(headTop);
        c.headMid = static_cast<std::int16_t>(headMid);
        g_session.m_charCount = 1;
        g_session.m_maxCharSlots = 3;
        // The premium range starts at 3 and ends at 2, so it is empty and the three slots are
        // plain ones.
        g_session.m_premiumSlotStart = 3;
        g_session.m_premiumSlotEnd = 2;
        auto* w = dynamic_cast<UISelectCharWnd*>(windowMgr.MakeWindow(WID_SELECTCHAR));
        ASSERT_NE(w, nullptr);
        w->OnDraw();
        const auto& p = w->m_slotPreviews[0];
        // Row times width plus column, with the top byte masked off. It is read in here because
        // the window is gone after RemoveAllWindows.
        centre = w->m_surface->GetPixels()[p.y * static_cast<int>(w->m_surface->GetWidth()) + p.x] & 0xFFFFFFu;
    });
    windowMgr.RemoveAllWindows();
    return centre;
}

// Id 290 comes twice, first as the upper headgear and then as the middle one. Its accessory file
// from the earlier case is not removed by the loop, so the last case shows that the layer decides,
// not a file that happens to be absent.
TEST_F(CharPreviews, TheSelectDrawsTheAccessoryOverItsHeadgear) {
    struct Case {
        const char* name;
        int headTop, headMid;
        std::uint32_t centre;
    } const kCases[] = {
        {"ears over the middle headgear", 0, 289, kOverlay},
        {"blindfold over the middle headgear", 0, 292, kOverlay},
        {"helm over the upper headgear", 290, 0, kOverlay},
        {"a middle headgear without one", 0, 287, kHeadgear},
        {"the helm's id as a middle headgear", 0, 290, kHeadgear},
    };
    for (const Case& c : kCases) {
        // Id 0 stands for no headgear on that layer.
        if (c.headTop) PutHeadgear(c.headTop, accessory_overlay::kUpperLayer);
        if (c.headMid) PutHeadgear(c.headMid, accessory_overlay::kMiddleLayer);
        EXPECT_TRUE(NearRgb(SelectPreviewCentre(c.headTop, c.headMid), c.centre, 8)) << c.name;
    }
}

TEST_F(CharPreviews, OnlyTheSelectAsksForTheAccessories) {
    PutHeadgear(289, accessory_overlay::kMiddleLayer);
    CHARACTER_INFO r{};
    r.headMid = 289;
    CharSlotPreview p;
    p.x = 20;
    p.y = 20;
    FillCharPreview(r, 0, &p);
    // Filling stores the accessory's name whether or not it will be drawn. Without this check the
    // round with overlays off would pass even if there were nothing to leave out.
    ASSERT_FALSE(p.overlayNames[CharSlotPreview::kMiddleHead].empty());
    for (const bool overlays : {false, true}) {
        UIWindow window;
        window.Create(40, 40);
        window.ClearSurface(0);
        PreviewDraw how;
        how.overlays = overlays;
        DrawCharPreview(&window, p, how);
        const std::uint32_t centre = window.m_surface->GetPixels()[20 * 40 + 20] & 0xFFFFFFu;
        EXPECT_TRUE(NearRgb(centre, overlays ? kOverlay : kHeadgear, 8)) << overlays;
    }
}

// The body's anchor is at x 6 and the hair's at 0, so drawing both keeps a shift of 6. The 2 x 2
// headgear alone, placed at 20, then covers x 25 and 26; without the kept shift it covers 19 and
// 20. Hence the two probes at 26 and 20.
TEST_F(CharPreviews, AHeadgearWithoutHairTakesTheHairShiftKeptFromTheLastPreview) {
    WriteActorSprite("kept_body.act", 0x102030, 4, 4, 1, 6, 0);  // anchored 6 right of the hair's
    WriteActorSprite("kept_hair.act", 0x304050, 4, 4, 2, 0, 0);  // the hair draws its second clip
    WriteActorSprite("kept_gear.act", kHeadgear, 2, 2, 1, 0, 0);
    CharSlotPreview withHair, headgearOnly;
    for (CharSlotPreview* p : {&withHair, &headgearOnly}) p->x = p->y = 20;
    withHair.actNames[CharSlotPreview::kBody] = "kept_body.act";
    withHair.sprNames[CharSlotPreview::kBody] = "kept_body.spr";
    withHair.actNames[CharSlotPreview::kHair] = "kept_hair.act";
    withHair.sprNames[CharSlotPreview::kHair] = "kept_hair.spr";
    headgearOnly.actNames[CharSlotPreview::kLowerHead] = "kept_gear.act";
    headgearOnly.sprNames[CharSlotPreview::kLowerHead] = "kept_gear.spr";
    UIWindow window;
    window.Create(40, 40);
    auto gearAt = [&window](int x) {
        return NearRgb(window.m_surface->GetPixels()[20 * 40 + x] & 0xFFFFFFu, kHeadgear, 8);
    };

    // The draws share this through a pointer in PreviewDraw, so it must outlive them.
    HairShift kept;
    PreviewDraw how;
    how.keptShift = &kept;
    window.ClearSurface(0);
    DrawCharPreview(&window, withHair, how);
    EXPECT_EQ(kept.x, 6);
    EXPECT_EQ(kept.y, 0);
    window.ClearSurface(0);
    DrawCharPreview(&window, headgearOnly, how);
    EXPECT_TRUE(gearAt(26));
    EXPECT_FALSE(gearAt(20));
    EXPECT_EQ(kept.x, 6);  // no hair drawn: the shift stays

    // Without clearing, the headgear drawn around x 26 by the last call would still be there and
    // fail the check below.
    window.ClearSurface(0);
    DrawCharPreview(&window, headgearOnly, PreviewDraw{});  // nothing kept: no shift
    EXPECT_TRUE(gearAt(20));
    EXPECT_FALSE(gearAt(26));
}

TEST_F(CharPreviews, OnlyThePartOfAPaletteImageOnTheWindowIsDecoded) {
    // 32767 x 200 with one coloured column in the middle: 6.5 million pixels, a 40 x 40 window.
    constexpr int kW = 32767, kH = 200;
    SprWriterPaletteImage image{kW, kH, std::vector<std::uint8_t>(static_cast<std::size_t>(kW) * kH, 0)};
    // Column 32767 / 2 = 16383 of each row gets the one coloured index; the rest stay at index 0,
    // which shows as 0 in the window.
    for (int y = 0; y < kH; ++y) image.indices[static_cast<std::size_t>(y) * kW + kW / 2] = 1;
    std::vector<std::uint32_t> palette(256, 0);
    palette[1] = kHeadgear;
    ActWriterClip clip;
    clip.width = kW;
    clip.height = kH;
    ActWriterDoc act;
    act.actions.resize(1);
    act.actions[0].push_back(ActWriterMotion{{clip}});
    PutSpriteFiles("wide.act", {WriteSpr(0x201, {image}, {}, palette), WriteAct(act)});
    CharSlotPreview p;
    p.x = 20;
    p.y = 20;
    p.actNames[CharSlotPreview::kBody] = "wide.act";
    p.sprNames[CharSlotPreview::kBody] = "wide.spr";
    UIWindow window;
    window.Create(40, 40);
    window.ClearSurface(0);
    // Loading reads the whole image, and its memory would otherwise be charged to the draw.
    const CResHandle spr(CResMgr::GetInstance()->Get("wide.spr"));  // loaded before counting
    const CResHandle actRes(CResMgr::GetInstance()->Get("wide.act"));
    ASSERT_TRUE(spr.As<CSprRes>() && actRes.As<CActRes>());
    {
        AllocationCount count;
        DrawCharPreview(&window, p, PreviewDraw{});
        // The limit is 1,048,576 bytes. Decoding the whole image at four bytes a pixel would take
        // 32767 x 200 x 4, about 26 million, while the window's own 40 x 40 pixels need 6400.
        EXPECT_LT(count.Bytes(), 1u << 20);
    }
    // The image's left edge lies where the loaded clip puts it.
    const int column = p.x + actRes.As<CActRes>()->GetMotion(0, 0).GetClip(0).x + kW / 2;
    // Keeps the column within 1 to 38, so that the neighbours read below lie in the same row; at
    // 39 the right one would be the next row's first pixel.
    ASSERT_GT(column, 0);
    ASSERT_LT(column, 39);
    const std::uint32_t* px = window.m_surface->GetPixels();
    // The image is far taller than the window, so the column must run through its top, middle and
    // bottom rows.
    for (const int y : {0, 20, 39}) {
        EXPECT_TRUE(NearRgb(px[y * 40 + column] & 0xFFFFFFu, kHeadgear, 8)) << y;
        EXPECT_EQ(px[y * 40 + column - 1] & 0xFFFFFFu, 0u) << y;
        EXPECT_EQ(px[y * 40 + column + 1] & 0xFFFFFFu, 0u) << y;
    }
}

TEST_F(CharPreviews, ATrueColourClipIsDrawnFromItsTextureMirroredByItsFlag) {
    GameDevice device;
    ASSERT_TRUE(device.Start());
    constexpr std::uint32_t kLeft = 0xF02020, kRight = 0x2020F0;
    SprWriterRgbaImage image{8, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) image.pixels.push_back(0xFF000000u | (x < 4 ? kLeft : kRight));
    for (const bool mirrored : {false, true}) {
        ActWriterClip clip;
        // Type 1 takes the clip's image from the true-colour list; the palette list given to
        // WriteSpr is empty.
        clip.type = 1;
        clip.flags = mirrored ? 1 : 0;
        clip.width = 8;
        clip.height = 4;
        ActWriterDoc act;
        act.actions.resize(1);
        act.actions[0].push_back(ActWriterMotion{{clip}});
        const std::vector<std::uint32_t> palette(256, 0);
        PutSpriteFiles("truecolour.act", {WriteSpr(0x200, {}, {image}, palette), WriteAct(act)});
        // Both rounds use the same file names. Without this the mirrored round could draw the
        // sprite loaded in the first one.
        CResMgr::GetInstance()->UnloadAll();
        CharSlotPreview p;
        p.x = 20;
        p.y = 20;
        p.actNames[CharSlotPreview::kBody] = "truecolour.act";
        p.sprNames[CharSlotPreview::kBody] = "truecolour.spr";
        UIWindow window;
        window.Create(40, 40);
        window.ClearSurface(0);
        DrawCharPreview(&window, p, PreviewDraw{});
        const std::uint32_t* px = window.m_surface->GetPixels();
        // Centred on the preview's point: x 16..23, y 18..21.
        EXPECT_TRUE(NearRgb(px[19 * 40 + 17] & 0xFFFFFFu, mirrored ? kRight : kLeft, 24)) << mirrored;
        // Columns 17 and 22 lie one pixel inside the edges, in the halves 16 to 19 and 20 to 23,
        // so mirroring swaps their colours; 25 is past the image and must stay clear.
        EXPECT_TRUE(NearRgb(px[19 * 40 + 22] & 0xFFFFFFu, mirrored ? kLeft : kRight, 24)) << mirrored;
        EXPECT_EQ(px[19 * 40 + 25] & 0xFFFFFFu, 0u) << mirrored;
    }
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
