// The item description window, its combined-card twin, the skill
// description and the card illustration, as the window manager makes them:
// what each shows from session records and item tables (hostile texts among
// them), its size and buttons, and the windows it opens.
#include <cstdio>
#include <string>
#include <vector>

#include "app/script/ScriptMgr.h"
#include "platform/file/Folder.h"
#include "res/file/File.h"
#include "res/file/FileSystem.h"
#include "session/tables/ItemTables.h"
#include "tests/support/KeptWindows.h"
#include "tests/support/TimeZone.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleSkinDescribe.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/item/UIBookWnd.h"
#include "wnd/item/UICardItemIllustWnd.h"
#include "wnd/item/UIItemCollectionWnd.h"
#include "wnd/item/UISkillDescribeWnd.h"
#include "wnd/item/PetEggView.h"

namespace {

using namespace item_test;

// The tests make the description windows through the window manager, hand them item records or
// skill numbers by message and compare the resulting rows, sizes, button places and follow-up
// windows. The fixture supplies the global item, card and book tables and puts a recording window
// in the chat's place, so that notices can be read back. Show sends a record to the item window or
// its combined twin, and Describe does the same for the skill window with a script function that
// stands in for the game's texts. Several texts hold percent signs on purpose: they have to come
// out unchanged. Showing the same thing a second time has its own meaning, so the order of calls
// within a test matters.
constexpr int kSword = 1201, kCard = 4001, kOtherCard = 4002, kEgg = 9001, kBook = 7001, kPotion = 501;

// Records every message a window gets; the chat lines with their colours.
class Probe : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // The text is copied at once, because the pointer is only the sender's for the length of
        // the call. Null is skipped, since a string cannot be built from it.
        if (message == UM_SETCHATLINE && a) lines.push_back({reinterpret_cast<const char*>(a), b});
        // This message goes to the comparison window and carries a card id as text, so it is kept
        // apart from the chat lines.
        if (message == 64 && a) compared.push_back({reinterpret_cast<const char*>(a), b});
        // The message still goes on to the base class, so the probe behaves as an ordinary window
        // towards its sender.
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::pair<std::string, std::intptr_t>> lines, compared;
};

// Fills the tables with a two-slot sword, two cards, an egg and a book, and erases these ids again
// before the base fixture is torn down.
class DescribeWnd : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        ItemTableEntry& sword = g_itemTable[kSword];
        sword.identifiedName = "Sword";
        sword.identifiedResName = "sword";
        sword.unidentifiedName = "Blade";
        sword.unidentifiedResName = "blade";
        // Taken as a format string, %s and %n would read and write through arguments that do not
        // exist. The tests expect the characters themselves in the rows.
        sword.identifiedDesc = {"A plain %s%n sword.", "Attack: 25"};
        sword.unidentifiedDesc = {"Unknown blade."};
        sword.slotCount = 2;
        for (int card : {kCard, kOtherCard}) {
            g_itemTable[card].identifiedName = card == kCard ? "Sea Card" : "Hill Card";
            g_cardTable[card].illustName = card == kCard ? "sea_card" : "hill_card";
        }
        g_itemTable[kEgg].identifiedName = "Egg";
        g_itemTable[kEgg].identifiedDesc = {"An egg."};
        g_itemTable[kBook].identifiedName = "Sea Tales";
        // Having the id in the book table is what matters here; the entry itself stays empty.
        g_bookItemTable[kBook] = {};
        m_chat = KeepWindow<Probe>(WID_CHAT);
    }
    void TearDown() override {
        for (int id : {kSword, kCard, kOtherCard, kEgg, kBook}) g_itemTable.erase(id);
        g_cardTable.erase(kCard);
        g_cardTable.erase(kOtherCard);
        g_bookItemTable.erase(kBook);
        ItemWndFixture::TearDown();
    }
    // MakeWindow hands back the window if it is already open, so a second call reaches the same
    // one. The message may close that window when the same item is shown again, and the returned
    // pointer must then not be used.
    static UIItemCollectionWnd* Show(const ItemInfo& item, int flag = 0, int id = WID_ITEMCOLLECTION) {
        auto* view = dynamic_cast<UIItemCollectionWnd*>(windowMgr.MakeWindow(id));
        if (view) view->SendMsg(nullptr, UM_SETITEMINFO, reinterpret_cast<std::intptr_t>(&item), flag, 0);
        return view;
    }
    // Copies the rows, so they can be compared after the window has changed or gone.
    static std::vector<std::string> Rows(UIItemCollectionWnd* view) { return view->m_textList->m_items; }
    Probe* m_chat = nullptr;
};

