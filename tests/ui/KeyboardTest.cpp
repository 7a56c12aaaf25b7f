// Keys through the window manager: the key combination with modifiers and the
// input method's key, hot keys in and out of chat mode, Enter, Escape, the
// emotion keys per service and a few hot-key actions.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/GameActor.h"
#include "actor/npc/ActorAiWorld.h"
#include "actor/npc/AiHost.h"
#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/writers/SessionDataWriter.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIWhisperNameEditBox.h"
#include "wnd/social/UIChatWnd.h"

namespace {

// The manager takes a plain function as its key reader, so the held keys have to live in a global
// that Held can reach.
std::set<int> g_held;
bool Held(int key) { return g_held.count(key) != 0; }

// A game mode that runs the test's body and keeps the messages it gets
// instead of acting on them; the windows read the game mode's state.
class KeyMode : public CGameMode {
public:
    void OnInit(const char*) override {}
    void OnExit() override {}
    // Runs the body a single time and sets g_quit, so that the manager's loop ends and InGame
    // returns.
    int Run() override {
        s_body();
        g_quit = 1;
        return 0;
    }
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t, std::intptr_t) override {
        // This one is a question, not an action: it is answered with a map name and left out of
        // the record. The literal has static storage, so the returned pointer stays valid.
        if (message == MM_ID_9) return reinterpret_cast<std::intptr_t>("field.rsw");
        s_sent.push_back({message, static_cast<int>(a)});
        return 0;
    }
    // Static, because the factory creates the mode for the manager and the test has no pointer to
    // it. InGame sets the body before the run, and the record can still be read after the mode is
    // gone.
    static std::function<void()> s_body;
    static std::vector<std::pair<int, int>> s_sent;
};
std::function<void()> KeyMode::s_body;
std::vector<std::pair<int, int>> KeyMode::s_sent;

// Alt+A: dual gauge (56); A alone: screenshot (57); Shift+A: dual gauge; F1: action 91.
const char kHotKeys[] =
    "function GetBehaviorOfHotKey(k, m)\n"
    "  if k == 65 and (m == 18 or m == 16) then return 56 end\n"
    "  if k == 65 and m == 0 then return 57 end\n"
    "  if k == 112 then return 91 end\n"
    "  if k == 66 then return 41 end\n"
    "  if k == 67 then return 49 end\n"
    "  if k == 68 then return 55 end\n"
    "  if k == 69 then return 67 end\n"
    "  if k == 70 then return 62 end\n"
    "  if k == 71 then return 63 end\n"
    "  if k == 72 then return nil end\n"
    "  if k == 73 then return 'abc' end\n"
    "  if k == 74 then return 1e12 end\n"
    "  if k == 75 then return 0/0 end\n"
    "  if k == 76 then return {} end\n"
    "  if k == 77 then return '57' end\n"
    "  return -1\n"
    "end\n";

// Ties a fake keyboard, a recording game mode and a small hot-key script to the window manager. A
// press goes from HandleKey through the key combination to the script's action number, and the
// action shows up as a message in s_sent or as a change in the windows or the session.
class Keyboard : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_held.clear();
        windowMgr.SetKeyDownReader(Held);
        // Chat mode is off but permitted: with chat mode on, bare letters would be typed and not
        // run as hot keys.
        WindowState().m_chatMode = 0;
        WindowState().m_bCanSetChatMode = 1;
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new KeyMode; });
        KeyMode::s_sent.clear();
        CScriptMgr* scripts = g_session.GetScriptMgr();
        if (!scripts->IsOpen()) scripts->Open();
        // Run for each test even if the script manager is already open: another test may have
        // loaded its own GetBehaviorOfHotKey into the shared session.
        ASSERT_TRUE(scripts->RunText("keys", kHotKeys, std::strlen(kHotKeys)));
    }
    void TearDown() override {
        // The bodies capture locals of their test by reference, so none may be kept once the test
        // is over.
        KeyMode::s_body = nullptr;
        g_quit = 0;
        g_modeMgr.Reset();
        windowMgr.SetKeyDownReader(nullptr);
        UiFixture::TearDown();
    }
    // The body runs inside the game mode.
    static void InGame(const std::function<void()>& body) {
        // The call returns when the body has run, so what it changed in locals, globals and the
        // record can be checked right after it.
        KeyMode::s_body = body;
        g_modeMgr.Run(MODE_GAME, "field.rsw");
    }
    // The default data stands for a repeat count of 1 with no scan code; first is false for an
    // auto-repeat.
    static int Press(unsigned key, std::intptr_t data = 1, bool first = true) {
        return windowMgr.HandleKey(key, data, first) ? 1 : 0;
    }
    static std::vector<int> SentIds() {
        std::vector<int> ids;
        for (const auto& m : KeyMode::s_sent) ids.push_back(m.first);
        return ids;
    }
};

