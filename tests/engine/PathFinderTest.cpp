// The path finder on small drawn grids: the exact cells, directions and times
// the search and its tie order give, the refusals and the path queries.
#include "engine/path/PathFinder.h"
#include "engine/scene/3dAttr.h"
#include "platform/log/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// '.' open, '#' type 1, '~' type 5, rows top (y = 0) first.
void Draw(C3dAttr& attr, const std::vector<std::string>& rows) {
    attr.m_height = static_cast<int>(rows.size());
    attr.m_width = static_cast<int>(rows[0].size());
    attr.m_cells.assign(rows.size() * rows[0].size(), GatCell{});
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            attr.m_cells[x + y * rows[0].size()].type = rows[y][x] == '#' ? 1 : rows[y][x] == '~' ? 5 : 0;
}

struct Cell {
    int x, y, dir;
    std::uint32_t time;
};

std::vector<Cell> Cells(const CPath& path) {
    std::vector<Cell> out;
    for (const PathCell& c : path.m_cells) out.push_back({c.x, c.y, c.dir, c.time});
    return out;
}

bool operator==(const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y && a.dir == b.dir && a.time == b.time; }

void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.x << "," << c.y << " d" << c.dir << " t" << c.time << ")"; }

class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTraceSink([this](const std::string& line) { traces.push_back(line); });
        finder.SetAttr(&attr);
    }
    void TearDown() override { SetTraceSink(nullptr); }

    C3dAttr attr;
    CPathFinder finder;
    CPath path;
    std::vector<std::string> traces;
};

const std::vector<std::string> kOpen(7, ".......");

struct PathCase {
    const char* name;
    std::vector<std::string> grid;
    int sx, sy, subX, subY, gx, gy;
    std::vector<Cell> want;
};

// Start time 1000, 150 ms per cell: a straight step 150 ms, a diagonal 212 ms.
const PathCase kPaths[] = {
    {"two cells right", kOpen, 2, 2, 8, 8, 4, 2, {{2, 2, 0, 1000}, {3, 2, 6, 1150}, {4, 2, 6, 1300}}},
    {"diagonal", kOpen, 2, 2, 8, 8, 4, 4, {{2, 2, 0, 1000}, {3, 3, 7, 1212}, {4, 4, 7, 1424}}},
    // The first step is timed from the exact start position (here 8/16 to
    // the left of the centre and level with it).
    {"first step from the sub-cell", kOpen, 2, 2, 0, 8, 4, 2, {{2, 2, 0, 1000}, {3, 2, 6, 1225}, {4, 2, 6, 1375}}},
    // Column 0: the start lies at 8/16 = 0.5, not at the centre 0.
    {"start on column 0", kOpen, 0, 0, 8, 8, 2, 0, {{0, 0, 0, 1000}, {1, 0, 6, 1106}, {2, 0, 6, 1256}}},
    // The diagonal past the blocked corner (3, 2) is refused.
    {"no corner cutting",
     {".......", ".......", "...#...", ".......", "......."},
     2, 2, 8, 8, 3, 3, {{2, 2, 0, 1000}, {2, 3, 0, 1150}, {3, 3, 6, 1300}}},
    // Around a block both ways cost the same; the heap's order (the hole takes
    // the second child on equal f) expands the lower side first.
    {"tie around a block",
     {".......", ".......", "...#...", ".......", "......."},
     2, 2, 8, 8, 4, 2, {{2, 2, 0, 1000}, {2, 3, 0, 1150}, {3, 3, 6, 1300}, {4, 3, 6, 1450}, {4, 2, 4, 1600}}},
    // The start's own type is never tested.
    {"start on a blocked cell", {".....", "..#..", "....."}, 2, 1, 8, 8, 4, 1,
     {{2, 1, 0, 1000}, {3, 1, 6, 1150}, {4, 1, 6, 1300}}},
};

TEST_F(PathFinderTest, FindsTheExactPathTheRulesGive) {
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.name);
        Draw(attr, c.grid);
        ASSERT_TRUE(finder.FindPath(1000, c.sx, c.sy, c.subX, c.subY, c.gx, c.gy, 150, path));
        EXPECT_EQ(Cells(path), c.want);
        std::uint32_t total = 0;
        EXPECT_TRUE(path.GetTotalTime(total));
        EXPECT_EQ(total, c.want.back().time);
        EXPECT_EQ(path.GetFirstStepTime(1000, 150), c.want[1].time);
    }
    EXPECT_TRUE(traces.empty());
}

