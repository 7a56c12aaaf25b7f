// Window placement, the candidate pages, system commands, the window
// procedure driven with synthetic messages, and the source charset.
#include "app/startup/MainWindow.h"
#include "app/startup/WindowMakers.h"

#include "app/config/ClientInfo.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/text/LanguageSupport.h"
#include "engine/device/3dDevice.h"
#include "engine/input/Mouse.h"
#include "platform/ime/ImeSystem.h"
#include "tests/engine/DeviceTestAccess.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeIme.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/community/UIImeWnds.h"

#include <imm.h>
#include "tests/support/TestIsolation.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the main window's helper functions and its procedure. The helpers are run through tables
// of cases; WndProc gets messages sent to a window of the test's own, and the outcome is read from
// the replies, the globals, the language object and the window manager. WndProcTest swaps in a
// fake input method, its own language object and a new window manager, and puts shared state back
// afterwards, since globals outlive a test. ProbeWindow takes the place of real UI windows where a
// test must see what they are told.
TEST(MainWindow, SavedPlacePastTheEdgeCentresANegativeOneClamps) {
    struct Case { double saved; int expected; };
    // The last place that fits is 1024 - 640 = 384. One pixel more counts as past the edge and
    // gives the centre, 384 / 2 = 192, not the edge itself.
    const Case cases[] = {{100, 100}, {384, 384}, {385, 192}, {5000, 192}, {-20, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PlaceWindowAxis(c.saved, 1024, 640), c.expected) << c.saved;
}

TEST(MainWindow, CandidatePagesHoldNineEntries) {
    struct Case { int selection, count, start, entries, highlighted, page, pages; };
    // Pages count from 1, but start and highlighted count from 0. Selection 9 of 12 is on page 2,
    // which starts at 9 and holds 12 - 9 = 3 entries, with the first one highlighted. Counts of 9
    // and 18 fill their pages exactly and must not add an empty one.
    const Case cases[] = {
        {9, 12, 9, 3, 0, 2, 2}, {0, 12, 0, 9, 0, 1, 2}, {8, 9, 0, 9, 8, 1, 1}, {4, 5, 0, 5, 4, 1, 1},
        {17, 18, 9, 9, 8, 2, 2},
    };
    for (const Case& c : cases) {
        const CandidatePage p = GetCandidatePage(c.selection, c.count);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.count, c.entries);
        EXPECT_EQ(p.highlighted, c.highlighted);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.pageCount, c.pages);
    }
}

TEST(MainWindow, SystemCommandsByDisplayMode) {
    struct Case { WPARAM command; LPARAM lParam; bool fullScreen, passes; };
    // Windows uses the low four bits of the command itself, so SC_MINIMIZE | 2 must still be taken
    // for SC_MINIMIZE. For SC_KEYMENU the lParam decides: 32, the space of Alt+Space, passes in
    // both display modes, and 0 does not.
    const Case cases[] = {
        {SC_MOVE, 0, true, false},     {SC_MOVE, 0, false, true},    {SC_MINIMIZE | 2, 0, true, false},
        {SC_RESTORE, 0, false, true},  {SC_CLOSE, 0, true, true},    {SC_KEYMENU, 32, true, true},
        {SC_KEYMENU, 32, false, true}, {SC_KEYMENU, 0, false, false}, {SC_MAXIMIZE, 0, false, false},
        {SC_SCREENSAVE, 0, false, false}, {SC_SIZE, 0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassSystemCommand(c.command, c.lParam, c.fullScreen), c.passes) << std::hex << c.command;
}

// A window of the UI that records what it was sent and answers as told.
class ProbeWindow : public UIWindow {
public:
    struct Sent { int message; std::intptr_t v1, v2; };
    // Records the message before answering. For the candidates v1 carries a pointer, so the texts
    // and numbers are copied here and the test can look at them after the call. All nine texts are
    // read, so unused entries must be valid empty strings.
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t,
                          std::intptr_t) override {
        sent.push_back({message, v1, v2});
        if (message == UIM_IME_CANDIDATES) {
            const auto* info = reinterpret_cast<const ImeCandidateInfo*>(v1);
            texts.assign(info->texts, info->texts + 9);
            numbers.assign(info->numbers, info->numbers + 5);
        }
        return answer;
    }
    void Invalidate() override { ++invalidations; }

    // What SendMsg returns. The default 0 means not taken, so a key goes on to the text.
    std::intptr_t answer = 0;
    std::vector<Sent> sent;
    std::vector<std::string> texts;
    std::vector<int> numbers;
    int invalidations = 0;
};