TEST_F(Keyboard, KeyCombinationsAndTheInputMethodKey) {
    struct Case {
        unsigned key;
        std::intptr_t data;
        std::set<int> held;
        int result, code, modifier;
    };
    // The low word of the key data is the repeat count and bits 16 to 23 are the scan code. So
    // 0x1E0001 is one press of scan code 0x1E, read as A when the key is 229; 0x1E0002 has count 2
    // and is not translated.
    const Case cases[] = {
        {27, 1, {16}, 0, 27, 0},            // Escape ignores modifiers
        {'A', 1, {}, 4, 'A', 0},
        {'A', 1, {16, 18}, 4, 'A', 18},     // Alt comes first
        {'A', 1, {17, 9}, 4, 'A', 17},      // Ctrl before Tab
        {9, 1, {}, 2, 9, 0},                // Tab alone
        {16, 1, {}, 2, 16, 0},
        {9, 1, {16}, 3, 9, 16},             // Shift+Tab
        {9, 1, {17}, 4, 9, 17},             // Ctrl+Tab may be a hot key
        {18, 1, {9}, 3, 18, 9},
        {16, 1, {9}, 3, 16, 9},
        {16, 1, {17}, 4, 16, 17},           // Ctrl, then Shift
        {17, 1, {16}, 4, 16, 17},           // Shift, then Ctrl: swapped
        {18, 1, {17}, 4, 17, 18},           // Ctrl+Alt stored one way
        {17, 1, {9}, 4, 9, 17},
        {229, 0x1E0001, {}, 4, 'A', 0},     // the input method's A
        {229, 0x330001, {}, 4, 188, 0},
        {229, 0x340001, {16}, 4, 190, 16},
        {229, 0x1E0002, {}, 4, 229, 0},     // a repeat count: the key stays 229
        {229, 0x010001, {}, 4, 229, 0},     // a scan code outside the 27 keys
    };
    for (const Case& c : cases) {
        g_held = c.held;
        SCOPED_TRACE(std::to_string(c.key) + " data " + std::to_string(c.data));
        // The combination is stored in the manager, so code and modifier are read before the next
        // case overwrites them. Ctrl with Shift is stored in one form: whichever goes down last,
        // the code is 16 and the modifier 17.
        EXPECT_EQ(windowMgr.ReadKeyCombination(c.key, c.data), c.result);
        EXPECT_EQ(windowMgr.GetCurKeyCode(), c.code);
        EXPECT_EQ(windowMgr.GetCurModifier(), c.modifier);
    }
}