TEST_F(PathFinderTest, RefusalsKeepThePreviousCellsAndResetOnlyTheCursor) {
    Draw(attr, {"......", "....#.", "...#~.", "......", "......"});
    ASSERT_TRUE(finder.FindPath(1000, 0, 0, 8, 8, 2, 0, 150, path));
    const std::vector<Cell> before = Cells(path);

    // Start equal to goal: false at once, cursor kept, nothing traced.
    path.SetCursor(1);
    EXPECT_FALSE(finder.FindPath(1000, 3, 3, 8, 8, 3, 3, 150, path));
    EXPECT_EQ(path.GetCursor(), 1);
    EXPECT_TRUE(traces.empty());

    // A goal of type 5 on a small grid: every other cell is searched, then no path.
    EXPECT_FALSE(finder.FindPath(1000, 0, 4, 8, 8, 4, 2, 150, path));
    EXPECT_EQ(path.GetCursor(), 0);
    EXPECT_EQ(Cells(path), before);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "find path failed : no path found");

    // A goal of type 1 on a large open grid: the pool runs out first.
    attr.m_width = attr.m_height = 60;
    attr.m_cells.assign(3600, GatCell{});
    attr.m_cells[40 + 30 * 60].type = 1;
    traces.clear();
    EXPECT_FALSE(finder.FindPath(1000, 30, 30, 8, 8, 40, 30, 150, path));
    EXPECT_EQ(Cells(path), before);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "find path aborted : buffer overflow");

    // The pool is per search: a short path right after still succeeds.
    EXPECT_TRUE(finder.FindPath(1000, 30, 30, 8, 8, 32, 30, 150, path));
    EXPECT_EQ(path.m_cells.size(), 3u);
}

TEST_F(PathFinderTest, PassabilityNeedsTheTargetAndBothCorners) {
    Draw(attr, {"...", ".#.", "..."});
    EXPECT_FALSE(finder.IsPassable(0, 0, 1, 1));  // blocked target
    EXPECT_FALSE(finder.IsPassable(0, 1, 1, 0));  // corner (1, 1) blocked
    EXPECT_TRUE(finder.IsPassable(0, 0, 1, 0));
    EXPECT_TRUE(finder.IsPassable(1, 1, 2, 2));   // from a blocked cell outward
    EXPECT_FALSE(finder.IsPassable(2, 2, 3, 2));  // off the grid
    EXPECT_FALSE(finder.IsPassable(0, 0, -1, 0));
}

TEST_F(PathFinderTest, QueriesByTime) {
    Draw(attr, kOpen);
    ASSERT_TRUE(finder.FindPath(1000, 2, 2, 8, 8, 5, 2, 150, path));  // times 1000, 1150, 1300, 1450
    struct {
        std::uint32_t t;
        int result, x;
        std::uint32_t next;
    } const kAt[] = {{999, 0, 3, 1150}, {1000, 0, 3, 1150}, {1149, 0, 3, 1150}, {1150, 1, 4, 1300},
                     {1449, 2, 5, 1450}, {1450, -1, 5, 1450}, {9000, -1, 5, 1450}};
    for (const auto& a : kAt) {
        std::uint32_t next = 0;
        int x = -9, y = -9;
        EXPECT_EQ(path.GetPosAtTime(a.t, next, x, y), a.result) << a.t;
        EXPECT_EQ(x, a.x) << a.t;
        EXPECT_EQ(y, 2) << a.t;
        EXPECT_EQ(next, a.next) << a.t;
    }

    float fx = 0, fy = 0;
    int dir = -1;
    EXPECT_EQ(path.GetInterpolatedPos(1225, fx, fy, dir), 1);  // half way from 3 to 4
    EXPECT_FLOAT_EQ(fx, 3.5f);
    EXPECT_FLOAT_EQ(fy, 2.0f);
    EXPECT_EQ(dir, 6);
    EXPECT_EQ(path.GetCursor(), 1);
    // The search starts at the cursor: an earlier time is not found again.
    EXPECT_EQ(path.GetInterpolatedPos(1000, fx, fy, dir), -1);
    EXPECT_FLOAT_EQ(fx, 5.0f);
    path.ResetCursor();
    EXPECT_EQ(path.GetInterpolatedPos(1000, fx, fy, dir), 0);
    EXPECT_FLOAT_EQ(fx, 2.0f);  // the exact start position
    EXPECT_EQ(dir, 0);          // the start cell's before the middle

    path.m_cells[0].time = 0;  // a path that never started
    std::uint32_t next = 0;
    int x = 0, y = 0;
    EXPECT_EQ(path.GetPosAtTime(500, next, x, y), -1);
    EXPECT_EQ(CPath().GetPosAtTime(500, next, x, y), -1);
}

}  // namespace
