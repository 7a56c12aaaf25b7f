// The multi-line edit box over code-page-949 text: caret walks across line
// breaks and display lines, Enter, the byte limit, and when the bar shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ImeFixture.h"
#include "ui/controls/UIDialScrollBar1.h"
#include "ui/controls/UIMultiLineEditBox.h"

#include "platform/win/Win.h"

namespace {

// Drives a focused multi-line edit box with messages and wheel turns, then checks the caret, the
// text and the line layout that result. Box() builds the control and gives it the focus, after
// which m_lang answers for its text and caret while the box keeps the display lines. Typed text
// goes to m_lang and keys go to the box as messages. Layout fields such as m_lineCount and m_textY
// are read after OnDraw, so an edit needs a draw before they are checked.
const std::string kGa = "\xb0\xa1";  // "가"
const std::string kNa = "\xb3\xaa";  // "나"

class MultiLineFixture : public ImeFixture {
protected:
    void SetUp() override {
        ImeFixture::SetUp();
        m_form = Top("form", 10, 10, 320, 260);
    }
    // The form takes the box as its child. A second call in one test adds another box at the same
    // place and moves the focus to it.
    UIMultiLineEditBox* Box(const std::string& text, int w = 238, int h = 216) {
        auto* box = new UIMultiLineEditBox;
        box->m_redrawParent = 1;
        box->Create(w, h);
        box->Move(10, 10);
        m_form->AddChild(box);
        box->SetText(text.c_str());
        windowMgr.SetFocusWindow(box);
        return box;
    }
    // Equal ends make an empty selection, which leaves just a caret. The position is a byte offset
    // into the whole text, break bytes included.
    void Caret(int position) { m_lang->SetSelection(position, position); }
    EventWindow* m_form = nullptr;
};

// A key goes in as UM_KEYDOWN (the box takes it); Up and Down as 18 and 19.
struct Step {
    int message;  // UM_KEYDOWN, UM_SELPREV or UM_SELNEXT
    unsigned key;
    int caret;     // after the step
};

struct WalkCase {
    const char* name;
    std::string text;
    int start;
    std::vector<Step> steps;
    std::string after;  // the text at the end
};

// "ab\r\ncd": a0 b1 CR2 LF3 c4 d5. "가나\r\n가나": 가0 나2 CR4 LF5 가6 나8.
const std::string kAbCd = "ab\r\ncd";
const std::string kKorean = kGa + kNa + "\r\n" + kGa + kNa;
// a0 to f5, CR6 LF7, x8, CR9 LF10, a11 onward. Down from 5 gets no further than 9, just after the
// x, yet Up has to return to 5, so the wanted column must outlive the short line.
const std::string kUneven = "abcdef\r\nx\r\nabcdef";
const WalkCase kWalks[] = {
    {"LeftFromALineStartLandsBeforeTheBreak", kAbCd, 4, {{UM_KEYDOWN, VK_LEFT, 2}, {UM_KEYDOWN, VK_LEFT, 1}}, kAbCd},
    {"RightBeforeTheBreakJumpsIt", kAbCd, 1, {{UM_KEYDOWN, VK_RIGHT, 2}, {UM_KEYDOWN, VK_RIGHT, 4}}, kAbCd},
    {"EndStopsBeforeTheBreakHomeGoesBack", kAbCd, 1, {{UM_KEYDOWN, VK_END, 2}, {UM_KEYDOWN, VK_HOME, 0}}, kAbCd},
    {"HomeOnTheSecondLine", kAbCd, 6, {{UM_KEYDOWN, VK_HOME, 4}}, kAbCd},
    {"UpThenDownKeepsTheColumn", kAbCd, 5, {{UM_SELPREV, 0, 1}, {UM_SELNEXT, 0, 5}}, kAbCd},
    {"UpOnTheFirstLineDoesNothing", kAbCd, 1, {{UM_SELPREV, 0, 1}}, kAbCd},
    {"DownOnTheLastLineDoesNothing", kAbCd, 5, {{UM_SELNEXT, 0, 5}}, kAbCd},
    {"DoubleByteColumnsUpAndDown", kKorean, 8, {{UM_SELPREV, 0, 2}, {UM_SELNEXT, 0, 8}}, kKorean},
    {"DoubleByteRightStepsPairsThenTheBreak", kKorean, 0,
     {{UM_KEYDOWN, VK_RIGHT, 2}, {UM_KEYDOWN, VK_RIGHT, 4}, {UM_KEYDOWN, VK_RIGHT, 6}, {UM_KEYDOWN, VK_LEFT, 4}},
     kKorean},
    {"DownToAShortLineThenUpReturns", kUneven, 5, {{UM_SELNEXT, 0, 9}, {UM_SELPREV, 0, 5}}, kUneven},
    {"BackspaceAtALineStartTakesTheWholeBreak", kAbCd, 4, {{UM_KEYDOWN, VK_BACK, 2}}, "abcd"},
    {"DeleteBeforeTheBreakTakesTheWholeBreak", kAbCd, 2, {{UM_KEYDOWN, VK_DELETE, 2}}, "abcd"},
    {"DownOntoTheLineAfterAFinalBreak", "ab\r\n", 1, {{UM_SELNEXT, 0, 4}, {UM_SELPREV, 0, 1}}, "ab\r\n"},
};

class MultiLineWalk : public MultiLineFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MultiLineWalk, TheCaretNeverRestsInsideALineBreak) {
    const WalkCase& c = GetParam();
    UIMultiLineEditBox* box = Box(c.text);
    Caret(c.start);
    for (const Step& step : c.steps) {
        EXPECT_EQ(box->SendMsg(nullptr, step.message, step.key, 0, 0), step.message == UM_KEYDOWN ? 3 : 0);
        // The caret is compared after both messages, so the Backspace case's move from 4 to 2 is
        // the result of the pair.
        if (step.key == VK_BACK) m_lang->OnChar(8, 0);  // the character message after the key
        EXPECT_EQ(m_lang->GetCaret(), step.caret) << "message " << step.message << " key " << step.key;
        box->OnDraw();
    }
    EXPECT_EQ(m_lang->GetText(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiLineWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MultiLineFixture, EnterInsertsALineBreakAndNeverReachesTheWindow) {
    UIMultiLineEditBox* box = Box("ab");
    Caret(1);
    Take();
    EXPECT_EQ(box->SendMsg(nullptr, UM_RETURN, 0, 0, 0), 0);
    EXPECT_EQ(m_lang->GetText(), "a\r\nb");
    EXPECT_EQ(m_lang->GetCaret(), 3);
    for (const std::string& entry : Take()) EXPECT_EQ(entry.find("msg0:"), std::string::npos) << entry;
    box->OnDraw();
    ASSERT_EQ(box->m_lineCount, 2);
    EXPECT_EQ(box->m_textY, 1);
    // 1 marks a line that ends in a real break and 0 one that was wrapped. The stored line keeps
    // its CR and LF.
    EXPECT_EQ(box->m_lineBreaks[0], 1);
    EXPECT_EQ(box->m_lines[0], "a\r\n");
}

TEST_F(MultiLineFixture, EndOfAWrappedLineKeepsTheCaretOnThatLine) {
    UIMultiLineEditBox* box = Box(std::string(40, 'W'), 120, 56);
    Caret(0);
    box->OnDraw();
    ASSERT_GE(box->m_lineCount, 2);
    EXPECT_EQ(box->m_lineBreaks[0], 0);
    box->SendMsg(nullptr, UM_KEYDOWN, VK_END, 0, 0);
    // This offset is both the end of the first display line and the start of the second, so the
    // caret alone can't tell them apart. The m_textY of 0 after the draw shows which line was
    // meant.
    EXPECT_EQ(m_lang->GetCaret(), static_cast<int>(box->m_lines[0].size()));
    box->OnDraw();
    EXPECT_EQ(box->m_textY, 0);
    EXPECT_EQ(box->m_caretRest, 0);
}

TEST_F(MultiLineFixture, TheLimitCutsOnACharacterAndGoesBackToTheLanguageObject) {
    UIMultiLineEditBox* box = Box("");
    box->m_maxLength = 10;
    // Nine letters and a two-byte character make 11 bytes against a limit of 10. The cut would
    // split the pair, so its first byte becomes a space and the text stays 10 bytes long, in
    // m_lang and in the box.
    m_lang->InsertText("abcdefghi" + kGa);
    box->OnDraw();
    EXPECT_EQ(m_lang->GetText(), "abcdefghi ");
    EXPECT_STREQ(box->GetText(), "abcdefghi ");
}

// 56 pixels show four 14-pixel lines.
struct BarCase {
    const char* name;
    int lines;
    int scrollBy;  // message 7 before the draw, 0 for none
    int shown, topLine;
};

// The box opens at its end: five lines start from 5 - 4 = 1, six from 2. With one line too many,
// scrolling back to the top hides the bar again; with two too many it stays.
const BarCase kBars[] = {
    {"FitsNoBar", 4, 0, 0, 0},
    {"OneTallerShowsTheLastLines", 5, 0, 1, 1},
    {"OneTallerAtTheTopHasNoBar", 5, -1, 0, 0},
    {"TwoTallerHasABar", 6, 0, 1, 2},
    {"TwoTallerScrolledUpKeepsTheBar", 6, -2, 1, 0},
};

class MultiLineBar : public MultiLineFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MultiLineBar, ShownWhenTheTextIsTallerThanTheBox) {
    std::string text = "1";
    for (int i = 2; i <= GetParam().lines; ++i) text += "\r\n" + std::to_string(i);
    UIMultiLineEditBox* box = Box(text, 200, 56);
    box->OnDraw();
    if (GetParam().scrollBy) {
        EXPECT_EQ(box->SendMsg(nullptr, UM_SCROLLROWS, GetParam().scrollBy, 0, 0), GetParam().scrollBy);
        box->OnDraw();
    }
    EXPECT_EQ(box->m_lineCount, GetParam().lines);
    EXPECT_EQ(box->m_isScrollBarShown, GetParam().shown);
    EXPECT_EQ(box->m_scrollBar->m_show, GetParam().shown);
    EXPECT_EQ(box->m_topLine, GetParam().topLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiLineBar, ::testing::ValuesIn(kBars),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MultiLineFixture, TheWheelScrollsThreeLinesOnlyWhileTheBarShows) {
    UIMultiLineEditBox* box = Box("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", 200, 56);
    box->OnDraw();
    ASSERT_EQ(box->m_topLine, 4);
    // Eight lines with four visible put the top at 4. One notch of 120 moves it up three lines to
    // 1, and the opposite notch brings it back, with the bar's position following.
    box->OnWheel(120);
    EXPECT_EQ(box->m_topLine, 1);
    box->OnWheel(-120);
    EXPECT_EQ(box->m_topLine, 4);
    EXPECT_EQ(box->m_scrollBar->m_pos, 4);
    // A page is three lines, one fewer than the box shows, and the answer is the signed distance
    // moved.
    EXPECT_EQ(box->SendMsg(nullptr, UM_SCROLLPAGEUP, 0, 0, 0), -3);
    EXPECT_EQ(box->SendMsg(nullptr, UM_SCROLLPAGEDOWN, 0, 0, 0), 3);

    UIMultiLineEditBox* small = Box("1\r\n2", 200, 56);
    small->OnDraw();
    small->OnWheel(-120);
    EXPECT_EQ(small->m_topLine, 0);
}

}  // namespace