TEST_F(Keyboard, HotKeysInAndOutOfChatModeAndOnRepeat) {
    struct Case {
        const char* what;
        int chatMode;
        unsigned key;
        std::intptr_t data;
        std::set<int> held;
        bool first;
        std::vector<int> sent;  // mode messages
        bool consumed;
    };
    // A alone is action 57 in the script and sends MM_SCREENSHOT; with Alt it is 56, the dual
    // gauge. F1 answers 91, which sends nothing here, yet the key counts as consumed.
    const Case cases[] = {
        {"A runs its action", 0, 'A', 1, {}, true, {MM_SCREENSHOT}, true},
        {"the input method's A too", 0, 229, 0x1E0001, {}, true, {MM_SCREENSHOT}, true},
        {"auto-repeat runs none", 0, 'A', 1, {}, false, {}, false},
        {"chat mode: A is typed", 1, 'A', 1, {}, true, {}, false},
        {"chat mode: Shift+A is typed", 1, 'A', 1, {16}, true, {}, false},
        {"chat mode: Alt+A is a hot key", 1, 'A', 1, {18}, true, {MM_SHOW_DUAL_GAUGE}, true},
        {"chat mode: F1 passes through", 1, 112, 1, {}, true, {}, true},
        {"a key without an action", 0, 'Z', 1, {}, true, {}, false},
        // The answer is read as a number: what is none reads as 0, the first
        // shortcut slot (no bar here, so nothing is sent, but the key is taken).
        {"nil", 0, 'H', 1, {}, true, {}, true},
        {"a text", 0, 'I', 1, {}, true, {}, true},
        {"a huge number runs nothing", 0, 'J', 1, {}, true, {}, false},
        {"not a number", 0, 'K', 1, {}, true, {}, true},
        {"a table", 0, 'L', 1, {}, true, {}, true},
        {"a numeric text", 0, 'M', 1, {}, true, {MM_SCREENSHOT}, true},
    };
    for (const Case& c : cases) {
        InGame([&] {
            WindowState().m_chatMode = static_cast<std::uint8_t>(c.chatMode);
            g_held = c.held;
            KeyMode::s_sent.clear();
            EXPECT_EQ(Press(c.key, c.data, c.first), c.consumed ? 1 : 0) << c.what;
            EXPECT_EQ(SentIds(), c.sent) << c.what;
        });
        // Running the body has set g_quit, so it is cleared and the mode manager set up afresh;
        // otherwise the next case would start with the loop already told to stop.
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new KeyMode; });
    }
}

TEST_F(Keyboard, EnterRunsOnKeyEnterOncePerPress) {
    Top("F", 0, 0, 50, 50, true);
    // Counts the Enter messages that window F received. Take empties the record, so a call covers
    // just what came since the last one.
    auto returns = [&] {
        int n = 0;
        for (const auto& line : Take()) n += line == "F.msg0:0" ? 1 : 0;
        return n;
    };
    InGame([&] {
        Press(13);
        EXPECT_EQ(returns(), 1) << "no dialog, no hot key";
        Press(13, 1 | (1 << 30), false);
        EXPECT_EQ(returns(), 0) << "auto-repeat";
    });
    Press(13);  // the login flow: the fixed keys only
    EXPECT_EQ(returns(), 1);
}

TEST_F(Keyboard, EscapeClosesTheLatestWindowOrTogglesTheSystemMenu) {
    InGame([&] {
        Press(27);
        EXPECT_NE(windowMgr.GetWindowById(WID_SYSTEMMENU), nullptr) << "empty list: the system menu";
        Press(27);
        // The closed window is looked up after a mouse step, which gives the manager the chance to
        // finish the close.
        MouseStep(1, 1);
        EXPECT_EQ(windowMgr.GetWindowById(WID_SYSTEMMENU), nullptr) << "its id is the front of the list";
        EXPECT_EQ(SentIds(), std::vector<int>{MM_CLOSE_TRADE_WNDS});

        windowMgr.MakeWindow(WID_CHAT);
        // Puts the chat window into the list that Escape works on, so an Escape that went by the
        // list would close it. With chat mode on, the key ends the mode instead.
        windowMgr.PushRecentWindow(WID_CHAT);
        WindowState().m_chatMode = 1;
        Press(27);
        EXPECT_EQ(WindowState().m_chatMode, 0);
        EXPECT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr) << "only the chat input line closes";
    });
}

