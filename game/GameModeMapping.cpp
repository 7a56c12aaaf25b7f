// Cell, world and screen mapping of the game mode: reads the world's
// attribute grid, sends nothing. Float expressions are single precision.
#include <cmath>
#include <cstdlib>

#include "engine/path/PathFinder.h"
#include "engine/scene/3dAttr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"

namespace {

// The fixed order in which a cell's neighbours are tried.
constexpr int kNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
constexpr int kWalkSpeed = 150;

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

namespace {
// Null for a missing world as well as for a world without a grid, so callers need a single test.
const C3dAttr* AttrOf(const CWorld* world) { return world ? world->m_attr : nullptr; }
}  // namespace

// World zero lies at the middle of the grid. With cell size 5 and width 100, wx -7.5 gives -1.5 +
// 50 = 48.5, so cell 48. Without a grid the outputs stay unwritten, so callers must set them
// first.
void CGameMode::WorldToCell(float wx, float wz, int* x, int* y) const {
    const C3dAttr* attr = AttrOf(m_world.get());
    if (!attr || attr->m_cellSize == 0) return;
    const float size = static_cast<float>(attr->m_cellSize);
    *x = static_cast<int>(std::floor(wx / size + static_cast<float>(attr->m_width / 2)));
    *y = static_cast<int>(std::floor(wz / size + static_cast<float>(attr->m_height / 2)));
}

// Adds the position inside the cell in sixteenths: the 48.5 of the example above gives cell 48 and
// sub-cell 8.
void CGameMode::WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) const {
    const C3dAttr* attr = AttrOf(m_world.get());
    if (!attr || attr->m_cellSize == 0) return;
    WorldToCell(wx, wz, x, y);
    const float size = static_cast<float>(attr->m_cellSize);
    const float fx = wx / size + static_cast<float>(attr->m_width / 2) - static_cast<float>(*x);
    const float fz = wz / size + static_cast<float>(attr->m_height / 2) - static_cast<float>(*y);
    // A fraction rounded up to a whole cell gives sub-cell 0, not 16.
    *subX = static_cast<int>(std::floor(fx * 16.0f)) % 16;
    *subY = static_cast<int>(std::floor(fz * 16.0f)) % 16;
}

// Gives the centre of the cell: with size 5 and width 100, cell 48 becomes 5 * (48 - 50) + 2.5 =
// -7.5.
void CGameMode::CellToWorld(int x, int y, float* wx, float* wz) const {
    const C3dAttr* attr = AttrOf(m_world.get());
    if (!attr) return;
    const float size = static_cast<float>(attr->m_cellSize);
    *wx = size * (static_cast<float>(x) - static_cast<float>(attr->m_width) * 0.5f) + size * 0.5f;
    *wz = size * (static_cast<float>(y) - static_cast<float>(attr->m_height) * 0.5f) + size * 0.5f;
}

// Measures from the cell's low corner, 0.0625 being one sixteenth, so sub-cell 8 gives the same
// centre as CellToWorld.
void CGameMode::CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) const {
    const C3dAttr* attr = AttrOf(m_world.get());
    if (!attr) return;
    const float size = static_cast<float>(attr->m_cellSize);
    *wx = (static_cast<float>(x) - static_cast<float>(attr->m_width) * 0.5f + static_cast<float>(subX) * 0.0625f) * size;
    *wz = (static_cast<float>(y) - static_cast<float>(attr->m_height) * 0.5f + static_cast<float>(subY) * 0.0625f) * size;
}

int CGameMode::GetCellType(int x, int y) const {
    const C3dAttr* attr = AttrOf(m_world.get());
    const GatCell* cell = attr ? attr->GetCell(x, y) : nullptr;
    // A missing grid or cell reads as type 1, which IsCellBlocked treats as blocked, so callers
    // need no bounds check of their own.
    return cell ? cell->type : 1;
}

bool CGameMode::IsCellBlocked(int x, int y) const {
    const int type = GetCellType(x, y);
    return type == 1 || type == 5;
}

bool CGameMode::IsCellOccupied(int x, int y) const {
    for (const auto& entry : m_npcPositions)
        if (entry.second.x == x && entry.second.y == y) return true;
    return false;
}

// The range is a square that includes its edge: with range 2, a cell 2 away on both axes is
// inside, one 3 away on a single axis is not.
bool CGameMode::IsInCellRange(int ax, int ay, int bx, int by, int range) {
    return std::abs(ax - bx) <= range && std::abs(ay - by) <= range;
}

void CGameMode::StepCellToward(int targetX, int targetY, int* x, int* y) const {
    // Keeps the start cell, because the loop below overwrites the outputs while it tries
    // neighbours.
    const int fromX = *x, fromY = *y;
    const int stepX = fromX + Sign(targetX - fromX), stepY = fromY + Sign(targetY - fromY);
    if (!IsCellBlocked(stepX, stepY)) {
        *x = stepX;
        *y = stepY;
        return;
    }
    // The fallback follows the table order, not the target's direction. From (10, 10) with (11,
    // 10) blocked, the next candidate is (11, 11).
    for (const auto& n : kNeighbours) {
        *x = fromX + n[0];
        *y = fromY + n[1];
        if (!IsCellBlocked(*x, *y)) return;
    }
}

