// Starts a program of the build (the client or a helper) as a child process in
// a data folder, with its boxes recorded to a file, and collects its exit code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The client area of a window as 0x00RRGGBB values, top row first.
struct WindowCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Empty() const { return pixels.empty(); }
};

struct ProgramRunOptions {
    std::string program = "Quorvale.exe";  // in the folder of the test program
    std::string arguments;                 // the command line after the program
    std::string folder;                    // working (data) folder; empty: a new one
    int boxAnswer = -1;                    // button every box answers; -1 its first
    int closeAfterWindowMs = -1;           // >= 0: close the main window this long after it shows
    int timeoutMs = 120000;                // then the child is killed: only a hang gets there
    // When set, the main window's client area is captured through the window's
    // own DC before the close and saved here as a BMP. The capture is taken
    // again until screenshotReady (when given) accepts it, at most
    // screenshotWaitMs: a loaded machine may take long to present a frame.
    std::string screenshot;
    std::function<bool(const WindowCapture&)> screenshotReady;
    int screenshotWaitMs = 60000;
    // When set, called once the main window shows, with its handle; the
    // window is closed when it returns (before any closeAfterWindowMs).
    std::function<void(void* window)> drive;
};

struct ProgramRunResult {
    bool started = false;
    bool timedOut = false;
    unsigned long exitCode = 0;
    bool windowShown = false;
    int windowWidth = 0;                   // client size of the main window when shown
    int windowHeight = 0;
    std::vector<std::string> boxes;        // "[caption] text", one per box
    WindowCapture screenshot;              // the last capture, when one was asked for
};

ProgramRunResult RunProgramForTest(const ProgramRunOptions& options);

// The folder of the running test program (the build's bin folder).
std::string ProgramFolder();
// A new empty folder under the temporary folder.
std::string MakeTempFolder(const char* tag);
bool WriteTextFile(const std::string& path, const std::string& text);
bool FileExistsAt(const std::string& path);
// The client area of a window, read through its own DC (under Wine this sees
// what Direct3D presented; the desktop's DC does not). Empty on failure.
WindowCapture CaptureClientArea(void* window);
// Saves a capture as a 24-bit BMP.
bool SaveCaptureBmp(const WindowCapture& capture, const std::string& path);