// Only the identified sword of type 4 gets the taller window, 149 instead of 120, which makes room
// for the card slots. The shown count is four for type 4 and falls back to the table's two when
// the first slot holds 255 or the type is another. The unidentified sword counts four but stays at
// 120.
TEST_F(DescribeWnd, SizeSlotsAndLinesByTheItem) {
    struct Case {
        const char* name;
        int type;
        bool identified;
        int firstCard;
        int height, shownSlots;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"unidentified sword", 4, false, 0, 120, 4, {"Unknown blade."}},
        {"identified sword", 4, true, 0, 149, 4, {"A plain %s%n sword.", "Attack: 25"}},
        {"made sword", 4, true, 255, 120, 2, {"A plain %s%n sword.", "Attack: 25"}},
        {"sword as no equipment", 3, true, 0, 120, 2, {"A plain %s%n sword.", "Attack: 25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the next case would reach the window of the last one instead of a new one.
        windowMgr.RemoveAllWindows();
        ItemInfo sword = Item(3, kSword, c.type, 1);
        sword.m_isIdentified = c.identified;
        sword.m_slot[0] = c.firstCard;
        UIItemCollectionWnd* view = Show(sword);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_w, 280);
        EXPECT_EQ(view->m_h, c.height);
        EXPECT_EQ(view->ShownSlotCount(), c.shownSlots);
        EXPECT_EQ(Rows(view), c.rows);
        EXPECT_EQ(view->m_pictureName,
                  std::string("유저인터페이스\\collection\\") + (c.identified ? "sword" : "blade") + ".bmp");
        // Nothing is compared after this: the drawing code only has to get through each of the
        // four layouts.
        view->OnDraw();
    }
}

// The first record opens the window, the one refined to 4 replaces it in place, and sending that
// one again closes it. So the refine level is part of what makes two records the same. With the
// flag set to 1 the repeat leaves the window open.
TEST_F(DescribeWnd, TheSameItemTwiceClosesAnotherRefineReplaces) {
    ItemInfo sword = Item(3, kSword, 4, 1);
    ASSERT_NE(Show(sword), nullptr);
    sword.m_refiningLevel = 4;
    UIItemCollectionWnd* view = Show(sword);
    EXPECT_EQ(view->m_item.m_refiningLevel, 4);
    EXPECT_TRUE(windowMgr.GetWindow(WID_ITEMCOLLECTION));
    Show(sword);
    EXPECT_FALSE(windowMgr.GetWindow(WID_ITEMCOLLECTION));
    // Shown as another item's extra card, the same record does not close it.
    view = Show(sword, 1);
    Show(sword, 1);
    EXPECT_TRUE(windowMgr.GetWindow(WID_ITEMCOLLECTION));
}

// The sword has two slots of its own, so the card in the third slot counts as an extra one. It
// opens in the combined window without a view button, and the comparison window is told its id.
// The card in the first slot takes over that same window, gets the button and sends no further
// comparison.
TEST_F(DescribeWnd, ACardBeyondTheSlotsOpensTheCombinedWindowAndTellsTheComparison) {
    Probe* compare = KeepWindow<Probe>(WID_ITEMPARAMCHANGEDISPLAY);
    ItemInfo sword = Item(3, kSword, 4, 1);
    sword.m_slot[0] = kCard;
    sword.m_slot[2] = kOtherCard;  // the third slot: beyond the sword's two
    UIItemCollectionWnd* view = Show(sword);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_h, 149);
    struct Hit {
        int x, y, slot;
    };
    // The points sit on the edges: the first slot runs from x 4 to 27, with misses at 3 and 28,
    // and the row starts at y 124, with a miss at 123.
    const Hit hits[] = {{4, 140, 0}, {27, 140, 0}, {28, 140, -1}, {29, 140, 1}, {56, 140, 2},
                        {56, 123, -1}, {56, 124, 2}, {104, 140, 3}, {3, 140, -1}};
    for (const Hit& h : hits) {
        const int slot = view->CardSlotAt(h.x, h.y);
        // Slot 1 and slot 3 hold no card.
        EXPECT_EQ(slot, h.slot == 1 || h.slot == 3 ? -1 : h.slot) << h.x << ", " << h.y;
    }
    view->OnRBtnDown(60, 140);
    auto* combined = dynamic_cast<UIItemCollectionWnd*>(windowMgr.GetWindow(WID_COMBINEDCARDITEMCOLLECTION));
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->m_item.GetItemId(), kOtherCard);
    EXPECT_EQ(combined->m_item.m_itemType, 6);
    EXPECT_EQ(combined->m_viewButton->m_y, -100) << "no view button for an extra card";
    // The size is asserted first, because the next line reads the first element.
    ASSERT_EQ(compare->compared.size(), 1u);
    EXPECT_EQ(compare->compared[0].first, std::to_string(kOtherCard));
    // A card inside the slots: the view button shows for it in the combined window.
    view->OnRBtnDown(10, 140);
    // The pointer from the first click is used again: the second click changes the record in the
    // open window and does not make a new one.
    EXPECT_EQ(combined->m_item.GetItemId(), kCard);
    EXPECT_EQ(combined->m_viewButton->m_y, 6);
    EXPECT_EQ(compare->compared.size(), 1u);
    combined->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    EXPECT_FALSE(windowMgr.GetWindow(WID_COMBINEDCARDITEMCOLLECTION));
    // Closing the twin leaves the main description open, although both are of the same class.
    EXPECT_TRUE(windowMgr.GetWindow(WID_ITEMCOLLECTION));
}

