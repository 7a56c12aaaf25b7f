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
#include "app/mode/FrameTimer.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "net/Connection.h"
#include "res/core/ResMgr.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "tests/game/GameDevice.h"
#include "tests/game/WorldFixture.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/Artifacts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kVendor = 5001;
constexpr int kPlayerShopWnd = 43, kShopBasketWnd = 44, kShopSetupWnd = 41, kOwnShopWnd = 45;

std::vector<std::string>* g_chatLines = nullptr;
// The chat window keeps its lines as text.
class ChatRecorder : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_SETCHATLINE && a && g_chatLines) g_chatLines->push_back(reinterpret_cast<const char*>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};
// A plain window that shows itself as a filled box, so the shop windows stand in the frame.
class ShopBox : public UIWindow {
public:
    explicit ShopBox(std::uint32_t colour) : m_colour(colour) {}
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
PeerBytes Text(const std::string& s, std::size_t field) {
    PeerBytes out(field, 0);
    std::memcpy(out.data(), s.data(), std::min(s.size(), field));
    return out;
}
PeerBytes Joined(std::initializer_list<PeerBytes> parts) {
    PeerBytes out;
    for (const PeerBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(DealingsPlay, DISABLED_VendingShopsAndTheGuildNotice) {
    ASSERT_TRUE(InitWinsock());
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    const int startX = layout.width, startY = layout.height;
    g_session.m_isLoginOut = 1;
    std::vector<std::string> chatLines;
    g_chatLines = &chatLines;

    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes tick;
    PutU32(tick, 5000);
    // A player vendor standing two cells east of the user (stand entry, 54 bytes).
    PeerBytes entry(52, 0);
    std::memcpy(entry.data(), &kVendor, 4);
    entry[4] = 150;
    entry[43] = 1;
    const PeerBytes cell = Packed(startX + 2, startY, 0);
    std::memcpy(entry.data() + 44, cell.data(), 3);
    PeerBytes sign;
    PutU32(sign, kVendor);
    sign = Joined({sign, Text("Fresh apples", 80)});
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
    const PeerBytes notice = Joined({Text("Siege tonight", 60), Text("Meet at the north gate", 120)});
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x021d)
                 .Expect(0x007d)
                 .Expect(0x0089)
                 .SendTogether({PeerPacket(0x007f, tick), PeerPacket(0x01d8, entry), PeerPacket(0x0131, sign)})
                 .WaitForGo()
                 .SendTogether({PeerPacket(0x0133, shop), PeerPacket(0x012d, setup), PeerPacket(0x0136, own),
                                PeerPacket(0x016f, notice)})
                 .WaitForClose());

    GameDevice device;
    ASSERT_TRUE(device.Start());
    windowMgr.SetWindowMaker([](int id) -> UIWindow* {
        UIWindow* w = nullptr;
        if (id == WID_CHAT) {
            w = new ChatRecorder;
            w->Create(20, 20);
            return w;
        }
        const int place = id == kPlayerShopWnd ? 0 : id == kShopBasketWnd ? 1 : id == kOwnShopWnd ? 2 : -1;
        if (place < 0) {
            w = new UIWindow;
            w->Create(20, 20);
            return w;
        }
        const std::uint32_t colours[] = {0xff2060c0, 0xff20a040, 0xffc08020};
        w = new ShopBox(colours[place]);
        w->Create(180, 120);
        w->Move(20 + 200 * place, 300);
        return w;
    });
    FakeClock clock(1000);
    SetTickRate(60);
    CConnection* connection = CConnection::GetInstance();
    ASSERT_TRUE(connection->Connect(zone.Address()));
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        windowMgr.MakeWindow(WID_CHAT);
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
        EXPECT_NE(windowMgr.GetWindow(kPlayerShopWnd), nullptr);
        EXPECT_NE(windowMgr.GetWindow(kShopBasketWnd), nullptr);
        EXPECT_NE(windowMgr.GetWindow(kShopSetupWnd), nullptr);
        EXPECT_EQ(g_session.m_shopMaxItems, 5);
        EXPECT_NE(windowMgr.GetWindow(kOwnShopWnd), nullptr);
        EXPECT_EQ(g_session.GetOwnShopCount(), 2);
        EXPECT_EQ(g_session.GetOwnShopCountByIndex(11), 5);
        EXPECT_EQ(mode.m_isInputLocked, 1);

        for (int i = 0; i < 30; ++i) {
            clock.Advance(16);
            mode.OnUpdate();
        }
        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        // The shop windows stand where they were placed.
        EXPECT_GT(CountNear(frame, 40, 320, 140, 80, 0x2060c0), 140 * 80 / 2);
        EXPECT_GT(CountNear(frame, 440, 320, 140, 80, 0xc08020), 140 * 80 / 2);
        WriteArtifact("dealings_play_shops.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));
        mode.OnExit();
    }
    connection->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    g_chatLines = nullptr;
    EXPECT_EQ(device.Stop(), 0);
    windowMgr.SetWindowMaker(nullptr);
    ExitWinsock();
}

}  // namespace
