/*
 * Searches a grid of map cells with A* and turns the result into a timed walk that can be asked
 * where the walker is at a given moment. FindPath draws nodes from a fixed pool, pops the one with
 * the lowest f from a heap and relaxes its neighbours until the goal is popped. BuildPath then
 * follows the parent links back from the goal and copies cells and times into the caller's CPath,
 * so the path stays valid after the pool is reused. Pool, index and heap belong to the finder and
 * are restarted by each search, so two searches cannot overlap.
 */
#include "engine/path/PathFinder.h"

#include <cmath>

#include "engine/scene/3dAttr.h"
#include "platform/log/Trace.h"

CPathFinder g_pathFinder;

namespace {

// Types 1 and 5 cannot be entered.
bool Blocked(std::int32_t type) { return type == 1 || type == 5; }

// Measures the real distance because the walker may start off the cell centre. From x 9.5 to cell
// 11 on the same row at 150 ms per cell this gives 1.5 * 150 = 225 ms.
std::uint32_t FirstStepMs(float fromX, float fromY, const PathCell& to, int msPerCell) {
    const float dx = static_cast<float>(to.x) - fromX, dy = static_cast<float>(to.y) - fromY;
    return static_cast<std::uint32_t>(static_cast<int>(std::sqrt(dx * dx + dy * dy) * static_cast<float>(msPerCell)));
}

// Odd directions are the diagonals in FindPath's step table. At 150 ms per cell a straight step
// takes 150 and a diagonal one 212, the fraction being cut off.
std::uint32_t StepMs(int dir, int msPerCell) {
    return dir % 2 == 0 ? static_cast<std::uint32_t>(msPerCell)
                        : static_cast<std::uint32_t>(static_cast<int>(msPerCell * 1.414));
}

}  // namespace

void CPathFinder::SetAttr(const C3dAttr* attr) { m_attr = attr; }

int CPathFinder::GetWidth() const { return m_attr ? m_attr->m_width : 0; }

int CPathFinder::GetHeight() const { return m_attr ? m_attr->m_height : 0; }

bool CPathFinder::Enterable(int x, int y) const {
    // With no grid set, or no cell at these coordinates, the answer is false, which also keeps the
    // search inside the map.
    const GatCell* cell = m_attr ? m_attr->GetCell(x, y) : nullptr;
    return cell && !Blocked(cell->type);
}

bool CPathFinder::IsPassable(int x, int y, int nx, int ny) const {
    if (!Enterable(nx, ny)) return false;
    // A straight step has no corner cells to check; only a diagonal goes on to the two cells it
    // passes between.
    if (nx == x || ny == y) return true;
    return Enterable(x, ny) && Enterable(nx, y);
}

void CPathFinder::Reset() {
    m_index.clear();
    m_heap.clear();
}

// Nodes come from an array that never moves, so the pointers held by the index, the heap and the
// parent links stay good for the whole search. Once 149 cells have been touched, a further new
// cell gets null.
PathNode* CPathFinder::GetOrCreateNode(int x, int y) {
    const auto it = m_index.find(Key(x, y));
    if (it != m_index.end()) return it->second;
    if (m_used >= kPoolSize) return nullptr;
    PathNode* node = &m_pool[m_used++];
    *node = PathNode{};
    node->x = x;
    node->y = y;
    m_index.emplace(Key(x, y), node);
    return node;
}

void CPathFinder::HeapSiftUp(std::size_t hole, PathNode* node) {
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        // Only a strictly greater parent moves down, so a node with an equal f stays below the one
        // already there. This is part of the tie order that picks among equal paths.
        if (!(m_heap[parent]->f > node->f)) break;
        m_heap[hole] = m_heap[parent];
        hole = parent;
    }
    m_heap[hole] = node;
}

void CPathFinder::HeapPush(PathNode* node) {
    m_heap.push_back(node);
    HeapSiftUp(m_heap.size() - 1, node);
}

PathNode* CPathFinder::HeapPop() {
    PathNode* top = m_heap.front();
    PathNode* last = m_heap.back();
    m_heap.pop_back();
    const std::size_t len = m_heap.size();
    if (len == 0) return top;
    // The hole at the root sinks to the bottom through the smaller child (the
    // second on a tie), then the former last element rises from there.
    std::size_t hole = 0;
    // Runs while the hole has two children. With len 4 only index 0 qualifies, since (4 - 1) / 2
    // is 1.
    while (len >= 2 && hole < (len - 1) / 2) {
        std::size_t child = 2 * (hole + 1);
        if (m_heap[child]->f > m_heap[child - 1]->f) --child;
        m_heap[hole] = m_heap[child];
        hole = child;
    }
    // An even length leaves one parent with a left child only. With len 4 that is index 1, whose
    // single child is index 3.
    if (len % 2 == 0 && hole == (len - 2) / 2) {
        const std::size_t child = 2 * (hole + 1) - 1;
        m_heap[hole] = m_heap[child];
        hole = child;
    }
    HeapSiftUp(hole, last);
    return top;
}

