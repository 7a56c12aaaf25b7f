// Trade: requests (refused at once or shown), replies, the partner's offer,
// the user's additions, locks, cancel, the end of the trade and the restore.
#include "session/ModeMsgId.h"
#include "tests/zone/PeopleFixture.h"
#include "wnd/item/UIExchangeWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The count is signed so that a case can pass -1, which goes out as 0xffffffff. An item id of 0
// makes the count an amount of money. The 7 and 4001 are read back as refining level and first
// slot.
std::vector<std::uint8_t> Partner(int itemId, std::int32_t count) {
    return Packet(0x080f).U16(itemId).U8(4).U32(static_cast<std::uint32_t>(count)).U8(1).U8(0).U8(7)
        .U16(4001).U16(0).U16(0).U16(0).bytes;
}
// The answer to an addition holds no amount, only the index and the result; index 0 stands for
// money and result 0 for success.
std::vector<std::uint8_t> AddAck(int index, int result) { return Packet(0x00ea).U16(index).U8(result).bytes; }

class Trade : public PeopleFixture {
protected:
    // The offers and the money live in the global session, so every test starts by putting them
    // into a known state after the base fixture is ready.
    void SetUp() override {
        PeopleFixture::SetUp();
        g_session.m_isTradeRefused = 0;
        g_session.ClearExchangeOffer();
        g_session.ClearPartnerExchangeOffer();
        // PartnerOffers expects item id 0 in the second record, which an id left by an earlier
        // test would spoil.
        for (ItemInfo& record : g_session.m_partnerExchangeOffer) record = ItemInfo();  // the clear keeps the ids
        // OwnAdditionsLeaveTheInventoryAndMoneyAtOnce counts on this amount: 1000 - 300 = 700.
        g_session.m_money = 1000;
    }
    // The id is stored low byte first, so the bytes e6 00 give 0x00e6. The packet needs at least
    // two bytes.
    static int PacketId(const std::vector<std::uint8_t>& p) { return p[0] | p[1] << 8; }
};

}  // namespace

TEST_F(Trade, RequestsAndReplies) {
    // The partner's name is set beforehand because the reply packets do not carry one, and the
    // text for result 5 names the partner.
    const auto chat = [](Fx& f) {
        f.KeepProbes({1});
        f.m_mode.m_exchangePartnerName = "Ann";
    };
    const auto reply2 = [](int r) { return Packet(0x01f5).U8(r).U32(77).U16(42).bytes; };
    // A request without character data passes zeros where the longer form passes 77 and 42. Result
    // 5 is known only in the longer reply; in the short one it gives no output.
    RunRows({
        {"request", &CGameMode::OnExchangeRequest, Packet(0x00e5).Text("Bob", 24).bytes, chat, {"W32.50:Bob,0,0"}},
        {"request with character", &CGameMode::OnExchangeRequest2, Packet(0x01f4).Text("Bob", 24).U32(77).U16(42).bytes,
         chat, {"W32.50:Bob,77,42"}},
        {"too far", &CGameMode::OnExchangeReply, Packet(0x00e7).U8(0).bytes, chat, {kShown, ChatMsg(70, 0xff)}},
        {"busy", &CGameMode::OnExchangeReply, Packet(0x00e7).U8(2).bytes, chat, {kShown, ChatMsg(72, 0xff)}},
        {"refused", &CGameMode::OnExchangeReply, Packet(0x00e7).U8(4).bytes, chat, {kShown, ChatMsg(69, 0xff)}},
        {"cannot trade now", &CGameMode::OnExchangeReply2, reply2(5), chat,
         {kShown, Chat(FormatToString(GetMsgString(1708), "Ann"), 0xff)}},
        {"5 without the character form", &CGameMode::OnExchangeReply, Packet(0x00e7).U8(5).bytes, chat, {}},
    });
    // Result 3 accepts the trade. It is checked here and not in the rows because what matters is
    // the flag, not a recorded line.
    m_mode.m_isExchangeOfferOut = 0;
    Feed(&CGameMode::OnExchangeReply, Packet(0x00e7).U8(3).bytes);
    EXPECT_EQ(m_mode.m_isExchangeOfferOut, 1);
}

