// Chat line lists: the 240-line limit, following the bottom, the rewrap from
// the raw lines and the saved log with its MD5 key line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/file/Folder.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIChatListBox.h"
#include "ui/controls/UIScrollBar.h"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ChatFixture : public UiFixture {
protected:
    // 300 x 140: ten lines of 14 visible.
    UIChatListBox* MakeList() {
        owner = Top("owner", 0, 0, 400, 300);
        auto* list = new UIChatListBox;
        list->Create(10, 10, 300, 140, 0);
        owner->AddChild(list);
        return list;
    }
    static void AddLines(UIChatListBox* list, int from, int to) {
        for (int i = from; i < to; ++i) list->AddLine(("line " + std::to_string(i)).c_str(), 0xFFFFFF, nullptr);
    }
    EventWindow* owner = nullptr;
};

struct TrimCase {
    const char* name;
    int added;
    int kept;
    const char* first;
    const char* last;
};

const TrimCase kTrims[] = {
    {"BelowTheLimit", 239, 239, "line 0", "line 238"},
    {"AtTheLimit", 240, 240, "line 0", "line 239"},
    {"OnePastTheLimitKeepsTheNewerHalf", 241, 121, "line 120", "line 240"},
    {"TwiceTheLimit", 480, 240, "line 240", "line 479"},
    {"JustPastTwice", 481, 121, "line 360", "line 480"},
};

class ChatTrim : public ChatFixture, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(ChatTrim, TheOlderHalfGoesAtTheLimit) {
    UIChatListBox* list = MakeList();
    EXPECT_TRUE(list->m_isTransparent);
    AddLines(list, 0, GetParam().added);
    ASSERT_EQ(list->RowCount(), GetParam().kept);
    EXPECT_EQ(list->m_colors.size(), list->m_items.size());
    EXPECT_EQ(list->m_extras.size(), list->m_items.size());
    EXPECT_EQ(list->m_items.front(), GetParam().first);
    EXPECT_EQ(list->m_items.back(), GetParam().last);
    // A reader at the bottom stays there.
    EXPECT_EQ(list->m_topRow, GetParam().kept - 10);
    EXPECT_EQ(list->m_scrollBar->m_pos, list->m_topRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatTrim, ::testing::ValuesIn(kTrims),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChatFixture, AReaderScrolledUpKeepsTheView) {
    UIChatListBox* list = MakeList();
    AddLines(list, 0, 5);
    EXPECT_EQ(list->m_topRow, 0);  // no bar yet: the view stays at the top
    AddLines(list, 5, 11);
    EXPECT_EQ(list->m_topRow, 1);  // the first line that needs the bar moves to the bottom
    list->SendMsg(nullptr, UM_SCROLLROWS, -1, 0, 0);
    AddLines(list, 11, 240);
    EXPECT_EQ(list->m_topRow, 0);
    list->AddLine("overflow", 0, nullptr);
    EXPECT_EQ(list->m_topRow, 0);  // the row number is kept after the drop
    EXPECT_EQ(list->RowCount(), 121);
}

TEST_F(ChatFixture, RawLinesRewrapAtANewWidthOnly) {
    UIChatListBox* list = MakeList();
    const std::string longLine(60, 'W');
    for (int i = 0; i < 3; ++i) {
        list->KeepRawLine(longLine.c_str(), 0x00FF00, "Mira");
        list->AddWrappedText(longLine.c_str(), 0x00FF00, "Mira");
    }
    const int wide = list->RowCount();
    list->ResizeRewrap(300, 140, 1);  // same width: kept as it is
    EXPECT_EQ(list->RowCount(), wide);
    list->ResizeRewrap(120, 140, 1);
    EXPECT_GT(list->RowCount(), wide);
    for (std::size_t i = 0; i < list->m_items.size(); ++i) {
        EXPECT_EQ(list->m_colors[i], 0x00FF00u);
        EXPECT_EQ(list->m_extras[i], "Mira");
    }
    UIChatListBox copy;
    copy.Create(0, 0, 120, 140, 0);
    copy.CopyLines(list);
    EXPECT_EQ(copy.m_items, list->m_items);
    copy.CopyLines(&copy);  // itself: nothing happens
    EXPECT_EQ(copy.m_items, list->m_items);
}

TEST_F(ChatFixture, RawLinesHalveAtTheLimitToo) {
    UIChatListBox* list = MakeList();
    for (int i = 0; i < 241; ++i) list->KeepRawLine(("raw " + std::to_string(i)).c_str(), 0, nullptr);
    ASSERT_EQ(list->m_rawLines.size(), 121u);
    EXPECT_EQ(list->m_rawLines.front(), "raw 120");
    EXPECT_EQ(list->m_rawLines.back(), "raw 240");
    EXPECT_EQ(list->RowCount(), 120);  // rebuilt from the kept half before the new line
}

TEST_F(ChatFixture, DoubleClickOnALineWithAnExtraStringReportsIt) {
    UIChatListBox* list = MakeList();
    EXPECT_TRUE(list->IsMouseThrough());
    list->AddLine("plain", 0, nullptr);
    list->AddLine("from Mira", 0, "Mira");
    Take();
    list->OnLBtnDown(5, 3);
    list->OnLBtnDblClk(5, 3);
    EXPECT_TRUE(Take().empty());
    list->OnLBtnDown(5, 14 + 3);
    list->OnLBtnDblClk(5, 14 + 3);
    EXPECT_EQ(Take(), std::vector<std::string>{"owner.msg6:285"});
}

// Expected digests were computed outside the program (md5sum) over the bytes
// "Harbour opens at dawn\r\n^FF0000red sail\r\n" + "가나" (949) + "\r\n", and
// over no bytes; the key is their four little-endian words in base 36.
struct KeyCase {
    const char* name;
    std::vector<std::string> lines;
    const char* md5Hex;
    const char* key;
};

const KeyCase kKeys[] = {
    {"ThreeLines", {"Harbour opens at dawn", "^FF0000red sail", "\xb0\xa1\xb3\xaa"},
     "15e6da963bc1cab9e540180b101ee14e", "PNKUU51ROOTJF1PNLT230GKJWVL0"},
    {"EmptyList", {}, "d41d8cd98f00b204e9800998ecf8427e", "4GP0DO17QEWA10XQMN661GVW61Z0"},
};

class ChatKey : public ChatFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ChatKey, SavedLogEndsWithTheKeyOfItsBytes) {
    UIChatListBox* list = MakeList();
    for (const std::string& line : GetParam().lines) list->AddLine(line.c_str(), 0, nullptr);
    std::string body;
    for (const std::string& line : GetParam().lines) body += line + "\r\n";

