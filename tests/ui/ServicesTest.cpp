// The window manager's services: showing windows by id, the hide-all hot key,
// cancelling, the friend request, number texts and the modes' balloon.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "app/startup/GameHooks.h"
#include "session/Session.h"
#include "tests/support/KeptWindows.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/NumberText.h"
#include "ui/WindowMgrLink.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIValueBar.h"

namespace {

// Checks what the game asks of the shared window manager, along with the friend packet and the
// number texts. The Services tests keep logging windows under real ids, call the manager and
// compare the entries that Take() returns. The Balloon tests put their own window behind the
// manager's link and show it through a CMode, either called directly or run by the mode manager.
// Link, log, session and mode manager are global, so both fixtures set up their entries after the
// base and restore the start-up hooks before it goes down. An IdWindow picks up g_log when it is
// built, so it must be made after SetUp.
std::vector<std::string>* g_log = nullptr;

// Windows by id whose events and messages go to the test's log as "W<id>...".
class IdWindow : public EventWindow {
public:
    explicit IdWindow(int id) : EventWindow(g_log, ("W" + std::to_string(id)).c_str()), m_windowId(id) {}
    // Logs instead of storing, so a test can see whether and when a placement would be kept.
    void StoreInfo() override { g_log->push_back("W" + std::to_string(m_windowId) + ".store"); }
    int m_windowId;
};

class Services : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        UiFixture::TearDown();
        // Cleared after the base's TearDown, so a StoreInfo call made during it still finds the
        // log.
        g_log = nullptr;
    }
    // The logging window kept under the id.
    static IdWindow* Keep(int id) { return KeepWindow<IdWindow>(id, id); }
    // The quick slots are placed by the script.
    static void PlaceQuickSlotsByScript() {
        CScriptMgr* scripts = g_session.GetScriptMgr();
        if (!scripts->IsOpen()) scripts->Open();
        const std::string script = "function GetWindowInfo(id) if id == 159 then return 60, 30, 0, 0 end end\n";
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(scripts->RunText("places", script.c_str(), script.size()));
    }
    static bool Shown(int id) {
        const UIWindow* w = windowMgr.GetWindowById(id);
        return w && w->m_show;
    }
    // The last live window is the topmost one. The list must not be empty when this is called.
    static bool OnTop(int id) { return windowMgr.GetLiveWindows().back().get() == windowMgr.GetWindowById(id); }
};

struct ShowCase {
    int id, show;
    bool result;
    // In ascending order, like the ids looked up in the test. The last one is also expected on top
    // when the windows are shown.
    std::vector<int> made;  // the ids open afterwards
};

TEST_F(Services, ShowWindowByIdKeepsTheShownOptions) {
    const ShowCase cases[] = {
        {1, 1, true, {1}},        {1, 0, true, {1}},  // hiding still makes the chat window
        {15, 1, false, {15}},     {36, 1, true, {36, 159}},
        {36, 0, true, {36, 159}}, {46, 1, true, {46}},
        {46, 0, true, {}},  // hiding never makes the skill description
        {8, 1, false, {}},
    };
    PlaceQuickSlotsByScript();
    for (const ShowCase& c : cases) {
        windowMgr.RemoveAllWindows();
        // Each option starts at the opposite of the wanted value, so a ShowWindow that left it
        // alone would fail. The window added next lies on top until the shown one is raised over
        // it.
        windowMgr.m_chatWndShow = windowMgr.m_shortcutWndShow = g_session.m_bShowSkillDescript = 1 - c.show;
        Top("Other", 0, 0, 10, 10);
        EXPECT_EQ(windowMgr.ShowWindow(c.id, c.show), c.result) << c.id;
        std::vector<int> open;
        for (int id : {1, 8, 15, 36, 46, 159})
            if (windowMgr.GetWindowById(id)) {
                // Id 36 brings 159 with it, and both must follow the same show value. The result
                // is no sign of a window being made: 15 opens and still answers false.
                open.push_back(id);
                EXPECT_EQ(Shown(id), c.show != 0) << c.id << " " << id;
            }
        EXPECT_EQ(open, c.made) << c.id;
        if (c.show && !c.made.empty()) {
            EXPECT_TRUE(OnTop(c.made.back())) << c.id;
        }
        // Ids without an option of their own fall back to c.show, so the check below has force for
        // 1, 36 and 46 only.
        const int option = c.id == 1 ? windowMgr.m_chatWndShow
                           : c.id == 36 ? windowMgr.m_shortcutWndShow
                           : c.id == 46 ? g_session.m_bShowSkillDescript
                                        : c.show;
        EXPECT_EQ(option, c.show) << c.id;
    }
}