// The pet's name is 40 letters and %s, and only the first 24 characters are shown. Name, rename
// state, level, hunger, intimacy and accessory make six rows, and the egg's own description
// follows as the seventh.
TEST_F(DescribeWnd, APetEggShowsSixPetLinesAboveItsDescription) {
    UIItemCollectionWnd* view = Show(Item(5, kEgg, 7, 1));
    ASSERT_NE(view, nullptr);
    PetEggView egg{12, 50, 900, 1, 1, std::string(40, 'P') + "%s"};
    // The egg's item is shown first and the pet data follows in a message of its own, which puts
    // its rows above the description already there.
    view->SendMsg(nullptr, UIItemCollectionWnd::UM_SHOWPETEGG, reinterpret_cast<std::intptr_t>(&egg), 0, 0);
    std::string hunger, intimacy;
    // The words for 50 and 900 are taken from the session, so the test does not repeat the limits
    // at which they change.
    CSession::GetHungerText(50, hunger);
    CSession::GetIntimacyText(900, intimacy);
    const std::vector<std::string> expected = {std::string(24, 'P'), "이름 변경됨", "레벨 : 12",
                                               "만복도 : " + hunger,  "친밀도 : " + intimacy,
                                               "악세사리 : 장착됨",  "An egg."};
    EXPECT_EQ(Rows(view), expected);
    // The next item drops the pet lines.
    view = Show(Item(3, kSword, 4, 1));
    // A pet level of -1 stands for no pet, and only the sword's two rows remain.
    EXPECT_EQ(view->m_petLevel, -1);
    EXPECT_EQ(Rows(view).size(), 2u);
}

// The end date reads in the message text's date form ("%m월 %d일 %H시 %M분" of the
// built-in texts), here 17:00 on 15 January 2027 in the fixed time zone.
TEST_F(DescribeWnd, ARentedItemNamesItsEndFirst) {
    // In this notation the sign is turned round: -9 means nine hours ahead of UTC. 1800000000 is
    // 08:00 UTC, so the local time is 17:00.
    SetTestTimeZone("KST-9");
    ItemInfo sword = Item(3, kSword, 4, 1);
    sword.m_expireTime = 1800000000;
    UIItemCollectionWnd* view = Show(sword);
    // The date text is built while the item is shown, so the zone can go back right away, ahead of
    // the assertion that may leave the test early.
    ClearTestTimeZone();
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> rows = Rows(view);
    ASSERT_GE(rows.size(), 3u);  // the date's rows, wrapped at 32 bytes, then the description
    EXPECT_EQ(rows[rows.size() - 2], "A plain %s%n sword.");
    EXPECT_EQ(rows.back(), "Attack: 25");
    std::string dateRows;
    // Written as i + 2 < size, so that the unsigned size is not taken below zero. The last two
    // rows are the description and are left out.
    for (std::size_t i = 0; i + 2 < rows.size(); ++i) {
        // The 7 on top of the wrapping width is the length of a colour code such as ^ff0000, which
        // a row may hold beside its text.
        EXPECT_LE(rows[i].size(), 32u + 7u) << rows[i];
        dateRows += rows[i];
    }
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // joined rows begin with the red date.
    EXPECT_EQ(dateRows.rfind("^ff000001월 15일 17시 00분", 0), 0u) << dateRows;
    // A percent sign left over would mean that part of the date form was not filled in.
    EXPECT_EQ(dateRows.find('%'), std::string::npos) << dateRows;
    EXPECT_EQ(view->m_item.m_expireTime, 1800000000u);
}