    std::uint8_t digest[16];
    const std::string hex = GetParam().md5Hex;
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    EXPECT_EQ(UIChatListBox::KeyOfDigest(digest), GetParam().key);

    ASSERT_TRUE(list->SaveTextWithHash("report.txt"));
    EXPECT_EQ(ReadFile("report.txt"), body + "Key value:" + GetParam().key);
    ASSERT_TRUE(list->SaveText("plain.txt"));
    EXPECT_EQ(ReadFile("plain.txt"), body);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatKey, ::testing::ValuesIn(kKeys),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChatFixture, AFailedSaveKeepsTheEarlierLog) {
    UIChatListBox* list = MakeList();
    list->AddLine("first", 0, nullptr);
    ASSERT_TRUE(list->SaveText("chat.txt"));
    list->AddLine("second", 0, nullptr);
    // The side file cannot be made (a folder of that name is in the way).
    ASSERT_TRUE(MakeFolder("chat.txt.new"));
    EXPECT_FALSE(list->SaveText("chat.txt"));
    EXPECT_EQ(ReadFile("chat.txt"), "first\r\n");
    EXPECT_FALSE(list->SaveTextWithHash("missing\\folder\\chat.txt"));
    ASSERT_TRUE(RemoveFolder("chat.txt.new"));
    EXPECT_TRUE(list->SaveText("chat.txt"));
    EXPECT_EQ(ReadFile("chat.txt"), "first\r\nsecond\r\n");
}

}  // namespace