// An accepted trade closes the trade window and makes it anew: the new window
// is the real trade window, the offers start empty and the user's is out.
TEST_F(Trade, AnAcceptedTradeOpensANewTradeWindow) {
    // Both reply forms have to take the same path on result 3.
    for (bool withChar : {false, true}) {
        // A probe stands in for the trade window, so the cast further down succeeds only if the
        // handler has made a real UIExchangeWnd. The old pointer is just compared and must not be
        // used after the reply.
        KeepProbes({WID_CHAT, WID_EXCHANGE});
        UIWindow* old = windowMgr.GetWindow(WID_EXCHANGE);
        m_mode.m_exchangePartnerName = "Ann";
        m_mode.m_isExchangeOfferOut = 0;
        // An entry left from before, so that an own count of 0 proves the offers were emptied.
        g_session.m_exchangeOffer[0] = Held(5, 501, 2);
        if (withChar)
            Feed(&CGameMode::OnExchangeReply2, Packet(0x01f5).U8(3).U32(77).U16(42).bytes);
        else
            Feed(&CGameMode::OnExchangeReply, Packet(0x00e7).U8(3).bytes);
        UIWindow* made = windowMgr.GetWindow(WID_EXCHANGE);
        EXPECT_NE(dynamic_cast<UIExchangeWnd*>(made), nullptr) << withChar;
        EXPECT_NE(made, old) << withChar;
        // The pointer is tested first because the checks above do not stop the test when the
        // window is missing.
        EXPECT_TRUE(made && made->m_show) << withChar;
        EXPECT_EQ(m_mode.m_isExchangeOfferOut, 1) << withChar;
        EXPECT_EQ(g_session.GetOwnExchangeItemCount(), 0) << withChar;
    }
}

TEST_F(Trade, RefusedRequestsAreAnsweredAtOnce) {
    g_session.m_isTradeRefused = 1;
    Feed(&CGameMode::OnExchangeRequest, Packet(0x00e5).Text("Bob", 24).bytes);
    EXPECT_EQ(windowMgr.GetWindow(WID_EXCHANGEACCEPT), nullptr);
    // Asserted, since the lines below index into the list.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(PacketId(Sent()[0]), 0x00e6);
    // The byte after the id is the answer. 4 is the same value that the "refused" row above
    // receives in a reply.
    EXPECT_EQ(Sent()[0][2], 4);
    EXPECT_TRUE(m_mode.m_exchangePartnerName.empty());
}

TEST_F(Trade, PartnerOffers) {
    // The two packets differ only in id and count: 501 becomes an offered item, while 0 puts 250
    // into the partner's money and takes up no record.
    Feed(&CGameMode::OnExchangePartnerItem, Partner(501, 3));
    Feed(&CGameMode::OnExchangePartnerItem, Partner(0, 250));
    const ItemInfo item = g_session.GetOtherExchangeItem(0);
    EXPECT_EQ(item.GetItemId(), 501);
    EXPECT_EQ(item.m_num, 3);
    // The partner's packet has no inventory index, so the record is marked with -1.
    EXPECT_EQ(item.m_itemIndex, -1);
    EXPECT_EQ(item.m_refiningLevel, 7);
    EXPECT_EQ(item.m_slot[0], 4001);
    EXPECT_EQ(g_session.m_partnerExchangeZell, 250);
    EXPECT_TRUE(Sent().empty());
    // A negative count is no offer: the trade is cancelled and nothing is added.
    for (int itemId : {502, 0}) {
        // Emptied in each round so that the single packet counted below is the cancel for this id.
        Sent().clear();
        Feed(&CGameMode::OnExchangePartnerItem, Partner(itemId, -1));
        ASSERT_EQ(Sent().size(), 1u) << itemId;
        EXPECT_EQ(PacketId(Sent()[0]), 0x00ed);
    }
    // Record 1 is where item 502 would have landed, and the money still shows the earlier 250.
    EXPECT_EQ(g_session.GetOtherExchangeItem(1).GetItemId(), 0);
    EXPECT_EQ(g_session.m_partnerExchangeZell, 250);
}

