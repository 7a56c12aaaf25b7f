// The path finder: an A* search over the eight neighbours of a cell of the
// map's attribute grid with a fixed pool of nodes, and the timed path it
// builds (cells, step directions and the time each cell is reached).
// Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

class C3dAttr;

struct PathCell {
    int x = 0;
    int y = 0;
    int dir = 0;  // the step into this cell; 0 on the start cell
    std::uint32_t time = 0;
};

// A walk found by CPathFinder, owned by its user.
class CPath {
public:
    // Time of the last cell; false (time 0) on an empty path.
    bool GetTotalTime(std::uint32_t& time) const;
    std::uint32_t GetDuration() const;
    // The cell being walked to at t, its time in nextTime; the segment index,
    // -1 at or after the last time (the last cell) or on a path of fewer than
    // two cells or one whose first time is 0.
    int GetPosAtTime(std::uint32_t t, std::uint32_t& nextTime, int& x, int& y) const;
    // The position between two cells at t, searching from the cursor on; the
    // segment index (the new cursor), or -1 with the last cell.
    int GetInterpolatedPos(std::uint32_t t, float& x, float& y, int& dir);
    // startTime + the duration of the first step at msPerCell.
    std::uint32_t GetFirstStepTime(std::uint32_t startTime, int msPerCell) const;

    int GetCursor() const { return m_cursor; }
    void SetCursor(int cursor) { m_cursor = cursor; }
    void ResetCursor() { m_cursor = 0; }
    float GetStartX() const { return m_startX; }
    float GetStartY() const { return m_startY; }
    void SetStartX(float x) { m_startX = x; }
    void SetStartY(float y) { m_startY = y; }

    std::vector<PathCell> m_cells;

private:
    int m_cursor = 0;
    float m_startX = 0.0f, m_startY = 0.0f;  // in cells; cell c's centre is c
};

struct PathNode {
    int x = 0, y = 0;
    PathNode* parent = nullptr;
    int g = 0;
    int f = 0;
    int state = 0;  // 0 new, 1 open, 2 closed
    int dir = 0;
};

class CPathFinder {
public:
    static constexpr int kPoolSize = 149;

    CPathFinder() = default;
    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    // The grid searched from now on (not owned; null: every search fails).
    void SetAttr(const C3dAttr* attr);
    // Sub-cells are sixteenths (8 the centre). False when start equals goal
    // (path untouched), when no path exists or when the search touches more
    // than kPoolSize cells (then only the path's cursor is reset).
    bool FindPath(std::uint32_t startTime, int startX, int startY, int startSubX, int startSubY, int goalX, int goalY,
                  int msPerCell, CPath& path);
    // The target on the grid and enterable; a diagonal step needs both corner
    // cells enterable too. The source cell is not tested.
    bool IsPassable(int x, int y, int nx, int ny) const;
    // Relaxes one neighbour of parent; false when the pool is exhausted.
    bool Expand(PathNode* parent, int cost, int x, int y, int dir);
    void BuildPath(std::uint32_t startTime, const PathNode* goal, int msPerCell, CPath& path) const;
    void Reset();
    // The cell's node, taken from the pool when absent; null when the pool is full.
    PathNode* GetOrCreateNode(int x, int y);
    int GetWidth() const;
    int GetHeight() const;

private:
    bool Enterable(int x, int y) const;
    int Heuristic(int x, int y) const { return 10 * (Abs(x - m_goalX) + Abs(y - m_goalY)); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    std::int64_t Key(int x, int y) const { return static_cast<std::int64_t>(y) * GetWidth() + x; }
    // The open set: a binary min-heap on f laid out as the standard heap
    // operations lay it out; the tie order decides among equal paths.
    void HeapPush(PathNode* node);
    PathNode* HeapPop();
    void HeapSiftUp(std::size_t hole, PathNode* node);

    const C3dAttr* m_attr = nullptr;
    int m_goalX = 0, m_goalY = 0;
    int m_used = 0;
    PathNode m_pool[kPoolSize];
    std::map<std::int64_t, PathNode*> m_index;
    std::vector<PathNode*> m_heap;
};

extern CPathFinder g_pathFinder;
