// The crash report of a child that crashes on purpose, read through the box sink.
#include "app/startup/CrashReport.h"
#include "tests/support/ProgramRunner.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Starts a child program that crashes and checks the report it shows, then feeds the module
// callback made-up addresses directly. CrashReportOf hands back the text of the child's one box
// and its exit code. The layout test cuts off the caption, splits the rest into lines and walks
// them against kReportLayout, noting where each kind begins, then uses those places to compare the
// addresses in the report with one another. The deep-stack test only counts frame lines.
std::string CrashReportOf(const char* arguments, unsigned long* exitCode) {
    ProgramRunOptions run;
    run.program = "CrashChild.exe";
    run.arguments = arguments;
    const ProgramRunResult r = RunProgramForTest(run);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    *exitCode = r.exitCode;
    // No box, or more than one, gives an empty text, which then fails the caption check or the
    // frame count in the calling test.
    if (r.boxes.size() != 1) return "";
    return r.boxes[0];
}

int CountFrames(const std::string& report) {
    // A frame line starts with the address itself and has a tab after it. Register lines start
    // with a name and the dump rows have no 0x, so neither is counted.
    std::regex frame("\r?\n0x[0-9a-f]{8,16}\t");
    return static_cast<int>(std::distance(std::sregex_iterator(report.begin(), report.end(), frame),
                                          std::sregex_iterator()));
}

// The report's lines in order: each kind a pattern for the whole line and how
// many lines of it follow one another.
struct LineKind {
    const char* what;
    const char* pattern;
    // The walk stops taking lines of a kind at max, so a 513th frame would be tried as the blank
    // line and fail there.
    int min, max;
};

#if defined(_WIN64)
// Adjacent string literals join at compile time, so both arguments must be literals or macros that
// expand to one.
#define QV_REG(a, b) a ": 0x[0-9a-f]{16}\t" b ": 0x[0-9a-f]{16}"
#define QV_REG_SP "rsp"
#else
#define QV_REG(a, b) a ": 0x[0-9a-f]{8}\t" b ": 0x[0-9a-f]{8}"
#define QV_REG_SP "esp"
#endif

const LineKind kReportLayout[] = {
    {"module", R"(Module Name: .*\\CrashChild\.exe)", 1, 1},
    // The calendar text keeps its own line end before the report's.
    {"time stamp", "Time Stamp: 0x[0-9a-f]{8} - [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-3][0-9] "
                   "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n", 1, 1},
    {"blank", "", 1, 1},
    {"exception", "Exception Type: 0xc0000005", 1, 1},
    {"blank", "", 1, 1},
    {"frame", "0x[0-9a-f]{8,16}\t[^\r\n]*", 3, 512},
    {"blank", "", 1, 1},
    {"registers", QV_REG("[er]ax", "[er]bx"), 1, 1},
    {"registers", QV_REG("[er]cx", "[er]dx"), 1, 1},
    {"registers", QV_REG("[er]si", "[er]di"), 1, 1},
    {"registers", QV_REG("[er]bp", QV_REG_SP), 1, 1},
    {"blank", "", 1, 1},
    {"stack range", "stack [0-9a-f]{8,16} - [0-9a-f]{8,16}", 1, 1},
    {"stack bytes", "[0-9A-F]{8,16} : ([0-9A-F]{2} ){16}", 16, 16},
    {"blank", "", 1, 1},
    {"launch header", "Launch Info ", 1, 1},
    {"launch ids", "0345 0012 0000 0000 0000 0000 0000 0000 ", 1, 1},
    {"launch rest", "(0000 ){8}", 3, 3},
    {"blank", "", 1, 1},
    {"job", "Job : [^\r\n]*", 1, 1},
};

// Splits at "\r\n" only, so the lone "\n" after the calendar text stays in its line, where the
// time stamp pattern expects it. "a\r\nb\r\n" gives "a" and "b" and leaves from at 6, the text's
// size; an unended tail is not returned but fails the check.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "the report ends without a line end";
    return lines;
}

// Base 16 takes digits of either case, with or without 0x, and throws if there are none.
std::uint64_t Hex(const std::string& text) { return std::stoull(text, nullptr, 16); }