TEST_F(Services, HidingAWindowByIdStoresItsPlacementAndClosingClearsTheOption) {
    Keep(WID_CHAT);
    windowMgr.ShowWindow(WID_CHAT, 1);
    Take();
    windowMgr.ShowWindow(WID_CHAT, 0);  // reused: its record message, then the placement stored
    EXPECT_EQ(Take(), (std::vector<std::string>{"W1.msg34:0", "W1.store"}));
    windowMgr.ShowWindow(WID_SHORTCUT, 0);
    EXPECT_TRUE(Take().empty());  // the shortcut bar keeps its placement as it is
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_CHAT));
    EXPECT_EQ(windowMgr.m_chatWndShow, 0);
    // Shown first, which sets the option to 1, so the 0 checked below comes from closing the
    // window.
    windowMgr.ShowWindow(WID_SKILLDESCRIBE, 1);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_SKILLDESCRIBE));
    EXPECT_EQ(g_session.m_bShowSkillDescript, 0);
}

TEST_F(Services, HidingTheChatWindowKeepsItsShownOptionAndPlacement) {
    windowMgr.HideChatWindow();  // none yet: none is made
    EXPECT_EQ(windowMgr.GetWindowById(WID_CHAT), nullptr);
    Keep(WID_CHAT);
    windowMgr.ShowWindow(WID_CHAT, 1);
    Take();
    // Unlike ShowWindow with 0, this makes no window, keeps the option at 1 and stores nothing, so
    // the chat window's saved state survives a temporary hide.
    windowMgr.HideChatWindow();
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(windowMgr.m_chatWndShow, 1);
    EXPECT_TRUE(Take().empty());  // no placement stored
}

TEST_F(Services, TheScreenSizePutsTheChatWindowAtTheBottomLeft) {
    windowMgr.M_CHATWNDX = 40;
    windowMgr.M_CHATWNDHEIGHT = 98;
    windowMgr.SetScreenSize(800, 600);
    EXPECT_EQ(windowMgr.M_CHATWNDX, 0);
    // The chat window's height is read at each size change, 600 - 98 = 502 and then 768 - 150 =
    // 618, so it has to be set before SetScreenSize.
    EXPECT_EQ(windowMgr.M_CHATWNDY, 600 - 98);
    windowMgr.M_CHATWNDHEIGHT = 150;
    windowMgr.SetScreenSize(1024, 768);
    EXPECT_EQ(windowMgr.M_CHATWNDY, 768 - 150);
}