// A cell seen for the first time is queued; a known one changes only when this route to it is
// cheaper. Callers must have checked IsPassable already, as nothing here looks at the grid.
bool CPathFinder::Expand(PathNode* parent, int cost, int x, int y, int dir) {
    PathNode* node = GetOrCreateNode(x, y);
    if (!node) return false;
    const int g = parent->g + cost;
    if (node->state == 0) {
        node->state = 1;
        node->parent = parent;
        node->g = g;
        node->dir = dir;
        node->f = g + Heuristic(x, y);
        HeapPush(node);
        return true;
    }
    // An equal cost keeps the earlier parent, so the order of the step table decides between equal
    // routes. The estimate counts a diagonal neighbour as 20 while the step costs 14, which is why
    // even a closed node can still turn up with a smaller g.
    if (g >= node->g) return true;
    node->parent = parent;
    node->g = g;
    node->dir = dir;
    node->f = g + Heuristic(x, y);
    if (node->state == 1) {
        // Nodes do not record their heap position, so it is searched for. The new f is lower than
        // the old one, so moving up is enough to restore the heap.
        for (std::size_t i = 0; i < m_heap.size(); ++i)
            if (m_heap[i]->x == x && m_heap[i]->y == y) {
                HeapSiftUp(i, node);
                break;
            }
    } else {
        // Reopened but not queued again: it is not expanded a second time.
        node->state = 1;
    }
    return true;
}

bool CPathFinder::FindPath(std::uint32_t startTime, int startX, int startY, int startSubX, int startSubY, int goalX,
                           int goalY, int msPerCell, CPath& path) {
    // The goal must be stored before any node is created, since Heuristic reads it.
    m_goalX = goalX;
    m_goalY = goalY;
    if (startX == goalX && startY == goalY) return false;
    path.ResetCursor();
    Reset();
    // The index must be emptied together with the pool, because its entries point at pool nodes
    // that are about to be handed out again.
    m_used = 0;

    PathNode* start = GetOrCreateNode(startX, startY);
    start->state = 1;
    start->f = Heuristic(startX, startY);
    HeapPush(start);

    // The neighbours in the order that decides among equal paths.
    struct Step {
        int dx, dy, cost, dir;
    };
    // Costs 10 and 14 stand for 1 and the square root of 2 in whole numbers. Straight steps carry
    // even directions and diagonals odd ones, which StepMs relies on.
    static constexpr Step kSteps[8] = {{1, -1, 14, 5}, {1, 0, 10, 6},  {1, 1, 14, 7},  {0, 1, 10, 0},
                                       {-1, 1, 14, 1}, {-1, 0, 10, 2}, {-1, -1, 14, 3}, {0, -1, 10, 4}};
    PathNode* node = nullptr;
    for (;;) {
        if (m_heap.empty()) {
            Trace("find path failed : no path found");
            return false;
        }
        node = HeapPop();
        // The goal is tested when popped, not when first reached, so a cheaper route found in the
        // meantime can still replace its parent.
        if (node->x == goalX && node->y == goalY) break;
        for (const Step& s : kSteps) {
            const int nx = node->x + s.dx, ny = node->y + s.dy;
            if (!IsPassable(node->x, node->y, nx, ny)) continue;
            if (!Expand(node, s.cost, nx, ny, s.dir)) {
                Trace("find path aborted : buffer overflow");
                return false;
            }
        }
        node->state = 2;
    }

    // Turns sixteenths into cell units with the centre on the whole number: cell 10 with sub-cell
    // 8 gives 0.5 + 9.5 = 10.0.
    const float subX = static_cast<float>(startSubX) / 16.0f, subY = static_cast<float>(startSubY) / 16.0f;
    path.SetStartX(startX > 0 ? subX + (static_cast<float>(startX) - 0.5f) : subX);
    path.SetStartY(startY > 0 ? subY + (static_cast<float>(startY) - 0.5f) : subY);
    BuildPath(startTime, node, msPerCell, path);
    return true;
}

