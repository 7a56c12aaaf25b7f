// Under the real device, over the sample skin: the item description with its
// card slots beside a card's, the skill description and the book reader; then
// the appraisal list, the cart choice and the placeholder list. The frames
// are kept as artifacts.
#include <gtest/gtest.h>

#include <string>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "platform/file/Folder.h"
#include "res/file/File.h"
#include "res/file/FileSystem.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "tests/support/FakeClock.h"
#include "tests/ui/ScreenShot.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SampleSkinDescribe.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "wnd/item/UIBookWnd.h"
#include "wnd/item/UIItemCollectionWnd.h"
#include "wnd/item/UISkillDescribeWnd.h"

namespace {

// The tests put a sample skin into an archive, mount it, fill the item tables by hand and then
// draw real windows on a 640 x 480 device. Each test opens its windows, moves them apart so that
// none hides a probed spot, saves one frame and reads a few pixels back. A probe asks only that
// something other than black was drawn, so layout and colours are left to whoever looks at the
// saved picture. The session, the window manager and the tables are global, which is why the
// fixture empties them around each test.
constexpr int kSword = 1201, kCard = 4001, kBook = 7001;

class DescribeScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveWriter archive;
        for (const auto& picture : MakeSampleSkin())
            archive.Add("data\\texture\\" + picture.first, std::string(picture.second.begin(), picture.second.end()),
                        ArchiveWriter::kCompress);
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sprites;
        AddDescribeWindowSprites(sprites);
        for (const auto& sprite : sprites)
            archive.Add("data\\sprite\\" + sprite.first, std::string(sprite.second.begin(), sprite.second.end()),
                        ArchiveWriter::kCompress);
        // The archive carries the test's name, so the second test does not write over the file the
        // first one mounted.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path = std::string("describe_skin_") + test->name() + ".dpk";
        ASSERT_TRUE(archive.WriteFile(path));
        // The skin has to be mounted before a window is made, since the windows take their
        // pictures from it.
        ASSERT_TRUE(g_fileSystem.AddArchive(path.c_str()));
        LoadMsgStringTable();
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetScreenSize(640, 480);
        // Indexing creates the entry, and fields not set here keep their defaults. TearDown erases
        // the same ids so that later tests do not find them.
        ItemTableEntry& sword = g_itemTable[kSword];
        sword.identifiedName = "Tide Sword";
        sword.identifiedResName = "tide_sword";
        sword.identifiedDesc = {"A blade forged in the harbour.", "Attack: 25  Weight: 50", "Slots hold cards."};
        sword.unidentifiedName = "Blade";
        sword.slotCount = 2;
        g_itemTable[kCard].identifiedName = "Gull Card";
        g_itemTable[kCard].unidentifiedName = "Card";
        g_itemTable[kCard].identifiedDesc = {"Adds 5 to attack."};
        g_cardTable[kCard].illustName = "gull_card";
        g_itemTable[kBook].identifiedName = "Sea Tales";
        // An empty entry is enough to put the id into the book table.
        g_bookItemTable[kBook] = {};
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        for (int id : {kSword, kCard, kBook}) g_itemTable.erase(id);
        g_cardTable.erase(kCard);
        g_bookItemTable.erase(kBook);
    }
    // As a member the clock exists before SetUp runs and until after TearDown, so the windows are
    // made, drawn and removed under the same time source.
    FakeClock m_clock{50000};
};

