// The one-value input boxes: what OK sends for each text, when the box
// stays, the word list, the warp destinations and the trap messages.
#include "tests/wnd/social/SocialWndFixture.h"

#include <climits>

#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/tables/WordList.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIListBox.h"
#include "wnd/social/InputBoxParts.h"
#include "wnd/social/UIInputWnd.h"
#include "wnd/social/UINpcInputNumWnd.h"
#include "wnd/social/UINpcInputStrWnd.h"
#include "wnd/social/UIOk116Wnd.h"
#include "wnd/social/UIOkCancel101Wnd.h"
#include "wnd/social/UISelectDestWnd.h"
#include "wnd/social/UISkillTextInputWnd.h"
#include "wnd/social/UITextInput84Wnd.h"

using namespace socialtest;

namespace {

// Drives the input boxes with the messages that OK, Cancel and the keys give them, and compares
// what reaches the game mode. A test makes a box through the window manager, hands it an id or
// skill, sets the edit text, then answers it inside WithMode, which returns the messages sent
// meanwhile. A box that closes is gone after the next Frame(), so a frame is run before its
// absence is checked. The word list and the reply text in g_session are shared between tests, so
// each test that needs them sets them itself.
constexpr int kNpc = 812;

class InputBoxes : public SocialWndFixture {
protected:
    // The cast gives null for a window of another type as well as for none, and EXPECT_NE lets the
    // test run on, so null can reach the caller.
    template <class T>
    static T* Make(int id) {
        auto* w = dynamic_cast<T*>(windowMgr.MakeWindow(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Gives back just the messages sent during this one UM_RETURN; an empty vector means the box
    // refused the text or had nothing to send.
    static std::vector<SentMsg> Ok(UIWindow* w) {
        return WithMode([w] { w->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
    }
};

TEST_F(InputBoxes, NumbersAreReadFromTheStartOfTheText) {
    // Numbers out of range clamp instead of wrapping: 99999999999 gives INT_MAX. The exact limits
    // 2147483647 and -2147483648 must pass unchanged, and a text with no leading digits reads as
    // 0.
    struct Case {
        const char* text;
        int number;
    } const kCases[] = {
        {"0", 0},          {"42abc", 42},          {"  -17", -17},          {"+5", 5},
        {"abc", 0},        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : kCases) EXPECT_EQ(ParseLeadingNumber(c.text), c.number) << c.text;
}

TEST_F(InputBoxes, TheNpcNumberBoxSendsOnlyWithAText) {
    auto* box = Make<UINpcInputNumWnd>(WID_NPCINPUTNUM);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_npcId, -1);
    EXPECT_STREQ(box->m_edit->GetText(), "0");
    EXPECT_EQ(box->m_edit->m_maxLength, 12);
    // Unchanged: the first text "0"; the id the opener gave.
    box->SendMsg(nullptr, UM_SETNAID, kNpc, 0, 0);
    EXPECT_EQ(Ok(box), (std::vector<SentMsg>{{MM_REQ_PKT_0143, kNpc, 0, 0}}));
    Frame();
    EXPECT_FALSE(Exists(WID_NPCINPUTNUM));
    box = Make<UINpcInputNumWnd>(WID_NPCINPUTNUM);
    // An empty text is no answer and the box stays, whereas the untouched "0" above was sent as
    // the number 0.
    box->m_edit->SetText("");
    EXPECT_TRUE(Ok(box).empty());
    EXPECT_TRUE(Exists(WID_NPCINPUTNUM));
    // This second box was never given UM_SETNAID, so its starting id -1 goes out, with the 12 read
    // before the space.
    box->m_edit->SetText("12 apples");
    EXPECT_EQ(Ok(box), (std::vector<SentMsg>{{MM_REQ_PKT_0143, -1, 12, 0}}));
}

TEST_F(InputBoxes, TheNpcTextBoxRefusesListedWordsInAnyCase) {
    // The list is global, so it is emptied first to leave "badword" as its one entry.
    g_mannerWordList.Clear();
    g_mannerWordList.AddWord("badword");
    auto* box = Make<UINpcInputStrWnd>(WID_NPCINPUTSTR);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, UM_SETNAID, kNpc, 0, 0);
    EXPECT_EQ(box->m_edit->m_maxLength, 70);
    box->m_edit->SetText("");
    EXPECT_TRUE(Ok(box).empty());
    // The listed word is found in the middle of the text and despite its capitals. Nothing is
    // sent, the box stays open, and the text colour changes.
    box->m_edit->SetText("a BadWord here");
    EXPECT_TRUE(Ok(box).empty());
    EXPECT_TRUE(Exists(WID_NPCINPUTSTR));
    EXPECT_EQ(box->m_edit->m_textColor[0], 255);
    EXPECT_EQ(box->m_edit->m_textColor[1], 0);
    box->m_edit->SetText("%s%n CON");
    std::string sent;
    // The text travels as a pointer in b, so it is copied during the send, without relying on the
    // pointer after the box has finished with UM_RETURN.
    RecordingMode::OnSent() = [&](const SentMsg& m) { sent = reinterpret_cast<const char*>(m.b); };
    const auto msgs = WithMode([&] { box->SendMsg(nullptr, UM_RETURN, 0, 0, 0); });
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].message, MM_REQ_PKT_01D5);
    EXPECT_EQ(msgs[0].a, kNpc);
    // The specifiers must arrive unchanged, which fails if the text is ever used as a format
    // string.
    EXPECT_EQ(sent, "%s%n CON");
    g_mannerWordList.Clear();
}

TEST_F(InputBoxes, TheWarpListKeepsTheNamesItWasGiven) {
    auto* box = Make<UISelectDestWnd>(WID_SELECTDEST);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, UISelectDestWnd::UM_SETSKILLID, 27, 0, 0);
    for (const char* name : {"alpha.gat", "Random", "cancel"})
        box->SendMsg(nullptr, UISelectDestWnd::UM_ADDMENUITEM, Arg(name), 0, 0);
    ASSERT_EQ(box->m_list->RowCount(), 3);
    // Rows 1 and 2 show message strings in place of "Random" and "cancel", while the cases below
    // expect the given names to be sent. Sending the shown row text would fail them.
    EXPECT_EQ(box->m_list->m_items[1], GetMsgString(212));
    EXPECT_EQ(box->m_list->m_items[2], GetMsgString(218));
    struct Case {
        int row;
        int command;
        const char* name;  // null: nothing sent
    } const kCases[] = {{-1, ID_OK, nullptr}, {0, ID_OK, "alpha.gat"}, {1, ID_OK, "Random"},
                        {2, ID_OK, "cancel"}, {0, ID_CANCEL, "cancel"}};
    // No Frame() runs between the cases, so the same box pointer serves all of them.
    for (const Case& c : kCases) {
        box->m_list->m_curSel = c.row;
        std::vector<std::string> names;
        const auto sent = WithMode([&] {
            // Switched on around this one command, because a carries the destination name here but
            // plain numbers, such as ids, in other messages.
            RecordingMode::TextInA() = true;
            box->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
            RecordingMode::TextInA() = false;
        });
        if (!c.name) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.row;
        EXPECT_EQ(sent[0].message, MM_REQ_PKT_011B);
        // b carries the skill id given by UM_SETSKILLID, on cancel as well as on OK.
        EXPECT_EQ(sent[0].b, 27);
        ASSERT_FALSE(RecordingMode::Texts().empty());
        EXPECT_EQ(RecordingMode::Texts().back(), c.name) << c.row;
    }
}

TEST_F(InputBoxes, SkillPasswordAndReplyBoxes) {
    // The skill box closes on OK, and sends only with a skill and a text.
    auto* skill = Make<UISkillTextInputWnd>(WID_SKILLTEXTINPUT);
    ASSERT_NE(skill, nullptr);
    skill->m_edit->SetText("words");
    // A text without a skill id is not sent, yet the box closes all the same, so a new one has to
    // be made for the next step.
    EXPECT_TRUE(Ok(skill).empty());
    Frame();
    EXPECT_FALSE(Exists(WID_SKILLTEXTINPUT));
    skill = Make<UISkillTextInputWnd>(WID_SKILLTEXTINPUT);
    skill->SendMsg(nullptr, UISkillTextInputWnd::UM_SETSKILLINFO, 681, 0, 0);
    // Only the id 681 was passed in; the box finds the name from it and also uses it as the
    // starting text, so OK sends without any typing.
    EXPECT_EQ(skill->m_skillName, "Stone Word");
    EXPECT_STREQ(skill->m_edit->GetText(), "Stone Word");
    const auto sent = Ok(skill);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_ID_98);
    EXPECT_EQ(sent[0].a, 681);

