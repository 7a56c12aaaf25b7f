// Edit boxes over code-page-949 text through the language object with a fake
// input method: caret walk, selection, composition, the byte limit, Enter,
// history and name lists, guild commits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "platform/ime/ImeSystem.h"
#include "tests/support/FakeIme.h"
#include "tests/ui/ImeFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIGuildEditBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIWhisperNameEditBox.h"

#include "platform/win/Win.h"
#include <imm.h>

namespace {

// "가" and "나" in code page 949.
const std::string kGa = "\xb0\xa1";
const std::string kNa = "\xb3\xaa";

// The boxes sit on one form and work through the language object that ImeFixture installs. While a
// box has the focus, keys and input-method messages go to m_lang, not to the box, so a test pulls
// the result back with SyncFromIme or GetText before it checks the box.
class EditFixture : public ImeFixture {
protected:
    void SetUp() override {
        ImeFixture::SetUp();
        m_form = Top("form", 10, 10, 300, 120);
    }
    template <typename Box>
    Box* Add(int y, int w = 200) {
        auto* box = new Box;
        box->Create(w, 18);
        box->Move(10, y);
        m_form->AddChild(box);
        return box;
    }
    void Key(unsigned vk, std::set<int> held = {}) {
        // The held keys have to be in the fake input method before OnKeyDown, which looks them up
        // while it handles the key. They are cleared afterwards, so a Shift given for one press
        // does not turn the next press into a selection.
        m_ime.held = std::move(held);
        m_lang->OnKeyDown(vk, 0);
        m_ime.held.clear();
    }
    void Ime(unsigned message, std::intptr_t lParam = 0) {
        bool handled = false;
        m_lang->OnMessage(nullptr, message, 0, lParam, handled);
    }
    EventWindow* m_form = nullptr;
};

// Offsets count bytes, not characters. Equal anchor and caret mean no selection; with Shift the
// anchor stays and the caret moves. In ShiftSelectsOverPairs the step (1, 3) selects 가, bytes 1
// and 2, and (1, 5) adds 나.
struct WalkStep {
    unsigned key;
    bool shift;
    int anchor, caret;  // of the box after the step
};

struct WalkCase {
    const char* name;
    std::string text;
    std::vector<WalkStep> steps;
};

// Text "a가나b": bytes a=0, 가=1..2, 나=3..4, b=5. Focus selects all (0, 6).
const WalkCase kWalks[] = {
    {"HomeThenRightStepsWholeCharacters",
     "a" + kGa + kNa + "b",
     {{VK_HOME, false, 0, 0}, {VK_RIGHT, false, 1, 1}, {VK_RIGHT, false, 3, 3}, {VK_RIGHT, false, 5, 5},
      {VK_RIGHT, false, 6, 6}, {VK_RIGHT, false, 6, 6}}},
    {"EndThenLeftStepsWholeCharacters",
     "a" + kGa + kNa + "b",
     {{VK_END, false, 6, 6}, {VK_LEFT, false, 5, 5}, {VK_LEFT, false, 3, 3}, {VK_LEFT, false, 1, 1},
      {VK_LEFT, false, 0, 0}}},
    {"ShiftSelectsOverPairs",
     "a" + kGa + kNa + "b",
     {{VK_HOME, false, 0, 0}, {VK_RIGHT, false, 1, 1}, {VK_RIGHT, true, 1, 3}, {VK_RIGHT, true, 1, 5},
      {VK_LEFT, true, 1, 3}}},
    {"TrailBytesThatLookLikeLeadBytes",
     "\xb0\xb0\xb0\xb0",
     {{VK_END, false, 4, 4}, {VK_LEFT, false, 2, 2}, {VK_LEFT, false, 0, 0}}},
};

class EditWalk : public EditFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EditWalk, CaretAndSelectionStayOnCharacterBoundaries) {
    auto* box = Add<UIEditBox>(10);
    box->SetText(GetParam().text.c_str());
    windowMgr.SetFocusWindow(box);
    box->SyncFromIme();
    EXPECT_EQ(box->m_anchor, 0);
    EXPECT_EQ(box->m_caret, static_cast<int>(GetParam().text.size()));
    for (const WalkStep& step : GetParam().steps) {
        if (step.shift)
            Key(step.key, {VK_SHIFT});
        else
            Key(step.key);
        box->SyncFromIme();
        EXPECT_EQ(box->m_anchor, step.anchor) << "key " << step.key;
        EXPECT_EQ(box->m_caret, step.caret) << "key " << step.key;
    }
    EXPECT_EQ(box->GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& test) { return std::string(test.param.name); });

