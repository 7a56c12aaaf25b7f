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
#include <utility>
#include <vector>

#include "platform/log/HookEntry.h"
#include "ui/DockMgr.h"
#include "ui/UIWindow.h"
#include "ui/WindowRules.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"

class CDibSurface;
class CBitmapRes;
class UIEditBox;
struct DragInfo;

// What message 65 of the input-method candidate window carries.
enum : int { UIM_IME_CANDIDATES = 65 };

struct ImeCandidateInfo {
    const char* texts[9];
    int numbers[5];  // highlighted entry, page (from 1), page count, entry count twice
};

class UIWindowMgr {
public:
    UIWindowMgr();
    ~UIWindowMgr();
    UIWindowMgr(UIWindowMgr&&) noexcept;
    UIWindowMgr& operator=(UIWindowMgr&&) noexcept;

    // Also puts the chat window's place at the bottom left (x 0, y height - chat height).
    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    // The "\UIRectInfo" values under the settings key: the options below and
    // the persisted placement records. A missing key gives the record defaults.
    void LoadUIRectInfo();
    void SaveUIRectInfo();
    // The chosen character slot's shortcut names and levels ("\ShortcutItem\"
    // server) and skill use levels ("\SkillUseLevelInfo"); a missing key keeps
    // what the session holds.
    void LoadShortcutItems();
    void SaveShortcutItems();
    void LoadSkillUseLevels();
    void SaveSkillUseLevels();
    // Options kept in "\UIRectInfo" (the chat window's shown option is m_chatWndShow).
    float m_minimapZoomWnd = 4.0f;  // 1 to 4
    std::int32_t M_ISDRAGALL = 0;
    std::int32_t M_ISDRAWCOMPASS = 1;
    std::uint32_t M_MINIMAPARGB = 0xAAFFFFFF;
    std::int32_t M_CHATWNDSTATUS = 1;
    std::int32_t M_CHATWNDHEIGHT = 98;
    std::int32_t M_CHATWNDX = 0;
    std::int32_t M_CHATWNDY = 0;
    std::uint8_t CHATWNDSTICKON = 1;
    std::uint8_t ONSTSUBCHAT = 0;
    std::uint8_t ONBTSUBCHAT = 0;
    // The defaults of the placement records (ui/WndInfo.h) for the current
    // screen, once per run; later calls do nothing.
    void ResetWndInfo();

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
    // The world map draws on the screen before its blit, the basic-information
    // window instead of it (ui/WindowMgrLink.h).
    void InvalidateAllWindows();
    // At most once per frame: InvalidateAll on every data-dependent window.
    void RefreshDataWindows();
    // UM_REFRESHITEM to the inventory (8), the shortcut bar (36) and the
    // quick slots (159) where they are open.
    void RefreshItemWindows();
    // The message (no arguments) to the window of an id when it is open.
    void SendToWindow(int windowId, int message);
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
    // What ReadKeyCombination makes of a key.
    enum KeyResult : int { KEY_ESCAPE = 0, KEY_IGNORED = 1, KEY_MODIFIER = 2, KEY_NOT_HOTKEY = 3, KEY_HOTKEY = 4 };
    // Stores the current key code and modifier (Alt, Shift, Ctrl or Tab held;
    // the input method's key 229 read back from its scan code).
    int ReadKeyCombination(unsigned virtualKey, std::intptr_t keyData);
    int GetCurKeyCode() const { return m_curKeyCode; }
    int GetCurModifier() const { return m_curModifier; }
    // The script's action for the current key (0-91), or -1.
    int GetHotKeyAction();
    // Runs the action of a hot key; false when none ran.
    bool ProcessHotKey(int keyResult);
    // Tab, Enter, Alt, Escape, the page and arrow keys, Print Screen and
    // Scroll Lock; always false.
    bool HandleSpecialKey(unsigned virtualKey, bool firstPress);
    void SendChatMacro(int index);
    void SendHotKeyEmotion(int action);
    // Keys that reach the hot keys while the player types.
    static bool IsHotKeyPassThroughKey(unsigned virtualKey);
    bool IsChatEditFocused() const;
    // Empties the chat window's message box when it has the focus; the whisper-name
    // box with the focus is given its own text again.
    void ClearChatInput();
    // The chat window's two input boxes, set by the chat window when it makes them.
    void SetChatInputBoxes(UIEditBox* message, UIEditBox* whisperName) {
        m_chatMessageBox = message;
        m_chatWhisperNameBox = whisperName;
    }
    // Whether a key is held; the system's state unless a reader is set (tests).
    using KeyDownReader = bool (*)(int virtualKey);
    void SetKeyDownReader(KeyDownReader reader) { m_keyDown = reader; }
    bool HandleLetterShortcutKey(unsigned, std::intptr_t) { return false; }
    // ClearChatInput, for a key that was not for typing and after keys in the letter-key shortcut mode.
    void ClearChatEditInShortcutMode() { ClearChatInput(); }
    bool IsTyping() const { return m_typing; }

