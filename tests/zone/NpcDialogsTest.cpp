// NPC talk and NPC shops: the say and menu windows, input lock, the close
// state, the buy-or-sell choice, the shop lists and the deal results.
#include "app/config/ClientInfo.h"
#include "session/ModeMsgId.h"
#include "tests/zone/PeopleFixture.h"
#include "ui/controls/UIListBox.h"
#include "wnd/social/UIChooseWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Length() comes last, when the text is already in the packet. The text is a std::string, so it
// can carry a NUL in its middle, as one case below needs.
std::vector<std::uint8_t> Talk(std::uint16_t id, std::uint32_t npc, const std::string& text) {
    return Variable(id).U32(npc).Raw(text).Length().bytes;
}
std::vector<std::uint8_t> Npc(std::uint16_t id, std::uint32_t npc) { return Packet(id).U32(npc).bytes; }
std::vector<std::uint8_t> Result(std::uint16_t id, int r) { return Packet(id).U8(static_cast<std::uint32_t>(r)).bytes; }

// The helpers look at the real menu window. The cast gives null when the window is absent or is
// only a probe, and the helpers then answer with a marker row or -1, so a missing menu cannot pass
// for an empty one.
class NpcDialogs : public PeopleFixture {
public:
    static UIChooseWnd* Menu() { return dynamic_cast<UIChooseWnd*>(windowMgr.GetWindow(WID_CHOOSE)); }
    static std::vector<std::string> MenuRows() {
        UIChooseWnd* menu = Menu();
        return menu && menu->m_menuList ? menu->m_menuList->m_items : std::vector<std::string>{"(no menu window)"};
    }
    static int MenuNpc() { return Menu() ? Menu()->m_npcId : -1; }
};

}  // namespace

TEST_F(NpcDialogs, SayNextCloseAndMenu) {
    // Window 16 is not among the kept ones here, yet the say and next rows expect messages to it:
    // those two packets open the say window themselves.
    const auto none = [](Fx& f) { f.KeepProbes({1}); };
    const auto saying = [](Fx& f) { f.KeepProbes({1, 16}); };
    // A log line reads W, window id, message, then the arguments; for a say these are the text and
    // the NPC id. The NUL case passes the length 7 (2 + 1 + 4) to std::string, since the
    // constructor without a length would stop at the NUL and the junk would never reach the
    // handler.
    RunRows({
        {"say", &CGameMode::OnNpcSay, Talk(0x00b4, 50, "Hello"), none, {"W16.26:Hello,50,0"}},
        {"say stops at a NUL", &CGameMode::OnNpcSay, Talk(0x00b4, 50, std::string("Hi\0junk", 7)), none,
         {"W16.26:Hi,50,0"}},
        {"next", &CGameMode::OnNpcNext, Npc(0x00b5, 50), none, {"W16.25:0,0,0"}},
        {"close with the say window open", &CGameMode::OnNpcClose, Npc(0x00b6, 50), saying,
         {"W16.32:0,0,0", "W16.63:0,0,0"}},
    });
}

// The menu window is closed and made anew for every menu: the rows and the
// NPC of the real menu window, and the close state the say window is sent.
TEST_F(NpcDialogs, EachMenuIsANewMenuWindow) {
    // The texts are choices separated by colons. "Buy::Sell:" splits into Buy, an empty piece,
    // Sell and another empty piece, which leaves two rows. The lines are what the say window
    // receives: message 32 if it is open, nothing if it is not.
    const struct {
        const char* name;
        std::string text;
        bool saying;
        std::vector<std::string> rows;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty choices are skipped", "Buy::Sell:", true, {"Buy", "Sell"}, {"W16.32:0,0,0"}},
        {"a menu of nothing", ":", false, {}, {}},
        {"the last choice needs no colon", "Yes:No", false, {"Yes", "No"}, {}},
    };
    for (const auto& c : cases) {
        // The fixture is rebuilt for each case, so no window, log line or lock carries over from
        // the case before. The last teardown is left to the test framework.
        TearDown();
        SetUp();
        KeepProbes({WID_CHAT});
        if (c.saying) KeepProbes({WID_SAYDIALOG});
        // A real menu window already holding the row "old" stands in the way. If the handler
        // reused it, that row would show up in MenuRows().
        auto* old = KeepWindow<UIChooseWnd>(WID_CHOOSE);
        old->SendMsg(nullptr, UIChooseWnd::UM_ADDMENUITEM, reinterpret_cast<std::intptr_t>("old"), 0, 0);
        Log().clear();
        Feed(&CGameMode::OnNpcMenu, Talk(0x00b7, 50, c.text));
        EXPECT_EQ(Take(), c.lines) << c.name;
        EXPECT_EQ(MenuRows(), c.rows) << c.name;
        EXPECT_EQ(MenuNpc(), 50) << c.name;
    }
}

