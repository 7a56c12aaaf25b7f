// Item display names: the order of the pieces by service, the maker piece
// and its placeholder, and the 255-byte cut on a character boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "engine/device/DibSurface.h"
#include "session/GameLink.h"
#include "session/ItemInfo.h"
#include "session/tables/ItemTables.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ItemDisplayName.h"
#include "ui/UIFrameWnd.h"

namespace {

constexpr int kBlade = 1201;
constexpr int kMakerId = 7;

// Stands in for the character-name lookup: one id has a name, and an empty answer means the name
// is not known.
std::string KnownMaker(int charId) { return charId == kMakerId ? "Mira" : ""; }

class ItemNames : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_savedTable = g_itemTable;
        g_itemTable[kBlade].identifiedName = "Harbour Blade";
        g_itemTable[kBlade].unidentifiedName = "Blade";
        g_itemTable[kBlade].slotCount = 2;
        // The link is copied, changed in one entry and set again, so the other entries stay as
        // they were.
        SessionGameLink link = GetSessionGameLink();
        link.charName = KnownMaker;
        SetSessionGameLink(link);
        g_codePage = 949;
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        g_itemTable = m_savedTable;
        g_serviceType = 0;
        g_codePage = 0;
        UiFixture::TearDown();
    }
    static ItemInfo Blade() {
        ItemInfo item;
        item.SetItemId(kBlade);
        item.m_itemType = 4;
        item.m_isIdentified = 1;
        return item;
    }
    // A made blade: strength word 459, element word 452, maker kMakerId.
    static ItemInfo MadeBlade(int maker = kMakerId) {
        // Slot 0 holds 255, slot 1 packs 5 in the high byte and 1 in the low byte (1281), and slot
        // 2 holds the maker's id.
        ItemInfo item = Blade();
        item.m_slot[0] = 255;
        item.m_slot[1] = 5 << 8 | 1;
        item.m_slot[2] = maker;
        return item;
    }
    // Pieces that do not apply stay in the list with an empty text, such as the refine piece of an
    // unrefined item; dropping them lets a test compare what is visible.
    static std::vector<std::string> NonEmpty(const ItemNamePieces& pieces) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < pieces.ends.size(); ++i)
            if (!pieces.PieceText(i).empty()) out.push_back(pieces.PieceText(i));
        return out;
    }
    std::map<int, ItemTableEntry> m_savedTable;
};

struct ServiceCase {
    int service;
    std::vector<int> order;  // 0 name, 1 element, 2 strength, 3 maker
};

TEST_F(ItemNames, AMadeWeaponFollowsTheServiceOrder) {
    // The numbers index the words array below. Service 12 gives name, element, strength, maker;
    // service 5 has the same order as 0.
    const ServiceCase cases[] = {{0, {2, 3, 1, 0}}, {12, {0, 1, 2, 3}}, {14, {2, 0, 1, 3}}, {5, {2, 3, 1, 0}}};
    for (const ServiceCase& c : cases) {
        g_serviceType = c.service;
        const ItemInfo item = MadeBlade();
        const std::string words[4] = {item.GetIdentifiedName(), item.FormatElementWord(), item.FormatStrengthWord(),
                                      "Mira"};
        ItemNamePieces pieces;
        BuildItemDisplayName(item, &pieces, true, nullptr);
        // Stops here on a wrong count, since the loop reads pieces 1 to 4.
        ASSERT_EQ(pieces.ends.size(), 5u) << c.service;  // refine piece (empty) and four parts
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pieces.PieceText(1 + i), words[c.order[i]]) << c.service << " " << i;
        EXPECT_EQ(pieces.PieceText(static_cast<std::size_t>(pieces.highlight)), "Mira");
        EXPECT_EQ(pieces.highlightColour, kMakerColour);
        std::string joined;
        for (int i : c.order) joined += words[i];
        EXPECT_EQ(std::string(pieces.text), joined);
    }
}

TEST_F(ItemNames, AnUnknownMakerShowsThePlaceholderAndAsksForARedraw) {
    UIWindow* window = Top("shop", 0, 0, 100, 100);
    ItemNamePieces pieces;
    BuildItemDisplayName(MadeBlade(99), &pieces, false, window);
    // highlight is -1 when no piece is highlighted; cast to size_t that would be a huge index, so
    // the test has to stop first.
    ASSERT_GE(pieces.highlight, 0);
    EXPECT_EQ(pieces.PieceText(static_cast<std::size_t>(pieces.highlight)), GetMsgString(581));
    EXPECT_EQ(pieces.highlightColour, kUnknownMakerColour);
    // The unknown maker left the window in the manager's list of pending redraws; it is taken out
    // so the entry does not outlast this test.
    windowMgr.RemoveDeferredRedraw(window);
}

