// The whole program on the real device against the scripted zone server: the
// server's guild packets fill the store, the guild window opens on its
// information page and then its member page, each kept as a screenshot; the
// master uploads an emblem from the emblem folder and the server checks the
// upload's bytes against the file.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/config/MsgStringTable.h"
#include "session/WindowState.h"
#include "platform/file/Folder.h"
#include "session/GuildInfo.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "tools/writers/PictureWriter.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "wnd/guild/UIGuildInfoWnd.h"
#include "wnd/guild/UIGuildMemberWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
// Ids that may arrive ahead of the upload without failing the step that waits for 0x0153.
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x0090, 0x014d, 0x014f, 0x0151};

// Joins the parts in the order given, so the argument order is the field order on the wire.
PeerBytes Cat(std::initializer_list<PeerBytes> parts) {
    PeerBytes out;
    for (const PeerBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The parameter is unsigned, so a negative field such as the tendency -30 is cast first and
// travels as its two's complement bits.
PeerBytes W32(std::uint32_t v) {
    PeerBytes out;
    PutU32(out, v);
    return out;
}
PeerBytes W16(std::uint16_t v) {
    PeerBytes out;
    PutU16(out, v);
    return out;
}

// Guild 77 of the master "Ardent": level 3, 4 of 16 members, tendencies 40 and
// -30.
PeerBytes GuildInfo() {
    PeerBytes body = Cat({W32(77), W32(3), W32(4), W32(16), W32(45), W32(1200), W32(5000), W32(9), W32(40),
                          W32(static_cast<std::uint32_t>(-30)), W32(0)});
    // The texts are fixed-width fields, so each width must stay as it is or the fields after it
    // shift. The master's name has to equal the player name the test sets.
    return Cat({body, FieldText("Blue Lions", 24), FieldText("Ardent", 24), FieldText("north keep", 16), W32(0)});
}

// Three records of kind, guild id and name: two of kind 0 and one of kind 1. The test waits until
// the store holds exactly three.
PeerBytes Relations() {
    return Cat({W32(0), W32(501), FieldText("Red Foxes", 24), W32(0), W32(502), FieldText("Grey Owls", 24), W32(1),
                W32(503), FieldText("Black Wolves", 24)});
}

// Four records with accounts 100 to 103 and characters 200 to 203. Ardent has position 0 and the
// others position 1, so with PositionNames the second row, Bryn, must read "Warden".
PeerBytes Members() {
    const char* const names[] = {"Ardent", "Bryn", "Cael", "Dara"};
    PeerBytes out;
    for (std::uint32_t i = 0; i < 4; ++i)
        out = Cat({out, W32(100 + i), W32(200 + i), W16(1), W16(0), W16(1), W16(1),
                   W16(static_cast<std::uint16_t>(40 + i)), W32(1000 * (i + 1)), W32(i % 2 == 0 ? 1 : 0),
                   W32(i == 0 ? 0 : 1), FieldText("hello", 50), FieldText(names[i], 24)});
    return out;
}

PeerBytes PositionNames() { return Cat({W32(0), FieldText("Chief", 24), W32(1), FieldText("Warden", 24)}); }

// A 24 x 24 emblem in the emblem folder of the current directory; its bytes.
std::vector<std::uint8_t> WriteEmblem() {
    // The path is relative, so the folder lands in the current directory, which the test also
    // copies to g_curDir.
    MakeFolder("emblem");
    std::vector<std::uint32_t> pixels(24 * 24, 0xFF2040A0);
    // A 12 x 12 square in a second colour, rows and columns 6 to 17, leaves a border of 6 pixels
    // on each side.
    for (int y = 6; y < 18; ++y)
        for (int x = 6; x < 18; ++x) pixels[static_cast<std::size_t>(y * 24 + x)] = 0xFFF0C020;
    const std::vector<std::uint8_t> bmp = WriteBmp24(24, 24, pixels);
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before any window lists the folder.
    std::ofstream("emblem\\lions.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    return bmp;
}

TEST(GuildPlay, InformationAndMembersFromTheServerAndAnEmblemUpload) {
    PrepareZonePlay(kUser);
    WriteSkin();
    g_session.SetPlayerName("Ardent");
    const std::string here = CurrentFolder();
    ASSERT_FALSE(here.empty());
    std::snprintf(g_curDir, sizeof g_curDir, "%s", here.c_str());
    // Written before the edit command is sent, because that command is expected to find the file.
    // The emblem and the flag below are declared before the peer, whose script refers to both, and
    // so outlive it.
    const std::vector<std::uint8_t> emblem = WriteEmblem();
    bool uploadChecked = false;
    ScriptedPeer zone("zone", kPeerBuffers);
    // One burst carries all the guild data. The byte {1} in 0x016c is the master flag that
    // m_isMaster is later checked against.
    zone.Run(EnterGameZone()
                 .SendTogether({PeerPacket(0x0166, PositionNames()), PeerPacket(0x01b6, GuildInfo()),
                                PeerPacket(0x016c, Cat({W32(77), W32(0), W32(0x11), {1}, FieldText("", 28)})),
                                PeerPacket(0x014e, W32(0xff)), PeerPacket(0x014c, Relations()),
                                PeerPacket(0x0154, Members())})
                 .ExpectPassingOver(
                     0x0153, kPassOver,
                     [&](ByteReader& r) {
                         std::vector<std::uint8_t> packed(r.Remaining());
                         r.Bytes(packed.data(), packed.size());
                         // The 16 spare bytes let a slightly longer result unpack and then fail
                         // the comparison. One longer still does not fit, and uncompress returns
                         // an error.
                         std::vector<std::uint8_t> out(emblem.size() + 16);
                         // Goes in as the room in the buffer and comes back as the unpacked
                         // length.
                         uLongf n = static_cast<uLongf>(out.size());
                         if (uncompress(out.data(), &n, packed.data(), static_cast<uLong>(packed.size())) != Z_OK)
                             return false;
                         // Cut to the unpacked length, so the comparison below covers the size as
                         // well as the bytes.
                         out.resize(n);
                         uploadChecked = out == emblem;
                         return uploadChecked;
                     },
                     "the emblem upload")
                 .WaitForClose());
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        SetDefaultWndInfo(WndInfoKind::Guild, &GUILDWNDINFO);
        // Nothing is opened until the store shows the members, relations, rights and master flag
        // from the burst; a window made earlier could find the store half filled.
        ASSERT_TRUE(frames([] {
            return g_guildInfo.m_members.size() == 4 && g_guildInfo.m_relations.size() == 3 &&
                   g_guildInfo.m_masterCheck == 0xff && g_guildInfo.m_isMaster == 1;
        })) << zone.Error();
        auto* info = dynamic_cast<UIGuildInfoWnd*>(windowMgr.MakeWindow(WID_GUILD));
        ASSERT_NE(info, nullptr);
        // The position matters later: the member page is expected to open at the same x of 40.
        info->Move(40, 40);
        EXPECT_EQ(info->m_guildId, 77);
        EXPECT_NE(info->m_editButton->m_x, -200) << "the master's edit button shows";
        // The right click is made before the screenshot and the popup menu deleted after it, so
        // the menu is out of the way of the steps that follow.
        info->OnRBtnUp(220, 175);
        KeepFrame(mode, "guild-play-info.bmp");
        windowMgr.DeleteWindow(WID_POPUPMENU);

        // The edit command fills the file list from the emblem folder; lions.bmp is the one entry
        // expected.
        info->SendMsg(nullptr, UM_COMMAND, UIGuildInfoWnd::kEditId, 0, 0);
        ASSERT_EQ(info->m_emblemFiles.size(), 1u);
        // Choosing the entry starts the upload. The flag turns true only when the peer has
        // unpacked the bytes and found them equal to the file.
        info->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 0, 0, 0);
        ASSERT_TRUE(frames([&] { return uploadChecked; })) << zone.Error();

        info->OnLBtnDown(70, 30);  // the member tab
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_GUILDMEMBER) != nullptr; }));
        auto* members = dynamic_cast<UIGuildMemberWnd*>(windowMgr.GetWindow(WID_GUILDMEMBER));
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->m_x, 40) << "the page opens where the last one was";
        // Set directly, without a click, so the screenshot has the second row selected.
        members->m_curSel = 1;
        KeepFrame(mode, "guild-play-members.bmp");
        EXPECT_EQ(members->m_nameLabel[3]->m_fullText, "Dara");
        EXPECT_EQ(members->m_positionLabel[1]->m_fullText, "Warden");
        // The peer's script ends by waiting for the close, so the client has to hang up for it to
        // finish.
        CConnection::GetInstance()->Disconnect();
    });
    // The file goes first, since a folder that still holds a file cannot be removed.
    std::remove("emblem\\lions.bmp");
    RemoveFolder("emblem");
    // Checked again out here because a failed ASSERT inside the lambda leaves only the lambda, not
    // the test.
    EXPECT_TRUE(uploadChecked);
}

}  // namespace
