// The member page draws each connected member's head from the sample's head
// sprites: a hair colour other than 0 dyes it with that colour's hair palette,
// and a colour without a palette file keeps the head's own colours. The head
// is the second clip of its motion, true-colour or not, at the row's corner.
#include "tests/wnd/guild/GuildWndFixture.h"

#include "engine/device/DibSurface.h"
#include "res/file/FileSystem.h"
#include "tests/game/GameDevice.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SpriteWriter.h"
#include "wnd/guild/UIGuildMemberWnd.h"

using namespace guildtest;

namespace {

// 0x0154: connected male members of the hair style (1: the sample's head "2")
// in the hair colours given.
Bytes MembersInColours(const std::vector<int>& colours, int hairStyle = 1) {
    Packet p(0x0154, true);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        p.U32(100 + n).U32(200 + n).U16(static_cast<std::uint16_t>(hairStyle));
        p.U16(static_cast<std::uint16_t>(colours[i])).U16(1).U16(0).U16(10);
        p.U32(1000).U32(1).U32(0).Text("", 50).Text("Member" + std::to_string(i), 24);
    }
    return p.Done();
}

class GuildMemberHeads : public GuildWndFixture {
protected:
    void SetUp() override {
        GuildWndFixture::SetUp();
        static bool added = false;
        if (added) return;
        added = true;
        ArchiveWriter archive;
        for (const auto& file : MakeSampleActorFiles())
            archive.Add("data\\" + file.first, std::string(file.second.begin(), file.second.end()),
                        ArchiveWriter::kCompress);
        ASSERT_TRUE(archive.WriteFile("guild_member_heads.dpk"));
        ASSERT_TRUE(g_fileSystem.AddArchive("guild_member_heads.dpk"));
    }
};

TEST_F(GuildMemberHeads, AHairColourDyesTheHeadWithItsPalette) {
    g_session.InitJobSpriteTables();
    ASSERT_TRUE(Dispatch(MembersInColours({0, 5, 9})));
    WithMode([] { windowMgr.MakeWindow(WID_GUILDMEMBER); });
    auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.GetWindow(WID_GUILDMEMBER));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_surface, nullptr);
    page->OnDraw();
    const auto pixel = [&](int x, int y) {
        return page->m_surface->GetPixels()[y * static_cast<int>(page->m_surface->GetWidth()) + x] & 0xFFFFFF;
    };
    // Row r's head: its 18 x 18 picture from (8, 84 + 35 r); hair at its
    // (10, 2), skin at its (9, 12).
    const auto hair = [&](int row) { return pixel(8 + 10, 84 + 35 * row + 2); };
    const auto skin = [&](int row) { return pixel(8 + 9, 84 + 35 * row + 12); };
    const std::uint32_t band = pixel(30, 84 + 2);
    EXPECT_NE(hair(0), band) << "the head is drawn";
    EXPECT_NE(hair(1), hair(0)) << "colour 5 dyes the hair";
    EXPECT_EQ(skin(1), skin(0)) << "and nothing else";
    EXPECT_EQ(hair(2), hair(0)) << "colour 9 has no palette: the head's own colours";
}

// A head whose first clip is a red palette picture and whose second a green
// true-colour one, in a hair style of its own: only the green picture shows,
// with its top-left corner at the row's (8, y), whatever the clip's offset.
TEST_F(GuildMemberHeads, TheSecondClipIsDrawnAtTheRowsCornerTrueColourToo) {
    GameDevice device;
    ASSERT_TRUE(device.Start());
    g_session.InitJobSpriteTables();
    constexpr int kStyle = 4, kW = 10, kH = 8;
    char act[CSession::kPathSize] = {}, spr[CSession::kPathSize] = {};
    int style = kStyle;
    g_session.GetHeadActPath(style, 1, act);
    g_session.GetHeadSprPath(style, 1, spr);
    ASSERT_EQ(style, kStyle);
    std::vector<std::uint32_t> palette(256, 0);
    palette[1] = 0xFF0000;
    const SprWriterPaletteImage red{kW, kH, std::vector<std::uint8_t>(kW * kH, 1)};
    const SprWriterRgbaImage green{kW, kH, std::vector<std::uint32_t>(kW * kH, 0xFF00FF00u)};
    ActWriterClip first, second;
    first.y = -9;
    second.x = 5, second.y = -20, second.type = 1, second.width = kW, second.height = kH;
    ActWriterDoc doc;
    doc.actions.push_back({ActWriterMotion{{first, second}}});
    const auto bytes = [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); };
    ArchiveWriter archive;
    archive.Add(std::string("data\\sprite\\") + spr, bytes(WriteSpr(0x201, {red}, {green}, palette)),
                ArchiveWriter::kCompress);
    archive.Add(std::string("data\\sprite\\") + act, bytes(WriteAct(doc)), ArchiveWriter::kCompress);
    ASSERT_TRUE(archive.WriteFile("guild_member_two_clips.dpk"));
    ASSERT_TRUE(g_fileSystem.AddArchive("guild_member_two_clips.dpk"));

    ASSERT_TRUE(Dispatch(MembersInColours({0}, kStyle)));
    WithMode([] { windowMgr.MakeWindow(WID_GUILDMEMBER); });
    auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.GetWindow(WID_GUILDMEMBER));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_surface, nullptr);
    page->OnDraw();
    const int stride = static_cast<int>(page->m_surface->GetWidth());
    const auto pixel = [&](int x, int y) { return page->m_surface->GetPixels()[y * stride + x] & 0xFFFFFF; };
    constexpr int kRowY = 84;
    int greens = 0, reds = 0, outside = 0;
    for (int y = kRowY - 3; y < kRowY + 31; ++y)
        for (int x = 5; x < 44; ++x) {
            const std::uint32_t p = pixel(x, y);
            const bool inside = x >= 8 && x < 8 + kW && y >= kRowY && y < kRowY + kH;
            if (NearRgb(p, 0x00FF00, 24)) {
                ++greens;
                if (!inside) ++outside;
            }
            if (NearRgb(p, 0xFF0000, 24)) ++reds;
        }
    EXPECT_EQ(greens, kW * kH) << "the true-colour picture, whole";
    EXPECT_EQ(outside, 0) << "its top-left corner at (8, y)";
    EXPECT_EQ(reds, 0) << "the first clip is not the head";
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