// The probe kept under an input-method window's id before the window procedure asks for it.
ProbeWindow* KeepImeWindow(int id) {
    auto* probe = new ProbeWindow;
    // From here on the manager finds the probe under this id and does not make the real window.
    // The caller keeps a plain pointer for comparing and does not delete it.
    windowMgr.KeepWindow(id, probe);
    return probe;
}
// The cast is unchecked, so use this only while a probe, or nothing, is kept under the id. A null
// stays null.
ProbeWindow* ImeWindow(int id) { return static_cast<ProbeWindow*>(windowMgr.GetWindowById(id)); }

// A hidden window of the main window's procedure, a language object of the
// test's own over a fake input method, and a fresh window manager.
class WndProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake goes in before the language object is made, as that object turns to the input
        // system.
        SetImeSystem(&m_ime);
        m_savedLanguage = g_languageSupport;
        UseLanguage(new CLanguageSupport);
        ResetWindowMgr();
        m_savedService = g_serviceType;
        g_serviceType = 1;
        WNDCLASSA wc{};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QvWndProcTest";
        RegisterClassA(&wc);  // fails harmlessly once registered
        m_window = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ASSERT_NE(m_window, nullptr);
        // Cleared only now, because CreateWindowExA has already sent messages through WndProc.
        g_quit = 0;
        g_restoreSurfaces = 0;
    }
    void TearDown() override {
        // Destroying the window sends messages too, so it comes first, while the language object,
        // the fake and the window manager are still in place.
        if (m_window) DestroyWindow(m_window);
        // Tests may end inactive or in full screen; both are process-wide and would change how the
        // next test's messages are handled.
        SetAppActive(true);
        C3dDeviceTestAccess::SetFullScreen(g_3dDevice, false);
        g_quit = 0;
        g_restoreSurfaces = 0;
        g_serviceType = m_savedService;
        windowMgr = UIWindowMgr();
        RegisterWindowMakers();
        g_languageSupport = m_savedLanguage;
        SetImeSystem(nullptr);
    }
    // The fixture owns the object and the global only borrows it. The old object is deleted first,
    // so the global has to be set again at once.
    void UseLanguage(CLanguageSupport* language) {
        m_language.reset(language);
        g_languageSupport = language;
    }
    // The makers are registered again after the replacement, so that the new manager can make
    // windows by id.
    static void ResetWindowMgr() {
        windowMgr = UIWindowMgr();
        RegisterWindowMakers();
    }
    // The window belongs to this thread, so the call runs WndProc directly and its effects can be
    // checked on return. It bypasses the message queue and with it DrainMessages.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(m_window, message, wParam, lParam);
    }
    // Puts the caret at the end, which gives the tests a known start: in "abcd" it stands at 4.
    void SetText(const std::string& text) {
        m_language->SetText(text);
        m_language->SetSelection(static_cast<int>(text.size()), static_cast<int>(text.size()));
    }

    // Declared before m_language and therefore destroyed after it, since members go in reverse
    // order.
    FakeIme m_ime;
    std::unique_ptr<CLanguageSupport> m_language;
    CLanguageSupport* m_savedLanguage = nullptr;
    int m_savedService = 0;
    SharedDisplayLock m_displayLock;  // the window may be shown
    HWND m_window = nullptr;
};

