// The crash report of a child that crashes on purpose, read through the box sink.
#include "app/startup/CrashReport.h"
#include "tests/support/ProgramRunner.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

std::string CrashReportOf(const char* arguments, unsigned long* exitCode) {
    ProgramRunOptions run;
    run.program = "CrashChild.exe";
    run.arguments = arguments;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    *exitCode = r.exitCode;
    if (r.boxes.size() != 1) return "";
    return r.boxes[0];
}

int CountFrames(const std::string& report) {
    std::regex frame("\r?\n0x[0-9a-f]{8,16}\t");
    return static_cast<int>(std::distance(std::sregex_iterator(report.begin(), report.end(), frame),
                                          std::sregex_iterator()));
}

TEST(CrashReport, ChildCrashWritesTheWholeReport) {
    unsigned long exitCode = 0;
    const std::string report = CrashReportOf("", &exitCode);
    EXPECT_EQ(exitCode, 0xC0000005ul);
    ASSERT_EQ(report.rfind("[Vornetz(tm) Error Handler] Module Name: ", 0), 0u) << report;
    EXPECT_NE(report.find("CrashChild.exe\r\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(report, std::regex("Time Stamp: 0x[0-9a-f]{8} - ")));
    EXPECT_NE(report.find("Exception Type: 0xc0000005\r\n"), std::string::npos);
    // The crashing frame lies in the child's own module.
    EXPECT_TRUE(std::regex_search(report, std::regex("0x[0-9a-f]+\t(crashchild|CrashChild\\.exe)\r\n", std::regex::icase))) << report;
    EXPECT_GE(CountFrames(report), 3);
    EXPECT_TRUE(std::regex_search(report, std::regex("[er]sp: 0x[0-9a-f]+\r\n")));
    EXPECT_TRUE(std::regex_search(report, std::regex("stack [0-9a-f]+ - [0-9a-f]+\r\n")));
    EXPECT_NE(report.find("\r\nLaunch Info \r\n0345 0012 0000 0000 0000 0000 0000 0000 \r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\nJob : "), std::string::npos);
}

TEST(CrashReport, DeepStackListsAtMost512Frames) {
    unsigned long exitCode = 0;
    const std::string report = CrashReportOf("deep", &exitCode);
    EXPECT_EQ(CountFrames(report), 512) << report.substr(0, 2000);
}

TEST(CrashReport, ModuleCallbackMatchesBothEndsOfTheRange) {
    struct Case { std::uint64_t pc; bool named; };
    const Case cases[] = {{0x1000, true}, {0x1800, true}, {0x2000, true}, {0xfff, false}, {0x2001, false}};
    for (const Case& c : cases) {
        BuildCrashReport(nullptr);  // empties the report buffer
        const std::string before = GetCrashReport();
        const bool goOn = CrashModuleCallback("mod.dll", 0x1000, 0x1000, c.pc);
        const std::string after = GetCrashReport();
        EXPECT_EQ(goOn, !c.named) << c.pc;
        EXPECT_EQ(after.size() > before.size(), c.named) << c.pc;
    }
}

}  // namespace