// The composition takes the place of the selected text before it is committed: the box shows it
// through GetText while the language object's own text is still empty. The result string then
// commits the same character, and the shown text does not change.
TEST_F(EditFixture, CompositionShowsInTheTextAndResultReplacesTheSelection) {
    auto* box = Add<UIEditBox>(10);
    box->SetText(("x" + kGa).c_str());
    windowMgr.SetFocusWindow(box);
    // Typing into a fully selected box replaces the whole text.
    Ime(WM_IME_STARTCOMPOSITION);
    // Each UTF-16 unit carries one code-page byte, 0xB3 and then 0xAA, so the string comes out as
    // the two bytes of kNa.
    m_ime.comp = u"\xb3\xaa";
    Ime(WM_IME_COMPOSITION, GCS_COMPSTR);
    EXPECT_STREQ(box->GetText(), kNa.c_str());
    EXPECT_EQ(m_lang->GetText(), "");
    m_ime.comp.clear();
    m_ime.result = u"\xb3\xaa";
    Ime(WM_IME_COMPOSITION, GCS_RESULTSTR);
    Ime(WM_IME_ENDCOMPOSITION);
    EXPECT_STREQ(box->GetText(), kNa.c_str());
    EXPECT_EQ(box->m_caret, 2);
    // Focus leaves: the box keeps the text and the next box gets its own.
    auto* other = Add<UIEditBox>(40);
    other->SetText("ok");
    windowMgr.SetFocusWindow(other);
    // Read from m_text, the box's own copy: the language object now holds the text of the other
    // box.
    EXPECT_EQ(box->m_text, kNa);
    EXPECT_EQ(m_lang->GetText(), "ok");
    box->OnDraw();  // an unfocused box draws without touching the language object
    EXPECT_EQ(m_lang->GetText(), "ok");
}

struct LimitCase {
    const char* name;
    int limit;
    std::string text;
    std::string kept;
};

// With limit 4 the pair after abc would take bytes 3 and 4; byte 4 is past the limit, so the pair
// goes and a blank fills byte 3. With limit 5 the pair fits exactly and the cut falls between
// characters, so no blank is added.
const LimitCase kLimits[] = {
    {"FitsUntouched", 6, "abc", "abc"},
    {"ExactFit", 3, "abc", "abc"},
    {"AsciiCut", 3, "abcdef", "abc"},
    {"PairCrossingTheLimitLeavesABlank", 4, "abc" + kGa, "abc "},
    {"PairInsideTheLimit", 5, "abc" + kGa + "d", "abc" + kGa},
    {"OnlyPairs", 3, kGa + kNa, kGa + " "},
    {"ZeroLimit", 0, "abc", ""},
};

class EditLimit : public EditFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditLimit, CutOnABoundaryAndPaddedToTheLimit) {
    auto* box = Add<UIEditBox>(10);
    // The limit has to be set before SetText, which makes the cut as it stores the text. No focus
    // is needed for it.
    box->m_maxLength = GetParam().limit;
    box->SetText(GetParam().text.c_str());
    EXPECT_EQ(box->m_text, GetParam().kept);
    EXPECT_EQ(box->m_caret, static_cast<int>(GetParam().kept.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLimit, ::testing::ValuesIn(kLimits),
                         [](const auto& test) { return std::string(test.param.name); });

// 254 letters and one pair are 256 bytes. The pair would fill bytes 254 and 255, one past the
// limit of 255 bytes, so a single blank at byte 254 takes its place.
TEST_F(EditFixture, TheDefaultLimitKeeps254BytesAndABlankWhenAPairCrosses255) {
    auto* box = Add<UIEditBox>(10);
    std::string text(254, 'a');
    text += kGa;
    box->SetText(text.c_str());
    ASSERT_EQ(box->m_text.size(), 255u);
    EXPECT_EQ(box->m_text.back(), ' ');
    EXPECT_EQ(box->m_text.compare(0, 254, std::string(254, 'a')), 0);
    // Typed text goes through the same limit.
    windowMgr.SetFocusWindow(box);
    // End drops the selection made by the focus; otherwise the insert would replace the whole text
    // and not reach the limit. Behind 255 bytes there is no room for the pair.
    Key(VK_END);
    m_lang->InsertText(kNa);
    EXPECT_EQ(std::string(box->GetText()).size(), 255u);
}

TEST_F(EditFixture, EnterClearsAPlainBoxAndMovesOnInAForm) {
    auto* plain = Add<UIEditBox>(10);
    plain->SetText("hello");
    windowMgr.SetFocusWindow(plain);
    // Take returns the recorded messages and empties the record, so this call throws away what
    // came before Enter.
    Take();
    plain->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"form.msg0:0"});
    EXPECT_STREQ(plain->GetText(), "");

    // This removes the plain box too, so its pointer must not be used from here on, and the two
    // new boxes are the form's only fields when Enter looks for the next one.
    m_form->DeleteAllChildren();
    auto* first = Add<UIFormEditBox>(10);
    auto* second = Add<UIFormEditBox>(40);
    first->SetText("name");
    windowMgr.SetFocusWindow(first);
    first->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    EXPECT_EQ(windowMgr.GetFocusWindow(), second);
    EXPECT_EQ(first->m_text, "name");
    // The last field wraps to the first focusable one.
    second->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    EXPECT_EQ(windowMgr.GetFocusWindow(), first);
    EXPECT_STREQ(first->GetText(), "name");
}

