// The window manager: owner of the top-level windows, input routing, drawing
// order, focus, capture, hover, the modal box and windows by id. One global
// object, windowMgr; main thread only. Windows are never deleted while their
// own code may run: RemoveWindow and DeleteWindow queue them and the next input
// step without a modal box deletes them.
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/DockMgr.h"
#include "ui/UIWindow.h"
#include "ui/WindowLink.h"

class CDibSurface;
class CBitmapRes;
struct DragInfo;

// The input-method windows and what message 65 of the candidate window carries.
enum : int { UIW_IME_CANDIDATE = 51, UIW_IME_STATE = 85, UIM_IME_CANDIDATES = 65 };
// Window ids the manager itself names.
enum : int {
    WID_BASICINFO = 0,
    WID_CHAT = 1,
    WID_CHARSELECT = 5,
    WID_EQUIP = 10,
    WID_DROPDOWN = 26,
    WID_SKILLLIST = 37,
    WID_INTEGRATION = 127,
    WID_RENAME = 128,
    WID_OTHEREQUIP = 139,
    WID_WORLDMAP = 140,
};

struct ImeCandidateInfo {
    const char* texts[9];
    int numbers[5];  // highlighted entry, page (from 1), page count, entry count twice
};

class UIWindowMgr : public UIWindowLink {
public:
    UIWindowMgr();
    ~UIWindowMgr();
    UIWindowMgr(UIWindowMgr&&) noexcept;
    UIWindowMgr& operator=(UIWindowMgr&&) noexcept;

    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    void LoadUIRectInfo() {}
    void SaveUIRectInfo() {}

    // Window list.
    void AddWindow(UIWindow* window);
    void AddWindowAtBack(UIWindow* window);
    // To the end of the live list, unless the world map window exists.
    void BringToTop(UIWindow* window);
    // Queues the window for deletion; the pending count.
    int RemoveWindow(UIWindow* window);
    bool IsLive(const UIWindow* window) const;
    const std::list<std::unique_ptr<UIWindow>>& GetLiveWindows() const { return m_windows; }
    std::size_t GetPendingCount() const { return m_pending.size(); }

    // Per frame: 0 the mouse is over no window, 1 a window took it, 2 a
    // mouse-through window took it and the world gets it too.
    int ProcessInput();
    void ProcessWindows();
    void DrawWindows();
    void InvalidateAllWindows();
    // At most once per frame: InvalidateAll on every data-dependent window.
    void RefreshDataWindows() override;
    // UM_REFRESHITEM to the inventory (8), the shortcut bar (36) and the
    // quick slots (159) where they are open.
    void RefreshItemWindows() override;
    void SendToWindow(int windowId, int message) override;
    // The skin list's (g_skinMgr).
    const char* GetCurSkinName() const override;
    void SetCurSkinName(const std::string& name) override;
    UIWindow* WindowAt(int x, int y) const;
    bool DropOnWindowAt(int x, int y, const DragInfo* info);
    void ClearStateAllWindows();

    // Focus and capture.
    UIWindow* GetFocusWindow() const { return m_focus; }
    void SetFocusWindow(UIWindow* window);
    void SetCaptureWindow(UIWindow* window) { m_capture = window; }
    UIWindow* GetCaptureWindow() const { return m_capture; }
    void ReleaseCaptureWindow() { m_capture = nullptr; }
    UIWindow* GetHoverWindow() const { return m_hover; }
    UIWindow* GetModalBox() const { return m_modalBox; }
    void FocusFirstFocusable();
    void FocusNext();
    void FocusPrev();
    void KillFocusNotify();

    // Keys.
    bool OnKeyEnter();
    void OnKeyUp();
    void OnKeyDown();
    void OnKeyLeft();
    void OnKeyRight();
    void OnKeyPageDown();
    // True when the key was taken; sets the typing flag for every key.
    bool HandleKey(unsigned virtualKey, std::intptr_t keyData, bool firstPress);
    bool IsChatEditFocused() const { return false; }
    bool HandleLetterShortcutKey(unsigned, std::intptr_t) { return false; }
    void ClearChatEditInShortcutMode() {}
    bool IsTyping() const { return m_typing; }

