/*
 * Runs a built program as a child process and gathers what a test can check from outside.
 * RunProgramForTest hands the box log's path and the box answer to the child through environment
 * variables, then polls for its exit and for its visible main window, which it may drive, capture
 * and close. After the exit it reads the exit code and the logged boxes. The capture helpers turn
 * a client area into 0xRRGGBB pixels, top row first, and save them as a bitmap file. The variables
 * are set on the test process itself, so two runs must not start at once from different threads.
 */
#include <cstring>
#include <cstdio>
#include "tests/support/ProgramRunner.h"

#include "app/startup/MainWindow.h"
#include "platform/win/Win.h"
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct WindowSearch {
    DWORD processId;
    HWND found;
};

// Both the process id and the class must match, so a copy of the program running elsewhere is not
// mistaken for the child. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (pid == search->processId && std::strcmp(cls, kMainWindowClass) == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The lines "[a", "b", "[c" give two entries, "[a\nb" and "[c". A file that can't be opened gives
// an empty list, the same as a run without boxes.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::string pending;
    // A box text can span lines; a new entry starts with '['.
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[' && !pending.empty()) {
            lines.push_back(pending);
            pending.clear();
        }
        pending += pending.empty() ? line : "\n" + line;
    }
    if (!pending.empty()) lines.push_back(pending);
    return lines;
}

}  // namespace

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/"));
}

std::string MakeTempFolder(const char* tag) {
    static int counter = 0;
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    char name[MAX_PATH];
    // The process id keeps test programs running side by side apart, the counter the calls within
    // one. No separator follows the first %s, since GetTempPathA's result ends in a backslash.
    snprintf(name, sizeof name, "%squorvale-%s-%lu-%d", base, tag, GetCurrentProcessId(), ++counter);
    CreateDirectoryA(name, nullptr);
    return name;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool FileExistsAt(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Copies the window's pixels through a memory bitmap; if a step fails, the capture comes back
// without pixels.
WindowCapture CaptureClientArea(void* handle) {
    WindowCapture capture;
    HWND window = static_cast<HWND>(handle);
    RECT client{};
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return capture;
    const int w = client.right;
    const int h = client.bottom;
    HDC source = GetDC(window);
    if (!source) return capture;
    HDC mem = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && mem) {
        HGDIOBJ old = SelectObject(mem, dib);
        if (BitBlt(mem, 0, 0, w, h, source, 0, 0, SRCCOPY)) {
            // GDI may still hold the copy in its batch; it has to be finished before the bitmap's
            // memory is read directly.
            GdiFlush();
            const auto* p = static_cast<const std::uint32_t*>(bits);
            capture.width = w;
            capture.height = h;
            capture.pixels.assign(p, p + static_cast<std::size_t>(w) * h);
            // The fourth byte of a 32-bit GDI pixel carries no colour, so it is cleared to let
            // pixels compare equal to plain 0xRRGGBB values.
            for (std::uint32_t& v : capture.pixels) v &= 0xFFFFFF;
        }
        // A bitmap can't be deleted properly while it is selected into a device context, so the
        // old one goes back first.
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    if (mem) DeleteDC(mem);
    ReleaseDC(window, source);
    return capture;
}

bool SaveCaptureBmp(const WindowCapture& capture, const std::string& path) {
    if (capture.Empty()) return false;
    const int w = capture.width;
    const int h = capture.height;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) &
    // ~3 gives 16.
    const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;  // bottom row first in the file
    header.biPlanes = 1;
    header.biBitCount = 24;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + stride * h;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Turns the rows over: with h = 10, file row 0 takes capture row 9.
            const std::uint32_t v = capture.At(x, h - 1 - y);
            std::uint8_t* out = &rows[static_cast<std::size_t>(y) * stride + x * 3];
            // The file stores blue, green, red, so the lowest byte of 0xRRGGBB goes first.
            out[0] = static_cast<std::uint8_t>(v);
            out[1] = static_cast<std::uint8_t>(v >> 8);
            out[2] = static_cast<std::uint8_t>(v >> 16);
        }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
    return static_cast<bool>(out);
}

