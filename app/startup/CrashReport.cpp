/*
 * Builds a plain-text crash report in one static buffer and shows it in a dialog that can copy it
 * to the clipboard. The filter calls the builder, which resets the buffer and loads dbghelp at run
 * time, then appends the module and its link time, the exception code, the call stack, registers,
 * stack bytes and some game state. The text goes through one bounded append function, and the
 * dialog and the clipboard copy read that same buffer. Both it and the module table are unguarded
 * globals, so a new build overwrites the text behind pointers handed out earlier.
 */
#include <cstring>
#include <cstdio>
#include "app/startup/CrashReport.h"

#include "actor/EffectCarrier.h"
#include "platform/box/ModalBox.h"
#include "platform/dll/RuntimeDll.h"
#include "session/Session.h"
#include <cstdarg>
#include <ctime>
#include <dbghelp.h>

namespace {

// Static storage, so the text needs no heap block in a process whose heap may be damaged.
char g_report[kCrashReportSize];
std::size_t g_reportLength = 0;
constexpr int kMaxFrames = 512;

void Append(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats one piece and adds it whole or not at all. A piece longer than 511 characters is cut
// first, and an empty one or a format error (n of 0 or less) changes nothing.
void Append(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n <= 0) return;
    // The length is measured from the buffer because vsnprintf returns the uncut length: for a
    // 600-character piece n is 600, but line holds 511.
    const std::size_t length = std::strlen(line);
    // The >= keeps a byte for the terminator: with 16380 bytes used, 3 more fit and 4 do not. A
    // shorter piece may still get in after a longer one was refused.
    if (g_reportLength + length >= sizeof g_report) return;  // what does not fit is dropped
    std::memcpy(g_report + g_reportLength, line, length + 1);
    g_reportLength += length;
}

#if defined(_WIN64)
// Machine type, function types and export names form one set per architecture. Mixing them would
// hand dbghelp a frame or context of the wrong layout.
constexpr DWORD kMachine = IMAGE_FILE_MACHINE_AMD64;
using StackWalkFn = decltype(&StackWalk64);
using EnumModulesFn = decltype(&EnumerateLoadedModules64);
using ModuleCallbackArg = PCSTR;
using ModuleBase = DWORD64;
const char kStackWalkName[] = "StackWalk64";
const char kEnumModulesName[] = "EnumerateLoadedModules64";
#else
constexpr DWORD kMachine = IMAGE_FILE_MACHINE_I386;
using StackWalkFn = BOOL(WINAPI*)(DWORD, HANDLE, HANDLE, LPSTACKFRAME, PVOID, PREAD_PROCESS_MEMORY_ROUTINE,
                                  PFUNCTION_TABLE_ACCESS_ROUTINE, PGET_MODULE_BASE_ROUTINE,
                                  PTRANSLATE_ADDRESS_ROUTINE);
using EnumModulesFn = BOOL(WINAPI*)(HANDLE, PENUMLOADED_MODULES_CALLBACK, PVOID);
using ModuleCallbackArg = PCSTR;
using ModuleBase = ULONG;
const char kStackWalkName[] = "StackWalk";
const char kEnumModulesName[] = "EnumerateLoadedModules";
#endif
using TimestampFn = DWORD(WINAPI*)(PVOID);
using SymInitializeFn = BOOL(WINAPI*)(HANDLE, PCSTR, BOOL);
using SymCleanupFn = BOOL(WINAPI*)(HANDLE);

// The loaded modules, listed once per report: asking dbghelp again for every
// frame costs tens of milliseconds a frame under some systems.
struct ModuleEntry {
    char name[64];
    std::uint64_t base;
    std::uint32_t size;
};
ModuleEntry g_modules[256];
int g_moduleCount = 0;

// Copies one module into the table, the name cut to 63 characters. Returning FALSE ends the
// enumeration once the 256 entries are taken; frames in modules beyond that get no name.
BOOL CALLBACK OnModule(ModuleCallbackArg name, ModuleBase base, ULONG size, PVOID) {
    if (g_moduleCount >= static_cast<int>(sizeof g_modules / sizeof g_modules[0])) return FALSE;
    ModuleEntry& m = g_modules[g_moduleCount++];
    snprintf(m.name, sizeof m.name, "%s", name ? name : "");
    m.base = base;
    m.size = size;
    return TRUE;
}

// Writes the name of the first listed module that holds pc, or nothing. The callback's false means
// "found", hence the negated test.
void AppendModuleOf(std::uint64_t pc) {
    for (int i = 0; i < g_moduleCount; ++i)
        if (!CrashModuleCallback(g_modules[i].name, g_modules[i].base, g_modules[i].size, pc)) return;
}

// Stack memory is read through the process so a short stack cannot fault.
void AppendStackDump(std::uintptr_t sp) {
    Append("stack %08llx - %08llx\r\n", static_cast<unsigned long long>(sp), static_cast<unsigned long long>(sp + 1024));
    std::uint8_t bytes[256] = {};
    SIZE_T got = 0;
    // If the read fails, the zeros set above are printed, so the dump keeps its 16 rows of 16
    // bytes.
    ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(sp), bytes, sizeof bytes, &got);
    for (int line = 0; line < 16; ++line) {
        Append("%08llX : ", static_cast<unsigned long long>(sp + line * 16));
        for (int i = 0; i < 16; ++i) Append("%02X ", bytes[line * 16 + i]);
        Append("\r\n");
    }
}