// The same command opens the illustration and, sent again, closes it. For an item that is no card
// the button is moved from y 6 to -94, 100 above its place and outside the window, rather than
// deleted.
TEST_F(DescribeWnd, TheViewButtonOpensAndClosesTheCardIllustration) {
    UIItemCollectionWnd* view = Show(Item(8, kCard, 6, 1));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_viewButton->m_x, 6);
    EXPECT_EQ(view->m_viewButton->m_y, 6);
    view->SendMsg(nullptr, UM_COMMAND, UIItemCollectionWnd::ID_VIEWILLUST, 0, 0);
    auto* illust = dynamic_cast<UICardItemIllustWnd*>(windowMgr.GetWindow(WID_CARDITEMILLUST));
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(illust->m_pictureName, "유저인터페이스\\cardBmp\\sea_card.bmp");
    EXPECT_EQ(illust->m_cardIdText, std::to_string(kCard));
    EXPECT_EQ(illust->m_w, 300);
    EXPECT_EQ(illust->m_h, 417);
    illust->OnDraw();
    view->SendMsg(nullptr, UM_COMMAND, UIItemCollectionWnd::ID_VIEWILLUST, 0, 0);
    EXPECT_FALSE(windowMgr.GetWindow(WID_CARDITEMILLUST));
    // Not a card: the view button is out of sight.
    view = Show(Item(3, kSword, 4, 1));
    EXPECT_EQ(view->m_viewButton->m_y, -94);
}

TEST_F(DescribeWnd, TheCardIllustrationClosesForAnythingButAnotherCard) {
    // A number that is no card, a card number with a tail, one padded with zeros, an empty text
    // and a negative number: each has to close the window, even where a loose conversion would
    // still arrive at 4001.
    const char* const closing[] = {"501", "4001%s", "00000000000000000004001", "", "-4001"};
    for (const char* text : closing) {
        // Made anew in each round, because the message of the round before has closed it.
        auto* illust = dynamic_cast<UICardItemIllustWnd*>(windowMgr.MakeWindow(WID_CARDITEMILLUST));
        ASSERT_NE(illust, nullptr);
        illust->SendMsg(nullptr, UICardItemIllustWnd::UM_SETCARDILLUST, reinterpret_cast<std::intptr_t>(text), 1, 0);
        EXPECT_FALSE(windowMgr.GetWindow(WID_CARDITEMILLUST)) << text;
    }
    auto* illust = dynamic_cast<UICardItemIllustWnd*>(windowMgr.MakeWindow(WID_CARDITEMILLUST));
    // A null text has to close the window like an unusable one, and must not be read.
    illust->SendMsg(nullptr, UICardItemIllustWnd::UM_SETCARDILLUST, 0, 1, 0);
    EXPECT_FALSE(windowMgr.GetWindow(WID_CARDITEMILLUST)) << "no text";
    illust = dynamic_cast<UICardItemIllustWnd*>(windowMgr.MakeWindow(WID_CARDITEMILLUST));
    illust->SendMsg(nullptr, UICardItemIllustWnd::UM_SETCARDILLUST, reinterpret_cast<std::intptr_t>("4001"), 0, 0);
    // A second card that exists replaces the first in the open window. The picture and the
    // identified flag both come from this last message.
    illust->SendMsg(nullptr, UICardItemIllustWnd::UM_SETCARDILLUST, reinterpret_cast<std::intptr_t>("4002"), 1, 0);
    EXPECT_EQ(illust->m_pictureName, "유저인터페이스\\cardBmp\\hill_card.bmp");
    EXPECT_EQ(illust->m_isIdentified, 1);
}