// State 0 remembers the shown windows and goes to 1. State 1 hides them and goes to 2 if no others
// are open; otherwise it closes the others, remembers again and stays at 1. State 2 brings the
// remembered windows back and returns to 1, unless something is shown, in which case it clears the
// screen again and stays at 2.
TEST_F(Services, HideAllCycleHidesEverythingAndShowsTheRememberedWindowsAgain) {
    for (int id : {0, 3, 8}) Keep(id);
    Take();
    windowMgr.CycleWindowVisibility();  // state 0: remember what is shown
    EXPECT_EQ(Take(), std::vector<std::string>{"W0.msg6:160"});
    EXPECT_EQ(windowMgr.GetHideAllState(), 1);

    windowMgr.CycleWindowVisibility();  // only remembered windows: hide them all
    EXPECT_EQ(windowMgr.GetHideAllState(), 2);
    for (const auto& w : windowMgr.GetLiveWindows()) EXPECT_EQ(w->m_show, 0);
    // An input step deletes windows that were closed. All three are still there after it, so they
    // were hidden and not closed.
    MouseStep(1, 1);
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), 3u);

    windowMgr.CycleWindowVisibility();  // nothing shown: the same windows come back, with the zoom buttons
    EXPECT_EQ(windowMgr.GetHideAllState(), 1);
    for (int id : {0, 3, 8, 14}) EXPECT_TRUE(Shown(id)) << id;

    // A window opened meanwhile that was never remembered is closed first.
    windowMgr.MakeWindow(WID_EQUIP);
    Take();
    windowMgr.CycleWindowVisibility();
    EXPECT_EQ(Take(), std::vector<std::string>{"W0.msg6:160"});
    EXPECT_EQ(windowMgr.GetHideAllState(), 1);
    EXPECT_EQ(windowMgr.GetWindowById(WID_EQUIP), nullptr);
    windowMgr.CycleWindowVisibility();  // the zoom buttons (14) are kept out of the recent ids: remembered now
    EXPECT_EQ(windowMgr.GetHideAllState(), 2);
    MouseStep(2, 2);
    EXPECT_EQ(windowMgr.GetWindowById(WID_MAPZOOM), nullptr);  // closed while hiding; made again on showing

    // In state 2 a window opened meanwhile closes, a remembered one is hidden again.
    windowMgr.MakeWindow(WID_EQUIP);
    // Shown behind the manager's back, so state 2 finds a remembered window on the screen as well
    // as the new one.
    windowMgr.GetWindowById(WID_LOGIN)->SetShow(1);
    windowMgr.CycleWindowVisibility();
    EXPECT_EQ(windowMgr.GetHideAllState(), 2);
    EXPECT_EQ(windowMgr.GetWindowById(WID_EQUIP), nullptr);
    EXPECT_FALSE(Shown(3));
}