    // Windows by id. The window of an id, made by the window maker when it does
    // not exist and added on top; null for an id the maker does not know.
    UIWindow* MakeWindow(int id);
    // Closes the window of an id (see the source for the ids it leaves alone);
    // false when nothing closed or a modal box is open. The id leaves the id map.
    bool DeleteWindow(int id);
    UIWindow* GetWindowById(int id) const;
    UIWindow* GetWindow(int id) const { return GetWindowById(id); }
    // Makes the window of an id: the window classes come with the game windows,
    // until then tests give their own.
    using WindowMaker = UIWindow* (*)(int id);
    void SetWindowMaker(WindowMaker maker) { m_maker = maker; }
    // Shows or hides the chat window (1), window 15, the shortcut bar with the
    // quick slots (36) or the skill description (46), keeping the shown options;
    // false for window 15 and every other id.
    bool ShowWindow(int id, int show);
    std::int32_t m_chatWndShow = 1;      // the chat window's shown option
    std::int32_t m_shortcutWndShow = 1;  // the shortcut bar's shown option
    // Stores placements and deletes every live window now; empties every list.
    void RemoveAllWindows();
    // Empties the id map and the sub chat map; clears capture, focus, modal and hover.
    void ResetMembers();

    // Edge snapping (the session's window-snapping option decides whether
    // windows make entries; the screen edges always count).
    void GetSnapOffsets(UIWindow* window, int* dx, int* dy, bool ignoreLeaderGroup) const;
    void UpdateSnapRect(UIWindow* window);
    void RemoveSnapRect(UIWindow* window);
    bool HasSnapRect(UIWindow* window) const { return m_snapRects.count(window) != 0; }
    bool m_isWindowSnap = true;

    // Modal boxes: the loop runs the current mode's frame until the box stores
    // its answer (SetModalResult); 122 when the program quits meanwhile, 123
    // when a box is open already or the box went away without an answer.
    using ModalBoxMaker = UIWindow* (*)(const char* text, int type, int enterMeansYes, std::uint32_t timeoutMs,
                                        const char* title);
    void SetModalBoxMaker(ModalBoxMaker maker) { m_boxMaker = maker; }
    int ErrorMsg(const char* text, int type, int enterMeansYes, int updateIfOpen, std::uint32_t timeoutMs,
                 const char* title);
    // The counting-down box (text, time in ms) and the text-input box: the same
    // loop; an open box gives 123 at once. The input box is made 280 x 48 and
    // keeps the focus it takes.
    using CountdownBoxMaker = UIWindow* (*)(const char* text, std::uint32_t timeMs);
    using InputBoxMaker = UIWindow* (*)();
    void SetCountdownBoxMaker(CountdownBoxMaker maker) { m_countdownMaker = maker; }
    void SetInputBoxMaker(InputBoxMaker maker) { m_inputMaker = maker; }
    int CountdownMsg(const char* text, std::uint32_t timeMs);
    int InputMsg();
    // The modal loop on a window the caller made and added.
    int WaitForResult(UIWindow* window);
    void SetModalResult(int id) { m_modalResult = id; }
    bool IsModalBoxHeld() const { return m_modalBox != nullptr; }

    // Recently used frame windows (front = latest) and the dragged frame.
    void PushRecentWindow(int id);
    // Ids kept out of the recent list (the Escape order never closes them).
    bool IsExcludedFromRecentIds(int id) const;
    void RemoveRecentWindow(int id);
    const std::list<int>& GetRecentWindowIds() const { return m_recentWindowIds; }
    int m_draggedFrameId = -1;

    // The background picture, drawn centred under the windows.
    void SetBackgroundBitmap(const CBitmapRes* bitmap);
    // Draws a picture on the screen at once, magenta keyed.
    void DrawBitmapAt(int x, int y, const CBitmapRes* bitmap);
    void DrawBackgroundBitmap();
    void ReleaseBackgroundBitmap();

    // Windows waiting for a name (redrawn later).
    void AddDeferredRedraw(UIWindow* window);
    void RemoveDeferredRedraw(UIWindow* window);

    // Layout values for a 640 x 480 design.
    int CenterX(int x) const { return x + (m_screenWidth - 640) / 2; }
    int CenterY(int y) const { return y + (m_screenHeight - 480) / 2; }
    int ScaleByScreenWidth(int n) const { return n * m_screenWidth / 640; }
    int ScaleByScreenHeight(int n) const { return n * m_screenHeight / 480; }