TEST_F(WndProcTest, CloseSetsTheQuitFlagAndTheWindowStays) {
    // The default handling of WM_CLOSE would destroy the window. Here it only raises g_quit, and
    // the window must still exist afterwards.
    EXPECT_EQ(Send(WM_CLOSE), 0);
    EXPECT_EQ(g_quit, 1);
    EXPECT_TRUE(IsWindow(m_window));
    // The close button goes through the system command to the same close.
    g_quit = 0;
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_EQ(g_quit, 1);
    EXPECT_TRUE(IsWindow(m_window));
    // A command the window does not allow is swallowed.
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_MAXIMIZE), 0);
    EXPECT_FALSE(IsZoomed(m_window));
}

TEST_F(WndProcTest, ActivationMarksTheSurfacesForRestoring) {
    struct Case { bool fullScreen, active; };
    const Case cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fullScreen ? "full screen, " : "windowed, ") + (c.active ? "active" : "inactive"));
        C3dDeviceTestAccess::SetFullScreen(g_3dDevice, c.fullScreen);
        g_restoreSurfaces = 0;
        // The application's state is set first, then the window is told. Only an activation raises
        // g_restoreSurfaces, which is why it is cleared for each case.
        Send(WM_ACTIVATEAPP, c.active ? 1 : 0);
        EXPECT_EQ(IsAppActive(), c.active);
        EXPECT_EQ(Send(WM_ACTIVATE, c.active ? WA_ACTIVE : WA_INACTIVE), 1);
        EXPECT_EQ(g_restoreSurfaces, c.active ? 1 : 0);
        // In full screen the window is also maximised when active and minimised when inactive; the
        // windowed cases make no claim about this.
        if (c.fullScreen) {
            EXPECT_EQ(IsZoomed(m_window) != 0, c.active);
            EXPECT_EQ(IsIconic(m_window) != 0, !c.active);
        }
    }
}

TEST_F(WndProcTest, ActivityDecidesPriorityTicksAndMouse) {
    FakeClock clock(5000);
    g_tickBase = 0;
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(IsAppActive());
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(IDLE_PRIORITY_CLASS));
    // Losing activity leaves the tick base alone. It moves to the clock's 5000 only on the return
    // below.
    EXPECT_EQ(g_tickBase, 0u);
    // Windowed and inactive, the cursor over the window moves the game's one.
    g_mouse.SetPos(1, 1);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    EXPECT_EQ(g_mouse.GetX(), 40);
    EXPECT_EQ(g_mouse.GetY(), 30);

    Send(WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(IsAppActive());
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(g_tickBase, 5000u);  // the tick timer starts again
    // While active, the message must not move the game's cursor, so x stays at the 40 set before.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(70, 60));
    EXPECT_EQ(g_mouse.GetX(), 40);

    // Menus and window dragging run a message loop of their own inside Windows, and the
    // application counts as inactive until that loop ends.
    Send(WM_ENTERMENULOOP);
    EXPECT_FALSE(IsAppActive());
    Send(WM_EXITMENULOOP);
    EXPECT_TRUE(IsAppActive());  // not minimised
    Send(WM_ENTERSIZEMOVE);
    EXPECT_FALSE(IsAppActive());
    Send(WM_EXITSIZEMOVE);
    EXPECT_TRUE(IsAppActive());
}

TEST_F(WndProcTest, KeysGoToTheFocusedWindowThenToTheText) {
    SetText("abcd");
    const LPARAM keyData = 0x001E0001;
    EXPECT_EQ(Send(WM_KEYDOWN, VK_LEFT, keyData), 0);
    EXPECT_EQ(m_language->GetCaret(), 3);  // no focused window: the text takes it

    // Lives on the stack, so the focus must be taken away before the test ends or the manager
    // would keep a dangling pointer.
    ProbeWindow focus;
    windowMgr.SetFocusWindow(&focus);
    Send(WM_KEYDOWN, VK_LEFT, keyData);
    ASSERT_EQ(focus.sent.size(), 1u);
    // 256 is WM_KEYDOWN: the window gets the message number, the key and the key data unchanged.
    EXPECT_EQ(focus.sent[0].message, 256);
    EXPECT_EQ(focus.sent[0].v1, VK_LEFT);
    EXPECT_EQ(focus.sent[0].v2, keyData);
    EXPECT_EQ(m_language->GetCaret(), 2);  // the window did not take it

    focus.answer = 3;  // taken
    Send(WM_KEYDOWN, VK_LEFT, keyData);
    EXPECT_EQ(focus.sent.size(), 2u);
    EXPECT_EQ(m_language->GetCaret(), 2);
    windowMgr.SetFocusWindow(nullptr);
}