TEST_F(Services, CancelWindowSendsItsCommandToTheOpenWindowOnly) {
    const struct {
        int id;
        bool open;
        bool result;
        // The command depends on the id: 123 for 41 and 178, 139 for 132. Window 44 isn't open,
        // while 50 is open but has no command, so a false result doesn't tell whether the window
        // exists.
        const char* message;
    } cases[] = {{41, true, true, "W41.msg6:123"}, {178, true, true, "W178.msg6:123"}, {132, true, true, "W132.msg6:139"},
                 {44, false, false, nullptr},      {50, true, false, nullptr}};
    for (const auto& c : cases) {
        if (c.open) {
            Keep(c.id);
            ASSERT_NE(windowMgr.MakeWindow(c.id), nullptr) << c.id;
        }
        Take();
        EXPECT_EQ(windowMgr.CancelWindow(c.id), c.result) << c.id;
        const auto got = Take();
        EXPECT_EQ(got, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.id;
    }
}

// Goes through the conditions one at a time: no focus, a focused window without a parent, a chat
// child, a child of another window, and that same child once its parent is hidden. Only the fourth
// answers true.
TEST_F(Services, FocusOutsideChatAsksForAShownParentOtherThanTheChatWindow) {
    UIWindow* chat = windowMgr.MakeWindow(WID_CHAT);
    EventWindow* other = Top("Other", 100, 100, 50, 50);
    EventWindow* inChat = Child(chat, "InChat", 0, 0, 5, 5);
    EventWindow* inOther = Child(other, "InOther", 0, 0, 5, 5);
    EXPECT_FALSE(windowMgr.IsFocusOutsideChat());
    windowMgr.SetFocusWindow(other);  // no parent
    EXPECT_FALSE(windowMgr.IsFocusOutsideChat());
    windowMgr.SetFocusWindow(inChat);
    EXPECT_FALSE(windowMgr.IsFocusOutsideChat());
    windowMgr.SetFocusWindow(inOther);
    EXPECT_TRUE(windowMgr.IsFocusOutsideChat());
    other->SetShow(0);
    EXPECT_FALSE(windowMgr.IsFocusOutsideChat());
}

TEST(FriendRequest, NameFieldTakesAtMost24BytesZeroPadded) {
    const std::string exact(24, 'n'), longer = std::string(24, 'm') + "overflow";
    const struct {
        const char* name;
        std::string field;
    } cases[] = {{"Brin", "Brin"}, {exact.c_str(), exact}, {longer.c_str(), std::string(24, 'm')}, {"", ""},
                 {nullptr, ""}};
    for (const auto& c : cases) {
        std::uint8_t packet[kAddFriendPacketSize];
        // Filled with a non-zero byte first, so a byte that the builder leaves unwritten shows up
        // in the comparison with the zero padding.
        std::memset(packet, 0xCC, sizeof packet);
        BuildAddFriendPacket(c.name, packet);
        EXPECT_EQ(packet[0], 0x02);
        EXPECT_EQ(packet[1], 0x02);
        std::string field(reinterpret_cast<const char*>(packet + 2), 24);
        // A name of 24 bytes fills the field with no zero after it, so a reader must go by the
        // field's length. Null and empty names both give 24 zeros.
        EXPECT_EQ(field, c.field + std::string(24 - c.field.size(), '\0'));
    }
}

TEST(NumberText, DigitsGroupsAndSigns) {
    const struct {
        int value, digits;
        const char* text;
    } ints[] = {{42, 0, "42"}, {-7, 0, "-7"}, {42, 4, "0042"}, {1234567, 3, "567"}, {5, 12, "0000000005"}};
    // A digit count of 0 prints the number as it is. Otherwise it is an exact width: 42 at 4 is
    // padded to 0042, 1234567 at 3 keeps its last digits 567, and 12 is cut down to ten.
    for (const auto& c : ints) EXPECT_EQ(IntToString(c.value, c.digits), c.text) << c.value << " " << c.digits;
    const struct {
        long long value;
        bool grouped, plus;
        const char* text;
    } groups[] = {
        {0, true, true, "0"},           {999, true, false, "999"},     {1000, true, false, "1,000"},
        {123456, true, true, "+123,456"}, {-1234567, true, true, "-1,234,567"}, {1234567, false, true, "1234567"},
        {-9223372036854775807LL - 1, true, false, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : groups) {
        // The plus sign appears only on positive grouped numbers, so 0 and the ungrouped 1234567
        // go without. The smallest 64-bit value is included because its magnitude doesn't fit the
        // signed type, which rules out simply negating it.
        EXPECT_EQ(FormatThousands64(c.value, c.grouped, c.plus), c.text) << c.value;
        if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
            EXPECT_EQ(FormatThousands(static_cast<int>(c.value), c.grouped, c.plus), c.text) << c.value;
        }
    }
}

// A balloon that is as wide as 6 pixels a byte of its longest line, 16 a line high.
class TestBalloon : public UIWindow {
public:
    static void Fill(UIWindow* window, const char* text, int lineBytes, std::uint32_t colour, std::uint32_t box) {
        auto* b = static_cast<TestBalloon*>(window);
        b->text = text;
        b->lineBytes = lineBytes;
        b->colour = colour;
        b->box = box;
        const int len = static_cast<int>(std::strlen(text));
        // Rounds up to whole lines and gives an empty text one line. With 35 bytes a line, "tip"
        // is 6 x 3 + 12 = 30 wide and 20 high, while 36 bytes take two lines and are 222 wide.
        const int lines = len == 0 ? 1 : (len + lineBytes - 1) / lineBytes;
        b->Resize(6 * std::min(len, lineBytes) + 12, 16 * lines + 4);
    }
    std::string text;
    int lineBytes = 0;
    std::uint32_t colour = 0, box = 0;
};

class Balloon : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Works on a copy of the current link, so the entries not replaced here stay as they were.
        WindowMgrLink link = GetWindowMgrLink();
        link.makeBalloon = []() -> UIWindow* { return new TestBalloon; };
        link.fillBalloon = &TestBalloon::Fill;
        SetWindowMgrLink(link);
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        UiFixture::TearDown();
    }
    static TestBalloon* Shown() { return static_cast<TestBalloon*>(windowMgr.GetBalloon()); }
};

TEST_F(Balloon, StaysOnTheScreenWithinThreePixels) {
    // "tip" is 30 x 20.
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {{50, 60, 50, 60}, {-10, -10, -3, -3}, {-3, -3, -3, -3}, {700, 500, 613, 463}, {612, 462, 612, 462}};
    CMode mode;
    for (const auto& c : cases) {
        // On a 640 x 480 screen the 30 x 20 balloon may stick out by 3 pixels: at most 640 - 30 +
        // 3 = 613 across and 480 - 20 + 3 = 463 down, and no less than -3 either way. Points
        // inside those limits are kept.
        mode.ShowBalloon("tip", c.x, c.y, 0xFFFFFFFF);
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->m_x, c.wantX) << c.x;
        EXPECT_EQ(Shown()->m_y, c.wantY) << c.y;
    }
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), 1u);  // made once and reused
}

