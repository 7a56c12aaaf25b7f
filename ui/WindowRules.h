// The window-id table of UIWindowMgr::MakeWindow: per id the class, the size
// and first place (before a placement record moves the window), the record
// and how an existing window is treated. Each window family adds its rows
// (UIWindowMgr::AddWindowRules) when the program starts. Main thread only.
#pragma once
#include <cstdint>
#include <typeinfo>

class UIWindow;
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
    WRF_SPECIAL_SIZE = 1u << 8,   // the size depends on state (ids 51, 53, 127, 140)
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

// A coordinate of the table on a screen of screenW x screenH (0 for NotMoved and Special).
int EvalWindowPos(const WindowPos& pos, int screenW, int screenH);