void AppendRegisters(const CONTEXT& c) {
#if defined(_WIN64)
    Append("rax: 0x%016llx\trbx: 0x%016llx\r\n", c.Rax, c.Rbx);
    Append("rcx: 0x%016llx\trdx: 0x%016llx\r\n", c.Rcx, c.Rdx);
    Append("rsi: 0x%016llx\trdi: 0x%016llx\r\n", c.Rsi, c.Rdi);
    Append("rbp: 0x%016llx\trsp: 0x%016llx\r\n", c.Rbp, c.Rsp);
#else
    Append("eax: 0x%08lx\tebx: 0x%08lx\r\n", c.Eax, c.Ebx);
    Append("ecx: 0x%08lx\tedx: 0x%08lx\r\n", c.Ecx, c.Edx);
    Append("esi: 0x%08lx\tedi: 0x%08lx\r\n", c.Esi, c.Edi);
    Append("ebp: 0x%08lx\tesp: 0x%08lx\r\n", c.Ebp, c.Esp);
#endif
}

// Walks the stack from the crashed context and writes one line per frame: address, tab, module
// name. The context comes by value because the walk updates it from frame to frame, while the
// caller still prints the original registers afterwards.
void AppendCallStack(const RuntimeDll& dbghelp, EnumModulesFn enumModules, StackWalkFn stackWalk, CONTEXT context) {
    const HANDLE process = GetCurrentProcess();
    const HANDLE thread = GetCurrentThread();
    SymInitializeFn symInitialize = nullptr;
    SymCleanupFn symCleanup = nullptr;
    dbghelp.Get("SymInitialize", symInitialize);
    dbghelp.Get("SymCleanup", symCleanup);
    // TRUE makes dbghelp load the symbol handler's data for the modules already in the process,
    // which the two lookup routines below rely on. Without it both stay null and the walk goes on
    // without them.
    const bool symbols = symInitialize && symInitialize(process, nullptr, TRUE);
#if defined(_WIN64)
    using TableFn = PFUNCTION_TABLE_ACCESS_ROUTINE64;
    using BaseFn = PGET_MODULE_BASE_ROUTINE64;
    STACKFRAME64 frame{};
    frame.AddrPC.Offset = context.Rip;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrFrame.Offset = context.Rbp;
    const char* tableName = "SymFunctionTableAccess64";
    const char* baseName = "SymGetModuleBase64";
#else
    using TableFn = PFUNCTION_TABLE_ACCESS_ROUTINE;
    using BaseFn = PGET_MODULE_BASE_ROUTINE;
    STACKFRAME frame{};
    frame.AddrPC.Offset = context.Eip;
    frame.AddrStack.Offset = context.Esp;
    frame.AddrFrame.Offset = context.Ebp;
    const char* tableName = "SymFunctionTableAccess";
    const char* baseName = "SymGetModuleBase";
#endif
    // Flat mode tells the walker that the three offsets are plain linear addresses, with no
    // segment part.
    frame.AddrPC.Mode = frame.AddrStack.Mode = frame.AddrFrame.Mode = AddrModeFlat;
    TableFn tableAccess = nullptr;
    BaseFn moduleBase = nullptr;
    if (symbols) {
        dbghelp.Get(tableName, tableAccess);
        dbghelp.Get(baseName, moduleBase);
    }
    // The table is refilled for this report before the walk starts, since the loop looks modules
    // up in it.
    g_moduleCount = 0;
    enumModules(process, OnModule, nullptr);
    // The frame limit ends the walk on a damaged stack that loops back on itself. The first step
    // yields the crash address itself, and a zero address marks the end of the chain.
    for (int i = 0; i < kMaxFrames && frame.AddrPC.Offset != 0; ++i) {
        if (!stackWalk(kMachine, process, thread, &frame, &context, nullptr, tableAccess, moduleBase, nullptr)) break;
        if (frame.AddrPC.Offset == 0) break;
        Append("0x%08llx\t", static_cast<unsigned long long>(frame.AddrPC.Offset));
        AppendModuleOf(frame.AddrPC.Offset);
        Append("\r\n");
    }
    if (symbols && symCleanup) symCleanup(process);
}

}  // namespace

