/*
 * Looks up how many cells a skill covers and draws a turning, pulsing decal over that square on
 * the ground. Messages set the cell, the caster, the end time and the skill; Render then draws
 * cell by cell and advances the angle. OnProcess keeps the marker until the clock passes the end
 * time, so a marker that was given no end time ends at once.
 */
#include "actor/world/TargetMarker.h"

#include <cmath>
#include <initializer_list>

#include "actor/ActorHost.h"
#include "platform/time/Clock.h"

namespace {

constexpr char kDecalTexture[] = "effect\\magic_target.tga";

struct AreaRow {
    int size;
    std::initializer_list<int> skills;
};

const AreaRow kAreas[] = {
    {3, {11, 25, 47, 69, 80, 86, 88, 110, 129, 130, 137, 140, 381, 483, 2261}},
    {5, {17, 21, 70, 91, 92, 484, 2005, 2032, 2044}},
    {7, {79, 478, 2237, 2450, 2452, 2453, 2454}},
    {9, {83, 89, 2008, 2260, 2446, 2447}},
    {11, {85, 2449}},
    {30, {2213}},
};

}  // namespace

// A linear search through the rows: skill 89 gives 9, and an id in no row gives 0.
int GetSkillAreaSize(int skillId) {
    for (const AreaRow& row : kAreas)
        for (int skill : row.skills)
            if (skill == skillId) return row.size;
    return 0;
}

bool CGroundTargetMarker::OnProcess() { return m_endTime >= NowMs(); }

std::intptr_t CGroundTargetMarker::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                           std::intptr_t v3) {
    switch (message) {
    case AM_SET_TARGET_POS:
        m_cellX = static_cast<std::int32_t>(v1);
        m_cellY = static_cast<std::int32_t>(v2);
        return 0;
    case AM_SET_KIND: m_casterId = static_cast<std::int32_t>(v1); return 0;
    case AM_MARKER_VALUE: m_endTime = static_cast<std::uint32_t>(v1); return 0;
    case AM_MARKER_CELLS:
        // One border cell on each side: an area of 9 gives 11. The size is at least 2 here, so the
        // division below cannot meet zero.
        m_size = GetSkillAreaSize(static_cast<int>(v1)) + 2;
        // Larger decals turn more slowly, which keeps the speed of their edge about the same.
        m_angleStep = 0.5f / static_cast<float>(m_size);
        return 0;
    default: return CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
    }
}

void CGroundTargetMarker::Render(const C3dMatrix& view) {
    CActorHost& host = ActorHost();
    const float h = static_cast<float>(m_size) / 2.0f;
    // Cells left of and above the centre. A size of 5 covers -2 to 2; an even size of 32 covers
    // -16 to 15.
    const int k = m_size / 2;
    const float s = std::sin(m_decalAngle), c = std::cos(m_decalAngle);
    // Alpha swings between 88 and 168 with the angle, so the pulse follows the rotation.
    const auto alpha = static_cast<std::uint32_t>(128 + static_cast<int>(40.0f * s));
    const std::uint32_t colour = alpha << 24 | 0x00FFFFFFu;
    const float size = static_cast<float>(m_size);
    for (int i = 0; i < m_size; ++i)
        for (int j = 0; j < m_size; ++j) {
            const int corners[4][2] = {{i, j}, {i, j + 1}, {i + 1, j}, {i + 1, j + 1}};
            float uv[8];
            for (int n = 0; n < 4; ++n) {
                // Each corner is taken relative to the middle, rotated, then moved back and scaled
                // to texture units. At angle 0 this gives u = j / size and v = i / size, so the
                // cells together show one picture.
                const float a = static_cast<float>(corners[n][0]) - h, b = static_cast<float>(corners[n][1]) - h;
                uv[2 * n] = (h + a * s + b * c) / size;
                uv[2 * n + 1] = (h + a * c - b * s) / size;
            }
            host.DrawCellDecal(view, m_cellX + j - k, m_cellY + i - k, colour, kDecalTexture, uv);
        }
    // Advanced per drawn frame, not by the clock, so the speed of turning follows the frame rate.
    m_decalAngle += m_angleStep;
}
