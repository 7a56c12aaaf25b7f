/*
 * Creates the main window and turns its messages into calls on the input method, the window
 * manager, the mouse, the display device and the opening movie. WndProc offers each message to
 * g_languageSupport first; what that handles ends there once the IME windows are refreshed. The
 * rest goes through the switch, where a break leads on to DefWindowProcA and a return does not.
 * g_isAppActive is shared state: SetAppActive writes it, and the activation, move and mouse cases
 * depend on it. The window size must be settled before CreateMainWindow, and DrainAndCloseWindow
 * ends the window's life.
 */
#include "app/startup/MainWindow.h"

#include "app/config/ClientInfo.h"
#include "app/mode/FrameTimer.h"
#include "app/mode/ModeMgr.h"
#include "app/config/DisplaySettings.h"
#include "engine/movie/OpeningMovie.h"
#include "app/text/LanguageSupport.h"
#include "engine/device/3dDevice.h"
#include "engine/input/Mouse.h"
#include "platform/box/ModalBox.h"
#include "platform/ime/ImeSystem.h"
#include "platform/shell/WebPage.h"
#include "session/Session.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include <objbase.h>

const char kMainWindowClass[] = "Quorvale";
HWND g_hWnd = nullptr;
HINSTANCE g_hInstance = nullptr;

namespace {

// Must stay equal to IDI_QUORVALE in Resource.h.
constexpr int kIconResource = 119;
constexpr int kWindowKeyDown = 256;
constexpr int kKeyTaken = 3;
constexpr DWORD kWindowStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Brings both IME windows in line with the input method's state, making or deleting each. WndProc
// calls it after each message the input method has handled, so the windows follow the composition
// without a timer.
void UpdateImeWindows() {
    CLanguageSupport* language = g_languageSupport;
    if (language->HasCandidates()) {
        const CandidatePage page = GetCandidatePage(language->m_candidateSelection, language->m_candidateCount);
        // Slots past page.count stay empty strings, so the record below has nine valid pointers
        // even when the last page holds only two entries.
        const char* texts[9] = {"", "", "", "", "", "", "", "", ""};
        for (int i = 0; i < page.count; ++i) texts[i] = language->GetCandidateText(page.start + i);
        if (UIWindow* wnd = windowMgr.MakeWindow(WID_IMECANDIDATE)) {
            // The window copies what it keeps.
            const ImeCandidateInfo info = {
                {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8]},
                {page.highlighted, page.page, page.pageCount, language->m_candidateCount,
                 language->m_candidateCount}};
            wnd->SendMsg(nullptr, UIM_IME_CANDIDATES, reinterpret_cast<std::intptr_t>(&info), 0, 0);
        }
    } else {
        windowMgr.DeleteWindow(WID_IMECANDIDATE);
    }
    if (language->GetReadingLength() != 0) {
        if (UIWindow* wnd = windowMgr.MakeWindow(WID_IMESTATE)) wnd->Invalidate();
    } else {
        windowMgr.DeleteWindow(WID_IMESTATE);
    }
}

// Offers a key to one receiver after another and stops at the first that takes it: the movie, the
// window manager, the chat shortcuts, the focused window, and last the input method. Changing the
// order changes who wins a key.
void OnKeyDown(WPARAM key, LPARAM lParam) {
    if (g_openingMovie.IsPlaying()) {
        g_openingMovie.OnKeyDown(static_cast<unsigned>(key));
        return;
    }
    // Bit 30 of lParam holds the key's previous state: 0 for a fresh press, 1 for an auto-repeat.
    const bool firstPress = (lParam & (1 << 30)) == 0;
    if (windowMgr.HandleKey(static_cast<unsigned>(key), lParam, firstPress)) return;
    if (!windowMgr.IsTyping()) {
        windowMgr.ClearChatEditInShortcutMode();
        return;
    }
    // Tried before the focused window sees the key, so a letter used as a shortcut does not reach
    // the chat edit's own key handling.
    if (windowMgr.IsChatEditFocused() && g_serviceType != kServiceVietnam &&
        windowMgr.HandleLetterShortcutKey(static_cast<unsigned>(key), lParam))
        return;
    UIWindow* focus = windowMgr.GetFocusWindow();
    // Only the answer kKeyTaken keeps the key from the input method; without a focused window it
    // goes there directly.
    if (!focus || focus->SendMsg(nullptr, kWindowKeyDown, static_cast<std::intptr_t>(key), lParam, 0) != kKeyTaken)
        g_languageSupport->OnKeyDown(key, lParam);
    if (g_shortcutMode && !g_shortcutModePaused) windowMgr.ClearChatEditInShortcutMode();
}

}  // namespace

