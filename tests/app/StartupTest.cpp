// The real program started as a child: launcher check, settings and the
// editor, the launcher update, the window and a clean close.
#include "app/startup/Startup.h"
#include "engine/font/FontTable.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/TestIsolation.h"
#include "tools/writers/SettingsWriter.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

std::string CopyProgram(const char* program, const std::string& to) {
    const std::string from = ProgramFolder() + "\\" + program;
    CopyFileA(from.c_str(), to.c_str(), FALSE);
    return to;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsLock.Held());
        ASSERT_TRUE(displayLock.Held());
        folder = MakeTempFolder("startup");
        ASSERT_TRUE(WriteSettings(kSettingsKey, DefaultSettings()));
        // Without client information the service is the Korean one, whose
        // start-up needs the embedded faces' files (they need not hold fonts)
        // and the map-type table.
        CreateDirectoryA((folder + "\\data").c_str(), nullptr);
        for (int i = 0; const char* file = EmbeddedFontFile(i); ++i)
            ASSERT_TRUE(WriteTextFile(folder + "\\data\\" + file, "not a font"));
        ASSERT_TRUE(WriteTextFile(folder + "\\data\\MapInfoTable.scp", "0\r\n"));
    }
    void TearDown() override { WriteSettings(kSettingsKey, DefaultSettings()); }
    // Starts the program, which must end before its window shows with exit
    // code 1 and one box; that box.
    std::string FailedStartBox() {
        ProgramRunOptions run;
        run.folder = folder;
        run.arguments = "1quo1";
        const ProgramRunResult r = RunProgramForTest(run);
        EXPECT_FALSE(r.timedOut);
        EXPECT_FALSE(r.windowShown);
        EXPECT_EQ(r.exitCode, 1u);
        EXPECT_EQ(r.boxes.size(), 1u);
        return r.boxes.empty() ? std::string() : r.boxes[0];
    }
    // The child reads the program's own key, which every such test writes.
    SharedSettingsKeyLock settingsLock;
    // Its window is read back from the screen.
    SharedDisplayLock displayLock;
    std::string folder;
};

TEST(CommandLine, EditionMarkerIsACaseSensitiveSubstring) {
    struct Case { const char* line; bool starts; };
    const Case cases[] = {
        {"1quo1", true}, {"x2quo2y", true}, {"/account:a.xml 1pk1", true}, {"1eve1 pc", true},
        {"1QUO1", false}, {"", false}, {"quo 1vas", false}, {"1gld", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasEditionMarker(c.line), c.starts) << c.line;
}

TEST(CommandLine, AccountFileEndsAtBlankOrTab) {
    struct Case { const char* line; const char* file; };
    const Case cases[] = {
        {"1quo1", "clientinfo.xml"},
        {"1quo1 /account:other.xml pc", "other.xml"},
        {"/account:tabbed.xml\t1quo1", "tabbed.xml"},
        {"1quo1 /account:", ""},
        {"/account:sub\\dir.xml", "sub\\dir.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetClientInfoFileName(c.line), c.file) << c.line;
    EXPECT_EQ(GetClientInfoFileName(("/account:" + std::string(400, 'a')).c_str()).size(), 255u);
}

TEST(CommandLine, FirstLoginStateByServiceAndServer) {
    struct Case { int service, server, state; };
    const Case cases[] = {
        {4, 1, 1}, {8, 0, 1}, {9, 5, 1}, {12, 2, 1}, {6, 0, 1}, {6, 5, 2}, {6, 1, 0}, {0, 0, 0}, {0, 5, 0},
        {2, 1, 2}, {3, 1, 2}, {19, 1, 2}, {1, 0, 2}, {1, 5, 2}, {1, 1, 0}, {15, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLoginStartState(c.service, c.server), c.state) << c.service << "/" << c.server;
}

TEST_F(StartupTest, WithoutEditionMarkerThePromptShowsAndTheProgramEnds) {
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1QUO1 pc";
    const ProgramRunResult r = RunProgramForTest(run);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_FALSE(r.windowShown);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0], "[Error] Please run Quorvale_RE.exe");
}

TEST_F(StartupTest, WindowShowsAndClosingItEndsWithZero) {
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "xx1quo1xx /account:other.xml";
    run.closeAfterWindowMs = 200;
    // The login screen's frame is the back buffer cleared to black; until the
    // first frame is presented the window shows what lies beneath it.
    run.screenshot = ArtifactPath("startup-window.bmp");
    run.screenshotReady = [](const WindowCapture& c) { return !c.Empty() && c.At(c.width / 2, c.height / 2) == 0; };
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.windowWidth, 640);
    EXPECT_EQ(r.windowHeight, 480);
    EXPECT_EQ(r.exitCode, 0u);
    // An empty data folder leaves the data tables and scripts to show their
    // own boxes; none of start-up's failures may be among them (the run on the
    // sample data expects no box at all).
    for (const std::string& box : r.boxes)
        for (const char* failure : {"Audio System", "Cannot init d3d", "DirectInput", "Winsock", "SysMouse"})
            EXPECT_EQ(box.find(failure), std::string::npos) << box;
    ASSERT_EQ(r.screenshot.width, 640);
    ASSERT_EQ(r.screenshot.height, 480);
    const auto notBlack = std::count_if(r.screenshot.pixels.begin(), r.screenshot.pixels.end(),
                                        [](std::uint32_t p) { return p != 0; });
    EXPECT_EQ(notBlack, 0) << "corner " << std::hex << r.screenshot.At(0, 0) << ", centre "
                           << r.screenshot.At(320, 240);
}

TEST_F(StartupTest, WindowTakesTheWindowedSizeOfTheSettings) {
    SettingsValues v = DefaultSettings();
    v.numbers["WIDTH"] = 800;
    v.numbers["HEIGHT"] = 600;
    ASSERT_TRUE(WriteSettings(kSettingsKey, v));
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1vas1";
    run.closeAfterWindowMs = 200;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.windowWidth, 800);
    EXPECT_EQ(r.windowHeight, 600);
    EXPECT_EQ(r.exitCode, 0u);
}