// The sample's book sprites: the read button's images are 20 x 20, the page buttons' 18 x 18.
TEST_F(DescribeWnd, BookButtonsTakeTheSizeOfTheirSpritesFirstImage) {
    ArchiveWriter archive;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sprites;
    AddDescribeWindowSprites(sprites);
    for (const auto& sprite : sprites)
        archive.Add("data\\sprite\\" + sprite.first, std::string(sprite.second.begin(), sprite.second.end()),
                    ArchiveWriter::kCompress);
    ASSERT_TRUE(archive.WriteFile("describe_book_sprites.dpk"));
    // The buttons take their size from the sprites when their windows are made, so the archive has
    // to be mounted before Show and before the reader.
    ASSERT_TRUE(g_fileSystem.AddArchive("describe_book_sprites.dpk"));
    UIItemCollectionWnd* view = Show(Item(9, kBook, 2, 1));
    ASSERT_NE(view, nullptr);
    for (UISpriteButton* button : view->m_readButtons) {
        EXPECT_EQ(button->m_w, 20);
        EXPECT_EQ(button->m_h, 20);
    }
    auto* reader = dynamic_cast<UIBookWnd*>(windowMgr.MakeWindow(WID_BOOK));
    ASSERT_NE(reader, nullptr);
    for (UISpriteButton* button : reader->m_pageButtons) {
        // Checked one by one, since a page button that was not made would be followed on the next
        // line.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_w, 18);
        EXPECT_EQ(button->m_h, 18);
    }
}

// The same command is sent twice with the book's file written in between. The first needs
// data\\book\\7001.txt to be absent: no reader opens and one red line goes to the chat. The second
// finds the file and opens the reader with the item's name and its single line of text.
TEST_F(DescribeWnd, ReadButtonsOpenTheBookOrSayThereIsNone) {
    g_session.AddInventoryItemQuiet(Item(9, kBook, 2, 1));
    g_session.AddInventoryItemQuiet(Item(10, kPotion, 0, 4));
    UIItemCollectionWnd* view = Show(Item(9, kBook, 2, 1));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_readButtons[0]->m_y, 6);
    EXPECT_EQ(view->m_readButtons[1]->m_y, 6);
    EXPECT_EQ(view->m_readButtons[1]->m_isAnimated, 1);
    // A start time other than 0 means that the second read button's animation is running; below, 0
    // means that it has stopped.
    EXPECT_NE(view->m_animStart, 0u);
    view->SendMsg(nullptr, UM_COMMAND, UIItemCollectionWnd::ID_READBOOK, 0, 0);
    EXPECT_FALSE(windowMgr.GetWindow(WID_BOOK));
    ASSERT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(m_chat->lines[0].first, "책이 없습니다");
    EXPECT_EQ(m_chat->lines[0].second, 0x0000FF);
    MakeFolder("data");
    MakeFolder("data\\book");
    CFile out;
    const char text[] = "Once upon a tide.\r\n";
    ASSERT_TRUE(out.Open("data\\book\\7001.txt", CFile::kWrite));
    out.Write(text, sizeof text - 1);
    // Has to be closed before the command, so that the reader finds the text on disk.
    out.Close();
    view->SendMsg(nullptr, UM_COMMAND, UIItemCollectionWnd::ID_READBOOK, 0, 0);
    auto* reader = dynamic_cast<UIBookWnd*>(windowMgr.GetWindow(WID_BOOK));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->m_bookName, "Sea Tales");
    EXPECT_EQ(reader->m_lineCount, 1);
    // An item of the inventory that is no book puts the read buttons out of sight and stops the animation.
    view = Show(Item(10, kPotion, 0, 4));
    EXPECT_EQ(view->m_readButtons[0]->m_y, -94);
    EXPECT_EQ(view->m_readButtons[1]->m_isAnimated, 0);
    EXPECT_EQ(view->m_animStart, 0u);
}

// Position 5000, 5000 lies outside an 800 x 600 screen, so the default is used: x is 280 + 80 =
// 360, moved by half the extra width, and y is 126 * 600 / 480 = 157 after integer division. The
// second record, 40, 50, lies inside and is taken as it is.
TEST_F(DescribeWnd, AnInvalidRecordGoesBackToTheDefaultScaledToTheScreen) {
    windowMgr.SetScreenSize(800, 600);
    // The window records keep a screen size of their own, so it is changed together with the
    // manager's, and both go back to 640 x 480 at the end.
    SetWndInfoScreen(800, 600);
    ITEMCOLLECTIONWNDINFO = {5000, 5000, 280, 120};
    UIWindow* view = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_x, 280 + (800 - 640) / 2);
    EXPECT_EQ(view->m_y, 126 * 600 / 480);
    // The open window has to go first, or MakeWindow would hand it back without reading the new
    // record.
    windowMgr.RemoveAllWindows();
    ITEMCOLLECTIONWNDINFO = {40, 50, 280, 120};
    view = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    EXPECT_EQ(view->m_x, 40);
    EXPECT_EQ(view->m_y, 50);
    windowMgr.SetScreenSize(640, 480);
    SetWndInfoScreen(640, 480);
}