// On a 1920 screen with a 640 client the last allowed place is 1280, so a saved 1300 becomes the
// centred 640 and a saved -20 becomes 0. A client larger than the screen makes the centred place
// negative, and the final test turns that into 0 too.
int PlaceWindowAxis(double saved, int screenSize, int clientSize) {
    const int centred = (screenSize - clientSize) / 2;
    int place = static_cast<int>(saved);
    if (place > screenSize - clientSize) place = centred;
    return place < 0 ? 0 : place;
}

// Pages hold nine entries. Selection 11 of 20 gives start 9, count 9, highlighted 2, page 2 of 3;
// selection 19 gives start 18 and count 2. A negative selection counts as 0, and one past the last
// page gives count 0, so a caller's loop over the page reads nothing. With no entries pageCount is
// 0 while page is still 1.
CandidatePage GetCandidatePage(int selection, int count) {
    CandidatePage page{};
    if (selection < 0) selection = 0;
    page.start = selection - selection % 9;
    const int end = page.start + 9 < count ? page.start + 9 : count;
    page.count = end > page.start ? end - page.start : 0;
    page.highlighted = selection % 9;
    page.page = selection / 9 + 1;
    page.pageCount = (count + 8) / 9;
    return page;
}

bool PassSystemCommand(WPARAM wParam, LPARAM lParam, bool fullScreen) {
    // Windows uses the low four bits of a system command itself, so dragging the caption may
    // arrive as 0xF012 and matches SC_MOVE (0xF010) only after the mask.
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MOUSEMENU:
    case SC_RESTORE:
    case SC_MONITORPOWER: return !fullScreen;
    case SC_CLOSE: return true;
    // For SC_KEYMENU lParam is the character typed with Alt. Only the space passes, opening the
    // system menu; Alt pressed alone would otherwise enter menu mode and stall the program.
    case SC_KEYMENU: return lParam == 32;
    // Everything else is swallowed, SC_SIZE, SC_MAXIMIZE and SC_SCREENSAVE among them.
    default: return false;
    }
}