    // The modes' tool-tip balloon. Its class comes with the controls: the kind
    // makes an empty one and fills it with the text in lines of at most
    // lineBytes bytes, the text colour (0x00RRGGBB) and the box colour (ARGB).
    struct BalloonKind {
        UIWindow* (*make)() = nullptr;
        void (*fill)(UIWindow* balloon, const char* text, int lineBytes, std::uint32_t colour,
                     std::uint32_t boxColour) = nullptr;
    };
    void SetBalloonKind(const BalloonKind& kind) { m_balloonKind = kind; }
    // The owner's balloon (one owner at a time: another owner's goes away),
    // made 8 x 8 when missing, else raised; filled, then moved to (x, y) kept
    // within 3 pixels of the screen. Null when none can be made.
    UIWindow* ShowBalloon(const void* owner, const char* text, int x, int y, std::uint32_t colour);
    // Queues the balloon for deletion and forgets it.
    void RemoveBalloon();
    UIWindow* GetBalloon() const { return m_balloon; }

    // Sends the friend request (packet 0x0202) for a character name.
    void RequestAddFriend(const char* name);
    // The hot key that hides every window, then shows the remembered ones again
    // (states 0, 1, 2; the map of remembered window ids fills once).
    void CycleWindowVisibility();
    int GetHideAllState() const { return m_hideAllState; }
    // The focus has a shown parent other than the chat window.
    bool IsFocusOutsideChat() const;
    // Cancels the open window of id 41, 44, 174, 178 or closes 132; false otherwise.
    bool CancelWindow(int id);

    const std::string& GetChatText() const { return m_chatText; }
    const std::string& GetExitWebPage() const { return m_exitWebPage; }
    void SetExitWebPage(const std::string& page) { m_exitWebPage = page; }


private:
    void DeletePendingWindows();
    // Drops every pointer and map entry that names the window or a descendant.
    void ForgetWindow(UIWindow* window);
    void RemoveWindowNow(UIWindow* window);
    void RaiseRoot(UIWindow* window);
    void SendToFrames(int message);
    int RunModalLoop(UIWindow* box);
    // Adds a made box and runs the loop on it (123 without one).
    int OpenModalBox(UIWindow* box, bool takeFocus);
    // The id the id map gives the window, or -1.
    int IdOf(const UIWindow* window) const;
    // Makes the window when missing (unless makeIfMissing is false), shows or hides it.
    void ShowById(int id, int show, bool makeIfMissing, bool storeOnHide);

    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_typing = false;
    std::string m_exitWebPage;
    std::list<UIWindow*> m_deferred;
    std::list<std::unique_ptr<UIWindow>> m_windows;  // the live list, the last on top
    std::list<UIWindow*> m_pending;
    std::map<int, UIWindow*> m_idMap;
    std::map<UIWindow*, SnapEdges> m_snapRects;
    std::list<int> m_recentWindowIds;
    UIWindow* m_focus = nullptr;
    UIWindow* m_capture = nullptr;
    UIWindow* m_modalBox = nullptr;
    UIWindow* m_hover = nullptr;
    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
    int m_modalResult = 0;
    int m_dataRefreshed = 0;
    std::unique_ptr<CDibSurface> m_background;
    WindowMaker m_maker = nullptr;
    UIWindow* m_balloon = nullptr;
    const void* m_balloonOwner = nullptr;
    BalloonKind m_balloonKind;
    int m_hideAllState = 0;
    std::map<int, int> m_hideAllMap;
    ModalBoxMaker m_boxMaker = nullptr;
    CountdownBoxMaker m_countdownMaker = nullptr;
    InputBoxMaker m_inputMaker = nullptr;
};

extern UIWindowMgr windowMgr;

// Packet 0x0202: the id, then the name in 24 bytes (at most 24 of its bytes, zero-padded).
constexpr int kAddFriendPacketSize = 26;
void BuildAddFriendPacket(const char* name, std::uint8_t (&packet)[kAddFriendPacketSize]);

// Letter-key shortcut mode: on, and paused.
extern bool g_shortcutMode;
extern bool g_shortcutModePaused;