// Blocks until the child has ended by itself, by WM_CLOSE or by the timeout. If it can't be
// started, the result has started false and no boxes.
ProgramRunResult RunProgramForTest(const ProgramRunOptions& options) {
    ProgramRunResult result;
    const std::string folder = options.folder.empty() ? MakeTempFolder("run") : options.folder;
    const std::string boxLog = folder + "\\boxes.log";
    // With a folder used for several runs, the boxes of an earlier run would otherwise be counted
    // as this one's.
    DeleteFileA(boxLog.c_str());
    SetEnvironmentVariableA("QUORVALE_BOX_LOG", boxLog.c_str());
    // A negative answer removes the variable, so a value left in the test's own environment can't
    // reach the child.
    if (options.boxAnswer >= 0) SetEnvironmentVariableA("QUORVALE_BOX_ANSWER", std::to_string(options.boxAnswer).c_str());
    else SetEnvironmentVariableA("QUORVALE_BOX_ANSWER", nullptr);

    const std::string exe = ProgramFolder() + "\\" + options.program;
    std::string line = "\"" + exe + "\" " + options.arguments;
    // CreateProcessA takes the command line as a writable, zero-terminated string, hence the copy.
    // The quotes keep a path with spaces as one argument.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    result.started = CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                    &startup, &process) != 0;
    // The child got its own copy of the environment when it was created, so clearing the variables
    // now doesn't affect it and keeps them from later children.
    SetEnvironmentVariableA("QUORVALE_BOX_LOG", nullptr);
    SetEnvironmentVariableA("QUORVALE_BOX_ANSWER", nullptr);
    if (!result.started) return result;
    CloseHandle(process.hThread);

    const DWORD start = GetTickCount();
    DWORD shownAt = 0;
    bool closed = false;
    for (;;) {
        // The wait is also the pause between polls: up to 50 ms, and none once the process has
        // ended.
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) break;
        const DWORD now = GetTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 0x20, 32 ms.
        if (now - start > static_cast<DWORD>(options.timeoutMs)) {
            result.timedOut = true;
            TerminateProcess(process.hProcess, 99);
            // TerminateProcess only starts the ending; waiting for it lets the exit code below be
            // the final one, here 99.
            WaitForSingleObject(process.hProcess, 5000);
            break;
        }
        WindowSearch search{process.dwProcessId, nullptr};
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found) continue;
        // The size and the time are taken at the first sighting alone; the closing delay counts
        // from shownAt.
        if (!result.windowShown) {
            result.windowShown = true;
            shownAt = now;
            RECT client{};
            GetClientRect(search.found, &client);
            result.windowWidth = client.right;
            result.windowHeight = client.bottom;
        }
        // Runs once, on this thread, so the timeout isn't checked until drive returns. Setting
        // closed also skips the timed close and its screenshot below.
        if (options.drive && !closed) {
            options.drive(search.found);
            PostMessageA(search.found, WM_CLOSE, 0, 0);
            closed = true;
        }
        // A negative delay never closes the window; the program then has to end by itself or run
        // into the timeout.
        if (options.closeAfterWindowMs >= 0 && !closed && now - shownAt >= static_cast<DWORD>(options.closeAfterWindowMs)) {
            if (!options.screenshot.empty()) {
                // Above the windows of other programs on the same display, so
                // the capture shows this window alone.
                SetWindowPos(search.found, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                result.screenshot = CaptureClientArea(search.found);
                const bool ready = !options.screenshotReady || options.screenshotReady(result.screenshot);
                // With a delay of 1000 and a wait of 3000, an unready picture is taken again at
                // each poll until 4000 ms after the window appeared. The last one is then saved,
                // ready or not.
                if (!ready && now - shownAt < static_cast<DWORD>(options.closeAfterWindowMs + options.screenshotWaitMs))
                    continue;
                SaveCaptureBmp(result.screenshot, options.screenshot);
            }
            PostMessageA(search.found, WM_CLOSE, 0, 0);
            closed = true;
        }
    }
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hProcess);
    // Read after the child has ended, so boxes logged while it was closing are included.
    result.boxes = ReadLines(boxLog);
    return result;
}
