// Seeded random grounds for the comparisons with the plain references: extreme
// heights, +-0, level plateaus and tiled slopes, walls, shared and missing
// surfaces, lightmaps (whole and packed) and light.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "tests/support/SeededRandom.h"
#include "tools/writers/MapWriter.h"

namespace ref {

using Rng = SeededRandom;

inline const float kInf = std::numeric_limits<float>::infinity();
inline const float kNaN = std::numeric_limits<float>::quiet_NaN();
inline const float kMax = std::numeric_limits<float>::max();
// Levels of plateaus, then heights that only single corners take.
inline const float kLevels[] = {0.0f, -0.0f, -5.0f, 7.0f, 2.5f, -12.25f};
inline const float kExtremes[] = {kInf, -kInf, kMax, -kMax, 1e-40f, -1e-40f, 1e30f, -0.0f, kNaN};

inline float Level(Rng& rng) { return kLevels[rng.Below(static_cast<int>(std::size(kLevels)))]; }
inline float Extreme(Rng& rng) { return kExtremes[rng.Below(static_cast<int>(std::size(kExtremes)))]; }

struct RandomGround {
    GndWriteGround g;
    C3dVector light;
    float diffuse[3], ambient[3];
    bool lightmaps = false;
};

// A ground of minSide..maxWidth x minSide..maxHeight cells.
inline RandomGround MakeGround(std::uint32_t seed, int minSide = 1, int maxWidth = 13, int maxHeight = 11) {
    Rng rng(seed);
    RandomGround out;
    GndWriteGround& g = out.g;
    g.width = minSide + rng.Below(maxWidth - minSide + 1);
    g.height = minSide + rng.Below(maxHeight - minSide + 1);
    const float zooms[] = {10.0f, 5.0f, 2.5f, 0.75f, 12.0f, 1.0f, 3.3f, 0.1f};
    g.zoom = zooms[rng.Below(8)];
    g.minor = rng.Chance(50) ? 7 : 8;
    g.textures = {"ground0.bmp", "ground1.bmp"};
    const int lightmaps = rng.Below(5);
    for (int i = 0; i < lightmaps; ++i) {
        GndWriteGround::Lightmap lm;
        for (auto& b : lm) b = static_cast<std::uint8_t>(rng.Next());
        g.lightmaps.push_back(lm);
    }
    const int cells = g.width * g.height;
    const int oneColour = rng.Chance(30) ? 100 : 40;
    const auto addSurface = [&] {
        GndWriteGround::Surface s;
        for (int k = 0; k < 4; ++k) s.u[k] = rng.Unit(), s.v[k] = rng.Unit();
        s.texture = static_cast<std::int16_t>(rng.Below(4) - 1);  // -1 and 2: none
        s.lightmap = static_cast<std::uint16_t>(rng.Below(lightmaps + 2));  // some past the lightmaps
        // One colour across a plateau now and then, so that level groups share their bases.
        s.colour = rng.Below(100) < oneColour ? 0xFF8040C0u : rng.Next();
        g.surfaces.push_back(s);
        return static_cast<std::int32_t>(g.surfaces.size() - 1);
    };
    for (int i = 0; i < cells; ++i) addSurface();
    // Plateaus of a region size (wide ones on a quarter of the maps), a tile of slopes repeated, or heights
    // anywhere.
    const bool plateaus = rng.Chance(25);
    const int region = plateaus ? 12 + rng.Below(20) : 1 + rng.Below(8);
    const bool tiled = !plateaus && rng.Chance(30);
    std::vector<float> regionLevels(64);
    for (float& v : regionLevels) v = rng.Chance(plateaus ? 3 : 10) ? Extreme(rng) : Level(rng);
    float tile[4][2][4];
    for (auto& column : tile)
        for (auto& cell : column)
            for (float& v : cell) v = rng.Quarter(-3, 3);
    const int levelShare = plateaus ? 100 : rng.Below(101);
    for (int i = 0; i < cells; ++i) {
        const int x = i % g.width, z = i / g.width;
        GndWriteGround::Cube c;
        if (tiled) {
            std::copy(tile[x % 4][z % 2], tile[x % 4][z % 2] + 4, c.height);
        } else if (rng.Below(100) < levelShare) {
            const float level = regionLevels[static_cast<std::size_t>((x / region + 7 * (z / region)) % 64)];
            std::fill(c.height, c.height + 4, level);
            if (rng.Chance(levelShare == 100 ? 1 : 8)) c.height[rng.Below(4)] += 1.5f;
        } else {
            for (float& v : c.height) v = rng.Chance(6) ? Extreme(rng) : rng.Quarter(-8, 8);
        }
        c.top = i;
        // Whole plateaus have few cells without a top of their own.
        switch (rng.Below(levelShare == 100 ? 80 : 12)) {
        case 0: c.top = -1; break;
        case 1: c.top = rng.Below(cells); break;  // named twice
        case 2: c.top = 1 << 20; break;
        case 3: c.top = -7; break;
        default: break;
        }
        if (rng.Chance(30)) c.front = rng.Chance(70) ? addSurface() : rng.Below(static_cast<int>(g.surfaces.size()));
        if (rng.Chance(30)) c.right = rng.Chance(70) ? addSurface() : rng.Below(static_cast<int>(g.surfaces.size()));
        g.cubes.push_back(c);
    }
    for (int i = rng.Below(3); i > 0; --i) addSurface();  // named by no cube
    out.light = rng.Chance(80) ? C3dVector(rng.Unit() - 0.5f, rng.Unit(), rng.Unit() - 0.5f).Normalized()
                               : C3dVector(0, 1, 0);
    for (int k = 0; k < 3; ++k) {
        out.diffuse[k] = 1.3f * rng.Unit();
        out.ambient[k] = 0.6f * rng.Unit();
    }
    out.lightmaps = rng.Chance(50);
    return out;
}

// The attribute file of a ground of w x h cells: twice its cells each way, or a little more or less; half
// the corners at one level.
inline std::vector<std::uint8_t> MakeAttrFile(Rng& rng, int groundWidth, int groundHeight) {
    const int w = 2 * groundWidth + (rng.Chance(20) ? rng.Below(7) - 3 : 0);
    const int h = 2 * groundHeight + (rng.Chance(20) ? rng.Below(7) - 3 : 0);
    std::vector<GatWriteCell> cells(static_cast<std::size_t>(std::max(w, 1) * std::max(h, 1)));
    const float level = Level(rng);
    for (GatWriteCell& c : cells)
        for (float& v : c.height) v = rng.Chance(50) ? level : rng.Chance(3) ? Extreme(rng) : rng.Quarter(-9, 9);
    return WriteGat(std::max(w, 1), std::max(h, 1), cells);
}

}  // namespace ref
