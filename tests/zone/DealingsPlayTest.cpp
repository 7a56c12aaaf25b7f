// The game mode on the real device against a scripted zone server: the sample
// map is entered, a vendor comes into sight and shows a shop sign, the user
// looks into the vendor's shop, sets up and opens an own shop, and the guild
// notice reaches the chat window. The frame with the shop windows open is kept
// as a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/file/Folder.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kVendor = 5001;

// The shop windows' colours as the frame shows them (0xRRGGBB).
constexpr std::uint32_t kShopColours[] = {0x2060c0, 0x20a040, 0xc08020};

// A plain window that shows itself as a filled box of an 0xRRGGBB colour, so the
// shop windows stand in the frame; the surface takes red in the low byte.
class ShopBox : public UIWindow {
public:
    explicit ShopBox(std::uint32_t rgb) : m_colour((rgb & 0xff) << 16 | (rgb & 0xff00) | rgb >> 16) {}
    void OnDraw() override { ClearSurface(m_colour); }
    std::uint32_t m_colour;
};

// A shop record of another player's shop: price, count, index, type, item id, flags, refine, cards.
void ShopRecord(PeerBytes& out, std::uint32_t price, int count, int index, int itemId) {
    PutU32(out, price);
    PutU16(out, static_cast<std::uint16_t>(count));
    PutU16(out, static_cast<std::uint16_t>(index));
    out.push_back(3);
    PutU16(out, static_cast<std::uint16_t>(itemId));
    out.insert(out.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

constexpr std::uint32_t kSignFrame = 0x30c0c0, kSignIcon = 0xe0e040;

// The skin pictures of the title box: frame pieces of 12 x 14, the arrow and the shop icon.
void WriteTitleBoxPictures() {
    const std::string ui = "texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba";
    MakeFolder(("data\\" + ui).c_str());
    const std::vector<std::uint8_t> piece = WriteBmp24(12, 14, std::vector<std::uint32_t>(12 * 14, kSignFrame));
    for (const char* name : {"lu", "ru", "mu", "ld", "rd", "md"})
        WriteDataFile(ui + "\\sysbox_" + name + ".bmp", piece);
    WriteDataFile(ui + "\\sysbox_arr_l.bmp", WriteBmp24(8, 6, std::vector<std::uint32_t>(8 * 6, kSignFrame)));
    WriteDataFile(ui + "\\shop.bmp", WriteBmp24(16, 16, std::vector<std::uint32_t>(16 * 16, kSignIcon)));
}

TEST(DealingsPlay, VendingShopsAndTheGuildNotice) {
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    WriteTitleBoxPictures();
    const int startX = layout.width, startY = layout.height;
    g_session.m_isLoginOut = 1;

    ScriptedPeer zone("zone", kPeerBuffers);
    // A player vendor standing two cells east of the user.
    const PeerBytes entry = StandEntry(kVendor, 0, 1, startX + 2, startY);
    PeerBytes sign;
    PutU32(sign, kVendor);
    sign = Joined({sign, FieldText("Fresh apples", 80)});
    PeerBytes shop;  // vendor, shop value, two records
    PutU32(shop, kVendor);
    PutU32(shop, 42);
    ShopRecord(shop, 15, 20, 2, 512);
    ShopRecord(shop, 900, 1, 3, 1201);
    PeerBytes setup;
    PutU16(setup, 5);
    PeerBytes own;  // account id, records with the index before the count
    PutU32(own, kUser);
    for (int i = 0; i < 2; ++i) {
        PutU32(own, 100 + i);
        PutU16(own, static_cast<std::uint16_t>(10 + i));
        PutU16(own, static_cast<std::uint16_t>(4 + i));
        own.push_back(3);
        PutU16(own, static_cast<std::uint16_t>(501 + i));
        own.insert(own.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    const PeerBytes notice = Joined({FieldText("Siege tonight", 60), FieldText("Meet at the north gate", 120)});
    zone.Run(EnterZone()
                 .SendTogether({ServerTick(5000), PeerPacket(0x01d8, entry), PeerPacket(0x0131, sign)})
                 .WaitForGo()
                 .SendTogether({PeerPacket(0x0133, shop), PeerPacket(0x012d, setup), PeerPacket(0x0136, own),
                                PeerPacket(0x016f, notice)})
                 .WaitForClose());

    ZonePlaySetup run;
    ASSERT_TRUE(run.Start(zone.Address()));
    const std::vector<std::string>& chatLines = run.chatLines;
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        // The shop windows are boxes of their colour, kept where the frame is read; the handlers reuse them.
        const int shops[] = {WID_MERCHANTITEMSHOP, WID_MERCHANTITEMPURCHASE, WID_MERCHANTITEMMYSHOP};
        for (int place = 0; place < 3; ++place) {
            auto* box = new ShopBox(kShopColours[place]);
            box->Create(180, 120);
            box->Move(20 + 200 * place, 150);  // above the chat window
            windowMgr.KeepWindow(shops[place], box);
        }
        ASSERT_NE(mode.GetWorld()->GetGround(), nullptr);
        ASSERT_TRUE(FramesUntil(mode, [&] { return mode.GetWorld()->FindActor(kVendor) != nullptr; })) << zone.Error();

        zone.Go();
        ASSERT_TRUE(FramesUntil(mode, [&] { return chatLines.size() >= 2; })) << zone.Error();
        EXPECT_EQ(chatLines, (std::vector<std::string>{"[ Siege tonight ]", "[ Meet at the north gate ]"}));
        EXPECT_EQ(g_guildInfo.m_noticeSubject, "Siege tonight");
        // The vendor's shop, its basket, the set-up and the user's own open shop.
        ASSERT_EQ(g_session.GetPlayerShopItemCount(), 2);
        EXPECT_EQ(g_session.GetPlayerShopItemAt(0).m_price, 15);
        EXPECT_EQ(g_session.GetPlayerShopItemAt(1).m_itemIndex, 3);
        EXPECT_NE(windowMgr.GetWindow(WID_MERCHANTITEMSHOP), nullptr);
        EXPECT_NE(windowMgr.GetWindow(WID_MERCHANTITEMPURCHASE), nullptr);
        EXPECT_NE(windowMgr.GetWindow(WID_MERCHANTSHOPMAKE), nullptr);
        EXPECT_EQ(g_session.m_shopMaxItems, 5);
        EXPECT_NE(windowMgr.GetWindow(WID_MERCHANTITEMMYSHOP), nullptr);
        EXPECT_EQ(g_session.GetOwnShopCount(), 2);
        EXPECT_EQ(g_session.GetOwnShopCountByIndex(11), 5);
        EXPECT_EQ(mode.m_npcTalkLock, 1);

        run.Ticks(mode, 30);
        Readback frame;
        ASSERT_TRUE(run.KeepFrame(frame, "dealings_play_shops.bmp"));
        // The shop windows stand where they were placed.
        for (int place = 0; place < 3; ++place)
            EXPECT_GT(CountNear(frame, 40 + 200 * place, 170, 140, 80, kShopColours[place]), 140 * 80 / 2) << place;
        // The vendor's sign stands over the vendor, framed and with its icon.
        const UIWindow* box = mode.GetWorld()->FindActor(kVendor)->m_signWnd;
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->m_x >= 0 && box->m_y >= 0 && box->m_x + 140 <= frame.width && box->m_y + 34 <= frame.height)
            << box->m_x << "," << box->m_y;
        EXPECT_GT(CountNear(frame, box->m_x, box->m_y, 140, 28, kSignFrame), 140 * 28 / 2);
        EXPECT_GT(CountNear(frame, box->m_x + 3, box->m_y + 3, 16, 16, kSignIcon), 16 * 16 / 2);
        mode.OnExit();
    }
    run.Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(run.Stop(), 0);
}

}  // namespace