TEST_F(Trade, OwnAdditionsLeaveTheInventoryAndMoneyAtOnce) {
    KeepProbes({1});
    g_session.m_inventory.push_back(Held(5, 501, 10));
    // The answer names only the index, so the amount has to be remembered from the request: 4 of
    // the 10 potions move to the offer and 6 remain.
    m_mode.m_exchangeAddPending = 1;
    m_mode.m_lastExchangeAmount = 4;
    Feed(&CGameMode::OnExchangeAddAck, AddAck(5, 0));
    EXPECT_EQ(m_mode.m_exchangeAddPending, 0);
    EXPECT_EQ(g_session.GetOwnExchangeItem(0).m_num, 4);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 6);
    m_mode.m_lastExchangeAmount = 300;
    Feed(&CGameMode::OnExchangeAddAck, AddAck(0, 0));
    EXPECT_EQ(g_session.m_money, 700);
    EXPECT_EQ(g_session.m_exchangeZell, 300);
    // Drops the lines of the two successful additions, so the next Take() holds the refusal alone.
    Take();
    Feed(&CGameMode::OnExchangeAddAck, AddAck(5, 1));
    EXPECT_EQ(Take(), (std::vector<std::string>{kShown, ChatMsg(73, 0xff)}));
    // Result 2 fails without a word. After both refusals the potions are still 6, although the
    // remembered amount is 300.
    Feed(&CGameMode::OnExchangeAddAck, AddAck(5, 2));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 6);
}

TEST_F(Trade, LocksCancelDoneAndRestore) {
    const auto trading = [](Fx& f) {
        f.KeepProbes({1, 31, 32});
        f.m_mode.m_isExchangeOfferOut = 1;
    };
    // Lock side 0 sends message 51 and side 1 message 52 to window 31, and other values are
    // ignored. An end result other than 0 or 1 still shows the chat but adds no text.
    RunRows({
        {"own lock", &CGameMode::OnExchangeLocked, Packet(0x00ec).U8(0).bytes, trading, {"W31.51:0,0,0"}},
        {"partner lock", &CGameMode::OnExchangeLocked, Packet(0x00ec).U8(1).bytes, trading, {"W31.52:0,0,0"}},
        {"other side", &CGameMode::OnExchangeLocked, Packet(0x00ec).U8(2).bytes, trading, {}},
        {"cancelled", &CGameMode::OnExchangeCancelled, Packet(0x00ee).bytes, trading, {kShown, ChatMsg(74, 0xff)}},
        {"done", &CGameMode::OnExchangeDone, Packet(0x00f0).U8(0).bytes, trading, {kShown, ChatMsg(75, 0xffff00)}},
        {"failed", &CGameMode::OnExchangeDone, Packet(0x00f0).U8(1).bytes, trading, {kShown, ChatMsg(76, 0xff)}},
        {"done, other result", &CGameMode::OnExchangeDone, Packet(0x00f0).U8(2).bytes, trading, {kShown}},
    });
    // The table keeps the handler as a member pointer so that three different handlers can share
    // one loop. Only the end with result 0 leaves the flag at 1; the failed, cancelled and
    // restored trades clear it.
    const struct {
        void (CGameMode::*handler)(const char*);
        std::vector<std::uint8_t> packet;
        int offerOut;
    } ends[] = {
        {&CGameMode::OnExchangeDone, Packet(0x00f0).U8(0).bytes, 1},  // a trade that went through keeps them out
        {&CGameMode::OnExchangeDone, Packet(0x00f0).U8(1).bytes, 0},
        {&CGameMode::OnExchangeCancelled, Packet(0x00ee).bytes, 0},
        {&CGameMode::OnExchangeRestore, Packet(0x00f1).bytes, 0},
    };
    for (const auto& end : ends) {
        // Set in each round, as an end that clears it would otherwise decide the next result.
        m_mode.m_isExchangeOfferOut = 1;
        Feed(end.handler, end.packet);
        EXPECT_EQ(m_mode.m_isExchangeOfferOut, end.offerOut);
    }
}
