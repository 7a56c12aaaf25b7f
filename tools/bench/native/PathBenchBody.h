// Path searches on a generated 400 x 400 attribute grid: the path finder
// against a plain breadth-first search over the same eight neighbours, both
// on the same 10,000 start and goal pairs 20 to 100 steps apart, in
// interleaved passes. Prints microseconds per search over the searches both
// complete, and how many the finder gives up on. Goal: the finder takes at
// most the breadth-first search's time.
//   PathBench [passes, default 7, at least 5]
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/path/PathFinder.h"
#include "engine/scene/3dAttr.h"
#include "tools/bench/native/BenchPasses.h"

namespace path_bench {

constexpr int kSide = 400;
constexpr int kSearches = 10000;

struct Query {
    int sx, sy, gx, gy;
};

bool Open(const C3dAttr& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= grid.m_width || y >= grid.m_height) return false;
    const int t = grid.m_cells[static_cast<std::size_t>(y) * grid.m_width + x].type;
    return t != 1 && t != 5;
}

// Scattered blocked cells (one in eight) and short walls, from a fixed seed.
void MakeGrid(C3dAttr& grid) {
    grid.m_width = grid.m_height = kSide;
    grid.m_cells.assign(static_cast<std::size_t>(kSide) * kSide, GatCell{});
    std::mt19937 random(20261215);
    for (GatCell& c : grid.m_cells)
        if (random() % 8 == 0) c.type = 1;
    for (int wall = 0; wall < 1500; ++wall) {
        const int x = static_cast<int>(random() % kSide), y = static_cast<int>(random() % kSide);
        const bool across = random() % 2 == 0;
        for (int i = 0; i < 8; ++i) {
            const int wx = across ? x + i : x, wy = across ? y : y + i;
            if (wx < kSide && wy < kSide) grid.m_cells[static_cast<std::size_t>(wy) * kSide + wx].type = 5;
        }
    }
}

// The plain search: breadth first over the passable neighbours, with a stamp
// per cell so nothing is cleared between searches.
class Bfs {
public:
    explicit Bfs(const C3dAttr& grid) : m_grid(grid), m_seen(grid.m_cells.size(), 0) {}

    // Steps from start to goal, -1 without a path.
    int Search(const Query& q) {
        if (++m_stamp == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_stamp = 1;
        }
        static constexpr int kDx[8] = {1, 1, 1, 0, -1, -1, -1, 0}, kDy[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
        m_queue.clear();
        m_queue.push_back({q.sx, q.sy, 0});
        m_seen[Index(q.sx, q.sy)] = m_stamp;
        for (std::size_t head = 0; head < m_queue.size(); ++head) {
            const Item it = m_queue[head];
            if (it.x == q.gx && it.y == q.gy) return it.steps;
            for (int d = 0; d < 8; ++d) {
                const int nx = it.x + kDx[d], ny = it.y + kDy[d];
                if (!Open(m_grid, nx, ny) || m_seen[Index(nx, ny)] == m_stamp) continue;
                if (nx != it.x && ny != it.y && (!Open(m_grid, it.x, ny) || !Open(m_grid, nx, it.y))) continue;
                m_seen[Index(nx, ny)] = m_stamp;
                m_queue.push_back({nx, ny, it.steps + 1});
            }
        }
        return -1;
    }

private:
    struct Item {
        int x, y, steps;
    };
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_grid.m_width + x; }

    const C3dAttr& m_grid;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
    std::vector<Item> m_queue;
};

// Pairs of open cells whose breadth-first distance is 20 to 100 steps.
std::vector<Query> MakeQueries(const C3dAttr& grid, Bfs& bfs) {
    std::vector<Query> out;
    std::mt19937 random(77);
    while (out.size() < static_cast<std::size_t>(kSearches)) {
        const int d = 20 + static_cast<int>(random() % 81);
        Query q;
        q.sx = 100 + static_cast<int>(random() % 200);
        q.sy = 100 + static_cast<int>(random() % 200);
        const int along = static_cast<int>(random() % (2 * d + 1)) - d;
        switch (random() % 4) {
        case 0: q.gx = q.sx + d, q.gy = q.sy + along; break;
        case 1: q.gx = q.sx - d, q.gy = q.sy + along; break;
        case 2: q.gx = q.sx + along, q.gy = q.sy + d; break;
        default: q.gx = q.sx + along, q.gy = q.sy - d; break;
        }
        if (!Open(grid, q.sx, q.sy) || !Open(grid, q.gx, q.gy)) continue;
        const int steps = bfs.Search(q);
        if (steps >= 20 && steps <= 100) out.push_back(q);
    }
    return out;
}

inline int Run(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    static C3dAttr grid;
    MakeGrid(grid);
    Bfs bfs(grid);
    const std::vector<Query> queries = MakeQueries(grid, bfs);
    static CPathFinder finder;
    finder.SetAttr(&grid);
    CPath path;
    // The searches are timed where both complete; those the finder gives up on (its node pool runs out) are
    // counted apart.
    std::vector<Query> both;
    std::size_t cells = 0;
    for (const Query& q : queries)
        if (finder.FindPath(1000, q.sx, q.sy, 8, 8, q.gx, q.gy, 150, path)) {
            both.push_back(q);
            cells += path.m_cells.size();
        }
    const std::size_t givenUp = queries.size() - both.size();
    if (both.empty()) {
        std::fprintf(stderr, "PathBench: the path finder completed no search\n");
        return 1;
    }
    int reached = 0, found = 0;
    std::vector<BenchContender> contenders(2);
    contenders[0].name = "breadth-first";
    contenders[0].run = [&] {
        reached = 0;
        for (const Query& q : both) reached += bfs.Search(q) >= 0;
        return reached == static_cast<int>(both.size());
    };
    contenders[1].name = "path finder";
    contenders[1].run = [&] {
        found = 0;
        for (const Query& q : both) found += finder.FindPath(1000, q.sx, q.sy, 8, 8, q.gx, q.gy, 150, path);
        return found == static_cast<int>(both.size());
    };
    if (!RunBenchPasses(contenders, passes)) return 1;
    std::printf("%d searches of 20-100 steps on a %d x %d grid, %d interleaved passes\n", kSearches, kSide, kSide,
                passes);
    std::printf("the path finder gives up on %zu of them (its node pool runs out); both complete %zu searches "
                "(paths of %.1f cells on average), which alone are timed\n",
                givenUp, both.size(), static_cast<double>(cells) / static_cast<double>(both.size()));
    std::printf("microseconds per search, min / median / max:\n");
    const std::vector<double>& base = contenders[0].seconds;
    for (const BenchContender& c : contenders) {
        std::vector<double> us, ratios;
        for (std::size_t i = 0; i < c.seconds.size(); ++i) {
            us.push_back(c.seconds[i] * 1e6 / static_cast<double>(both.size()));
            ratios.push_back(c.seconds[i] / base[i]);
        }
        const BenchSpread s = Spread(us), r = Spread(ratios);
        std::printf("  %-14s %8.2f / %8.2f / %8.2f", c.name.c_str(), s.min, s.median, s.max);
        if (&c != &contenders[0]) std::printf("   time ratio to breadth-first %.2f / %.2f / %.2f", r.min, r.median, r.max);
        std::printf("\n");
    }
    BenchGoals goals;
    goals.AtMost("path finder time / breadth-first, searches both complete", MedianTimeRatio(contenders, 1), 1.0);
    return goals.Exit();
}

}  // namespace path_bench
