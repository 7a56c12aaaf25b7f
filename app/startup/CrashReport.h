// The crash report: the unhandled-exception filter that writes what crashed
// and where, and the dialog that shows it.
#pragma once
#include "platform/win/Win.h"
#include <cstddef>
#include <cstdint>

constexpr std::size_t kCrashReportSize = 16384;
constexpr int kCrashDialog = 117;
constexpr int kCrashCopyButton = 2;
constexpr int kCrashExitButton = 7;
constexpr int kCrashReportEdit = 1006;

LONG WINAPI CrashReportFilter(EXCEPTION_POINTERS* exception);
INT_PTR CALLBACK CrashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The report built by the filter (also callable on its own); text past the
// buffer's size is dropped.
const char* BuildCrashReport(EXCEPTION_POINTERS* exception);
const char* GetCrashReport();

// One module while the loaded modules are enumerated: appends its name when
// pc lies in base .. base + size (both ends); false stops the enumeration.
bool CrashModuleCallback(const char* moduleName, std::uint64_t base, std::uint32_t size, std::uint64_t pc);