TEST_F(Balloon, TextColourAndBoxReachTheBalloon) {
    CMode mode;
    mode.ShowBalloon("", 0, 0, 0);
    EXPECT_EQ(Shown(), nullptr);  // an empty text shows nothing
    mode.ShowBalloon("Sea_of_Quorvale", 10, 10, 0x00112233);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->text, "Sea of Quorvale");
    EXPECT_EQ(Shown()->lineBytes, 35);
    // The red and blue bytes change places on the way to the balloon.
    EXPECT_EQ(Shown()->colour, 0x00332211u);
    EXPECT_EQ(Shown()->box, 0x88000000u);
    mode.ShowBalloon(std::string(600, 'w').c_str(), 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(Shown()->text.size(), 511u);
    EXPECT_EQ(Shown()->colour, 0xFFFFFFFFu);
    // A double-byte character across byte 511 is left out whole.
    const int codePage = g_codePage;
    g_codePage = 949;
    // The leading "w" shifts the pairs to odd offsets: 1 + 255 x 2 = 511, so the last pair just
    // fits. Without it byte 511 would be half a pair, and the text ends at 510.
    std::string korean = "w";
    while (korean.size() < 600) korean += "\xb0\xa1";
    mode.ShowBalloon(korean.c_str(), 0, 0, 0);
    EXPECT_EQ(Shown()->text, korean.substr(0, 511));  // the last character ends at byte 511
    mode.ShowBalloon(korean.substr(1).c_str(), 0, 0, 0);
    EXPECT_EQ(Shown()->text, korean.substr(1, 510));
    g_codePage = codePage;
}

TEST_F(Balloon, GoesAway100MsAfterTheLastShow) {
    CMode mode;
    mode.ShowBalloon("tip", 0, 0, 0);
    UIWindow* balloon = Shown();
    clock.Advance(60);
    // Showing the same tip again restarts the wait. At 159 ms only 99 have passed since this call,
    // so the balloon stays; at 160 it goes.
    mode.ShowBalloon("tip", 0, 0, 0);  // repeated while the tool-tip should stay
    clock.Advance(99);
    mode.UpdateBalloon();
    EXPECT_EQ(Shown(), balloon);
    clock.Advance(1);
    mode.UpdateBalloon();
    EXPECT_EQ(Shown(), nullptr);
    // The mode has to drop its pointer now, since the window itself is deleted in the next step.
    EXPECT_EQ(mode.m_balloon, nullptr);
    EXPECT_TRUE(windowMgr.IsLive(balloon));  // deleted by the next input step
    MouseStep(5, 5);
    EXPECT_TRUE(windowMgr.GetLiveWindows().empty());

    mode.ShowBalloon("tip", 0, 0, 0);
    mode.HideBalloon();
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(Balloon, RemovedWithEveryWindowOrByAnotherModeItIsNeverReused) {
    CMode first, second;
    first.ShowBalloon("one", 0, 0, 0);
    // Takes the window away without telling the mode, which must notice that its balloon is gone
    // and make a new one for "two".
    windowMgr.RemoveAllWindows();  // a state change of the login mode
    EXPECT_EQ(Shown(), nullptr);
    first.ShowBalloon("two", 0, 0, 0);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->text, "two");
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), 1u);

    UIWindow* firsts = Shown();
    second.ShowBalloon("three", 0, 0, 0);  // a new mode starts without the old one's
    EXPECT_NE(Shown(), nullptr);
    EXPECT_NE(Shown(), firsts);
    MouseStep(3, 3);
    EXPECT_FALSE(windowMgr.IsLive(firsts));
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), 1u);
}

// Runs the test's body as the current mode.
class BodyMode : public CMode {
public:
    // Setting g_quit ends the mode manager's loop after one pass. The body is static because the
    // manager builds the mode through the factory, which has no way to hand it over.
    int Run() override {
        s_body();
        g_quit = 1;
        return 0;
    }
    static std::function<void()> s_body;
};
std::function<void()> BodyMode::s_body;