    // The window-id table (ui/WindowRules.h): the window families add their
    // rows at start-up; a row of an id already held takes its place.
    void AddWindowRules(const WindowRule* rules, std::size_t count);
    // The rule of an id, or null for an id not handled.
    const WindowRule* FindWindowRule(int id) const;
    // Every handled id's rule in id order.
    const std::vector<WindowRule>& GetWindowRules() const { return m_rules; }
    // The steps of an id of its own (in place of any set before), or null.
    void SetWindowSteps(int id, const WindowSteps& steps) { m_steps[id] = steps; }
    const WindowSteps* FindWindowSteps(int id) const;
    // The id that plays a role of the manager's services (-1 while none does),
    // its window, and whether an id plays it.
    void SetRoleWindow(WindowRole role, int id) { m_roleIdsPlusOne[static_cast<int>(role)] = id + 1; }
    int RoleId(WindowRole role) const { return m_roleIdsPlusOne[static_cast<int>(role)] - 1; }
    UIWindow* GetRoleWindow(WindowRole role) const { return GetWindowById(RoleId(role)); }
    bool IsRole(int id, WindowRole role) const { return id >= 0 && id == RoleId(role); }
    // An id of a group at its rank (again: its rank changes); the ids in rank order.
    void AddGroupWindow(WindowGroup group, int id, int rank);
    const std::vector<int>& GroupIds(WindowGroup group) const { return m_groups[static_cast<int>(group)].ids; }
    // A hot-key action (0-91) that belongs to one family's windows, run in
    // place of the manager's own; the families set the keys of their windows.
    // An action of a window's key that no family set fails as an unset hook
    // entry does.
    using HotKeyAction = void (*)(UIWindowMgr& mgr, int action);
    void SetHotKeyAction(int action, HotKeyAction run) { m_hotKeyActions[action] = run; }
    bool HasHotKeyAction(int action) const { return m_hotKeyActions.count(action) != 0; }
    // Windows by id. The window of an id by the window-id table: made or
    // reused, shown, with its record and the id's companions; null for ids
    // not handled, refused or unmet. A handled id that no family registered
    // fails as an unset hook entry does.
    UIWindow* MakeWindow(int id);
    // Closes the window of an id by its rule and steps (an id with no row, or
    // a WRF_STAYS_OPEN one, closes nothing); false when nothing closed or a
    // modal box is open. The id leaves the id map.
    bool DeleteWindow(int id);
    // The hot keys' toggle: DeleteWindow, and MakeWindow when nothing closed.
    void ToggleWindow(int id);
    UIWindow* GetWindowById(int id) const;
    UIWindow* GetWindow(int id) const { return GetWindowById(id); }
    // Adds a made window on top and keeps it under an id (in place of the id's
    // earlier window, which stays open); MakeWindow reuses it by the id's rule.
    void KeepWindow(int id, UIWindow* window);
    // The script-placed windows (ids 156 to 159, 165 to 167): the script's
    // GetWindowInfo gives w, h and a place on a 1024 x 768 screen; null when
    // the call fails or the id has no class. An existing window is returned.
    UIWindow* MakeLuaPlacedWindow(int id);
    void DeleteLuaPlacedWindow(int id);
    // Shows or hides the chat window (1), window 15, the shortcut bar with the
    // quick slots (36) or the skill description (46), keeping the shown options;
    // false for window 15 and every other id.
    bool ShowWindow(int id, int show);
    // Hides the chat window when it exists, leaving its shown option and its
    // placement as they are (the game mode while it loads a map).
    void HideChatWindow();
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
    // Service 19 in its right-to-left language: chat lines align to the right.
    std::uint8_t m_rightToLeft = 0;

