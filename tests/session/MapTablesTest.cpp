/*
 * Writes small table files into a data directory under the working directory, lets the global
 * session load them, and checks the lookups for map names, lights, music, view points, fog, world
 * map rectangles and map types. Several tests then delete a file and load again, to pin down
 * whether a failed load clears the old contents or keeps them. The remaining checks cover screen
 * scaling and small name and list helpers.
 */
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/Session.h"
#include "tests/support/BoxRecorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

void WriteData(const char* name, const std::string& text) {
    std::filesystem::create_directories("data");
    // Binary mode keeps the line ends exactly as given, which matters to the parsers under test.
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a loader opens it.
    std::ofstream(std::string("data/") + name, std::ios::binary) << text;
}

class MapTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_service = g_serviceType;
        g_session.m_mapType = 0;
        // Starts at a value no table would give, so the count of 2 checked later must come from
        // the load itself.
        g_session.m_mapPosGroupCount = -1;
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_session.m_mapType = 0;
        // This removes the whole directory, so the tests need a working directory whose data
        // folder holds nothing worth keeping.
        std::filesystem::remove_all("data");
    }

private:
    int m_service = 0;
};

TEST_F(MapTablesTest, TextTablesAndTheInstanceRule) {
    CSession& s = g_session;
    // Fields are paired by the # signs and not by lines: one line may hold many pairs, and the
    // comment line is skipped. "lonely.rsw" has a name but no text, so five entries remain.
    WriteData("mapNameTable.txt", "// shown names\nzeta.rsw#Zeta Fields#\nalpha.rsw#Alpha Town#\n"
                                  "1@abc#Instance#d@e#Short#ab@c#Odd#lonely.rsw#");
    WriteData("mapObjLightTable.txt", "dark#off#loud#OFF#lit#on#");
    WriteData("mp3NameTable.txt", "alpha.rsw#bgm\\07.mp3#");
    WriteData("indoorRswTable.txt", "inn.rsw#1@abc#");
    EXPECT_TRUE(s.LoadMapNameTable());
    EXPECT_TRUE(s.LoadMapObjLightTable());
    EXPECT_TRUE(s.LoadMp3NameTable());
    EXPECT_TRUE(s.LoadIndoorRswTable());
    ASSERT_EQ(s.m_mapNames.size(), 5u);  // the last field has no partner
    EXPECT_STREQ(s.m_mapNames.front().first, "1@abc");  // sorted byte-wise

    // A name with @ at index 4 is looked up without its first three characters: "0011@abc" finds
    // "1@abc" and "abcd@e" finds "d@e". "ab@c" is too short for that and is found whole. Letter
    // case counts, so "Alpha.rsw" gets the text for unknown maps.
    const std::pair<const char*, const char*> names[] = {
        {"alpha.rsw", "Alpha Town"}, {"zeta.rsw", "Zeta Fields"}, {"0011@abc", "Instance"},
        {"abcd@e", "Short"},         {"ab@c", "Odd"},             {"Alpha.rsw", GetMsgString(187)},
        {"lonely.rsw", GetMsgString(187)}};
    for (const auto& c : names) EXPECT_STREQ(s.GetMapDisplayName(c.first), c.second) << c.first;

    // Only the exact word "off" turns the light off; "OFF", other words and unlisted maps leave it
    // on.
    EXPECT_EQ(s.IsMapObjectLightOn("dark"), 0);
    EXPECT_EQ(s.IsMapObjectLightOn("loud"), 1);
    EXPECT_EQ(s.IsMapObjectLightOn("lit"), 1);
    EXPECT_EQ(s.IsMapObjectLightOn("nowhere"), 1);
    EXPECT_STREQ(s.GetBgmFile("alpha.rsw"), "bgm\\07.mp3");
    EXPECT_STREQ(s.GetBgmFile("zeta.rsw"), "bgm\\01.mp3");
    EXPECT_TRUE(s.IsIndoorMap("inn.rsw"));
    // The instance rule holds here as well: "2221@abc" is found through the entry "1@abc".
    EXPECT_TRUE(s.IsIndoorMap("2221@abc"));
    EXPECT_FALSE(s.IsIndoorMap("alpha.rsw"));

    std::filesystem::remove("data/mapNameTable.txt");
    EXPECT_FALSE(s.LoadMapNameTable());
    // A failed load empties the table, so names from the earlier file do not live on.
    EXPECT_TRUE(s.m_mapNames.empty());
    EXPECT_STREQ(s.GetMapDisplayName("alpha.rsw"), GetMsgString(187));
}