TEST_F(Keyboard, EscapeEndsTheAutoReplyMode) {
    InGame([&] {
        windowMgr.MakeWindow(WID_OK116);
        g_session.m_isAutoReply = 1;
        Press(27);
        EXPECT_EQ(g_session.m_isAutoReply, 0);
    });
}

TEST_F(Keyboard, ChatWindowSizeStepAndChatModeKeys) {
    InGame([&] {
        windowMgr.MakeWindow(WID_BASICINFO);
        windowMgr.M_CHATWNDSTATUS = 0;  // the stored step the window starts with
        UIWindow* chat = windowMgr.MakeWindow(WID_CHAT);
        windowMgr.ShowWindow(WID_CHAT, 1);
        // The size steps 0, 1, 4, ... 13; after 13 the window hides, then shows again.
        const int steps[] = {1, 4, 7, 10, 13, 0};
        // D is action 55 in the script. The sixth press goes from 13 back to 0 and hides the
        // window in the same move, so the seventh shows it again at step 0.
        for (int step : steps) {
            Press('D');
            EXPECT_EQ(chat->m_state, step);
        }
        EXPECT_EQ(chat->m_show, 0);
        EXPECT_EQ(windowMgr.m_chatWndShow, 0);
        Press('D');
        EXPECT_EQ(chat->m_show, 1);
        EXPECT_EQ(chat->m_state, 0);

        // Chat mode: switched with no focus or the chat boxes' focus, not
        // elsewhere (Alt: in chat mode a bare letter is typed).
        WindowState().m_chatMode = 0;
        g_held = {18};
        Press('E');
        EXPECT_EQ(WindowState().m_chatMode, 1);
        Press('E');
        EXPECT_EQ(WindowState().m_chatMode, 0);
        EventWindow* other = Top("O", 300, 300, 50, 50, true);
        EventWindow* box = Child(other, "B", 0, 0, 20, 20);
        // A focusable box of another window takes the focus, so the switch that worked just before
        // must now leave chat mode at 0.
        box->m_focusable = true;
        windowMgr.SetFocusWindow(box);
        Press('E');
        EXPECT_EQ(WindowState().m_chatMode, 0);
        windowMgr.SetFocusWindow(nullptr);
        WindowState().m_bCanSetChatMode = 0;
        Press('E');
        EXPECT_EQ(WindowState().m_chatMode, 0);
    });
}

TEST_F(Keyboard, AnUntakenKeyClearsOnlyTheFocusedChatMessageBox) {
    UIWindow* chat = windowMgr.MakeWindow(WID_CHAT);
    ASSERT_NE(chat, nullptr);
    auto* message = new UIEditBox;
    auto* name = new UIEditBox;
    for (UIEditBox* box : {message, name}) {
        box->Create(100, 16);
        chat->AddChild(box);
    }
    windowMgr.SetChatInputBoxes(message, name);
    message->SetText("half a line");
    name->SetText("Rowan");
    // Neither box has the focus: nothing changes.
    windowMgr.ClearChatInput();
    EXPECT_STREQ(message->GetText(), "half a line");
    windowMgr.SetFocusWindow(name);
    windowMgr.ClearChatInput();
    EXPECT_STREQ(name->GetText(), "Rowan");
    EXPECT_STREQ(message->GetText(), "half a line");
    windowMgr.SetFocusWindow(message);
    windowMgr.ClearChatInput();
    EXPECT_STREQ(message->GetText(), "");
    windowMgr.SetFocusWindow(nullptr);
    // The manager holds bare pointers to the boxes, which go with the chat window, so they are
    // taken back before the fixture clears up.
    windowMgr.SetChatInputBoxes(nullptr, nullptr);
}