    // Modal boxes: the loop runs the current mode's frame until the box stores
    // its answer (SetModalResult); 122 when the program quits meanwhile, 123
    // when a box is open already or the box went away without an answer.
    // Start-up connects the makers of every box; asking a box of a maker it
    // left unset fails as a hook entry does (platform/log/HookEntry.h). A
    // maker that answers null makes no box: the answer is 123.
    using ModalBoxMaker = UIWindow* (*)(const char* text, int type, int enterMeansYes, std::uint32_t timeoutMs,
                                        const char* title);
    void SetModalBoxMaker(ModalBoxMaker maker) { m_boxMaker = maker; }
    ModalBoxMaker GetModalBoxMaker() const { return m_boxMaker.Get(); }
    int ErrorMsg(const char* text, int type, int enterMeansYes, int updateIfOpen, std::uint32_t timeoutMs,
                 const char* title);
    // The counting-down box (text, time in ms) and the text-input box: the same
    // loop; an open box gives 123 at once. The input box is made 280 x 48 and
    // keeps the focus it takes.
    using CountdownBoxMaker = UIWindow* (*)(const char* text, std::uint32_t timeMs);
    using InputBoxMaker = UIWindow* (*)();
    void SetCountdownBoxMaker(CountdownBoxMaker maker) { m_countdownMaker = maker; }
    void SetInputBoxMaker(InputBoxMaker maker) { m_inputMaker = maker; }
    CountdownBoxMaker GetCountdownBoxMaker() const { return m_countdownMaker.Get(); }
    InputBoxMaker GetInputBoxMaker() const { return m_inputMaker.Get(); }
    int CountdownMsg(const char* text, std::uint32_t timeMs);
    int InputMsg();
    // The small number box (no window id, not modal): made with its prompt and
    // number and added; OK sends the current mode the message with the typed
    // number. Start-up connects the maker (null when it makes no box).
    using NumberBoxMaker = UIWindow* (*)(int modeMessage, const char* prompt, int number);
    void SetNumberBoxMaker(NumberBoxMaker maker) { m_numberMaker = maker; }
    NumberBoxMaker GetNumberBoxMaker() const { return m_numberMaker.Get(); }
    UIWindow* MakeNumberBox(int modeMessage, const char* prompt, int number);
    // The modal loop on a window the caller made and added.
    int WaitForResult(UIWindow* window);
    void SetModalResult(int id) { m_modalResult = id; }
    bool IsModalBoxHeld() const { return m_modalBox != nullptr; }

    // Recently used frame windows (front = latest) and the dragged frame.
    void PushRecentWindow(int id);
    // To the front of the list unless the id never enters it (made or clicked).
    void TouchRecentWindow(int id);
    // Ids kept out of the recent list (the Escape order never closes them):
    // a row's WRF_NOT_RECENT, and some of the ids no family handles.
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
    // Invalidates every listed window in order, then empties the list.
    void RunDeferredRedraws();
    std::size_t GetDeferredRedrawCount() const { return m_deferred.size(); }

    // Manager messages: chat lines (1, 19), the chat window (2, 3), the loading
    // window (4), the chat-room window (5), the saved logs of the chat window
    // (6) and the chat-room window (7, its report 18), the input-method
    // candidates (8 to 10) and whisper windows (14: 1 when one was made). 0 for the rest.
    // A chat line given while no chat window exists waits in the session's state.
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
    // A whisper line for a partner, opening the partner's window as the
    // options say; 1 when the line reached a whisper window.
    int OnWhisper(const char* sender, const char* text, std::uint32_t colour);
    // Message 48 to the partner's whisper window.
    void NotifyWhisperWindow(const char* name);
    // One window per partner name: an existing entry is kept.
    void AddWhisperEntry(const char* name, UIWindow* window);
    void RemoveWhisperEntry(const char* name);
    UIWindow* GetWhisperWindow(const char* name) const;
    std::size_t GetWhisperWindowCount() const { return m_whisperWnds.size(); }
    bool IsFriend(const char* name) const;
    // UM_REDRAW to the open guild pages (60 to 66) in id order.
    void RefreshGuildWindows();
    void OnChatWndLayout() {}
    // The whisper window class comes with the community windows (ui/WindowMgrLink.h).

    // Layout values for a 640 x 480 design.
    int CenterX(int x) const { return x + (m_screenWidth - 640) / 2; }
    int CenterY(int y) const { return y + (m_screenHeight - 480) / 2; }
    int ScaleByScreenWidth(int n) const { return n * m_screenWidth / 640; }
    int ScaleByScreenHeight(int n) const { return n * m_screenHeight / 480; }

