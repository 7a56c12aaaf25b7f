// The member page draws each connected member's head from the sample's head
// sprites: a hair colour other than 0 dyes it with that colour's hair palette,
// and a colour without a palette file keeps the head's own colours.
#include "tests/wnd/guild/GuildWndFixture.h"

#include "engine/device/DibSurface.h"
#include "res/file/FileSystem.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleActors.h"
#include "wnd/guild/UIGuildMemberWnd.h"

using namespace guildtest;

namespace {

// 0x0154: three connected male members of hair style 1 (the sample's head "2")
// in the hair colours given.
Bytes MembersInColours(const std::vector<int>& colours) {
    Packet p(0x0154, true);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        p.U32(100 + n).U32(200 + n).U16(1).U16(static_cast<std::uint16_t>(colours[i])).U16(1).U16(0).U16(10);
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
    // Row r's head: its 18 x 18 picture centred over (24, 84 + 35 r + 28), its
    // chin there, so from (15, 84 + 35 r + 10); hair at its (6, 2), skin at its (9, 12).
    const auto hair = [&](int row) { return pixel(15 + 6, 84 + 35 * row + 10 + 2); };
    const auto skin = [&](int row) { return pixel(15 + 9, 84 + 35 * row + 10 + 12); };
    const std::uint32_t band = pixel(12, 84 + 10 + 2);
    EXPECT_NE(hair(0), band) << "the head is drawn";
    EXPECT_NE(hair(1), hair(0)) << "colour 5 dyes the hair";
    EXPECT_EQ(skin(1), skin(0)) << "and nothing else";
    EXPECT_EQ(hair(2), hair(0)) << "colour 9 has no palette: the head's own colours";
}

}  // namespace