// Four windows share the frame: the book on the left, and on the right the sword, its card and the
// skill, one below the other. The sword's window is 60 from the top and the card's 220, which
// leaves 160 for the first.
TEST_F(DescribeScreen, DescriptionsAndTheBookReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    MakeFolder("data");
    MakeFolder("data\\book");
    CFile file;
    const std::string text = "%F4E8D0\r\n^7A3010The Harbour^000000\r\n\r\nGulls wheel over the quay at dawn, "
                             "and the boats come in heavy with fish.\r\nChapter two follows the tide.\r\n";
    ASSERT_TRUE(file.Open("data\\book\\7001.txt", CFile::kWrite));
    file.Write(text.data(), static_cast<std::uint32_t>(text.size()));
    // Closed before the reader opens it, so that the whole text is on disk. The file name 7001 is
    // the book name passed in the message below.
    file.Close();
    auto* book = dynamic_cast<UIBookWnd*>(windowMgr.MakeWindow(WID_BOOK));
    ASSERT_NE(book, nullptr);
    book->SendMsg(nullptr, UIBookWnd::UM_OPENBOOK, reinterpret_cast<std::intptr_t>("7001"), UIBookWnd::ID_READBOOK, 1);
    book->Move(20, 40);

    ItemInfo sword;
    sword.m_itemIndex = 3;
    sword.SetItemId(kSword);
    sword.m_itemType = 4;
    sword.m_num = 1;
    sword.m_isIdentified = 1;
    sword.m_refiningLevel = 4;
    // Without a card in the first slot the right click below would open no card window.
    sword.m_slot[0] = kCard;
    auto* view = dynamic_cast<UIItemCollectionWnd*>(windowMgr.MakeWindow(WID_ITEMCOLLECTION));
    ASSERT_NE(view, nullptr);
    view->SendMsg(nullptr, UM_SETITEMINFO, reinterpret_cast<std::intptr_t>(&sword), 0, 0);
    view->Move(340, 60);
    // The point lies in the first card slot, and the click opens that card's description in the
    // second window.
    view->OnRBtnDown(10, 140);
    UIWindow* card = windowMgr.GetWindow(WID_COMBINEDCARDITEMCOLLECTION);
    ASSERT_NE(card, nullptr);
    card->Move(340, 220);
    // The doubled backslashes leave the line breaks to the script, whose string then holds three
    // lines. The length passed on is one less than the array, to drop the closing zero.
    static const char kScript[] = "function GetSkillDescript(job, id, t) return 'Heal^0000FF (level 3)^000000\\r\\n"
                                  "Restores the health of one ally.\\r\\nSP cost: 22' end\n";
    EXPECT_TRUE(g_session.GetScriptMgr()->RunText("screen descriptions", kScript, sizeof kScript - 1));
    UIWindow* skill = windowMgr.MakeWindow(WID_SKILLDESCRIBE);
    ASSERT_NE(skill, nullptr);
    skill->SendMsg(nullptr, UISkillDescribeWnd::UM_SHOWINFO, 28, 0, 0, 0);
    skill->Move(340, 360);
    Readback frame;
    ASSERT_TRUE(screen.Take("describe_windows.bmp", &frame));
    // The mask drops the top byte, so a pixel counts as drawn only if its colour is not black. The
    // points are relative to each window and follow it when it is moved.
    EXPECT_NE(frame.At(view->m_x + 200, view->m_y + 60) & 0xFFFFFF, 0u) << "the description panel";
    EXPECT_NE(frame.At(view->m_x + 50, view->m_y + 135) & 0xFFFFFF, 0u) << "the card slots";
    EXPECT_NE(frame.At(book->m_x + 300, book->m_y + 200) & 0xFFFFFF, 0u) << "the page";
    EXPECT_NE(frame.At(skill->m_x + 100, skill->m_y + 20) & 0xFFFFFF, 0u) << "the skill description";
}

// The appraisal list, the cart choice, the placeholder list and the wheel are drawn together.
// Three of them are probed; the placeholder list only has to open and draw.
TEST_F(DescribeScreen, SelectionListsReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    g_session.ClearInventory();
    for (int i = 0; i < 5; ++i) {
        ItemInfo item;
        item.m_itemIndex = 2 + i;
        // Even steps make swords and odd ones cards, and steps 0 and 3 stay unidentified, so the
        // list gets a mix of both kinds and both states.
        item.SetItemId(i % 2 ? kCard : kSword);
        item.m_itemType = i % 2 ? 6 : 4;
        item.m_num = 1;
        item.m_isIdentified = i % 3 != 0;
        g_session.AddInventoryItemQuiet(item);
    }
    UIWindow* list = windowMgr.MakeWindow(WID_ITEMIDENTIFY);
    ASSERT_NE(list, nullptr);
    // The message carries only the inventory index, 2 to 6, so the records have to be in the
    // session by now.
    for (int i = 0; i < 5; ++i) list->SendMsg(nullptr, UM_ADDITEM, 0, 2 + i, 0);
    // The y is 76, which is 10 into the second row when rows of 32 start at 34, so the frame also
    // shows a selected row.
    list->OnLBtnDown(60, 34 + 32 + 10);
    list->Move(20, 20);
    // Set before the cart choice is made, which depends on the level, and put back to 0 at the end
    // because the session outlives the test.
    g_session.m_baseLevel = 85;
    UIWindow* carts = windowMgr.MakeWindow(WID_CARTSELECT);
    ASSERT_NE(carts, nullptr);
    carts->Move(240, 20);
    UIWindow* placeholder = windowMgr.MakeWindow(WID_PLACEHOLDERLIST);
    ASSERT_NE(placeholder, nullptr);
    placeholder->Move(240, 140);
    UIWindow* wheel = windowMgr.MakeWindow(WID_SLOTMACHINE);
    ASSERT_NE(wheel, nullptr);
    wheel->Move(440, 140);
    Readback frame;
    ASSERT_TRUE(screen.Take("selection_lists.bmp", &frame));
    EXPECT_NE(frame.At(list->m_x + 100, list->m_y + 80) & 0xFFFFFF, 0u) << "the list's rows";
    EXPECT_NE(frame.At(carts->m_x + 300, carts->m_y + 8) & 0xFFFFFF, 0u) << "the cart choice's title";
    EXPECT_NE(frame.At(carts->m_x + 11 + 35, carts->m_y + 28 + 35) & 0xFFFFFF, 0u) << "the first cart";
    EXPECT_NE(frame.At(wheel->m_x + 98, wheel->m_y + 128) & 0xFFFFFF, 0u) << "the wheel";
    g_session.ClearInventory();
    g_session.m_baseLevel = 0;
}

}  // namespace