    // The password shows as asterisks, holds 8 bytes, and goes out even when empty.
    auto* password = Make<UIInputWnd>(WID_INPUT);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->m_edit->m_maskChar, '*');
    EXPECT_EQ(password->m_edit->m_maxLength, 8);
    password->SendMsg(nullptr, UIInputWnd::UM_SETCHATROOMID, 9001, 0, 0);
    const auto joined = Ok(password);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].message, MM_REQ_PKT_00D9);
    EXPECT_EQ(joined[0].a, 9001);

    // The automatic reply starts from the stored text and stores the new one.
    g_session.m_autoReplyText = "away";
    auto* reply = Make<UIOk116Wnd>(WID_OK116);
    ASSERT_NE(reply, nullptr);
    EXPECT_STREQ(reply->m_edit->GetText(), "away");
    reply->m_edit->SetText("%s%n back soon");
    // The reply goes into g_session and not to the mode, so no message is expected.
    EXPECT_TRUE(Ok(reply).empty());
    EXPECT_EQ(g_session.m_autoReplyText, "%s%n back soon");
    Frame();
    EXPECT_FALSE(Exists(WID_OK116));
}

TEST_F(InputBoxes, EachTrapBoxSendsItsOwnSkillUseOnce) {
    // The four numbers are skill id, x, y and level, in that order. The two sets differ in each
    // place, so a mix-up between the boxes shows in the record kept below.
    const int useA[4] = {125, 10, 20, 5}, useB[4] = {220, 30, 40, 3};
    auto* first = dynamic_cast<UITextInput84Wnd*>(windowMgr.MakeWindow(WID_TEXTINPUT84));
    auto* second = dynamic_cast<UITextInput84Wnd*>(windowMgr.MakeWindow(WID_TEXTINPUT84));
    auto* other = dynamic_cast<UIOkCancel101Wnd*>(windowMgr.MakeWindow(WID_OKCANCEL101));
    ASSERT_TRUE(first && second && other);
    // Both windows have the same id but must be separate. If the second call gave back the first
    // box, useB would replace useA and skill 220 would go out instead of 125.
    EXPECT_NE(first, second);
    first->SendMsg(nullptr, UITextInput84Wnd::UM_SETSKILLINFO, reinterpret_cast<std::intptr_t>(useA), 0, 0);
    second->SendMsg(nullptr, UITextInput84Wnd::UM_SETSKILLINFO, reinterpret_cast<std::intptr_t>(useB), 0, 0);
    first->m_edit->SetText("hello");
    GroundSkillRecord kept;
    std::string keptText;
    RecordingMode::OnSent() = [&](const SentMsg& m) {
        if (m.message != MM_REQ_PKT_007E || !m.a) return;
        // The record is reached through a pointer in a, so it is copied during the send. Its text
        // is itself a pointer, which copying the record does not duplicate, hence the separate
        // string.
        kept = *reinterpret_cast<const GroundSkillRecord*>(m.a);
        keptText = kept.text ? kept.text : "";
    };
    const auto sent = WithMode([&] {
        first->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        first->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // the box is already closing
        second->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        other->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);  // Escape of its own does nothing
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, MM_REQ_PKT_007E);
    EXPECT_EQ(kept.skillId, 125);
    EXPECT_EQ(kept.x, 10);
    EXPECT_EQ(kept.y, 20);
    EXPECT_EQ(kept.level, 5);
    EXPECT_EQ(keptText, "hello");
    // Counted before the frame because closing boxes are still in the list until then. The
    // answered first box and the cancelled second one go, which makes two; the third ignored
    // Escape and remains.
    const std::size_t before = windowMgr.GetLiveWindows().size();
    Frame();
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), before - 2);
}

}  // namespace
