// Starts a program of the build (the client or a helper) as a child process in
// a data folder, with its boxes recorded to a file, and collects its exit code.
#pragma once
#include <string>
#include <vector>

struct ProgramRunOptions {
    std::string program = "Quorvale.exe";  // in the folder of the test program
    std::string arguments;                 // the command line after the program
    std::string folder;                    // working (data) folder; empty: a new one
    int boxAnswer = -1;                    // button every box answers; -1 its first
    int closeAfterWindowMs = -1;           // >= 0: close the main window this long after it shows
    int timeoutMs = 30000;                 // then the child is killed
    std::string screenshot;                // when set, the screen is saved here once the window shows
};

struct ProgramRunResult {
    bool started = false;
    bool timedOut = false;
    unsigned long exitCode = 0;
    bool windowShown = false;
    int windowWidth = 0;                   // client size of the main window when shown
    int windowHeight = 0;
    std::vector<std::string> boxes;        // "[caption] text", one per box
};

ProgramRunResult RunProgramForTest(const ProgramRunOptions& options);

// The folder of the running test program (the build's bin folder).
std::string ProgramFolder();
// A new empty folder under the temporary folder.
std::string MakeTempFolder(const char* tag);
bool WriteTextFile(const std::string& path, const std::string& text);
bool FileExistsAt(const std::string& path);
// Saves the whole screen as a 24-bit BMP.
bool SaveScreenBmp(const std::string& path);
