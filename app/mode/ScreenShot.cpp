/*
 * Turns a screenshot request into a stamped, numbered picture file. CMode::ScreenShot gathers the
 * time, the session values and the Ctrl key into one ScreenShotInputs, and WriteScreenShot draws
 * the date line, finds a free name and has the renderer save. The text helpers work from their
 * arguments alone, so equal inputs give equal text.
 */
#include "app/mode/ScreenShot.h"

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "session/WindowState.h"
#include "engine/device/BitmapRes.h"
#include "engine/font/FrameText.h"
#include "engine/render/Renderer.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "platform/ime/InputCodes.h"
#include "platform/input/KeyState.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "session/WindowLink.h"

#include <cstdio>

std::int32_t g_screenshotCounter = 0;

namespace {

const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// One fixed letter per digit for the account code.
constexpr char kDigitLetters[10] = {'Q', 'V', 'L', 'R', 'A', 'E', 'K', 'O', 'T', 'N'};
constexpr int kServiceNoCharName = 15;

// The kind must match as well: a plain file called "ScreenShot" does not pass for the folder.
bool IsOnDisk(const std::string& path, bool folder) {
    return SystemPathExists(path.c_str()) && IsFolder(path.c_str()) == folder;
}

}  // namespace

std::string ScreenShotAccountCode(std::uint32_t accountId) {
    std::string code;
    // Division yields the lowest digit first, so each letter goes in at the front: 1203 gives
    // "VLQR". An id of 0 gives an empty string.
    for (; accountId != 0; accountId /= 10) code.insert(code.begin(), kDigitLetters[accountId % 10]);
    return code;
}

std::string ScreenShotDateLine(const ScreenShotInputs& in) {
    const std::tm& t = in.time;
    // A weekday outside 0 to 6 falls back to Sunday instead of reading past the table.
    const char* day = kWeekdays[t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0];
    char line[160];
    if (in.serviceType != 0) {
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024/01.
        std::snprintf(line, sizeof line, "%d/%02d/%02d/%s  %02d: %02d: %02d", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, day, t.tm_hour, t.tm_min, t.tm_sec);
    } else if (in.accountId != 0) {
        std::snprintf(line, sizeof line, "%d/%02d/%02d/%s  %02d: %02d: %02d     %s", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, day, t.tm_hour, t.tm_min, t.tm_sec, ScreenShotAccountCode(in.accountId).c_str());
    } else {
        return std::string();
    }
    return line;
}

std::string ScreenShotNamePart(const std::string& charName) {
    std::string part = charName;
    for (char& c : part)
        if (c == '"' || c == '*' || c == '/' || c == ':' || c == '<' || c == '>' || c == '?' || c == '\\' || c == '|')
            c = '_';
    return part;
}

std::string ScreenShotFileName(const ScreenShotInputs& in, int number) {
    char name[400];
    const char* ext = in.bmp ? "bmp" : "jpg";
    // Service type 15 leaves the character name out: number 7 gives "screen007.jpg" there and
    // "screenMira007.jpg" elsewhere for a character Mira. Numbers above 999 print in full.
    if (in.serviceType == kServiceNoCharName)
        std::snprintf(name, sizeof name, "%s\\ScreenShot\\screen%03d.%s", in.folder.c_str(), number, ext);
    else
        std::snprintf(name, sizeof name, "%s\\ScreenShot\\screen%s%03d.%s", in.folder.c_str(),
                      ScreenShotNamePart(in.charName).c_str(), number, ext);
    return name;
}

std::string WriteScreenShot(const ScreenShotInputs& in) {
    const std::string line = ScreenShotDateLine(in);
    // The line is drawn into the back buffer before the save below, which is how it gets into the
    // picture.
    if (!line.empty() && g_renderer) {
        // An outline: black around, white on top.
        const int h = g_renderer->GetHeight();
        const int outline[4][2] = {{5, h - 16}, {3, h - 16}, {4, h - 15}, {4, h - 17}};
        for (const auto& at : outline) DrawTextOnBackBuffer(at[0], at[1], line.c_str(), 0x000000);
        DrawTextOnBackBuffer(4, h - 16, line.c_str(), 0xFFFFFF);
    }
    const std::string folder = in.folder + "\\ScreenShot";
    if (!IsOnDisk(folder, true) && !MakeFolder(folder.c_str())) return std::string();
    std::string name;
    do {
        // The counter moves on even when the name is taken. With files 000 to 004 left from an
        // earlier run, the first picture becomes 005 and the counter stands at 6.
        name = ScreenShotFileName(in, g_screenshotCounter++);
    } while (IsOnDisk(name, false));
    CResHandle logo = CResMgr::GetInstance()->Get("scr_logo.bmp");
    if (g_renderer) {
        const CBitmapRes* picture = logo.As<CBitmapRes>();
        if (in.bmp)
            g_renderer->SaveScreenShotBmp(name.c_str(), picture);
        else
            g_renderer->SaveScreenShotJpg(name.c_str(), picture);
    }
    const std::string saved = name + " is Saved.";
    AddWindowChatLine(saved.c_str(), 0x00FF00, 0);
    return name;
}

void CMode::ScreenShot() {
    if (!m_screenshotRequest) return;
    // Cleared before the write, so one request leads to one attempt even if the folder cannot be
    // made.
    m_screenshotRequest = 0;
    ScreenShotInputs in;
    const std::time_t now = std::time(nullptr);
    // If the local time cannot be had, the time keeps its zeroed fields.
    if (const std::tm* local = std::localtime(&now)) in.time = *local;
    in.serviceType = g_serviceType;
    in.accountId = g_session.m_accountId;
    in.charName = g_session.GetPlayerName();
    in.bmp = IsKeyDownInMessages(kKeyControl);
    in.folder = g_curDir;
    WriteScreenShot(in);
}