TEST_F(MapTablesTest, ViewPointsAndFog) {
    CSession& s = g_session;
    // A record is a name and nine values. The text before beta is ignored, and gamma has only
    // eight values.
    WriteData("ViewPointTable.txt", "stray text\nbeta#1#2#3#4#5#6#7#8#9#\r\nalpha#10#20#30#40#50#60#70#80#90#\n"
                                    "gamma#1#2#3#4#5#6#7#8#");
    WriteData("fogParameterTable.txt", "#alpha#10#200#0xFF8080#0.5#\n");
    EXPECT_EQ(s.LoadViewPointTable(), 1);
    EXPECT_EQ(s.LoadFogParameterTable(), 1);
    ASSERT_EQ(s.m_viewPoints.size(), 2u);  // the unfinished record is dropped
    int found = -1;
    const std::vector<std::string>& view = s.GetViewPoint("alpha", &found);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(view.size(), 9u);
    EXPECT_EQ(view[2], "30");
    EXPECT_EQ(view[8], "90");
    const std::vector<std::string>& none = s.GetViewPoint("gamma", &found);
    EXPECT_EQ(found, 0);
    // An unknown name gives nine empty strings, not an empty list, so a caller may index all nine
    // without checking found. The fog lookup does the same with four.
    EXPECT_EQ(none, std::vector<std::string>(9));

    const std::vector<std::string>& fog = s.GetFogParameters("alpha", &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(fog, (std::vector<std::string>{"10", "200", "0xFF8080", "0.5"}));
    EXPECT_EQ(s.GetFogParameters("beta", &found).size(), 4u);
    EXPECT_EQ(found, 0);

    std::filesystem::remove("data/fogParameterTable.txt");
    EXPECT_EQ(s.LoadFogParameterTable(), 0);
    EXPECT_TRUE(s.m_fogParams.empty());
}

TEST_F(MapTablesTest, WorldMapPositionsByGroup) {
    CSession& s = g_session;
    WriteData("mapPosTable.txt", "2@\n"
                                 "1#first#10#20#30#40#\n"  // before any rectangle: filed under group 0
                                 "0#second#5#25#35#45#\n"
                                 "1#third#100#100#200#200#\n"
                                 "1#fourth#90#110#150#250#\n"
                                 "7#outside#1#2#3#4#\n");
    // The 2@ sets the group count, and each row is group, name, left, top, right, bottom. Group 7
    // does not exist, so "outside" can be found by name but belongs to no group: five names, yet
    // two plus two grouped entries.
    EXPECT_EQ(s.LoadMapPosTable(), 1);
    EXPECT_EQ(s.m_mapPosGroupCount, 2);
    ASSERT_EQ(s.m_mapPosGroups.size(), 2u);
    EXPECT_EQ(s.m_mapPosGroups[0].size(), 2u);
    EXPECT_EQ(s.m_mapPosGroups[1].size(), 2u);
    EXPECT_EQ(s.m_mapPosByName.size(), 5u);
    const MapPosInfo& outside = s.m_mapPosByName["outside"];
    EXPECT_EQ(outside.m_right, 3);
    EXPECT_EQ(outside.m_isValid, 1);

    ASSERT_EQ(s.m_mapPosGroupBounds.size(), 3u);
    // A group's bounds enclose all its rectangles. Group 0 holds (10, 20, 30, 40) and (5, 25, 35,
    // 45), which gives the smaller left 5 and top 20, and the larger right 35 and bottom 45.
    const MapPosInfo& zero = s.m_mapPosGroupBounds[0];
    EXPECT_EQ(zero.m_left, 5);
    EXPECT_EQ(zero.m_top, 20);
    EXPECT_EQ(zero.m_right, 35);
    EXPECT_EQ(zero.m_bottom, 45);
    const MapPosInfo& one = s.m_mapPosGroupBounds[1];
    EXPECT_EQ(one.m_left, 90);
    EXPECT_EQ(one.m_bottom, 250);

    EXPECT_EQ(s.ScaleMapPosTable(), 1);
    EXPECT_EQ(s.m_mapPosByName["third"].m_top, 100);  // stays unscaled
}

TEST_F(MapTablesTest, RectanglesScaleToTheScreen) {
    MapPosInfo rect{0, 0, 1280, 1024, 1};
    CSession::ScaleRectToScreen(&rect, 1280, 1024);
    EXPECT_EQ(rect.m_left, 0);
    EXPECT_EQ(rect.m_right, 1280);
    // The top 17 rows of the screen stay free, so y is scaled to the height less 17 and then moved
    // down by 17. At height 1024, 0 becomes 17 and 1024 becomes 1007 + 17 = 1024. x uses the full
    // width: 640 x 1024/1280 = 512.
    EXPECT_EQ(rect.m_top, 17);
    EXPECT_EQ(rect.m_bottom, 1024);
    rect = MapPosInfo{640, 512, 1280, 1024, 1};
    CSession::ScaleRectToScreen(&rect, 1024, 768);
    EXPECT_EQ(rect.m_left, 512);
    EXPECT_EQ(rect.m_right, 1024);
    EXPECT_EQ(rect.m_top, 393);  // 512 x 751/1024 = 375.5, rounded, + 17
    // A null rectangle is accepted and ignored; the test only has to get past this call.
    CSession::ScaleRectToScreen(nullptr, 1024, 768);
}

std::string Row(int first, int count) {
    std::string row;
    for (int i = 0; i < count; ++i) row += std::to_string(first + i) + (i + 1 < count ? " " : "");
    return row + "\r\n";
}

TEST_F(MapTablesTest, MapTypeTable) {
    CSession& s = g_session;
    std::string text = "// map types\r\n/* a block\r\n comment */ " + Row(0, 21);
    // Each value is row x 100 + column, so a result names its own cell: 307 is row 3, column 7.
    // Row 30 is written too, yet map type 30 reads 0 below because it lies outside the table.
    for (int r = 1; r < 31; ++r) text += Row(r * 100, 21);
    WriteData("MapInfoTable.scp", text);
    s.LoadMapInfoTable();
    EXPECT_EQ(s.m_mapTypeProperties[0][20], 20);
    EXPECT_EQ(s.m_mapTypeProperties[29][0], 2900);
    s.m_mapType = 3;
    EXPECT_EQ(s.GetMapInfo7(), 307);
    EXPECT_EQ(s.GetMapInfo19(), 319);
    s.m_mapType = 30;
    EXPECT_EQ(s.GetMapInfo7(), 0);
    s.m_mapType = -1;
    EXPECT_EQ(s.GetMapInfo0(), 0);

    // A line feed alone joins the next value; long values count 15 digits.
    WriteData("MapInfoTable.scp", "1\n2 3\t/ 4 1234567890123456789\r\n");
    s.LoadMapInfoTable();
    EXPECT_EQ(s.m_mapTypeProperties[0][0], 1);
    // The 2 is lost because "1\n2" is one piece whose number ends at the line feed. The tab
    // separates values, and the lone slash is skipped without starting a comment.
    EXPECT_EQ(s.m_mapTypeProperties[0][1], 3);
    EXPECT_EQ(s.m_mapTypeProperties[0][2], 4);
    EXPECT_EQ(s.m_mapTypeProperties[0][3], INT32_MAX);  // 123456789012345 held at the bound
    EXPECT_EQ(s.m_mapTypeProperties[0][4], 4);  // not reached: the earlier contents stay

    std::filesystem::remove("data/MapInfoTable.scp");
    // A missing file has two outcomes: service 3 zeroes the table, while service 0 puts up a box
    // and leaves the table alone. The 9 planted below proves the second case.
    g_serviceType = 3;
    s.LoadMapInfoTable();
    EXPECT_EQ(s.m_mapTypeProperties[0][0], 0);
    EXPECT_EQ(s.m_mapTypeProperties[29][20], 0);
    s.m_mapTypeProperties[1][1] = 9;
    BoxRecorder boxes;
    g_serviceType = 0;
    s.LoadMapInfoTable();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Load MapInfoTable Failed!"});
    EXPECT_EQ(s.m_mapTypeProperties[1][1], 9);
}

TEST_F(MapTablesTest, SmallHelpers) {
    EXPECT_STREQ(CSession::ToRswName("abc.gat"), "abc.rsw");
    // Only the .gat ending is exchanged; another name comes back as it was.
    EXPECT_STREQ(CSession::ToRswName("a.gt"), "a.gt");
    EXPECT_EQ(IsZeroFlag(0), 1);
    EXPECT_EQ(IsZeroFlag(-3), 0);

    WriteData("lists.txt", "zeta#1#2#@\nalpha#7#@\n");
    std::vector<NamedIntList> lists;
    ASSERT_TRUE(ReadNamedIntListFile(lists, "lists.txt"));
    ASSERT_EQ(lists.size(), 2u);
    // The lists come back sorted by name, so alpha is first although zeta leads the file. A failed
    // read empties the vector it was given.
    EXPECT_EQ(lists[0].m_name, "alpha");
    EXPECT_EQ(lists[0].m_values, std::vector<std::int32_t>{7});
    EXPECT_EQ(lists[1].m_values, (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(ReadNamedIntListFile(lists, "missing.txt"));
    EXPECT_TRUE(lists.empty());
}

}  // namespace