// The parent links run from goal to start, so the cells are counted first and then filled from the
// back. The start positions must be set on the path beforehand, as the first step's time is
// measured from them.
void CPathFinder::BuildPath(std::uint32_t startTime, const PathNode* goal, int msPerCell, CPath& path) const {
    std::size_t n = 0;
    for (const PathNode* p = goal; p; p = p->parent) ++n;
    path.m_cells.resize(n);
    std::size_t i = n;
    for (const PathNode* p = goal; p; p = p->parent) {
        PathCell& c = path.m_cells[--i];
        c.x = p->x;
        c.y = p->y;
        c.dir = p->dir;
    }
    if (n < 2) return;
    path.m_cells[0].time = startTime;
    path.m_cells[1].time = startTime + FirstStepMs(path.GetStartX(), path.GetStartY(), path.m_cells[1], msPerCell);
    // Times add up step by step: a start at 1000 from a cell centre with 150 ms per cell, one
    // straight step and one diagonal, gives 1000, 1150 and 1362.
    for (std::size_t k = 2; k < n; ++k)
        path.m_cells[k].time = path.m_cells[k - 1].time + StepMs(path.m_cells[k].dir, msPerCell);
}

bool CPath::GetTotalTime(std::uint32_t& time) const {
    time = m_cells.empty() ? 0 : m_cells.back().time;
    return !m_cells.empty();
}

std::uint32_t CPath::GetDuration() const { return m_cells.empty() ? 0 : m_cells.back().time - m_cells.front().time; }

std::uint32_t CPath::GetFirstStepTime(std::uint32_t startTime, int msPerCell) const {
    return m_cells.size() < 2 ? startTime : startTime + FirstStepMs(m_startX, m_startY, m_cells[1], msPerCell);
}

int CPath::GetPosAtTime(std::uint32_t t, std::uint32_t& nextTime, int& x, int& y) const {
    // This -1 leaves the outputs untouched, unlike the -1 at the end of the walk, which fills them
    // with the last cell.
    if (m_cells.size() < 2 || m_cells.front().time == 0) return -1;
    if (t < m_cells.front().time) {
        nextTime = m_cells[1].time;
        x = m_cells[1].x;
        y = m_cells[1].y;
        return 0;
    }
    for (std::size_t i = 0; i + 1 < m_cells.size(); ++i)
        if (m_cells[i].time <= t && t < m_cells[i + 1].time) {
            nextTime = m_cells[i + 1].time;
            x = m_cells[i + 1].x;
            y = m_cells[i + 1].y;
            return static_cast<int>(i);
        }
    nextTime = m_cells.back().time;
    x = m_cells.back().x;
    y = m_cells.back().y;
    return -1;
}

// Meant for times that move forward: the search starts at the cursor, so a t before the cursor's
// segment finds nothing and yields the last cell. Reset the cursor before asking for an earlier
// time.
int CPath::GetInterpolatedPos(std::uint32_t t, float& x, float& y, int& dir) {
    if (m_cells.empty()) return -1;
    if (m_cells.size() >= 2 && t < m_cells.front().time) {
        x = static_cast<float>(m_cells[0].x);
        y = static_cast<float>(m_cells[0].y);
        dir = m_cells[1].dir;
        return 0;
    }
    std::size_t i = m_cursor > 0 ? static_cast<std::size_t>(m_cursor) : 0;
    for (; i + 1 < m_cells.size(); ++i) {
        const PathCell &a = m_cells[i], &b = m_cells[i + 1];
        if (!(a.time <= t && t < b.time)) continue;
        // The first segment starts from the exact sub-cell position, the later ones from cell
        // centres, so the walker does not jump when it sets off.
        const float ax = i == 0 ? m_startX : static_cast<float>(a.x), ay = i == 0 ? m_startY : static_cast<float>(a.y);
        const std::uint32_t span = b.time - a.time, f = t - a.time;
        // The test above guarantees a.time < b.time, so span is not zero. With times 1000 and
        // 1150, t 1060 gives k 0.4, and a walk from x 10 to 11 is at 10.4.
        const float k = static_cast<float>(f) / static_cast<float>(span);
        x = ax + (static_cast<float>(b.x) - ax) * k;
        y = ay + (static_cast<float>(b.y) - ay) * k;
        // The walker keeps the previous direction for the first half of the segment and turns to
        // the new one halfway.
        dir = t < a.time + span / 2 ? a.dir : b.dir;
        m_cursor = static_cast<int>(i);
        return m_cursor;
    }
    const PathCell& last = m_cells.back();
    x = static_cast<float>(last.x);
    y = static_cast<float>(last.y);
    dir = last.dir;
    return -1;
}