// Replaces the script's description function with one that counts its calls and keeps the last
// flag. The tests can then tell a fresh question to the script from an answer the window already
// had.
class SkillDescribe : public DescribeWnd {
protected:
    void SetUp() override {
        DescribeWnd::SetUp();
        static const char kScript[] =
            "calls = 0\n"
            "function GetSkillDescript(job, id, fromTree)\n"
            "  calls = calls + 1\n"
            "  lastFlag = fromTree\n"
            "  if id == 1 then return 'First\\r\\nSecond\\r\\nThird' end\n"
            "  if id == 2 then return '' end\n"
            "  if id == 3 then return '%s%n%d ' .. string.rep('x', 4000) end\n"
            "  return 'One line'\n"
            "end\n";
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skill descriptions", kScript, sizeof kScript - 1));
    }
    // Makes or reuses the skill window, sends it the skill and, if asked, passes the message's
    // result out. The result tells whether the window took the skill as new (0) or as the one
    // already shown (-1).
    static UISkillDescribeWnd* Describe(int id, int b = 0, int c = 0, int d = 0, std::intptr_t* result = nullptr) {
        auto* view = dynamic_cast<UISkillDescribeWnd*>(windowMgr.MakeWindow(WID_SKILLDESCRIBE));
        if (!view) return nullptr;
        const std::intptr_t r = view->SendMsg(nullptr, UISkillDescribeWnd::UM_SHOWINFO, id, b, c, d);
        if (result) *result = r;
        return view;
    }
    // Reads back a number that the script function has stored.
    static int Global(const char* name) { return g_session.GetScriptMgr()->GetGlobalInt(name); }
};

// The height is 18 for each row plus 10: three rows give 64, none give 10. Asking for skill 1
// again returns -1 and leaves the call count at 1, yet the close button comes back because this
// call is not from the skill tree.
TEST_F(SkillDescribe, TheHeightFollowsTheLinesAndTheSameSkillAsksOnce) {
    std::intptr_t result = 0;
    UISkillDescribeWnd* view = Describe(1, 0, 0, 1, &result);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(view->m_textList->m_items, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(view->m_h, 64);
    EXPECT_EQ(view->m_textList->m_h, 58);
    EXPECT_EQ(Global("lastFlag"), 1);
    EXPECT_EQ(view->m_closeButton->m_y, -100) << "from the skill tree: no close button";
    Describe(1, 0, 0, 0, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Global("calls"), 1);
    EXPECT_EQ(view->m_closeButton->m_x, view->m_w - 14);
    EXPECT_EQ(view->m_closeButton->m_y, 3);
    // The last argument is 1 as in the first call, but with 5 as the second one the script is
    // given 0.
    Describe(2, 5, 0, 1);
    EXPECT_TRUE(view->m_textList->m_items.empty());
    EXPECT_EQ(view->m_h, 10);
    EXPECT_EQ(Global("lastFlag"), 0);
    Describe(3);
    // The 4000 letters without a break have to be wrapped into many rows, and the height has to
    // follow the wrapped count, not the one line the script returned.
    ASSERT_GT(view->m_textList->RowCount(), 3);
    EXPECT_EQ(view->m_textList->m_items[0].compare(0, 7, "%s%n%d "), 0);
    EXPECT_EQ(view->m_h, 18 * view->m_textList->RowCount() + 10);
    view->OnDraw();
    view->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    EXPECT_FALSE(windowMgr.GetWindow(WID_SKILLDESCRIBE));
}

// The function is set to nil after the fixture has defined it. The window then shows one fallback
// row, so its height is 18 + 10 = 28.
TEST_F(SkillDescribe, WithoutTheScriptFunctionTheSkillIsUnknown) {
    static const char kNone[] = "GetSkillDescript = nil\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("no descriptions", kNone, sizeof kNone - 1));
    UISkillDescribeWnd* view = Describe(7);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_textList->m_items, std::vector<std::string>{"Unknown Skill"});
    EXPECT_EQ(view->m_h, 28);
}

}  // namespace