TEST_F(WndProcTest, KeysInTheShortcutModeClearTheChatMessage) {
    auto* chat = new UIWindow;
    windowMgr.KeepWindow(WID_CHAT, chat);
    // Makes sure that asking for the chat window gives this one and does not build another.
    ASSERT_EQ(windowMgr.MakeWindow(WID_CHAT), chat);
    auto* message = new UIEditBox;
    message->Create(100, 16);
    chat->AddChild(message);
    windowMgr.SetChatInputBoxes(message, nullptr);
    windowMgr.SetFocusWindow(message);
    // Only the mode switched on and not paused clears the message. Left changes no text in an edit
    // box by itself, so an empty box can come only from the mode.
    const struct {
        bool mode, paused;
        const char* left;
    } cases[] = {{false, false, "half"}, {true, true, "half"}, {true, false, ""}};
    for (const auto& c : cases) {
        g_shortcutMode = c.mode;
        g_shortcutModePaused = c.paused;
        message->SetText("half");
        Send(WM_KEYDOWN, VK_LEFT, 0x001E0001);
        EXPECT_STREQ(message->GetText(), c.left) << "mode " << c.mode << ", paused " << c.paused;
    }
    // These globals and the two pointers below are not reset by TearDown, so the test puts them
    // back itself.
    g_shortcutMode = g_shortcutModePaused = false;
    windowMgr.SetFocusWindow(nullptr);
    windowMgr.SetChatInputBoxes(nullptr, nullptr);
}

TEST_F(WndProcTest, CharactersReachTheTextOnlyWhileTheTypingFlagIsSet) {
    // The window manager sets the flag whenever it is handed a key.
    struct Case { const char* what; UINT message; WPARAM key; bool setsFlag; };
    const Case cases[] = {
        {"nothing", 0, 0, false},
        {"key down", WM_KEYDOWN, 'A', true},
        {"key up", WM_KEYUP, 'A', false},
        {"print screen up", WM_KEYUP, VK_SNAPSHOT, true},
        {"system key down", WM_SYSKEYDOWN, 'Q', true},
    };
    for (const Case& c : cases) {
        // A new manager starts with the flag clear; without it, a case would inherit the flag from
        // the one before.
        ResetWindowMgr();
        SetText("");
        // Bit 29 of the key data is the mark for a held Alt key. Sent messages are not translated
        // into characters, so the x below is the only one that arrives.
        if (c.message) Send(c.message, c.key, 0x20000001);
        EXPECT_EQ(windowMgr.IsTyping(), c.setsFlag) << c.what;
        EXPECT_EQ(Send(WM_CHAR, 'x', 1), 0);
        EXPECT_EQ(m_language->GetText(), c.setsFlag ? "x" : "") << c.what;
    }
}