bool CreateMainWindow(HINSTANCE instance) {
    g_hInstance = instance;
    WNDCLASSA wc{};
    wc.style = 0;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kMainWindowClass;
    RegisterClassA(&wc);

    RECT rect = {0, 0, g_windowWidth, g_windowHeight};
    // Grows the client rectangle by the frame, so left and top may turn negative; that is why the
    // window size below is taken as right - left and bottom - top.
    AdjustWindowRect(&rect, WS_CLIPCHILDREN | WS_CAPTION | WS_MINIMIZEBOX, FALSE);
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    const int x = PlaceWindowAxis(g_session.GetOptionValue("Window_XPos", (screenW - g_windowWidth) / 2), screenW,
                                  g_windowWidth);
    const int y = PlaceWindowAxis(g_session.GetOptionValue("Window_YPos", (screenH - g_windowHeight) / 2), screenH,
                                  g_windowHeight);
    // WndProc already runs inside this call, while g_hWnd is still null. g_languageSupport must
    // therefore be ready by now, and the procedure relies on its own window argument.
    g_hWnd = CreateWindowExA(0, kMainWindowClass, kMainWindowClass, kWindowStyle, x, y, rect.right - rect.left,
                             rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    if (!g_hWnd) {
        ShowModalBox(nullptr, "Window Creation Failed", "ERROR", MB_OK);
        return false;
    }
    ShowWindow(g_hWnd, SW_SHOWNORMAL);
    UpdateWindow(g_hWnd);
    GetCurrentDirectoryA(sizeof g_curDir, g_curDir);
    return true;
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const std::intptr_t result = g_languageSupport->OnMessage(window, message, wParam, lParam, handled);
    if (handled) {
        UpdateImeWindows();
        return result;
    }
    const bool fullScreen = g_3dDevice.IsFullScreen();
    switch (message) {
    case WM_DESTROY:
        // Reached from DestroyWindow in DrainAndCloseWindow, so the window manager must still hold
        // the exit page at that late point.
        if (!windowMgr.GetExitWebPage().empty()) OpenWebPage(windowMgr.GetExitWebPage().c_str());
        return 0;
    case WM_MOVE:
        // During a drag WM_ENTERSIZEMOVE has made the program inactive, so the frame is shown from
        // here while the window moves.
        if (!fullScreen && !IsAppActive()) g_3dDevice.ShowFrame(true);
        return 0;
    case WM_ACTIVATE:
        if (fullScreen) {
            // Goes by the state WM_ACTIVATEAPP stored, not by wParam, which also changes when
            // focus moves between the program's own windows.
            if (g_isAppActive) {
                g_restoreSurfaces = 1;
                ShowWindow(window, SW_MAXIMIZE);
            } else {
                ShowWindow(window, SW_MINIMIZE);
            }
        } else if (g_isAppActive) {
            g_restoreSurfaces = 1;
        }
        return 1;
    case WM_SETFOCUS:
        if (g_openingMovie.IsPlaying()) g_openingMovie.Resume();
        break;
    case WM_KILLFOCUS:
        if (g_openingMovie.IsPlaying()) g_openingMovie.Pause();
        break;
    case WM_PAINT:
        // Marks the window as painted without drawing; otherwise Windows would keep sending
        // WM_PAINT.
        ValidateRect(window, nullptr);
        return 0;
    case WM_CLOSE:
        // Only asks for the end. Default handling would destroy the window at once, while the
        // device and the modes still use it.
        g_quit = 1;
        OpenQuitHomePage();
        return 0;
    // Claims the background is erased, so the class's black brush does not wipe the frame.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        // Returning without default handling keeps the class's arrow cursor from being put back.
        if (!fullScreen) SetCursor(nullptr);
        return 0;
    case WM_ACTIVATEAPP:
        SetAppActive(LOWORD(wParam) != 0);
        if (wParam) ResetTickTimer();
        break;
    case WM_KEYDOWN: OnKeyDown(wParam, lParam); return 0;
    case WM_KEYUP:
        // Windows reports Print Screen on release only, without a WM_KEYDOWN, so the release is
        // passed on as a first press.
        if (wParam == VK_SNAPSHOT) windowMgr.HandleKey(VK_SNAPSHOT, lParam, true);
        return 0;
    case WM_CHAR:
        if (windowMgr.IsTyping()) g_languageSupport->OnChar(wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (windowMgr.HandleKey(static_cast<unsigned>(wParam), lParam, (lParam & (1 << 30)) == 0)) return 0;
        // Keys nobody took need default handling, which turns Alt+F4 into SC_CLOSE and F10 or Alt
        // into menu commands.
        break;
    case WM_SYSCOMMAND:
        if (!PassSystemCommand(wParam, lParam, fullScreen)) return 0;
        break;
    case WM_MOUSEMOVE:
        // The casts to short keep the sign: a captured mouse left of the client area sends 0xFFF6,
        // which must read as -10 and not 65526.
        if (!fullScreen && !IsAppActive())
            g_mouse.SetPos(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        else
            g_mouse.OnWindowMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        // Messages name the logical buttons; the mouse counts the physical ones.
        const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
        g_mouse.OnWindowMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // Index 0 is the physical left button. Unswapped, a left message gives 0 and a right one
        // 1; with swapped buttons a left message gives 1 and a right one 0.
        g_mouse.OnWindowButton(left != g_mouse.IsSwapped() ? 0 : 1,
                               message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN);
        break;
    }
    case WM_ENTERMENULOOP:
    // Default handling runs its own message loop while a menu is open or the window is dragged, so
    // the program counts as inactive until the matching exit message.
    case WM_ENTERSIZEMOVE: SetAppActive(false); break;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE: SetAppActive(GetActiveWindow() == window || !IsIconic(window)); break;
    // wParam is forced to active and lParam to 0, which clears the show flags, so the system does
    // not draw its own IME windows beside the program's.
    case WM_IME_SETCONTEXT: return DefWindowProcA(window, message, 1, 0);
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}


// Keeps the flag, the process priority and the hold on the mouse in step; writing g_isAppActive
// alone would leave the other two behind.
void SetAppActive(bool active) {
    g_isAppActive = active ? 1 : 0;
    SetPriorityClass(GetCurrentProcess(), active ? NORMAL_PRIORITY_CLASS : IDLE_PRIORITY_CLASS);
    AcquireMouse(active);
}

// Call it once: CoUninitialize pairs with the single CoInitialize in ClientMain. g_hWnd is cleared
// only after DestroyWindow, which runs the WM_DESTROY case before it returns.
void DrainAndCloseWindow() {
    DrainMessages();
    CoUninitialize();
    if (g_hWnd) DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
}