TEST(CrashReport, ChildCrashWritesTheWholeReport) {
    unsigned long exitCode = 0;
    const std::string box = CrashReportOf("", &exitCode);
    EXPECT_EQ(exitCode, 0xC0000005ul);
    const std::string caption = "[Vornetz(tm) Error Handler] ";
    ASSERT_EQ(box.rfind(caption, 0), 0u) << box;
    const std::vector<std::string> lines = SplitLines(box.substr(caption.size()));

    std::size_t at = 0;
    std::map<std::string, std::size_t> firstOf;
    for (const LineKind& kind : kReportLayout) {
        const std::regex pattern(kind.pattern);
        int count = 0;
        // emplace keeps the first place of a name that comes up again, so "registers" stays at the
        // ax/bx line although four entries share it.
        firstOf.emplace(kind.what, at);
        while (count < kind.max && at < lines.size() && std::regex_match(lines[at], pattern)) {
            ++count;
            ++at;
        }
        // An ASSERT, since the lookups below index lines by these places and need every kind to
        // have been found.
        ASSERT_GE(count, kind.min) << kind.what << " expected at line " << at << ": "
                                   << (at < lines.size() ? lines[at] : "(end)") << "\n" << box;
    }
    EXPECT_EQ(at, lines.size()) << "after the job line: " << (at < lines.size() ? lines[at] : "");

    // The crashing frame lies in the child's own module.
    EXPECT_TRUE(std::regex_match(lines[firstOf["frame"]],
                                 std::regex("0x[0-9a-f]+\t(crashchild|CrashChild\\.exe)", std::regex::icase)))
        << lines[firstOf["frame"]];
    // The dump starts at the stack pointer and covers 256 of the 1024 bytes named.
    std::smatch m;
    // Three lines after ax/bx, past cx/dx and si/di, comes the line with bp and the stack pointer.
    const std::string& spLine = lines[firstOf["registers"] + 3];
    // A search, not a full match, as the stack pointer is the second half of its line.
    ASSERT_TRUE(std::regex_search(spLine, m, std::regex(QV_REG_SP ": 0x([0-9a-f]+)")));
    const std::uint64_t sp = Hex(m[1]);
    const std::string& range = lines[firstOf["stack range"]];
    ASSERT_TRUE(std::regex_match(range, m, std::regex("stack ([0-9a-f]+) - ([0-9a-f]+)")));
    EXPECT_EQ(Hex(m[1]), sp);
    EXPECT_EQ(Hex(m[2]), sp + 1024);
    // Sixteen rows of 16 bytes: the last one starts at sp + 240.
    for (int i = 0; i < 16; ++i) {
        const std::string& dump = lines[firstOf["stack bytes"] + i];
        EXPECT_EQ(Hex(dump.substr(0, dump.find(' '))), sp + 16 * i) << dump;
    }
}

TEST(CrashReport, DeepStackListsAtMost512Frames) {
    unsigned long exitCode = 0;
    const std::string report = CrashReportOf("deep", &exitCode);
    // Exactly 512, so the test also fails if the child's stack is too shallow to reach the limit.
    EXPECT_EQ(CountFrames(report), 512) << report.substr(0, 2000);
}

TEST(CrashReport, ModuleCallbackMatchesBothEndsOfTheRange) {
    struct Case { std::uint64_t pc; bool named; };
    // With base 0x1000 and size 0x1000 the end address 0x2000 still belongs to the module; 0xfff
    // and 0x2001 are the nearest addresses outside.
    const Case cases[] = {{0x1000, true}, {0x1800, true}, {0x2000, true}, {0xfff, false}, {0x2001, false}};
    for (const Case& c : cases) {
        BuildCrashReport(nullptr);  // empties the report buffer
        const std::string before = GetCrashReport();
        // A match adds to the report and returns false; a miss returns true and leaves the
        // report's length as it was.
        const bool goOn = CrashModuleCallback("mod.dll", 0x1000, 0x1000, c.pc);
        const std::string after = GetCrashReport();
        EXPECT_EQ(goOn, !c.named) << c.pc;
        EXPECT_EQ(after.size() > before.size(), c.named) << c.pc;
    }
}

}  // namespace