TEST_F(Balloon, RestingOnAButtonShowsItsToolTipAboveIt) {
    g_quit = 0;
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new BodyMode; });
    auto* button = new UIInvisibleButton;
    button->Create(20, 20);
    button->Move(10, 30);
    button->SetToolTip("Close_the_window");
    Top("Frame", 100, 100, 100, 100)->AddChild(button);
    std::string text;
    int x = 0, y = 0;
    // The body refers to this test's locals, so it is cleared after the run. An ASSERT inside it
    // leaves just the body, so the values are compared outside.
    BodyMode::s_body = [&] {
        MouseStep(115, 135);
        EXPECT_EQ(Shown(), nullptr);  // moving in is no rest yet
        MouseStep(115, 135);
        ASSERT_NE(Shown(), nullptr);
        text = Shown()->text;
        x = Shown()->m_x;
        y = Shown()->m_y;
    };
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    BodyMode::s_body = nullptr;
    g_quit = 0;
    g_modeMgr.Reset();
    EXPECT_EQ(text, "Close the window");
    EXPECT_EQ(x, 110);
    // The button's top is at 100 + 30 = 130 on the screen, and the tip sits 20 pixels above it.
    EXPECT_EQ(y, 110);
}

// Controls that show a balloon of their own while the mouse rests on them,
// at their point (dx, dy) on the screen; a control with nothing to say shows none.
TEST_F(Balloon, ValueBarsAndCutLabelsShowTheirTextWhileTheMouseRests) {
    // Static, so that the captureless lambdas below can use them and the bars can hold their
    // addresses.
    static int cur = 2, max = 3, none = 0;
    const struct {
        const char* what;
        std::function<UIWindow*()> make;
        const char* text;  // null: no balloon
        int dx, dy;
    } cases[] = {
        {"value bar", [] { auto* b = new UIValueBar; b->Create(60, 6); b->SetValueSource(&cur, &max); return b; },
         "66.6 %", 0, -16},
        {"bar without maximum",
         [] { auto* b = new UIValueBar; b->Create(60, 6); b->SetValueSource(&cur, &none); return b; }, nullptr, 0, 0},
        {"cut label",
         [] { auto* l = new UILabel; l->Create(20, 14); l->SetTextEllipsis("Harbour master of the east"); return l; },
         "Harbour master of the east", -6, -4},
        {"whole label", [] { auto* l = new UILabel; l->Create(200, 14); l->SetTextEllipsis("Harbour"); return l; },
         nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new BodyMode; });
        windowMgr.RemoveAllWindows();
        // Takes the mouse away from the point used in the last case. Otherwise the first step onto
        // the new control would already count as resting.
        MouseStep(0, 0);
        UIWindow* control = c.make();
        control->Move(10, 30);
        Top(c.what, 100, 100, 100, 100)->AddChild(control);
        std::string text;
        int x = 0, y = 0;
        bool shown = false;
        BodyMode::s_body = [&] {
            MouseStep(115, 133);
            MouseStep(115, 133);
            shown = Shown() != nullptr;
            if (!shown) return;
            text = Shown()->text;
            x = Shown()->m_x;
            y = Shown()->m_y;
            g_modeMgr.GetCurMode()->HideBalloon();
        };
        g_modeMgr.Run(MODE_LOGIN, "login.rsw");
        BodyMode::s_body = nullptr;
        EXPECT_EQ(shown, c.text != nullptr) << c.what;
        // Cases without a balloon end here, since a string can't be compared with a null text.
        if (!c.text || !shown) continue;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(x, 110 + c.dx) << c.what;
        EXPECT_EQ(y, 130 + c.dy) << c.what;
    }
    g_quit = 0;
    g_modeMgr.Reset();
}

TEST_F(Balloon, NothingWhenNoBalloonIsMade) {
    WindowMgrLink link = GetWindowMgrLink();
    // The fill function would write through the null window, so ShowBalloon has to stop before
    // calling it, and updating and hiding must cope with having no balloon.
    link.makeBalloon = []() -> UIWindow* { return nullptr; };
    SetWindowMgrLink(link);
    CMode mode;
    mode.ShowBalloon("tip", 0, 0, 0);
    EXPECT_EQ(Shown(), nullptr);
    mode.UpdateBalloon();
    mode.HideBalloon();
    EXPECT_TRUE(windowMgr.GetLiveWindows().empty());
}

}  // namespace