TEST_F(WndProcTest, InputMethodMessagesGoToTheTextAndItsWindows) {
    std::vector<std::u16string> candidates;
    for (int i = 0; i < 12; ++i) candidates.push_back(std::u16string(1, static_cast<char16_t>('a' + i)));
    m_ime.SetCandidates(candidates, 9);
    // The manager makes the candidate window and closes it again.
    EXPECT_EQ(Send(WM_IME_NOTIFY, IMN_OPENCANDIDATE), 0);
    // Checks the real type, which the cast in ImeWindow could not do.
    EXPECT_NE(dynamic_cast<UIImeCandidateWnd*>(windowMgr.GetWindowById(WID_IMECANDIDATE)), nullptr);
    Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    EXPECT_EQ(windowMgr.GetWindowById(WID_IMECANDIDATE), nullptr);
    // A probe in its place sees what it is told.
    ProbeWindow* list = KeepImeWindow(WID_IMECANDIDATE);
    EXPECT_EQ(Send(WM_IME_NOTIFY, IMN_OPENCANDIDATE), 0);
    ASSERT_EQ(ImeWindow(WID_IMECANDIDATE), list);
    // Selection 9 of 12 opens the second page, so the texts start at j and the six places left
    // over are empty.
    EXPECT_EQ(list->texts, (std::vector<std::string>{"j", "k", "l", "", "", "", "", "", ""}));
    EXPECT_EQ(list->numbers, (std::vector<int>{0, 2, 2, 12, 12}));  // entry 0 of page 2 of 2
    m_ime.SetCandidates(candidates, 4);
    Send(WM_IME_NOTIFY, IMN_CHANGECANDIDATE);
    ASSERT_EQ(ImeWindow(WID_IMECANDIDATE), list);  // the same window, told again
    EXPECT_EQ(list->sent.size(), 2u);
    EXPECT_EQ(list->texts, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(list->numbers, (std::vector<int>{4, 1, 2, 12, 12}));
    Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    EXPECT_EQ(ImeWindow(WID_IMECANDIDATE), nullptr);

    // The caret stands after the space, so the result string is put there.
    SetText("go ");
    m_ime.result = u"on";
    EXPECT_EQ(Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
    EXPECT_EQ(m_language->GetText(), "go on");
    EXPECT_EQ(ImeWindow(WID_IMESTATE), nullptr);  // no reading, no reading window
}

TEST_F(WndProcTest, ReadingKeysFromTheQueueShowTheReadingWindow) {
    auto* cjk = new CLanguageSupportCJK;
    UseLanguage(cjk);
    // The input method took the key; the drain asks the system for the real one.
    m_ime.imeKey = '5';
    // Posted, not sent: the real key is put in place of VK_PROCESSKEY while the queue is drained,
    // and a sent message would miss that step.
    PostMessageA(m_window, WM_KEYDOWN, VK_PROCESSKEY, 1);
    DrainMessages();
    EXPECT_GT(cjk->GetReadingLength(), 0);
    ProbeWindow* reading = KeepImeWindow(WID_IMESTATE);
    // Hidden beforehand, so that m_show can be set only by the message that follows.
    reading->m_show = 0;
    Send(WM_IME_STARTCOMPOSITION);
    ASSERT_EQ(ImeWindow(WID_IMESTATE), reading);
    EXPECT_TRUE(reading->m_show);  // asked for (made) and shown
    EXPECT_EQ(reading->invalidations, 1);
    Send(WM_IME_ENDCOMPOSITION);  // the reading is over
    EXPECT_EQ(cjk->GetReadingLength(), 0);
    EXPECT_EQ(ImeWindow(WID_IMESTATE), nullptr);
}

TEST_F(WndProcTest, PaintingValidatesAndErasingDrawsNothing) {
    InvalidateRect(m_window, nullptr, FALSE);
    EXPECT_EQ(Send(WM_PAINT), 0);
    // A window whose area stays invalid is sent WM_PAINT again and again.
    EXPECT_FALSE(GetUpdateRect(m_window, nullptr, FALSE));
    // The 1 tells Windows that the background is done, so it does not fill it.
    EXPECT_EQ(Send(WM_ERASEBKGND), 1);
}

TEST(SourceText, KoreanLiteralsReachTheBinaryInCodePage949) {
    const char text[] = "굴림";
    const unsigned char expected[] = {0xB1, 0xBC, 0xB8, 0xB2, 0};
    // Two characters of two bytes and the zero make 5; in UTF-8 it would be 7. The check must stop
    // the test, because memcmp below reads that many bytes from both arrays.
    ASSERT_EQ(sizeof text, sizeof expected);
    EXPECT_EQ(std::memcmp(text, expected, sizeof expected), 0);
    const char sound[] = "버튼소리.wav";
    // Four characters of two bytes plus the four of ".wav" make 12; in UTF-8 it would be 16.
    EXPECT_EQ(std::strlen(sound), 12u);
}

}  // namespace
