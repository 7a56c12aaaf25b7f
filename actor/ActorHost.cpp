/*
 * Holds the single host pointer through which scene objects reach the game mode, and gives the
 * built-in host enough arithmetic to map cells and positions without a map. The pointer starts at
 * a static null host, so callers of ActorHost() need no null check. The random source is
 * independent of the host and keeps one state that all draws share.
 */
#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"

#include <cmath>

#include "actor/SceneObject.h"

namespace {

CNullActorHost g_nullHost;
CActorHost* g_host = &g_nullHost;
std::uint32_t g_randomState = 1;

}  // namespace

void CNullActorHost::CellToWorld(int x, int y, float* wx, float* wz) {
    const float size = GetCellSize();
    *wx = (static_cast<float>(x) + 0.5f) * size;
    *wz = (static_cast<float>(y) + 0.5f) * size;
}

void CNullActorHost::CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) {
    CellToWorld(x, y, wx, wz);
    const float cell = GetCellSize();
    *wx += cell * 0.0625f * static_cast<float>(subX - 8);
    *wz += cell * 0.0625f * static_cast<float>(subY - 8);
}

// Floor, not a plain cast, keeps cells right below zero: with a cell size of 5, wx -1 gives cx
// -0.2, so cell -1 and sub-cell 12 (0.8 * 16, truncated).
void CNullActorHost::WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) {
    const float size = GetCellSize();
    const float cx = wx / size, cy = wz / size;
    *x = static_cast<int>(std::floor(cx));
    *y = static_cast<int>(std::floor(cy));
    *subX = static_cast<int>((cx - static_cast<float>(*x)) * 16.0f);
    *subY = static_cast<int>((cy - static_cast<float>(*y)) * 16.0f);
}

void CNullActorHost::AddWorldObject(CSceneObject* object) { delete object; }

// Without a map every cell is free.
void CNullActorHost::GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x, int* y) {
    const float dx = fromX - targetX, dz = fromZ - targetZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Standing on the target gives no direction to divide by, so x and y keep the caller's values.
    if (length == 0.0f) return;
    const float reach = GetCellSize() * static_cast<float>(range);
    WorldToCell(targetX + dx / length * reach, targetZ + dz / length * reach, x, y);
}

void CNullActorHost::StepCellToward(int targetX, int targetY, int* x, int* y) {
    *x += (targetX > *x) - (targetX < *x);
    *y += (targetY > *y) - (targetY < *y);
}

CActorHost& ActorHost() { return *g_host; }

void SetActorHost(CActorHost* host) { g_host = host ? host : &g_nullHost; }

// The classic linear congruential generator, high bits 16..30.
int ActorRandom() {
    // Unsigned overflow wraps, which the generator relies on; from state 1 the first draw is
    // 2745024 >> 16 = 41.
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

void SeedActorRandom(std::uint32_t seed) { g_randomState = seed; }
