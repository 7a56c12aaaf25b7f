// What the window families write their rows of the window-id table with:
// the first places of a 640 x 480 design, the flags' short names and the
// row macros (class name, type and maker from the class).
#pragma once
#include <typeinfo>

#include "ui/WindowRules.h"

// What the families' rows are written with.
namespace window_rows {

template <class T>
UIWindow* Make() {
    return new T;
}

template <class T, int Kind>
UIWindow* MakeKind() {
    return new T(Kind);
}

constexpr WindowPos A(int n) { return {WindowPosKind::Abs, n, 0}; }
constexpr WindowPos CX(int n) { return {WindowPosKind::CenterX, n, 0}; }
constexpr WindowPos CY(int n) { return {WindowPosKind::CenterY, n, 0}; }
constexpr WindowPos SY(int n, int add = 0) { return {WindowPosKind::ScaleY, n, add}; }
constexpr WindowPos FW(int n) { return {WindowPosKind::FromW, n, 0}; }
constexpr WindowPos FH(int n) { return {WindowPosKind::FromH, n, 0}; }
constexpr WindowPos HW(int add) { return {WindowPosKind::HalfW, 0, add}; }
constexpr WindowPos HH(int add) { return {WindowPosKind::HalfH, 0, add}; }
constexpr WindowPos NM{WindowPosKind::NotMoved, 0, 0};
constexpr WindowPos SP{WindowPosKind::Special, 0, 0};

constexpr unsigned NOMEM = WRF_NO_MEMBER, NEWEACH = WRF_NEW_EACH_CALL, NOSHOW = WRF_NO_SHOW, LEADER = WRF_DOCK_LEADER,
                   DOCK = WRF_DOCK_MEMBER, KEEP = WRF_KEEP_EXISTING, LUA = WRF_LUA_PLACED, NOCLASS = WRF_NO_CLASS,
                   SIZE = WRF_SPECIAL_SIZE, BACK = WRF_AT_BACK, REPLACE = WRF_REPLACE, STAY = WRF_STAYS_OPEN,
                   NOREC = WRF_NOT_RECENT;

}  // namespace window_rows

// A row: id, class, size, first place, record, flags.
#define QV_WND(id, cls, w, h, x, y, record, flags) \
    { id, #cls, &typeid(cls), &window_rows::Make<cls>, w, h, x, y, record, flags }
// A row whose class takes a kind number.
#define QV_WNDK(id, cls, kind, w, h, x, y, record, flags) \
    { id, #cls, &typeid(cls), &window_rows::MakeKind<cls, kind>, w, h, x, y, record, flags }
// An id that is handled but makes no window of its own.
#define QV_NONE(id, flags) \
    { id, nullptr, nullptr, nullptr, 0, 0, window_rows::SP, window_rows::SP, nullptr, flags }