TEST_F(Keyboard, CompanionStopKeysClearThePendingCommands) {
    InGame([&] {
        // Pointers into the session let one loop cover both companions: F is action 62 for the
        // homunculus, G action 63 for the mercenary. The 5 is a pending command that shows whether
        // the stop wrote over it.
        struct Case { unsigned key; int* word; int* has; };
        const Case cases[] = {{'F', &g_session.m_homunAiMsg[0], &g_session.m_hasHomunculus},
                              {'G', &g_session.m_merAiMsg[0], &g_session.m_hasMercenary}};
        for (const Case& c : cases) {
            *c.word = 5;
            *c.has = 0;
            Press(c.key);
            EXPECT_EQ(*c.word, 5) << "no companion: nothing " << c.key;
            *c.has = 1;
            Press(c.key);
            EXPECT_EQ(*c.word, 0) << c.key;
            *c.has = 0;
        }
    });
}

// The world's companions for the stop keys: the homunculus (8) and the mercenary (9).
class CompanionHost : public CNullActorHost {
public:
    // The actors are members, so the returned pointers are good as long as this host lives. Ids
    // other than 8 and 9 find nothing.
    CGameActor* FindActor(std::uint32_t id) override { return id == 8 ? &homunculus : id == 9 ? &mercenary : nullptr; }
    CGameActor homunculus, mercenary;
};

TEST_F(Keyboard, CompanionStopReachesOnlyAHostWhoseScriptIsLoaded) {
    std::ofstream("stop.lua") << "function AI(id) end\n";
    CAiHost loaded(0, AiWorld()), unloaded(0, AiWorld());
    ASSERT_EQ(loaded.Load("stop.lua"), 0);
    ASSERT_TRUE(loaded.HasState());
    CompanionHost world;
    SetActorHost(&world);
    g_session.m_homunId = 8;
    g_session.m_merId = 9;
    InGame([&] {
        struct Case { const char* name; CAiHost* host; bool stops; };
        const Case cases[] = {{"no host", nullptr, false}, {"script not loaded", &unloaded, false},
                              {"loaded", &loaded, true}};
        for (const Case& c : cases)
            for (int kind : {0, 1}) {
                // Kind 0 is the homunculus and 1 the mercenary, also as the index into m_aiMsg.
                // The stop shows as 9 in the first word of that kind; 5 means the actor was left
                // alone.
                CGameActor& actor = kind == 0 ? world.homunculus : world.mercenary;
                (kind == 0 ? actor.m_homunAiHost : actor.m_merAiHost) = c.host;
                actor.m_aiMsg[kind][0] = 5;
                g_session.m_hasHomunculus = kind == 0;
                g_session.m_hasMercenary = kind == 1;
                Press(kind == 0 ? 'F' : 'G');
                EXPECT_EQ(actor.m_aiMsg[kind][0], c.stops ? 9 : 5) << c.name << ", kind " << kind;
            }
    });
    // The hosts are locals of this test and the actors just point at them, so the pointers are
    // cleared before the actors go. The world is a local too and is taken out of the global for
    // the same reason.
    for (CGameActor* actor : {&world.homunculus, &world.mercenary}) actor->m_homunAiHost = actor->m_merAiHost = nullptr;
    g_session.m_hasHomunculus = g_session.m_hasMercenary = 0;
    SetActorHost(nullptr);
}

TEST_F(Keyboard, MessengerTabsAndTheMinimapCycle) {
    InGame([&] {
        windowMgr.MakeWindow(WID_BASICINFO);
        MESSENGERGROUPWNDINFO.radio = 0;
        g_held = {18};
        Press('B');
        EXPECT_NE(windowMgr.GetWindowById(WID_MESSENGERGROUP), nullptr);
        EXPECT_EQ(MESSENGERGROUPWNDINFO.radio, 1);
        Press('B');
        MouseStep(1, 1);
        EXPECT_EQ(windowMgr.GetWindowById(WID_MESSENGERGROUP), nullptr) << "the same key closes it";

        windowMgr.MakeWindow(WID_MAPZOOM);
        windowMgr.M_MINIMAPARGB = 0xAAFFFFFF;
        // The zoom window starts open at alpha 0xAA. The first press closes it, the second opens
        // it opaque, and the third goes back to 0xAA and leaves it open.
        const std::uint32_t expected[] = {0xAAFFFFFF, 0xFFFFFFFF, 0xAAFFFFFF};
        const bool open[] = {false, true, true};
        for (int i = 0; i < 3; ++i) {
            Press('C');
            MouseStep(2 + i, 2);
            EXPECT_EQ(windowMgr.M_MINIMAPARGB, expected[i]) << i;
            EXPECT_EQ(windowMgr.GetWindowById(WID_MAPZOOM) != nullptr, open[i]) << i;
        }
    });
}

