// Whether a primitive's sub entries hold its own state, as
// CEffectPrimitive::SyncSubEntries leaves them when a script has set up a new
// primitive: the first drawn frame then shows every entry where the primitive is.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "effect/primitive/EffectPrimitive.h"

inline ::testing::AssertionResult SubEntriesSynced(const CEffectPrimitive& p) {
    const int n = std::min(p.m_subCount, kPrimitiveSubEntries);
    if (n < 1) return ::testing::AssertionFailure() << "no sub entry is in use";
    if (!p.m_sub.BlockOf(0)) return ::testing::AssertionFailure() << "no sub entry was written";
    for (int k = 0; k < n; ++k) {
        const PrimitiveSubEntry& e = p.m_sub[k];
        const bool same = e.pos.x == p.m_pos.x && e.pos.y == p.m_pos.y && e.pos.z == p.m_pos.z &&
                          e.radius == p.m_radius && e.size == p.m_size && e.heading == p.m_heading &&
                          e.rgb[0] == p.m_red && e.rgb[1] == p.m_green && e.rgb[2] == p.m_blue &&
                          e.alpha == p.m_alpha && e.argb == p.PackedColour(p.m_alpha) &&
                          std::memcmp(e.matrix, p.m_matrix, sizeof e.matrix) == 0 &&
                          std::memcmp(e.corners, p.m_corners, sizeof e.corners) == 0;
        if (!same)
            return ::testing::AssertionFailure()
                   << "sub entry " << k << " holds size " << e.size << ", colour (" << e.rgb[0] << ", " << e.rgb[1]
                   << ", " << e.rgb[2] << "), alpha " << e.alpha << "; the primitive has " << p.m_size << ", ("
                   << p.m_red << ", " << p.m_green << ", " << p.m_blue << "), " << p.m_alpha;
    }
    return ::testing::AssertionSuccess();
}