// Moves the axes independently and leaves one that already matches. The grid is not consulted, so
// the result may be a blocked cell. With stride 2, x goes from 4 to 6 on its way to 10.
void CGameMode::StepCellsBy(int targetX, int targetY, int* x, int* y, int stride) {
    if (*x != targetX) *x += targetX > *x ? stride : -stride;
    if (*y != targetY) *y += targetY > *y ? stride : -stride;
}

void CGameMode::GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x,
                                int* y) const {
    const float dx = fromX - targetX, dz = fromZ - targetZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0f) return;  // the attack step never approaches a target it stands on
    const float reach = 5.0f * static_cast<float>(range);
    int cx = 0, cy = 0;
    // Picks the point on the line from the target back to the start, at reach from the target.
    // From (30, 40) to a target at (0, 0) with range 2, the length is 50, reach is 10 and the
    // point is (6, 8).
    WorldToCell(targetX + dx / length * reach, targetZ + dz / length * reach, &cx, &cy);
    *x = cx;
    *y = cy;
    if (!IsCellBlocked(cx, cy)) return;
    for (const auto& n : kNeighbours) {
        *x = cx + n[0];
        *y = cy + n[1];
        if (!IsCellBlocked(*x, *y)) return;
    }
}

bool CGameMode::IsReachable(int startX, int startY, int startSubX, int startSubY, int goalX, int goalY) const {
    CPath path;
    // The path finder is shared, so it is pointed at the current grid before each search. The path
    // itself is dropped; just the yes or no is used.
    g_pathFinder.SetAttr(AttrOf(m_world.get()));
    return g_pathFinder.FindPath(NowMs(), startX, startY, startSubX, startSubY, goalX, goalY, kWalkSpeed, path);
}

namespace {
// False without world, player or grid, so callers do not go on with the zeros they started from.
bool PlayerCell(const CGameMode& mode, int* x, int* y, int* subX, int* subY) {
    const CWorld* world = mode.GetWorld();
    if (!world || !world->m_player || !world->m_attr) return false;
    const C3dVector pos = world->GetPlayerPos();
    mode.WorldToCellSub(pos.x, pos.z, x, y, subX, subY);
    return true;
}
}  // namespace

bool CGameMode::CanMoveToCell(int x, int y) const {
    if (IsCellBlocked(x, y)) return false;
    // A cell that is already the pending destination is refused, so the same move is not asked for
    // twice.
    if (x == m_pendingMoveCell.x && y == m_pendingMoveCell.y && m_hasPendingMove) return false;
    int px = 0, py = 0, sx = 0, sy = 0;
    if (!PlayerCell(*this, &px, &py, &sx, &sy)) return false;
    if (!IsReachable(px, py, sx, sy, x, y)) return false;
    return !IsCellOccupied(x, y);
}

// On entry x and y name the wanted cell. The search runs from there toward the player, and they
// are overwritten just on success.
bool CGameMode::FindFreeCellOnLine(int* x, int* y) const {
    int px = 0, py = 0, sx = 0, sy = 0;
    if (!PlayerCell(*this, &px, &py, &sx, &sy)) return false;
    const int dx = px - *x, dy = py - *y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // The longer axis being zero means that both are, so the player stands on the cell. Returning
    // here also prevents a division by zero below.
    if (xMajor ? dx == 0 : dy == 0) return false;
    const auto usable = [this](int cx, int cy) { return !IsCellBlocked(cx, cy) && !IsCellOccupied(cx, cy); };
    const int step = Sign(xMajor ? dx : dy);
    bool found = false;
    int fx = 0, fy = 0;
    for (int major = xMajor ? *x : *y; !found && major != (xMajor ? px : py); major += step) {
        // Follows the line by integer division. From (10, 10) to a player at (16, 13), column 12
        // gives 2 * 3 / 6 + 10 = 11, so the cell tried is (12, 11).
        const int minor = xMajor ? (major - *x) * dy / dx + *y : (major - *y) * dx / dy + *x;
        const int cx = xMajor ? major : minor, cy = xMajor ? minor : major;
        if (usable(cx, cy)) {
            fx = cx, fy = cy, found = true;
            break;
        }
        for (const auto& n : kNeighbours) {
            if (usable(cx + n[0], cy + n[1])) {
                fx = cx + n[0], fy = cy + n[1], found = true;
                break;
            }
        }
    }
    // The first candidate is final even when no path reaches it.
    if (!found || !IsReachable(px, py, sx, sy, fx, fy)) return false;
    *x = fx;
    *y = fy;
    return true;
}
