// Screenshots: numbered JPEG or BMP files in "ScreenShot" under the program
// folder, stamped with a date line, reported in the chat. CMode::ScreenShot
// takes what it needs from the session and the keyboard and calls
// WriteScreenShot. Main thread only.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

// The next number to try for a file name; grows with every try and is never reset.
extern std::int32_t g_screenshotCounter;

struct ScreenShotInputs {
    std::tm time{};
    int serviceType = 0;
    std::uint32_t accountId = 0;
    std::string charName;
    bool bmp = false;     // Ctrl held
    std::string folder;   // the program folder
};

// The line stamped into the picture; empty for service type 0 before login.
std::string ScreenShotDateLine(const ScreenShotInputs& in);
// The account id's digits as capital letters, highest non-zero digit first.
std::string ScreenShotAccountCode(std::uint32_t accountId);
// The character name with each of  " * / : < > ? \ |  made "_".
std::string ScreenShotNamePart(const std::string& charName);
// The file name for a number.
std::string ScreenShotFileName(const ScreenShotInputs& in, int number);

// Stamps the date line, makes the folder, picks the first free number and
// writes the back buffer with the logo "scr_logo.bmp"; the chat gets
// "<file> is Saved." unless the folder could not be made. The file name
// written, or empty when no file was attempted.
std::string WriteScreenShot(const ScreenShotInputs& in);
