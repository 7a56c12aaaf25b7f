/*
 * Loads a map's attribute grid and answers questions about it in world coordinates, with the grid
 * centred on the origin. Loading empties the object first and fills it only when parsing succeeds,
 * so a refused file leaves a grid of 0 x 0. Position queries go through Locate, which turns a
 * world position into a cell and an offset, while the range queries work on cell rectangles cut to
 * the grid. Cell storage passes between objects through one spare buffer under a lock.
 */
#include "engine/scene/3dAttr.h"

#include <algorithm>
#include <mutex>

#include "engine/math/Intersect.h"
#include "engine/scene/SceneGraphRanges.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

bool C3dAttr::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

namespace {

// The storage of the last grid let go: the next map's grid reuses its pages. Either thread may load.
std::mutex g_spareLock;
std::vector<GatCell> g_spareCells;

}  // namespace

bool C3dAttr::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    // Must come before the spare storage is taken: it puts this object's own cells there, so
    // reloading the same object can write into the memory it just gave up.
    Reset();
    GatFileData file;
    {
        const std::lock_guard<std::mutex> lock(g_spareLock);
        file.cells.swap(g_spareCells);
    }
    switch (const GatResult r = ParseGat(static_cast<const std::uint8_t*>(data), size, file)) {
    case GatResult::Ok: break;
    case GatResult::BadMagic:
        ErrorMsg("Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 MAPWRIGHT 에서 교정하세요");
        return false;
    case GatResult::BadVersion: ErrorMsg("C3dAttr::Unsupported Version"); return false;
    default: Trace("attributes %s refused: %s\n", name ? name : "", GatResultText(r)); return false;
    }
    m_width = file.width;
    m_height = file.height;
    m_cells = std::move(file.cells);
    return true;
}

void C3dAttr::Reset() {
    m_width = 0;
    m_height = 0;
    // The cells go along with the storage: the next parse writes over them.
    {
        const std::lock_guard<std::mutex> lock(g_spareLock);
        // Only the larger of the two buffers is worth keeping. After a swap m_cells holds the
        // smaller one, which is freed below, outside the lock.
        if (m_cells.capacity() > g_spareCells.capacity()) m_cells.swap(g_spareCells);
    }
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    std::vector<GatCell>().swap(m_cells);
}

bool C3dAttr::Locate(float x, float z, int& column, int& row, float& fx, float& fz) const {
    const float s = static_cast<float>(m_cellSize);
    if (!(s > 0.0f)) return false;
    // Moves the origin from the grid's centre to its corner. With 100 cells of size 5, x = 12
    // becomes 262, and 262 / 5 = 52.4 gives column 52.
    fx = static_cast<float>(m_width) * s * 0.5f + x;
    fz = static_cast<float>(m_height) * s * 0.5f + z;
    const float cx = fx / s, cz = fz / s;
    // Truncation toward zero: a position less than a cell left of the grid is in column 0.
    if (!(cx > -1.0f && cx < static_cast<float>(m_width) && cz > -1.0f && cz < static_cast<float>(m_height)))
        return false;
    column = static_cast<int>(cx);
    row = static_cast<int>(cz);
    // Needed for an empty grid: with width 0 a cx of -0.5 passes the test above and truncates to
    // column 0, which does not exist.
    return column < m_width && row < m_height;
}

int C3dAttr::GetCellType(float x, float z) const {
    int c = 0, r = 0;
    float fx = 0, fz = 0;
    if (Locate(x, z, c, r, fx, fz)) return GetCell(c, r)->type;
    // Converting a float outside the int range, or NaN, is undefined in C++, so such a coordinate
    // is shown as 0.
    const auto Whole = [](float f) { return f > -2147483648.0f && f < 2147483648.0f ? static_cast<int>(f) : 0; };
    ErrorMsgNumber(Whole(x));
    ErrorMsgNumber(Whole(z));
    return 1;
}

float C3dAttr::GetHeight(float x, float z) const {
    int c = 0, r = 0;
    float fx = 0, fz = 0;
    if (!Locate(x, z, c, r, fx, fz)) return 0.0f;
    const float s = static_cast<float>(m_cellSize);
    const GatCell& cell = *GetCell(c, r);
    const float tx = fx - s * static_cast<float>(c), tz = fz - s * static_cast<float>(r);
    // Blends along z on both sides of the cell, then along x between them. With corner heights 0,
    // 10, 20, 30, size 5, tx = 2 and tz = 1, a is 4, b is 14 and the height is 4 + 2 * 10 / 5 = 8.
    const float a = cell.height[0] + tz * (cell.height[2] - cell.height[0]) / s;
    const float b = cell.height[1] + tz * (cell.height[3] - cell.height[1]) / s;
    return a + tx * (b - a) / s;
}

float C3dAttr::RayCellDistance(const C3dRay& ray, int cellX, int cellY) const {
    float best = 999999.0f;
    const GatCell* cell = GetCell(cellX, cellY);
    if (!cell) return best;
    const float s = static_cast<float>(m_cellSize);
    const float x0 = static_cast<float>(cellX - m_width / 2) * s, x1 = x0 + s;
    const float z0 = static_cast<float>(cellY - m_height / 2) * s, z1 = z0 + s;
    const C3dVector p0(x0, cell->height[0], z0), p1(x1, cell->height[1], z0), p2(x0, cell->height[2], z1),
        p3(x1, cell->height[3], z1);
    float u = 0, v = 0, t = 0;
    // The cell is split along the diagonal from p1 to p2, and the nearer hit of the two triangles
    // wins.
    if (IntersectRayTriangle(ray, p0, p1, p2, u, v, t) && t < best) best = t;
    if (IntersectRayTriangle(ray, p1, p3, p2, u, v, t) && t < best) best = t;
    return best;
}

void C3dAttr::GetHeightRange(int left, int top, int right, int bottom, float& lowest, float& highest) const {
    std::vector<float> low, high;
    GetHeightRanges({CellRect{left, top, right, bottom}}, low, high);
    lowest = low[0];
    highest = high[0];
}

void C3dAttr::GetHeightRanges(const std::vector<CellRect>& rects, std::vector<float>& lowest,
                              std::vector<float>& highest) const {
    // The part inside the grid; with no cell the starting values (a rectangle of no rows also keeps them).
    const auto clip = [&](const CellRect& r, CellRect& in) {
        in = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_width - 1), std::min(r.bottom, m_height - 1)};
        return in.left <= in.right && in.top <= in.bottom;
    };
    // The starting pair is inverted, so the first cell read replaces both values, and a lowest
    // above the highest tells the caller that no cell was covered.
    const SpanStart start{999999.0f, -999999.0f};
    const auto cells = [&](int y, int x0, int x1, float* lo, float* hi) {
        const GatCell* first = GetCell(x0, y);
        // x1 is inclusive, hence the + 1 for the end pointer. The row is read straight through
        // from its first cell, which relies on the clipped rectangle lying inside the grid.
        WidenByGatCells(first, first + (x1 - x0 + 1), lo, hi);
    };
    ClippedSpanRanges(rects, clip, start, start, m_width, lowest, highest, cells);
}

// Whole coordinates give a cell's low corner and a half more gives its middle: with width 100 and
// size 5, cell 52 lies at 10 and 52.5 at 12.5.
void C3dAttr::CellToWorld(float cellX, float cellY, float& x, float& z) const {
    const float s = static_cast<float>(m_cellSize);
    x = (cellX - static_cast<float>(m_width / 2)) * s;
    z = (cellY - static_cast<float>(m_height / 2)) * s;
}