    // The modes' tool-tip balloon; its class comes with the controls
    // (ui/WindowMgrLink.h). The owner's balloon (one owner at a time: another
    // owner's goes away), made 8 x 8 when missing, else raised; filled, then
    // moved to (x, y) kept within 3 pixels of the screen. Null when none can be made.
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
    // The cycle ends the player actor's effect 164 when it hides the windows
    // and launches it when it shows them again (ui/WindowMgrLink.h).
    // The focus has a shown parent other than the chat window.
    bool IsFocusOutsideChat() const;

    // Extra chat windows by index: made and shown (x = y = -1 cascades them,
    // a zero or too large size gives 300 x 95), or queued for deletion.
    // The sub chat window class comes with the chat windows (ui/WindowMgrLink.h).
    UIWindow* MakeSubChatWindow(int index, int x, int y, int w, int h);
    void DeleteSubChatWindow(int index);
    UIWindow* GetSubChatWindow(int index) const;
    // The sub chat windows keyed 0 .. n - 1 again, in their order.
    void CompactSubChatWindows();
    int m_subChatCount = 0;  // kept by the chat windows
    // The chat window's list of whisper names (its whisper-name box): appends a
    // new name; SetWhisperName also makes it current and tells the chat window.
    void AddWhisperNameHistory(const char* name);
    void SetWhisperName(const char* name);
    // Escape with the focus in the chat input line or a sub chat window: the
    // line gets UM_RETURN with a = 1. False when it was no such focus.
    bool EscapeChatInput();
    // Map entry: every window but the chat window and the sub chat windows goes.
    void RemoveAllWindowsExceptChat();
    // The login mode's tiled background (its pictures by the service type) and
    // the invisible layers the mouse may pick and drag.
    void DrawLoginBackground();
    // Presses the control the id's steps name for Escape in its open window; false when none.
    bool CancelWindow(int id);

    const std::string& GetChatText() const { return WindowState().m_chatText; }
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
    // The keyboard's steps (ui/UIWindowMgrKeys.cpp).
    bool IsKeyDown(int virtualKey) const;
    void MoveFocusByTab();
    void OnEscape();
    // Hot-key actions 62 and 63: the homunculus's or mercenary's stop command.
    void SendCompanionStop(bool mercenary);
    int m_curKeyCode = 0;
    int m_curModifier = 0;
    bool m_enterHandled = false;  // OnKeyEnter ran for the key being handled
    KeyDownReader m_keyDown = nullptr;
    // MakeWindow's steps (ui/UIWindowMgrMake.cpp).
    UIWindow* MakeOrReuse(const WindowRule& rule, const WindowSteps* steps, bool* made);

    std::vector<WindowRule> m_rules;  // in id order
    std::map<int, WindowSteps> m_steps;
    std::map<int, HotKeyAction> m_hotKeyActions;
    int m_roleIdsPlusOne[static_cast<int>(WindowRole::Count)] = {};  // 0: no id plays the role
    struct RankedIds {
        std::vector<int> ranks, ids;  // side by side, in rank order: read by the input step without a copy
    };
    RankedIds m_groups[static_cast<int>(WindowGroup::Count)];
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
    UIEditBox* m_chatMessageBox = nullptr;
    UIEditBox* m_chatWhisperNameBox = nullptr;
    std::unique_ptr<CDibSurface> m_background;
    UIWindow* m_balloon = nullptr;
    const void* m_balloonOwner = nullptr;
    int m_hideAllState = 0;
    std::map<int, int> m_hideAllMap;
    HookSlot<ModalBoxMaker> m_boxMaker{"window manager", "modal box"};
    HookSlot<CountdownBoxMaker> m_countdownMaker{"window manager", "counting-down box"};
    HookSlot<InputBoxMaker> m_inputMaker{"window manager", "text-input box"};
    HookSlot<NumberBoxMaker> m_numberMaker{"window manager", "number box"};
    std::map<std::string, UIWindow*> m_whisperWnds;
    std::map<int, UIWindow*> m_subChatWnds;
    // The login background's layers (1 to 6; 3 is a rectangle) and the picked one.
    struct LoginLayer {
        int x = 0, y = 0, w = 0, h = 0;
    };
    LoginLayer m_loginLayers[7];
    bool m_loginLayersSet = false;
    int m_pickedLoginLayer = 0;
};

extern UIWindowMgr windowMgr;

// Packet 0x0202: the id, then the name in 24 bytes (at most 24 of its bytes, zero-padded).
constexpr int kAddFriendPacketSize = 26;
void BuildAddFriendPacket(const char* name, std::uint8_t (&packet)[kAddFriendPacketSize]);

// Letter-key shortcut mode: on, and paused.
extern bool g_shortcutMode;
extern bool g_shortcutModePaused;