TEST_F(ItemNames, PlainCardAndUnidentifiedItems) {
    ItemNamePieces pieces;
    ItemInfo blade = Blade();
    blade.m_refiningLevel = 7;
    BuildItemDisplayName(blade, &pieces, true, nullptr);
    EXPECT_EQ(NonEmpty(pieces), (std::vector<std::string>{"+7 ", "Harbour Blade", " [2]"}));
    // The third argument turns the slot count on and off; refine level and name stay.
    BuildItemDisplayName(blade, &pieces, false, nullptr);
    EXPECT_EQ(std::string(pieces.text), "+7 Harbour Blade");
    EXPECT_EQ(pieces.highlight, -1);

    // Unidentified, the made blade shows neither its maker and words nor its slot count, though
    // all are set.
    ItemInfo hidden = MadeBlade();
    hidden.m_isIdentified = 0;
    BuildItemDisplayName(hidden, &pieces, true, nullptr);
    EXPECT_EQ(NonEmpty(pieces), std::vector<std::string>{"Blade"});

    ItemInfo potion = Blade();
    potion.m_itemType = 0;  // not equipment
    BuildItemDisplayName(potion, &pieces, true, nullptr);
    EXPECT_EQ(NonEmpty(pieces), (std::vector<std::string>{"Harbour Blade", " [2]"}));
}

TEST_F(ItemNames, ALongNameIsCutAt255BytesOnACharacterBoundary) {
    struct Case {
        std::string name;
        std::size_t kept;
    };
    std::string pairs;
    for (int i = 0; i < 200; ++i) pairs += "\xb0\xa1";
    // The first name keeps 1 + 127 x 2 = 255 bytes. In the second, 126 pairs reach 254 and another
    // would end at 256, so one byte stays unused. Single-byte text can fill all 255.
    const Case cases[] = {{"a" + pairs, 255}, {"ab" + pairs, 254}, {std::string(400, 'x'), 255}};
    for (const Case& c : cases) {
        g_itemTable[kBlade].identifiedName = c.name.c_str();
        ItemNamePieces pieces;
        BuildItemDisplayName(Blade(), &pieces, false, nullptr);
        EXPECT_EQ(std::string(pieces.text).size(), c.kept);
        EXPECT_EQ(pieces.length, static_cast<int>(c.kept));
        EXPECT_EQ(c.name.compare(0, c.kept, pieces.text), 0);
        // The slot count takes only whole characters of what is left.
        BuildItemDisplayName(Blade(), &pieces, true, nullptr);
        // After the 254-byte cut one byte is left, which takes the leading blank of " [2]"; the
        // other two cases have no room for any of it.
        EXPECT_EQ(pieces.length, 255);
        EXPECT_EQ(pieces.ends.back(), 255);
    }
}

TEST_F(ItemNames, DrawnWidthIsTheSumOfThePieces) {
    UIWindow* window = Top("shop", 0, 0, 300, 40);
    const ItemInfo item = MadeBlade();
    ItemNamePieces pieces;
    BuildItemDisplayName(item, &pieces, false, nullptr);
    const int whole = window->GetTextWidth(pieces.text, 0, 0, 12, false);
    const int drawn = DrawItemName(window, 2, 2, item, 0, false);
    EXPECT_GT(drawn, 0);
    // Measuring the text in one go and adding up the drawn pieces may differ by a few pixels, so 4
    // are allowed.
    EXPECT_NEAR(drawn, whole, 4);
}

// The rows and the right-most column that hold pixels near the colour (surface RGB).
struct Ink {
    int top = -1, bottom = -1, right = -1;
};

// Scans the window's rows over the full surface width. All three fields stay -1 if no pixel
// matches, which the caller has to check before using them.
Ink InkOf(UIWindow* window, std::uint32_t rgb) {
    Ink ink;
    const int w = static_cast<int>(window->m_surface->GetWidth());
    for (int y = 0; y < window->m_h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = window->m_surface->GetPixels()[y * w + x];
            bool near = true;
            // Compares the colour bytes one by one, each within 40, so slightly blended pixels
            // count too; the alpha byte is left out.
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(static_cast<int>(p >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF)) < 40;
            if (!near) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

TEST_F(ItemNames, WithinAWidthTheNameTakesAtMostTwoLines) {
    g_itemTable[kBlade].identifiedName = "Harbour Blade of the Northern Sea Wind and the Long Rain";
    struct Case {
        int width;
        bool twoLines;
    };
    const int y = 40, step = 14;
    for (const Case& c : {Case{600, false}, Case{120, true}, Case{40, true}}) {
        auto* frame = new UIFrameWnd;
        frame->Create(640, 100);
        windowMgr.AddWindow(frame);
        frame->ClearSurface(0);
        ItemInfo blade = Blade();
        blade.m_num = 3;
        // The text colour is given with red in the low byte, 0x00FFFF, and looked for as surface
        // RGB, 0xFFFF00.
        EXPECT_EQ(frame->DrawItemNameWithCount(4, y, c.width, blade, 0x00FFFF, step), 4);
        const Ink ink = InkOf(frame, 0xFFFF00);
        ASSERT_GE(ink.top, 0) << c.width;
        if (c.twoLines) {
            // With y = 40 and step = 14 the first line has to start in rows 32 to 39, half a step
            // up; the ink must reach at least row 51 and end before row 63.
            EXPECT_LT(ink.top, y) << "raised by half the line step";
            EXPECT_GE(ink.top, y - step / 2 - 1);
            EXPECT_GE(ink.bottom, y + step / 2 + 4) << "a second line";
            EXPECT_LT(ink.bottom, y - step / 2 + 2 * (step + 1)) << "never a third line";
            EXPECT_LE(ink.right, 4 + c.width + 40) << c.width;
        } else {
            EXPECT_GE(ink.top, y);
            EXPECT_LT(ink.bottom, y + step + 2);
        }
    }
}

}  // namespace
