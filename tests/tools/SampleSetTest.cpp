// The sample data set as makedata writes it: the skin holds every picture
// the windows ask the resource manager for, the message texts the login
// road shows are real texts, the embedded fonts the Korean service checks
// for are embedded-font files, and a client of that service starts on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "engine/font/FontTable.h"
#include "platform/log/Trace.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "tests/res/TempFolder.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/SampleDataRun.h"
#include "tests/support/TestIsolation.h"
#include "tools/writers/ClientInfoWriter.h"
#include "tools/writers/SampleSkin.h"
#include "tools/writers/SettingsWriter.h"
#include "ui/DockMgr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRules.h"

namespace {

class SampleSet : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = MakeSampleDataFolder("sample");
        ASSERT_FALSE(m_folder.empty()) << "makedata failed";
        ASSERT_TRUE(g_fileSystem.AddArchive((m_folder + "\\data.dpk").c_str()));
        m_savedService = g_serviceType;
        g_serviceType = 1;  // the sample's client information names the American service
    }
    void TearDown() override {
        SetTraceSink(nullptr);
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        CResMgr::GetInstance()->UnloadAll();
        g_serviceType = m_savedService;
    }
    std::string m_folder;
    int m_savedService = 0;
};

bool IsPicture(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = name.substr(dot);
    return ext == ".bmp" || ext == ".tga" || ext == ".jpg";
}

// Draws the window and every child, as a frame of the manager would.
void DrawTree(UIWindow* window) {
    window->OnDraw();
    for (UIWindow* child : window->m_children) DrawTree(child);
}

TEST_F(SampleSet, EveryPictureOfTheGeneratorsListLoads) {
    const std::vector<std::string> names = SampleSkinNames();
    EXPECT_GE(names.size(), 91u);
    // Two pictures under one name leave it to the archive's order which one a window
    // gets: the item grids' cell and side strips are written once.
    for (const char* grid : {"itemwin_mid.bmp", "itemwin_left.bmp", "itemwin_right.bmp"})
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string("유저인터페이스\\basic_interface\\") + grid), 1)
            << grid;
    for (const std::string& name : names) {
        const CResHandle handle = CResMgr::GetInstance()->Get(name.c_str());
        const auto* bitmap = handle.As<CBitmapRes>();
        ASSERT_NE(bitmap, nullptr) << name;
        EXPECT_GT(bitmap->m_width, 0) << name;
    }
}