TEST_F(NpcDialogs, InputLockAndClosingWithoutTheSayWindow) {
    KeepProbes({17});
    Feed(&CGameMode::OnNpcSay, Talk(0x00b4, 50, "x"));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);
    EXPECT_EQ(m_mode.m_dialogNpcId, 50u);
    // Without the say window there is no close button to wait for, so the close packet has to
    // release the lock itself. It must not open either window to do so.
    windowMgr.DeleteWindow(WID_SAYDIALOG);
    Feed(&CGameMode::OnNpcClose, Npc(0x00b6, 51));
    EXPECT_EQ(m_mode.m_npcTalkLock, 0);
    // The close packet also sets the dialog's NPC, here from 50 to 51.
    EXPECT_EQ(m_mode.m_dialogNpcId, 51u);
    EXPECT_EQ(windowMgr.GetWindow(WID_SAYDIALOG), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_CHOOSE), nullptr);
}

// The talk packets and the close button share one lock: the say window's
// close answer unlocks the world input the talk locked.
TEST_F(NpcDialogs, TheCloseButtonUnlocksWhatTheTalkLocked) {
    Feed(&CGameMode::OnNpcSay, Talk(0x00b4, 50, "x"));
    Feed(&CGameMode::OnNpcMenu, Talk(0x00b7, 50, "Yes:No"));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1);
    // Dropping items on the ground is one of the world inputs that the lock holds back.
    EXPECT_FALSE(m_mode.CanDropOnGround());
    Feed(&CGameMode::OnNpcClose, Npc(0x00b6, 50));
    EXPECT_EQ(m_mode.m_npcTalkLock, 1) << "the open say window only offers closing";
    m_mode.SendMsg(MM_REQ_PKT_0146, 50, 0, 0);  // what the say window's close button sends
    EXPECT_EQ(m_mode.m_npcTalkLock, 0);
    EXPECT_TRUE(m_mode.CanDropOnGround());
    EXPECT_EQ(windowMgr.GetWindow(WID_SAYDIALOG), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_CHOOSE), nullptr);
    ASSERT_FALSE(Sent().empty());
    // The packet id 0x0146 with its low byte first, then the NPC id 50 in four bytes.
    EXPECT_EQ(Sent().back(), (std::vector<std::uint8_t>{0x46, 0x01, 50, 0, 0, 0}));
}

TEST_F(NpcDialogs, TextsLongerThanTheTalkBufferAreCut) {
    const std::string longText(5000, 'a');
    KeepProbes({WID_SAYDIALOG});
    Feed(&CGameMode::OnNpcSay, Talk(0x00b4, 50, longText));
    Feed(&CGameMode::OnNpcMenu, Talk(0x00b7, 50, longText));
    const auto lines = Take();
    ASSERT_EQ(lines.size(), 2u);
    // A say text keeps at most 2051 bytes, while a menu text keeps 2047. The menu text has no
    // colon, so what is left of it forms a single row.
    EXPECT_EQ(lines[0], "W16.26:" + std::string(2051, 'a') + ",50,0");
    EXPECT_EQ(lines[1], "W16.32:0,0,0");
    EXPECT_EQ(MenuRows(), std::vector<std::string>{std::string(2047, 'a')});
    EXPECT_EQ(MenuNpc(), 50);
    // Service 10 puts the character-set prefix before the text, inside the same buffer.
    g_serviceType = 10;
    Feed(&CGameMode::OnNpcSay, Talk(0x00b4, 50, longText));
    const auto prefixed = Take();
    ASSERT_EQ(prefixed.size(), 1u);
    // The total stays at 2051 with the prefix included, so the talk itself loses as many bytes as
    // the prefix takes.
    EXPECT_EQ(prefixed[0].size(), std::string("W16.26:").size() + 2051 + std::string(",50,0").size());
    EXPECT_EQ(prefixed[0].compare(0, 8, "W16.26:|"), 0);
}

TEST_F(NpcDialogs, ACutTextEndsAfterItsLastWholeCharacter) {
    // 2,050 bytes and two double-byte characters: the first would end past the say buffer.
    const int savedCodePage = g_codePage;
    // In code page 949 the bytes B0 A1 form one character. The old code page is put back before
    // the first ASSERT, because a failing ASSERT leaves the test at once and would skip the
    // restore.
    g_codePage = 949;
    const std::string text = std::string(2050, 'a') + "\xB0\xA1\xB0\xA1";
    KeepProbes({WID_SAYDIALOG});
    Feed(&CGameMode::OnNpcSay, Talk(0x00b4, 50, text));
    Feed(&CGameMode::OnNpcMenu, Talk(0x00b7, 50, std::string(2045, 'b') + "\xB0\xA1:"));
    g_codePage = savedCodePage;
    const auto lines = Take();
    ASSERT_EQ(lines.size(), 2u);
    // The first double-byte character would need bytes 2051 and 2052, one more than the 2051 that
    // fit, so the whole character is dropped and 2050 bytes remain.
    EXPECT_EQ(lines[0], "W16.26:" + std::string(2050, 'a') + ",50,0");
    // Here the character ends exactly at byte 2047 (2045 + 2) and is kept. Only the colon after it
    // is cut off, and the last choice needs none.
    EXPECT_EQ(MenuRows(), std::vector<std::string>{std::string(2045, 'b') + "\xB0\xA1"});
}

