// The window-id table of UIWindowMgr::MakeWindow: per id the class, the size
// and first place (before a placement record moves the window), the record
// and how an existing window is treated. Each window family adds its rows
// (UIWindowMgr::AddWindowRules) when the program starts. Main thread only.
#pragma once
#include <cstdint>
#include <typeinfo>

class UIWindow;
class UIWindowMgr;
struct WndInfo;

// A coordinate laid out for a 640 x 480 screen: value = f(n) + add.
enum class WindowPosKind : std::uint8_t {
    Abs,       // n
    CenterX,   // n + (W - 640) / 2
    CenterY,   // n + (H - 480) / 2
    ScaleY,    // n * H / 480
    FromW,     // W - n
    FromH,     // H - n
    HalfW,     // W / 2 + n
    HalfH,     // H / 2 + n
    NotMoved,  // Move is not called
    Special,   // worked out by the id's own rule
};

struct WindowPos {
    WindowPosKind kind;
    int n;
    int add;
};

enum WindowRuleFlag : unsigned {
    WRF_NO_MEMBER = 1u << 0,      // every call makes a new window
    WRF_NEW_EACH_CALL = 1u << 1,  // a new window on every call; the id names the newest
    WRF_NO_SHOW = 1u << 2,        // a new window is not given SetShow (1)
    WRF_DOCK_LEADER = 1u << 3,
    WRF_DOCK_MEMBER = 1u << 4,
    WRF_KEEP_EXISTING = 1u << 5,  // an existing window is returned as it is
    WRF_LUA_PLACED = 1u << 6,     // size and place from the script's GetWindowInfo
    WRF_NO_CLASS = 1u << 7,       // the id is handled but makes no window
    WRF_SPECIAL_SIZE = 1u << 8,   // the size depends on state (the id's size step)
    WRF_AT_BACK = 1u << 9,        // a new window goes under the others
    WRF_REPLACE = 1u << 10,       // the id's existing window goes and a new one is made
    WRF_STAYS_OPEN = 1u << 11,    // DeleteWindow leaves its window open (and gives false)
    WRF_NOT_RECENT = 1u << 12,    // never enters the recently used list, so Escape never closes it
};

struct WindowRule {
    int id;
    const char* className;  // null for ids that make no window of their own
    const std::type_info* type;
    UIWindow* (*make)();
    int w, h;
    WindowPos x, y;
    WndInfo* record;
    unsigned flags;
};

// The windows the manager's own services reach (its keys, drawing order,
// messages and chat services). The family whose id plays a role names it at
// start-up (UIWindowMgr::SetRoleWindow); a role nobody named reaches no window.
enum class WindowRole : std::uint8_t {
    Chat,        // chat lines and mode, its input for Enter and Escape
    SubChatTop,  // the chat bar's other windows, kept over a map change
    SubChatBottom,
    ChatToggle,
    ChatRoom,       // its lines and saved log (messages 5 and 7)
    Loading,        // its progress (message 4)
    ImeCandidates,  // the input method's candidates (messages 8 to 10)
    WorldMap,       // stays on top and is drawn on the screen; takes Alt and Tab
    BasicInfo,      // drawn by its own road; told when the windows are all hidden
    MapZoom,        // hidden and made again by the hide-all cycle
    HotKeys,        // takes every key while open
    DropDownList,   // closed by a press outside it
    SayDialog,      // while open, Escape answers No and closes no trade window
    SystemMenu,     // Escape's last resort in the game mode
    AutoReply,      // while open, Escape ends the automatic reply
    MemorialDun,    // its place is kept over a map change
    ShortcutBar,    // ShowWindow's ids: with the quick slots,
    QuickSlots,
    ItemDropCount,     // shown only when that changes,
    SkillDescription,  // with its shown option
    SkillList,         // told of every pointer move
    Exchange,          // while open, a bitmap button takes what is dropped on it
    AuctionMenu,       // closed by a choice in a picture strip
    ImeState,          // placed beside a composing edit box, as the candidates are
    Count
};