// Every window of the manager's table made, built and drawn on the sample
// data; a picture the resource manager cannot find is a fault. The names it
// did find are kept as an artifact.
TEST_F(SampleSet, EveryWindowFindsEveryPictureItAsksFor) {
    std::set<std::string> missing;
    const std::string marker = "Can't find file ";
    SetTraceSink([&](const std::string& line) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) return;
        std::string name = line.substr(at + marker.size());
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        if (IsPicture(name)) missing.insert(name);
    });
    LoadMsgStringTable();
    windowMgr.SetScreenSize(640, 480);
    const std::vector<WindowRule> rules = windowMgr.GetWindowRules();
    int made = 0;
    for (const WindowRule& rule : rules) {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        UIWindow* window = windowMgr.MakeWindow(rule.id);
        if (!window) continue;
        ++made;
        DrawTree(window);
    }
    windowMgr.RemoveAllWindows();
    EXPECT_GT(made, 100);
    std::string list;
    for (const std::string& name : missing) list += name + "\n";
    EXPECT_TRUE(missing.empty()) << "pictures the sample lacks:\n" << list;
    // What the windows found, kept for a person to read.
    ASSERT_TRUE(CResMgr::GetInstance()->WriteResourceList("pictures.txt"));
    std::vector<std::uint8_t> found;
    if (FILE* f = std::fopen("pictures.txt", "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) found.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    int pictures = 0;
    for (std::size_t i = 0; i + 4 < found.size(); ++i)
        if (found[i + 4] == '\n' && IsPicture(std::string(found.begin() + i, found.begin() + i + 4))) ++pictures;
    EXPECT_GE(pictures, 60) << "the windows asked for few pictures";
    WriteArtifact("sample-skin-pictures.txt", found);
    // The watch on the trace sees a name the sample lacks.
    CResMgr::GetInstance()->Get("유저인터페이스\\no_such_picture.bmp");
    EXPECT_EQ(missing.count("유저인터페이스\\no_such_picture.bmp"), 1u);
}

TEST_F(SampleSet, TheLoginRoadShowsRealTexts) {
    LoadMsgStringTable();
    // The texts the login windows and boxes show: refusals, the quit and
    // delete questions, the waits, the make window's tool-tips and checks,
    // the server-load words and the billing lines.
    const int ids[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  17,  18,  19,  20,  21,  100,
                       121, 122, 190, 199, 208, 248, 249, 250, 251, 252, 253, 266, 267, 268, 296, 298, 299, 302,
                       314, 404, 438, 449, 482, 484, 531, 533, 535, 662, 680, 691, 764, 823, 825, 826, 827, 828,
                       829, 1211, 1212, 1213, 1214, 1217, 1380, 1429};
    for (const int id : ids) {
        const std::string text = GetMsgString(id);
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_NE(text, "NO MSG") << id;
        EXPECT_EQ(text.find("Message "), std::string::npos) << id << ": " << text;
        for (const unsigned char c : text) EXPECT_LT(c, 0x80) << id << ": the American service's texts are English";
    }
    // The quit question and the connection loss as a player reads them.
    EXPECT_EQ(std::string(GetMsgString(17)), "Do you want to quit the game?");
    EXPECT_EQ(std::string(GetMsgString(2)), "The server closed the connection.");
}

// An embedded-font header: total size, font data size, version, the magic
// number at byte 34, and TrueType data after the names.
TEST_F(SampleSet, EveryEmbeddedFaceIsAnEmbeddedFontFile) {
    int files = 0;
    for (int i = 0; const char* file = EmbeddedFontFile(i); ++i, ++files) {
        SCOPED_TRACE(file);
        FILE* f = std::fopen((m_folder + "\\data\\" + file).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<std::uint8_t> b;
        std::uint8_t chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) b.insert(b.end(), chunk, chunk + n);
        std::fclose(f);
        ASSERT_GT(b.size(), 200u);
        const auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
        };
        EXPECT_EQ(u32(0), b.size());
        EXPECT_EQ(u32(8), 0x00020001u);
        EXPECT_EQ(b[34] | b[35] << 8, 0x504C);
        const std::size_t data = b.size() - u32(4);
        ASSERT_LT(data, b.size());
        EXPECT_EQ(u32(data), 0x00000100u) << "TrueType data";
    }
    EXPECT_EQ(files, 9);
}

// A client whose information names the Korean service checks for the
// embedded fonts at start-up and shows its login screens on the sample.
TEST_F(SampleSet, AKoreanServiceClientStarts) {
    SharedSettingsKeyLock settingsLock;
    SharedDisplayLock displayLock;
    ASSERT_TRUE(settingsLock.Held());
    ASSERT_TRUE(displayLock.Held());
    ASSERT_TRUE(WriteSettings(kSettingsKey, DefaultSettings()));
    ClientInfoDoc info;
    info.serviceType = "korea";
    info.connections.push_back({"Sample server", "127.0.0.1", "6900", 1, 0, {}});
    ASSERT_TRUE(WriteTextFile(m_folder + "\\korea.xml", WriteClientInfo(info)));
    ProgramRunOptions run;
    run.folder = m_folder;
    run.arguments = "1quo1 /account:korea.xml";
    run.closeAfterWindowMs = 500;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.exitCode, 0u);
    for (const std::string& box : r.boxes) ADD_FAILURE() << box;
    WriteSettings(kSettingsKey, DefaultSettings());
}

}  // namespace
