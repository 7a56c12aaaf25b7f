// The system's key, window-message and input-method numbers that text input
// reads, as plain constants so that code using them needs no Windows header.
// The values are the system's own (checked against it in ImeSystemWin.cpp).
#pragma once
#include <cstdint>

constexpr unsigned kKeyBack = 0x08;
constexpr unsigned kKeyShift = 0x10;
constexpr unsigned kKeyControl = 0x11;
constexpr unsigned kKeyMenu = 0x12;  // Alt
constexpr unsigned kKeyEnd = 0x23;
constexpr unsigned kKeyHome = 0x24;
constexpr unsigned kKeyLeft = 0x25;
constexpr unsigned kKeyRight = 0x27;
constexpr unsigned kKeyInsert = 0x2D;
constexpr unsigned kKeyDelete = 0x2E;
constexpr unsigned kKeyOem1 = 0xBA;
constexpr unsigned kKeyOemComma = 0xBC;
constexpr unsigned kKeyOemMinus = 0xBD;
constexpr unsigned kKeyOemPeriod = 0xBE;
constexpr unsigned kKeyOem2 = 0xBF;

constexpr unsigned kMsgInputLangChange = 0x0051;
constexpr unsigned kMsgImeStartComposition = 0x010D;
constexpr unsigned kMsgImeEndComposition = 0x010E;
constexpr unsigned kMsgImeComposition = 0x010F;
constexpr unsigned kMsgImeNotify = 0x0282;

// Flags of the composition message's lParam.
constexpr std::intptr_t kCompString = 0x0008;
constexpr std::intptr_t kCompCursorPos = 0x0080;
constexpr std::intptr_t kCompResultString = 0x0800;

// Input-method notifications (wParam of kMsgImeNotify).
constexpr std::uintptr_t kNotifyChangeCandidate = 0x0003;
constexpr std::uintptr_t kNotifyCloseCandidate = 0x0004;
constexpr std::uintptr_t kNotifyOpenCandidate = 0x0005;