// The services that try several windows, in rank order.
enum class WindowGroup : std::uint8_t {
    EnterKey,         // Return goes to the first open one
    UpDownKeys,       // the up and down keys likewise
    SideKeys,         // the left and right keys likewise
    RedrawnEachStep,  // invalidated every input step
    LoginPointers,    // no longer handed out by id once removed
    ItemRefresh,      // told when the items change (RefreshItemWindows)
    GuildPages,       // redrawn by RefreshGuildWindows
    Count
};

// The steps of one id of its own, set by the window's family when it adds
// its rows; an unset step leaves the id to its row. Each setter gives a copy
// with that step set, so a family writes one id's steps as one expression.
struct WindowSteps {
    using AdmitStep = bool (*)(UIWindowMgr& mgr, int id, UIWindow** instead);
    using ReuseStep = void (*)(UIWindow* held);
    using SizeStep = void (*)(const UIWindowMgr& mgr, int* w, int* h);
    using CreateStep = void (*)(int id, UIWindow* window, int w, int h);
    using PlaceStep = void (*)(const UIWindowMgr& mgr, UIWindow* window, int w, int h);
    using AddedStep = void (*)(const WindowRule& rule, UIWindow* window);
    using FollowStep = void (*)(UIWindowMgr& mgr, int id, UIWindow* window);
    using ClosingStep = bool (*)(UIWindowMgr& mgr, int id);
    using ClosedStep = void (*)(UIWindowMgr& mgr, int id);

    // Before a window is made: false ends MakeWindow with null (a refusal, or
    // the step did the id's work itself); a window put in *instead becomes
    // the id's window in place of a new one.
    AdmitStep admit = nullptr;
    // The id's existing window asked for again (unset: it is shown).
    ReuseStep reuse = nullptr;
    // The size of a WRF_SPECIAL_SIZE id, from the row's.
    SizeStep size = nullptr;
    // Creates the new window w x h (unset: Create (w, h)).
    CreateStep create = nullptr;
    // The first place of the new window, in place of the row's.
    PlaceStep place = nullptr;
    // Once the new window is added, in place of the record's UM_SETWNDINFO.
    AddedStep added = nullptr;
    // After the id's window was made or reused: open flags and companions.
    FollowStep follow = nullptr;
    // DeleteWindow of the id, before its window goes and also when none is
    // open (companions closed first); true when that closed a window.
    ClosingStep closing = nullptr;
    // Once DeleteWindow removed the id's window.
    ClosedStep closed = nullptr;
    // The open flag its placement record keeps: 1 once MakeWindow made or
    // reused the window, 0 once DeleteWindow closed it.
    std::int32_t* savedOpen = nullptr;
    // The control Escape presses in the window when it is the latest used one
    // (UIWindowMgr::CancelWindow): ID_CANCEL or ID_CLOSE; 0 for none.
    int escapeControl = 0;

    WindowSteps Admit(AdmitStep s) const { return With(&WindowSteps::admit, s); }
    WindowSteps Reuse(ReuseStep s) const { return With(&WindowSteps::reuse, s); }
    WindowSteps Size(SizeStep s) const { return With(&WindowSteps::size, s); }
    WindowSteps Create(CreateStep s) const { return With(&WindowSteps::create, s); }
    WindowSteps Place(PlaceStep s) const { return With(&WindowSteps::place, s); }
    WindowSteps Added(AddedStep s) const { return With(&WindowSteps::added, s); }
    WindowSteps Follow(FollowStep s) const { return With(&WindowSteps::follow, s); }
    WindowSteps Closing(ClosingStep s) const { return With(&WindowSteps::closing, s); }
    WindowSteps Closed(ClosedStep s) const { return With(&WindowSteps::closed, s); }
    WindowSteps SavedOpen(std::int32_t* flag) const { return With(&WindowSteps::savedOpen, flag); }
    WindowSteps EscapePresses(int control) const { return With(&WindowSteps::escapeControl, control); }

private:
    template <class T>
    WindowSteps With(T WindowSteps::*field, T value) const {
        WindowSteps copy = *this;
        copy.*field = value;
        return copy;
    }
};

// A refusal's chat line: the chat window shown, then the text in red.
void ShowRefusalLine(UIWindowMgr& mgr, int textId);

// A coordinate of the table on a screen of screenW x screenH (0 for NotMoved and Special).
int EvalWindowPos(const WindowPos& pos, int screenW, int screenH);
