// Labels, bitmap windows, picture buttons and check boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/config/ClientInfo.h"
#include "engine/device/DibSurface.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIPictureButton.h"

namespace {

// "가나다라" in code page 949: every byte has the high bit set.
const std::string kHangul4 = "\xb0\xa1\xb3\xaa\xb4\xd9\xb6\xf3";

// Every test here runs with code page 949 and one recording window at the screen's origin, so
// screen points and the owner's own points are the same numbers. Events the owner receives become
// strings such as "owner.down:35,45", and Take() hands over those logged so far.
class Controls : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The code page is a global that outlives the test, so TearDown has to put it back to 0,
        // or later tests would cut text by the rules of 949.
        g_codePage = 949;
        owner = Top("owner", 0, 0, 300, 200);
    }
    void TearDown() override {
        UiFixture::TearDown();
        g_codePage = 0;
    }
    EventWindow* owner = nullptr;
};

TEST_F(Controls, EllipsisCutsWholePairsAndOnlyAfterCreate) {
    struct Case {
        std::string text;
        int width;
    };
    // The leading "a" in the second case moves every Hangul pair to an odd offset, so a cut that
    // merely kept an even number of bytes would split a pair there.
    for (const Case& c : {Case{kHangul4 + kHangul4, 40}, Case{"a" + kHangul4 + kHangul4, 45},
                          Case{std::string(30, 'W'), 50}}) {
        UILabel early;
        early.SetTextEllipsis(c.text.c_str());  // no surface yet: nothing is cut
        EXPECT_EQ(early.m_shownText, c.text);
        EXPECT_EQ(early.m_isCut, 0);

        auto* label = new UILabel;
        label->Create(c.width, 14);
        owner->AddChild(label);
        label->SetTextEllipsis(c.text.c_str());
        ASSERT_EQ(label->m_isCut, 1) << c.text;
        EXPECT_EQ(label->m_fullText, c.text);
        const std::string& shown = label->m_shownText;
        // The size is checked before the substr calls because size() - 3 is unsigned and would
        // wrap on a shorter string.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0);
        // Never inside a pair: the kept Hangul part has an even byte count.
        const std::size_t ascii = c.text[0] == 'a' ? 1 : 0;
        // With "a" in front, keeping two pairs gives 5 bytes, and (5 - 1) % 2 is 0. 'W' has no
        // high bit, so the third case skips this check.
        if (c.text[ascii] & 0x80) {
            EXPECT_EQ((kept.size() - ascii) % 2, 0u) << kept.size();
        }
        // The measured string includes the dots, so the width has to leave room for them too.
        EXPECT_LE(label->GetTextWidth(shown.c_str(), 0, 0, 12, false), c.width);
    }
    auto* tiny = new UILabel;
    tiny->Create(4, 14);
    owner->AddChild(tiny);
    tiny->SetTextEllipsis("Wide text");
    EXPECT_EQ(tiny->m_shownText, "W...");  // at least the first byte, overflowing
    auto* fits = new UILabel;
    fits->Create(200, 14);
    owner->AddChild(fits);
    fits->SetTextEllipsis("short");
    EXPECT_EQ(fits->m_isCut, 0);
    EXPECT_EQ(fits->m_shownText, "short");
}

TEST_F(Controls, AClickOnALabelReachesTheWindowBehindAtTheSamePoint) {
    auto* label = new UILabel;
    label->Create(100, 14);
    label->Move(30, 40);
    owner->AddChild(label);
    label->SetText("Harbour", 0);
    Take();
    // The pointer moves there first, then presses and releases. The point is (5, 5) inside the
    // label, yet the owner must see 35,45: its own coordinates, not the label's.
    MouseStep(35, 45);
    MouseStep(35, 45, true);
    MouseStep(35, 45, false);
    const auto events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "owner.down:35,45"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "owner.up:35,45"), events.end());
}

TEST_F(Controls, CheckBoxClicksAndDisabledBoxes) {
    auto* box = new UICheckBox;
    EXPECT_EQ(box->m_id, 151);
    box->Create(70, 12);
    owner->AddChild(box);
    box->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", "Snap");
    Take();
    // SetCheck notifies the owner just as a click does, so three calls give three equal messages.
    box->OnLBtnDown(2, 2);
    box->OnLBtnDown(2, 2);
    box->SetCheck(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"owner.msg6:151", "owner.msg6:151", "owner.msg6:151"}));
    EXPECT_EQ(box->m_state, 1);
    // The box is at 1 here, so SetCheck(0) would show up both as a changed state and as a message
    // if the disabled flag were ignored.
    box->m_isDisabled = 1;
    box->OnLBtnDown(2, 2);
    box->SetCheck(0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(box->m_state, 1);
    box->OnDraw();  // invisible: all transparent
    EXPECT_EQ(box->m_surface->GetPixels()[0] & 0xFFFFFF, 0xFF00FFu);
}

TEST_F(Controls, PictureButtonReportsItsSlotBeforeTheCommand) {
    auto* slot = new UIPictureButton(2);
    slot->m_id = 300;
    slot->Create(20, 20);
    owner->AddChild(slot);
    Take();
    slot->OnLBtnDown(1, 1);
    slot->OnLBtnDblClk(1, 1);
    // The list is compared whole, so order counts: the constructor's slot 2 comes before the id
    // 300. The last message carries 122, not the button's m_id.
    EXPECT_EQ(Take(), (std::vector<std::string>{"owner.msg13:2", "owner.msg6:300", "owner.msg6:122"}));
    slot->SendMsg(nullptr, UM_SETSTATE, 1, 0, 0);
    EXPECT_EQ(slot->m_state, 1);
    // The press above had no matching release, so this shows that the button does not hold on to
    // the mouse.
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
}

}  // namespace
