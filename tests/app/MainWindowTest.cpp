// Window placement, the candidate pages, system commands and the source charset.
#include "app/startup/MainWindow.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

TEST(MainWindow, SavedPlacePastTheEdgeCentresANegativeOneClamps) {
    struct Case { double saved; int expected; };
    const Case cases[] = {{100, 100}, {384, 384}, {385, 192}, {5000, 192}, {-20, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PlaceWindowAxis(c.saved, 1024, 640), c.expected) << c.saved;
}

TEST(MainWindow, CandidatePagesHoldNineEntries) {
    struct Case { int selection, count, start, entries, highlighted, page, pages; };
    const Case cases[] = {
        {9, 12, 9, 3, 0, 2, 2}, {0, 12, 0, 9, 0, 1, 2}, {8, 9, 0, 9, 8, 1, 1}, {4, 5, 0, 5, 4, 1, 1},
        {17, 18, 9, 9, 8, 2, 2},
    };
    for (const Case& c : cases) {
        const CandidatePage p = GetCandidatePage(c.selection, c.count);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.count, c.entries);
        EXPECT_EQ(p.highlighted, c.highlighted);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.pageCount, c.pages);
    }
}

TEST(MainWindow, SystemCommandsByDisplayMode) {
    struct Case { WPARAM command; LPARAM lParam; bool fullScreen, passes; };
    const Case cases[] = {
        {SC_MOVE, 0, true, false},     {SC_MOVE, 0, false, true},    {SC_MINIMIZE | 2, 0, true, false},
        {SC_RESTORE, 0, false, true},  {SC_CLOSE, 0, true, true},    {SC_KEYMENU, 32, true, true},
        {SC_KEYMENU, 32, false, true}, {SC_KEYMENU, 0, false, false}, {SC_MAXIMIZE, 0, false, false},
        {SC_SCREENSAVE, 0, false, false}, {SC_SIZE, 0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassSystemCommand(c.command, c.lParam, c.fullScreen), c.passes) << std::hex << c.command;
}

TEST(SourceText, KoreanLiteralsReachTheBinaryInCodePage949) {
    const char text[] = "굴림";
    const unsigned char expected[] = {0xB1, 0xBC, 0xB8, 0xB2, 0};
    ASSERT_EQ(sizeof text, sizeof expected);
    EXPECT_EQ(std::memcmp(text, expected, sizeof expected), 0);
    const char sound[] = "버튼소리.wav";
    EXPECT_EQ(std::strlen(sound), 12u);
}

}  // namespace