// Example: base 0x10000000 and size 0x2000 match pc 0x10002000 but not 0x10002001. A null name
// counts as found and adds no text.
bool CrashModuleCallback(const char* moduleName, std::uint64_t base, std::uint32_t size, std::uint64_t pc) {
    if (pc >= base && pc <= base + size) {
        Append("%s", moduleName ? moduleName : "");
        return false;
    }
    return true;
}

const char* GetCrashReport() { return g_report; }

// Starts a fresh report and returns the shared buffer. With a null exception the type is printed
// as 0 and the stack and register parts are left out, but the launch history and the job still
// follow.
const char* BuildCrashReport(EXCEPTION_POINTERS* exception) {
    g_reportLength = 0;
    g_report[0] = 0;
    RuntimeDll dbghelp("dbghelp.dll");
    StackWalkFn stackWalk = nullptr;
    TimestampFn timestamp = nullptr;
    EnumModulesFn enumModules = nullptr;
    // All three exports are required before anything else is written; if one is missing, the
    // report consists of this single message.
    if (!dbghelp.Loaded() || !dbghelp.Get(kStackWalkName, stackWalk) ||
        !dbghelp.Get("GetTimestampForLoadedLibrary", timestamp) || !dbghelp.Get(kEnumModulesName, enumModules)) {
        Append("Can't find DbgHelp.DLL !!!");
        return g_report;
    }
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    Append("Module Name: %s\r\n", path);
    const DWORD stamp = timestamp(GetModuleHandleA(nullptr));
    const std::time_t stampTime = static_cast<std::time_t>(stamp);
    // ctime ends its text with a newline, so the fallback for a null result is a newline too and
    // the layout stays the same.
    const char* when = std::ctime(&stampTime);
    Append("Time Stamp: 0x%08lx - %s\r\n", static_cast<unsigned long>(stamp), when ? when : "\n");
    Append("\r\n");
    const EXCEPTION_RECORD* record = exception ? exception->ExceptionRecord : nullptr;
    Append("Exception Type: 0x%08lx\r\n", record ? static_cast<unsigned long>(record->ExceptionCode) : 0ul);
    Append("\r\n");
    if (exception && exception->ContextRecord) {
        const CONTEXT& context = *exception->ContextRecord;
        AppendCallStack(dbghelp, enumModules, stackWalk, context);
        Append("\r\n");
        AppendRegisters(context);
        Append("\r\n");
#if defined(_WIN64)
        AppendStackDump(context.Rsp);
#else
        AppendStackDump(context.Esp);
#endif
    }
    Append("\r\nLaunch Info \r\n");
    const std::uint16_t* history = CEffectCarrier::GetLaunchHistory();
    // The first of the four rows shows history entries 0 to 7; the other three print 0000 in each
    // column.
    for (int line = 0; line < 4; ++line) {
        for (int i = 0; i < 8; ++i) Append("%04X ", line == 0 ? history[i] : 0);
        Append("\r\n");
    }
    const char* job = g_session.GetJobResName(g_session.GetMountedJob());
    Append("\r\nJob : %s\r\n", job ? job : "");
    return g_report;
}

// Builds the report, then offers it to the modal box sink; the dialog opens only when the sink
// gives no answer. The return value tells Windows to run its handler, which for an unhandled
// exception ends the process without the system's own error box.
LONG WINAPI CrashReportFilter(EXCEPTION_POINTERS* exception) {
    BuildCrashReport(exception);
    int answer = 0;
    if (!ModalBoxSinkAnswers(g_report, "Vornetz(tm) Error Handler", &answer))
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kCrashDialog), nullptr, CrashDialogProc, 0);
    return EXCEPTION_EXECUTE_HANDLER;
}

INT_PTR CALLBACK CrashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        SetDlgItemTextA(dialog, kCrashReportEdit, g_report);
        RECT rect;
        GetWindowRect(dialog, &rect);
        const int w = rect.right - rect.left;
        const int h = rect.bottom - rect.top;
        // Centres the dialog on the primary screen: 600 pixels wide on 1920 gives x = 660. The
        // flags keep size and stacking order, so the zero sizes are ignored.
        SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kCrashCopyButton) {
            if (OpenClipboard(dialog)) {
                EmptyClipboard();
                // The clipboard takes a movable block, and CF_TEXT needs the terminator, hence the
                // extra byte.
                if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, g_reportLength + 1)) {
                    std::memcpy(GlobalLock(block), g_report, g_reportLength + 1);
                    GlobalUnlock(block);
                    // On success the system owns the block and it must not be freed here; on
                    // failure it is still ours.
                    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
                }
                CloseClipboard();
            }
            // Focus moves on to the exit button even when the clipboard could not be opened. That
            // button is what ends the dialog.
            SetFocus(GetDlgItem(dialog, kCrashExitButton));
            return TRUE;
        }
        if (LOWORD(wParam) == kCrashExitButton) {
            EndDialog(dialog, kCrashExitButton);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}