TEST_F(Keyboard, EmotionKeysByService) {
    struct Case { int action, service, emotion; };
    // Here -1 means that the service has no emotion for the action and nothing may be sent. The
    // same action differs by service: 82 gives 13 for service 0, 66 for 14 and none for 3.
    const Case cases[] = {
        {82, 0, 13}, {90, 0, 67}, {82, 6, 13}, {83, 6, 35}, {84, 6, -1}, {84, 7, 48}, {85, 8, 49}, {86, 8, 50},
        {88, 4, 64}, {87, 4, -1}, {82, 14, 66}, {90, 14, 64}, {82, 11, 64}, {82, 12, 51}, {83, 12, -1}, {82, 3, -1},
    };
    InGame([&] {
        for (const Case& c : cases) {
            g_serviceType = c.service;
            KeyMode::s_sent.clear();
            windowMgr.SendHotKeyEmotion(c.action);
            const std::vector<std::pair<int, int>> expected =
                c.emotion < 0 ? std::vector<std::pair<int, int>>{}
                              : std::vector<std::pair<int, int>>{{MM_REQ_EMOTION, c.emotion}};
            EXPECT_EQ(KeyMode::s_sent, expected) << c.action << " service " << c.service;
        }
    });
    g_serviceType = 0;
}

// The sample data's hot-key and emotion scripts, as the client loads them.
void RunSampleScripts() {
    // A failed ASSERT in a helper leaves the helper, not the test, so the caller would run on with
    // the keys loaded before. A missing file name makes at() throw.
    const auto files = SampleSessionFiles("jellop");
    CScriptMgr* scripts = g_session.GetScriptMgr();
    for (const char* name : {"Lua Files\\HotKey.lua", "Lua Files\\Emotion\\EmotionList.lua"}) {
        const std::string& text = files.at(name);
        ASSERT_TRUE(scripts->RunText(name, text.c_str(), text.size())) << name;
    }
}

TEST_F(Keyboard, TheSampleKeysAndTheirLists) {
    // Replaces the fixture's small GetBehaviorOfHotKey: a bare E gave 67 there and gives -1 here.
    RunSampleScripts();
    struct Case {
        unsigned key;
        std::set<int> held;
        int action;
    };
    const Case cases[] = {
        {13, {}, 67},  {123, {}, 53}, {'E', {18}, 45}, {'Q', {18}, 37}, {'P', {18}, 65}, {'Y', {18}, 51},
        {'1', {18}, 72}, {'0', {18}, 81}, {'E', {}, -1}, {'E', {17}, -1}, {112, {}, -1},
    };
    for (const Case& c : cases) {
        g_held = c.held;
        windowMgr.ReadKeyCombination(c.key, 1);
        EXPECT_EQ(windowMgr.GetHotKeyAction(), c.action) << c.key << " with " << c.held.size() << " held";
    }
    // The interface list as the hot-key window reads it: entry 30 (action 66) is not shown.
    EXPECT_EQ(g_session.GetHotKeyCount(1), 35);
    // List 1 starts at action 36, so action 67 is entry 31. In list 2, entry 9 is Alt+0, action 81
    // in the table above, which puts that list's start at 72.
    const HotKeyInfo enter = g_session.GetHotKey(1, 67 - 36);
    EXPECT_EQ(enter.first, 13);
    EXPECT_EQ(enter.firstText, "Enter");
    EXPECT_TRUE(g_session.GetHotKey(1, 66 - 36).secondText.empty()) << "action 66 has no key";
    EXPECT_EQ(g_session.GetHotKey(2, 9).firstText, "Alt+0");
}