TEST_F(StartupTest, MissingSettingsRunTheEditorAndStartUpGoesOn) {
    DeleteSettings(kSettingsKey);
    CreateDirectoryA((folder + "\\Setup").c_str(), nullptr);
    CopyProgram("Setup.exe", folder + "\\Setup\\Setup.exe");
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1quo1";
    run.closeAfterWindowMs = 200;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.exitCode, 0u);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(StartupTest, MissingSettingsWithoutEditorEndWithAnErrorInsteadOfLooping) {
    DeleteSettings(kSettingsKey);
    const std::string box = FailedStartBox();
    EXPECT_NE(box.find("Setup\\Setup.exe"), std::string::npos) << box;
}

TEST_F(StartupTest, MissingEmbeddedFaceFileEndsWithAnErrorBox) {
    // The fourth of the nine is missing.
    const std::string missing = folder + "\\data\\" + EmbeddedFontFile(3);
    ASSERT_TRUE(DeleteFileA(missing.c_str()));
    const std::string box = FailedStartBox();
    // "<path> 파일 없음!" (file missing), in the Korean service's code page.
    const std::string end = std::string("\\data\\") + EmbeddedFontFile(3) + " \xc6\xc4\xc0\xcf \xbe\xf8\xc0\xbd!";
    EXPECT_EQ(box.rfind("[Error] ", 0), 0u) << box;
    ASSERT_GE(box.size(), end.size());
    EXPECT_EQ(box.substr(box.size() - end.size()), end);
}

TEST_F(StartupTest, LauncherUpdateReplacesAndStartsTheLauncherOnOk) {
    CopyProgram("LauncherStub.exe", folder + "\\Patchup_RE.exe");
    WriteTextFile(folder + "\\Quorvale_RE.exe", "old launcher");
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1quo1";
    run.boxAnswer = IDOK;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_FALSE(r.windowShown);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0], "[Alert] Quorvale_RE.exe is changed. Press ok to restart");
    EXPECT_FALSE(FileExistsAt(folder + "\\Patchup_RE.exe"));
    // The launcher runs on after the client has ended: wait for it, with
    // only a hang guard (a loaded machine may take seconds to start it).
    const DWORD start = GetTickCount();
    while (!FileExistsAt(folder + "\\launched.txt") && GetTickCount() - start < 120000) Sleep(50);
    EXPECT_TRUE(FileExistsAt(folder + "\\launched.txt"));
}

TEST_F(StartupTest, LauncherUpdateCancelledKeepsTheUpdateFileAndStartsTheGame) {
    CopyProgram("LauncherStub.exe", folder + "\\Patchup_RE.exe");
    ProgramRunOptions run;
    run.folder = folder;
    run.arguments = "1quo1";
    run.boxAnswer = IDCANCEL;
    run.closeAfterWindowMs = 200;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_TRUE(FileExistsAt(folder + "\\Patchup_RE.exe"));
    EXPECT_FALSE(FileExistsAt(folder + "\\launched.txt"));
}

}  // namespace