TEST_F(NpcDialogs, ShopListsAndResults) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    const auto shop = [](Fx& f) { f.KeepProbes({1, 22, 23, 24}); };
    const auto held = [](Fx& f) {
        f.KeepProbes({1});
        g_session.m_inventory.push_back(Held(5, 501, 3));
    };
    // An entry takes 11 bytes: two prices, a type byte and the item id. The four bytes after it
    // are too few for another entry and must be ignored.
    const auto buyList = Variable(0x00c6).U32(100).U32(90).U8(0).U16(501).U32(7).Length().bytes;  // one and a partial
    // An entry takes 10 bytes: the inventory index and two prices. Index 5 is held in the sell row
    // below, index 9 is not.
    const auto sellList = Variable(0x00c7).U16(5).U32(50).U32(40).U16(9).U32(1).U32(1).Length().bytes;
    // Window 22 opens for both lists, and the first argument of its message 36 tells them apart: 0
    // for buying, 1 for selling. Window 23 goes with the buy list and window 24 with the sell
    // list. Buying and selling share the success message 54, and buy result 4 shows nothing at
    // all.
    RunRows({
        {"deal choice", &CGameMode::OnNpcDealChoice, Npc(0x00c4, 50), shop, {"W25.28:50,0,0"}},
        {"buy list", &CGameMode::OnNpcBuyList, buyList, chat, {"W22.36:0,0,0", "W22.23:0,0,0", "W23.36:0,0,0", "W23.23:0,0,0"}},
        {"sell list", &CGameMode::OnNpcSellList, sellList, held, {"W22.36:1,0,0", "W22.23:0,0,0", "W24.23:0,0,0"}},
        {"bought", &CGameMode::OnNpcBuyResult, Result(0x00ca, 0), shop, {kShown, ChatMsg(54, 0xffff00)}},
        {"too heavy", &CGameMode::OnNpcBuyResult, Result(0x00ca, 2), shop, {kShown, ChatMsg(56, 0xff)}},
        {"too many kinds", &CGameMode::OnNpcBuyResult, Result(0x00ca, 3), shop, {kShown, ChatMsg(221, 0xff)}},
        {"buy result 4", &CGameMode::OnNpcBuyResult, Result(0x00ca, 4), shop, {}},
        {"sold", &CGameMode::OnNpcSellResult, Result(0x00cb, 0), shop, {kShown, ChatMsg(54, 0xffff00)}},
        {"sale failed", &CGameMode::OnNpcSellResult, Result(0x00cb, 1), shop, {kShown, ChatMsg(57, 0xff)}},
    });
}

TEST_F(NpcDialogs, ShopListsFillTheSessionAndResultsCloseTheShop) {
    g_session.m_inventory.push_back(Held(5, 501, 3));
    Feed(&CGameMode::OnNpcBuyList, Variable(0x00c6).U32(100).U32(90).U8(0).U16(501).U32(7).Length().bytes);
    ASSERT_EQ(g_session.m_npcShopItems.size(), 1u);
    // Goods on offer are not in the inventory, so they carry the index -1. The price kept is the
    // first of the two sent, 100 and not 90.
    EXPECT_EQ(g_session.m_npcShopItems.front().m_itemIndex, -1);
    EXPECT_EQ(g_session.m_npcShopItems.front().GetItemId(), 501);
    EXPECT_EQ(g_session.m_npcShopItems.front().m_price, 100);
    // A sell list naming no held index opens an empty shop.
    Feed(&CGameMode::OnNpcSellList, Variable(0x00c7).U16(9).U32(1).U32(1).Length().bytes);
    // Each list replaces the one before it: the bought item 501 is gone although index 9 added
    // nothing.
    EXPECT_TRUE(g_session.m_npcShopItems.empty());
    EXPECT_NE(windowMgr.GetWindow(WID_ITEMSELL), nullptr);
    Feed(&CGameMode::OnNpcSellList, Variable(0x00c7).U16(5).U32(50).U32(40).Length().bytes);
    ASSERT_EQ(g_session.m_npcShopItems.size(), 1u);
    EXPECT_EQ(g_session.m_npcShopItems.front().m_itemIndex, 5);
    // A finished sale empties the list and closes the shop and sell windows together.
    Feed(&CGameMode::OnNpcSellResult, Result(0x00cb, 0));
    EXPECT_TRUE(g_session.m_npcShopItems.empty());
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSHOP), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMSELL), nullptr);
}