TEST_F(Keyboard, EnterInTheChatBoxSendsTheTypedLine) {
    // Enter has no action in the fixture's script; the sample maps it to 67, the chat mode switch.
    RunSampleScripts();
    InGame([&] {
        windowMgr.MakeWindow(WID_BASICINFO);
        auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
        ASSERT_NE(chat, nullptr);
        windowMgr.SetFocusWindow(nullptr);
        WindowState().m_chatMode = 0;
        // The mode was written straight into the state, so the layout has to be applied by hand. A
        // hidden box is parked at a negative x.
        chat->ApplyChatModeLayout();
        EXPECT_LT(chat->m_msgBox->m_x, 0) << "the input row is hidden";
        Press(13);
        EXPECT_EQ(WindowState().m_chatMode, 1) << "Enter opens the input row";
        EXPECT_EQ(windowMgr.GetFocusWindow(), chat->m_msgBox);
        EXPECT_EQ(chat->m_msgBox->m_x, 110);
        EXPECT_TRUE(SentIds().empty()) << "an empty line sends nothing";

        chat->m_msgBox->SetText("hello there");
        Press(13);
        EXPECT_EQ(SentIds(), std::vector<int>{MM_CHATCOMMAND});
        EXPECT_EQ(KeyMode::s_sent.at(0).second, 0) << "plain chat";
        EXPECT_EQ(windowMgr.GetChatText(), "hello there");
        EXPECT_EQ(WindowState().m_chatMode, 1) << "the row stays open after a send";
        EXPECT_STREQ(chat->m_msgBox->GetText(), "");

        KeyMode::s_sent.clear();
        // A name in the whisper box turns the same Enter into a whisper. It is emptied afterwards,
        // so the next Enter finds nothing in either box.
        chat->m_whisperBox->SetText("Rowan");
        chat->m_msgBox->SetText("psst");
        Press(13);
        EXPECT_EQ(SentIds(), std::vector<int>{MM_CHAT_WHISPER});
        EXPECT_EQ(windowMgr.GetChatText(), "psst");
        chat->m_whisperBox->SetText("");

        KeyMode::s_sent.clear();
        Press(13);
        EXPECT_EQ(WindowState().m_chatMode, 0) << "Enter on the empty row closes it";
        EXPECT_LT(chat->m_msgBox->m_x, 0);
        EXPECT_TRUE(SentIds().empty());

        // Service 1 sends only plain ASCII.
        g_serviceType = kServiceAmerica;
        // The row was closed above, so the first Enter opens it and the second tries to send. Byte
        // 0xE9 is outside ASCII, so no message goes out.
        Press(13);
        chat->m_msgBox->SetText("caf\xE9");
        Press(13);
        EXPECT_TRUE(SentIds().empty());
        g_serviceType = 0;
    });
}

TEST_F(Keyboard, ChatMacrosGoByTheChatKind) {
    InGame([&] {
        g_session.m_chatMacros[2] = "hello there";
        // Kind 2 goes to the guild when there is one: guild id 0 falls back to MM_CHAT, id 5 gives
        // MM_CHAT_GUILD.
        g_session.m_chatKind = 2;
        g_playerGuildId = 0;
        windowMgr.SendChatMacro(2);
        EXPECT_EQ(SentIds(), std::vector<int>{MM_CHAT}) << "no guild: normal chat";
        EXPECT_EQ(windowMgr.GetChatText(), "hello there");
        KeyMode::s_sent.clear();
        g_playerGuildId = 5;
        windowMgr.SendChatMacro(2);
        EXPECT_EQ(SentIds(), std::vector<int>{MM_CHAT_GUILD});
    });
    // The guild id and the session are shared with other tests, so they go back to neutral values
    // here.
    g_playerGuildId = 0;
    g_session.m_chatKind = 0;
    g_session.m_chatMacros[2].clear();
}

}  // namespace