TEST_F(EditFixture, HistoryKeepsThirtyLinesAndBringsTheUnsentLineBack) {
    auto* box = Add<UIHistoryEditBox>(10);
    windowMgr.SetFocusWindow(box);
    box->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);  // empty history: nothing
    EXPECT_STREQ(box->GetText(), "");
    // One line more than the history holds: line0 falls out, so index i ends up with line i + 1.
    // AddHistory takes the line from the box and leaves it empty.
    for (int i = 0; i < 31; ++i) {
        box->SetText(("line" + std::to_string(i)).c_str());
        box->AddHistory();
        EXPECT_STREQ(box->GetText(), "");
    }
    ASSERT_EQ(box->m_history.size(), 30u);
    EXPECT_EQ(box->m_history.front(), "line1");
    EXPECT_EQ(box->m_history.back(), "line30");
    box->SetText("draft");
    // The first step back puts the draft aside and shows the newest line. Two back and two forward
    // pass line30, line29, line30 and end at the draft again.
    box->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    EXPECT_STREQ(box->GetText(), "line30");
    box->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    EXPECT_STREQ(box->GetText(), "line29");
    box->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    box->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    EXPECT_STREQ(box->GetText(), "draft");
    box->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);  // already past the newest
    EXPECT_STREQ(box->GetText(), "draft");
    // Sending a recalled line replaces it and shows the entry after it.
    box->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    // Two steps back stand on line29, index 28. AddHistory writes the edited text over that entry
    // rather than appending it, then shows index 29.
    box->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    box->SetText("edited");
    box->AddHistory();
    EXPECT_EQ(box->m_history[28], "edited");
    EXPECT_STREQ(box->GetText(), "line30");
}

TEST_F(EditFixture, WhisperNamesAreRememberedOnceWhenTheFocusLeaves) {
    auto* names = Add<UIWhisperNameEditBox>(10);
    auto* other = Add<UIEditBox>(40);
    // A name is stored when the focus moves to the other box. The second Mira is already in the
    // list, so it adds nothing and does not move to the end.
    for (const char* name : {"Mira", "Tolan", "Mira"}) {
        windowMgr.SetFocusWindow(names);
        names->SetText(name);
        windowMgr.SetFocusWindow(other);
    }
    EXPECT_EQ(names->m_names, (std::vector<std::string>{"Mira", "Tolan"}));
    windowMgr.SetFocusWindow(names);
    // Stepping starts behind the newest name: back gives Tolan, then Mira; forward gives Tolan,
    // then the empty line the walk started from.
    names->SetText("");
    names->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    EXPECT_STREQ(names->GetText(), "Tolan");
    names->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    EXPECT_STREQ(names->GetText(), "Mira");
    names->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    names->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    EXPECT_STREQ(names->GetText(), "");
}

TEST_F(EditFixture, GuildFieldCommitsOnEnterAndWhenTheFocusLeaves) {
    auto* guild = Add<UIGuildEditBox>(10);
    guild->m_id = 42;
    auto* other = Add<UIEditBox>(40);
    windowMgr.SetFocusWindow(guild);
    Take();
    guild->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"form.msg6:42"});
    windowMgr.SetFocusWindow(other);
    // Leaving the box commits again, even though Enter has just sent the same field.
    EXPECT_EQ(Take(), std::vector<std::string>{"form.msg6:42"});
}

TEST_F(EditFixture, AClickOnlyTakesTheFocusAndSelectsAll) {
    auto* box = Add<UIEditBox>(10);
    box->SetText(("a" + kGa).c_str());
    // The form and the box are each placed at (10, 10), so the box starts at (20, 20) and the
    // point lies inside it. The pointer moves there first, then the button goes down and up.
    MouseStep(40, 25);
    MouseStep(40, 25, true);
    MouseStep(40, 25, false);
    EXPECT_EQ(windowMgr.GetFocusWindow(), box);
    box->SyncFromIme();
    EXPECT_EQ(box->m_anchor, 0);
    EXPECT_EQ(box->m_caret, 3);
}

TEST_F(EditFixture, LongTextScrollsToKeepTheCaretInView) {
    // Twenty pairs, 40 bytes, do not fit in 60 pixels. m_scrollOffset counts the bytes scrolled
    // out on the left, so an odd value would start the drawing in the middle of a pair.
    auto* box = Add<UIEditBox>(10, 60);
    std::string text;
    for (int i = 0; i < 20; ++i) text += kGa;
    box->SetText(text.c_str());
    windowMgr.SetFocusWindow(box);
    Key(VK_HOME);
    box->SyncFromIme();
    EXPECT_EQ(box->m_scrollOffset, 0);
    Key(VK_END);
    box->SyncFromIme();
    EXPECT_GT(box->m_scrollOffset, 0);
    EXPECT_EQ(box->m_scrollOffset % 2, 0);  // whole characters scrolled out
    Key(VK_HOME);
    box->SyncFromIme();
    EXPECT_EQ(box->m_scrollOffset, 0);
}

}  // namespace
