// The whole program on the real device against a scripted zone server: the
// server opens the auction window, whose first armour search it checks; an
// item name typed into the search box goes out as a name search, field by
// field; the server's result page fills the rows and the frame is kept.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UITextButton.h"
#include "wnd/social/UIAuctionWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x0090};

// Zero bytes are kept, so a comparison with the result also covers the padding behind a name.
std::string Field(ByteReader& r, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(r.U8());
    return s;
}

// type, number, name field, page: the search request after its id.
bool IsSearch(ByteReader& r, int type, const std::string& name, int page) {
    // The fields are read in wire order, 2 + 4 + 24 + 2 = 32 bytes, before anything is compared,
    // so the check for leftover bytes sees the whole body.
    const int kind = r.U16();
    const std::uint32_t number = r.U32();
    const std::string field = Field(r, 24);
    const int asked = r.U16();
    // The expected name is padded with zeros to 24 bytes, so stray bytes after the name in the
    // request make the check fail.
    std::string expected(24, '\0');
    expected.replace(0, name.size(), name);
    return !r.Failed() && r.Remaining() == 0 && kind == type && number == 0 && field == expected && asked == page;
}

// One auction record of 83 bytes.
PeerBytes Auction(std::uint32_t id, const std::string& seller, int itemId, std::uint32_t price,
                  std::uint32_t buyNow, const std::string& buyer) {
    // The sizes add up to 4 + 24 + 2 + 4 + 2 + 3 + 8 + 4 + 4 + 24 + 4 = 83. Both names must fill
    // exactly 24 bytes, or the later fields and the next record would shift.
    PeerBytes out;
    PutU32(out, id);
    const PeerBytes sellerField = FieldText(seller, 24);
    out.insert(out.end(), sellerField.begin(), sellerField.end());
    PutU16(out, static_cast<std::uint16_t>(itemId));
    PutU32(out, 4);
    PutU16(out, 1);
    out.insert(out.end(), {1, 0, 0});
    out.insert(out.end(), 8, 0);
    PutU32(out, price);
    PutU32(out, buyNow);
    const PeerBytes buyerField = FieldText(buyer, 24);
    out.insert(out.end(), buyerField.begin(), buyerField.end());
    PutU32(out, 1700000000);
    return out;
}

TEST(AuctionPlay, SearchByNameAndShowTheResultPage) {
    PrepareZonePlay(kUser);
    WriteSkin();
    PeerBytes open;
    PutU32(open, 0);
    PeerBytes page;  // page count, entry count, entries
    PutU32(page, 2);
    PutU32(page, 2);
    // The percent signs check that a seller's name is shown as plain text and not used as a format
    // string.
    const PeerBytes first = Auction(501, "Ann %s%n", 1201, 15000, 30000, "Bo");
    // This name fills its field and leaves no room for a closing zero, so the reader must stop at
    // 24 bytes. Both prices are above 2147483647 and must be kept unsigned.
    const PeerBytes second = Auction(502, std::string(24, 'Z'), 1201, 4000000000u, 4100000000u, "");
    page.insert(page.end(), first.begin(), first.end());
    page.insert(page.end(), second.begin(), second.end());
    // Set by the server's check and tested after the play has ended, so the run cannot pass
    // without the name search having arrived.
    bool searched = false;
    ScriptedPeer zone("zone", kPeerBuffers);
    zone.Run(EnterGameZone()
                 .Send(PeerPacket(0x025f, open))
                 .ExpectPassingOver(0x0251, kPassOver, [](ByteReader& r) { return IsSearch(r, 0, "", 1); },
                                    "the first armour page")
                 .ExpectPassingOver(0x0251, kPassOver,
                                    [&](ByteReader& r) { return searched = IsSearch(r, 4, "Short Knife", 1); },
                                    "the name search")
                 .Send(PeerPacket(0x0252, page))
                 .WaitForClose());
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        // The window is looked up afresh on each call, and the cast of a null result is null, so
        // this can be polled before the window exists.
        const auto auction = [] { return dynamic_cast<UIAuctionWnd*>(windowMgr.GetWindow(WID_AUCTION)); };
        ASSERT_TRUE(frames([&] { return auction() != nullptr; })) << zone.Error();
        UIAuctionWnd* w = auction();
        w->Move(40, 60);
        // Opening the window has already sent a search of type 0 with an empty name; this one goes
        // out as type 4 with the typed text, again for page 1.
        w->m_searchBox->SetText("Short Knife");
        w->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kSearchId, 0, 0);
        EXPECT_EQ(w->m_isSearching, 1);
        // Both conditions are needed: the list shows that the page was stored, and the cleared
        // flag that the window has taken it up.
        ASSERT_TRUE(frames([&] { return g_session.m_auctionList.size() == 2 && !w->m_isSearching; }))
            << zone.Error();
        EXPECT_EQ(w->m_pageCount, 2);
        KeepFrame(mode, "auction-play-results.bmp");
        // The row carries the auction's id, not its position in the list.
        EXPECT_EQ(w->m_rowNames[0]->m_userData, 501u);
        EXPECT_EQ(w->m_rowSellers[0]->m_toolTip, "Ann %s%n");
        EXPECT_EQ(w->m_rowSellers[1]->m_toolTip, std::string(24, 'Z'));
        EXPECT_EQ(w->m_rowBuyers[0]->m_toolTip, "Bo");
        // The server reported two pages and the first is shown, so the button for the next one
        // must be in view.
        EXPECT_GT(w->m_nextButton->m_y, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        ASSERT_TRUE(frames([] { return windowMgr.GetWindow(WID_AUCTION) == nullptr; }));
    });
    EXPECT_TRUE(searched);
}

}  // namespace
