// A plain ground build and its height ranges, one rule after the other with no
// lanes or shortcuts, for comparing the program's ground with on random maps.
// Read from the ground file's records as written, not from the program's mesh.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/device/3dTexture.h"
#include "engine/math/Vector.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/Ground.h"
#include "tools/writers/MapWriter.h"

namespace ref {

// Comparing bit patterns is stricter than ==: 0 and -0 differ, while a NaN equals an identical
// NaN. memcpy avoids the undefined behaviour of reading a float through an integer pointer.
inline std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

struct Vertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t colour = 0;
    float u = 0, v = 0;
};

// A top's vertices run low x and low z, high x and low z, low x and high z, then both high. The
// texture belongs to the texture manager and is null when the record names none. gndColour is the
// file's colour before lighting.
struct Surface {
    Vertex v[4];
    const CTexture* texture = nullptr;
    int lightmap = -1;  // index into the lightmaps, -1 for none
    std::uint32_t gndColour = 0;
};

// The three surface numbers index Ground::surfaces, with -1 for a side that isn't built. The
// colour stays white unless the top has a lightmap.
struct Cell {
    float height[4] = {};
    int top = -1, front = -1, right = -1;
    std::uint8_t colour[3] = {255, 255, 255};
};

// The corner texels and coordinates follow the same corner order as a top's vertices, and centre
// feeds the cell colour.
struct Lightmap {
    std::uint8_t centre[3] = {};
    std::size_t atlas = 0;
    float lu[4] = {}, lv[4] = {};
    std::uint32_t corners[4] = {};
};

struct Ground {
    int width = 0, height = 0;
    float zoom = 10;
    std::vector<Cell> cells;
    std::vector<Surface> surfaces;
    std::vector<Lightmap> lightmaps;

    // The bounds are tested before the index is formed, since x = -1 on row 1 would otherwise land
    // on the last cell of row 0.
    const Cell* At(int x, int z) const {
        return x >= 0 && z >= 0 && x < width && z < height ? &cells[static_cast<std::size_t>(x + z * width)] : nullptr;
    }

    // Outside the grid 0 and 0; else from 999999 and -999999 over the top's four vertices.
    void CellTopRange(int x, int z, float& lowest, float& highest) const {
        const Cell* c = At(x, z);
        if (!c) {
            lowest = highest = 0;
            return;
        }
        lowest = 999999;
        highest = -999999;
        // A cell inside the grid without a top keeps the start values, so lowest is greater than
        // highest; callers must expect that.
        if (c->top < 0) return;
        for (const Vertex& v : surfaces[static_cast<std::size_t>(c->top)].v) {
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
        }
    }

    // A bound outside the grid, or fewer than two columns or rows: 0 and 0. Else from 1,000,000 and
    // -1,000,000 over the vertices of every top in the rectangle.
    void HeightRange(const CellRect& r, float& lowest, float& highest) const {
        lowest = highest = 0;
        // With both corners inside the grid, the cells between them are too, which is why At can
        // be dereferenced in the loop without a check.
        if (!At(r.left, r.top) || !At(r.right, r.bottom) || r.left >= r.right || r.top >= r.bottom) return;
        lowest = 1000000;
        highest = -1000000;
        for (int z = r.top; z <= r.bottom; ++z)
            for (int x = r.left; x <= r.right; ++x) {
                const Cell& c = *At(x, z);
                if (c.top < 0) continue;
                for (const Vertex& v : surfaces[static_cast<std::size_t>(c.top)].v) {
                    lowest = std::min(lowest, v.y);
                    highest = std::max(highest, v.y);
                }
            }
    }

    // The cell colour under a world point; 255s outside.
    void CellColour(float x, float z, std::uint8_t rgb[3]) const {
        // floor and not a plain cast, which rounds toward zero. With zoom 10 and width 4, x = -5
        // gives -1 + 2 = cell 1, which spans -10 to 0; a cast would give cell 2.
        const int cx = static_cast<int>(std::floor(x / zoom)) + width / 2;
        const int cz = static_cast<int>(std::floor(z / zoom)) + height / 2;
        const Cell* c = At(cx, cz);
        for (int k = 0; k < 3; ++k) rgb[k] = c ? c->colour[k] : 255;
    }
};

// The image fraction of a texture: image size over texture size, 1 without sizes.
inline void Fraction(const CTexture* t, float& fu, float& fv) {
    fu = fv = 1;
    // The cast gives null for a null texture as well as for another type, and both keep the
    // fraction 1. The size test prevents a division by zero. A 100-pixel image in a 128-pixel
    // texture gives 0.78125.
    const auto* t3 = dynamic_cast<const C3dTexture*>(t);
    if (!t3 || t3->m_width == 0 || t3->m_height == 0) return;
    fu = static_cast<float>(t3->m_imageWidth) / static_cast<float>(t3->m_width);
    fv = static_cast<float>(t3->m_imageHeight) / static_cast<float>(t3->m_height);
}

// The ground g (whose file res was read from) built under light L, diffuse D and ambient A.
inline Ground Build(const GndWriteGround& g, const CGndRes& res, const C3dVector& L, const float* D, const float* A,
                    bool lightmapsOn) {
    // The order matters: lightmaps come first because surfaces and cell colours refer to them,
    // then the normals of the whole grid, because a top's corners also use the cells after it.
    Ground out;
    out.width = g.width;
    out.height = g.height;
    out.zoom = g.zoom;
    const int w = g.width, h = g.height;
    const int count = static_cast<int>(g.surfaces.size());
    out.cells.assign(static_cast<std::size_t>(w * h), Cell());
    // A surface that no cube refers to stays as default-constructed here. If several sides name
    // the same surface, the last one filled wins, going row by row and top, front, right within a
    // cell.
    out.surfaces.assign(g.surfaces.size(), Surface());

    if (lightmapsOn) {
        out.lightmaps.resize(g.lightmaps.size());
        for (std::size_t k = 0; k < g.lightmaps.size(); ++k) {
            // A lightmap is 8 x 8 texels: 64 alpha bytes, then 64 colour triples. Row 1, column 1
            // is texel 9, with its alpha at byte 9 and its colour at bytes 91 to 93.
            std::uint8_t lm[256];
            res.GetLightmap(k, lm);
            const auto texel = [&](int r, int j) {
                const int i = 8 * r + j;
                return std::uint32_t{lm[i]} << 24 | std::uint32_t{lm[64 + 3 * i]} << 16 |
                       std::uint32_t{lm[65 + 3 * i]} << 8 | lm[66 + 3 * i];
            };
            Lightmap& info = out.lightmaps[k];
            // An atlas holds 32 x 32 tiles of 8 texels, 256 each way. Lightmap 1061 is tile 37 of
            // atlas 1, at column 5 and row 1.
            const int tile = static_cast<int>(k % 1024), col = tile % 32, row = tile / 32;
            const auto coord = [](int v) { return std::min(1.0f, std::max(0.0f, static_cast<float>(v) / 256)); };
            // The coordinates stop one texel inside the tile, which keeps filtering from reaching
            // into the neighbouring tile. Column 5 runs from 41/256 to 47/256.
            const float u0 = coord(8 * col + 1), u1 = coord(8 * col + 7), v0 = coord(8 * row + 1), v1 = coord(8 * row + 7);
            const float lu[4] = {u0, u1, u0, u1}, lv[4] = {v0, v0, v1, v1};
            std::copy(lu, lu + 4, info.lu);
            std::copy(lv, lv + 4, info.lv);
            // Texel 36 is row 4, column 4, and its colour sits at bytes 172 to 174.
            info.centre[0] = lm[64 + 3 * 36];
            info.centre[1] = lm[65 + 3 * 36];
            info.centre[2] = lm[66 + 3 * 36];
            info.corners[0] = texel(1, 1);
            info.corners[1] = texel(1, 5);
            info.corners[2] = texel(5, 1);
            info.corners[3] = texel(5, 5);
            info.atlas = k / 1024;
        }
    }

    const auto cube = [&](int x, int z) -> const GndWriteGround::Cube& {
        return g.cubes[static_cast<std::size_t>(x + z * w)];
    };
    const auto inside = [&](int x, int z) { return x >= 0 && z >= 0 && x < w && z < h; };
    // File indices may be negative or too large; both mean that the side has no surface.
    const auto inTable = [&](std::int32_t i) { return i >= 0 && i < count; };
    const auto hasTop = [&](int x, int z) { return inside(x, z) && inTable(cube(x, z).top); };

    // The two triangle normals of every top; zero without one.
    std::vector<C3dVector> n1(static_cast<std::size_t>(w * h)), n2(static_cast<std::size_t>(w * h));
    const float zoom = g.zoom;
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            if (!hasTop(x, z)) continue;
            const float* hh = cube(x, z).height;
            const std::size_t i = static_cast<std::size_t>(x + z * w);
            // The first triangle joins corners 0, 1 and 2, the second 1, 2 and 3. Flat ground
            // gives (0, 1, 0). With zoom 10, corner 0 at height 10 and the others at 0, the first
            // normal is (100, 100, 100) before normalizing.
            n1[i] = C3dVector(zoom * (hh[0] - hh[1]), zoom * zoom, zoom * (hh[0] - hh[2])).Normalized();
            n2[i] = C3dVector(zoom * (hh[2] - hh[3]), zoom * zoom, zoom * (hh[1] - hh[3])).Normalized();
        }
    // No bounds check here: neighbours are read only after meets has confirmed that they are
    // inside the grid.
    const auto N1 = [&](int x, int z) { return n1[static_cast<std::size_t>(x + z * w)]; };
    const auto N2 = [&](int x, int z) { return n2[static_cast<std::size_t>(x + z * w)]; };
    const auto Both = [&](int x, int z) { return N1(x, z) + N2(x, z); };
    // A neighbour's triangles count where it exists and meets the corner at the same height.
    const auto meets = [&](int x, int z, int corner, float height) {
        // inside must come first, as cube would index beyond the grid. The heights must match
        // exactly, so a small step already splits the shading. A neighbour without a top passes
        // but adds a zero vector.
        return inside(x, z) && cube(x, z).height[corner] == height;
    };

    // The base colour of a vertex: the file colour of the top of the cell whose corner 0 lies there, black without.
    const auto base = [&](int x, int z) -> std::uint32_t {
        return hasTop(x, z) ? g.surfaces[static_cast<std::size_t>(cube(x, z).top)].colour : 0;
    };
    const auto shade = [&](const C3dVector& n, std::uint32_t colour) {
        // A surface facing away from the light gets no diffuse part, only ambient.
        float s = n.Dot(L);
        if (s <= 0) s = 0;
        std::uint32_t out = 0xFF000000;
        for (int c = 0; c < 3; ++c) {
            // The factor is capped at 1, so light never brightens the file's colour, and the
            // product is truncated. With s = 0.5, diffuse 0.5 and ambient 0.25 the factor is 0.5,
            // and a channel of 201 becomes 100.
            const float factor = std::min(1.0f, s * D[c] + A[c]);
            const int shift = 16 - 8 * c;
            const auto channel = static_cast<std::uint32_t>(static_cast<float>((colour >> shift) & 0xFF) * factor);
            out |= (channel & 0xFF) << shift;
        }
        return out;
    };
    // The texture manager's answer for each name, asked once.
    std::vector<const CTexture*> textures;
    // Each answer is stored whatever it is, so the positions stay the same as in the file's
    // texture list.
    for (const std::string& name : g.textures) textures.push_back(g_texMgr.GetTexture(name.c_str(), false));
    const auto fill = [&](int index, const C3dVector (&pos)[4], const std::uint32_t (&colours)[4]) {
        const GndWriteGround::Surface& rec = g.surfaces[static_cast<std::size_t>(index)];
        Surface& s = out.surfaces[static_cast<std::size_t>(index)];
        s = Surface();
        float fu = 1, fv = 1;
        if (rec.texture >= 0 && static_cast<std::size_t>(rec.texture) < g.textures.size()) {
            s.texture = textures[static_cast<std::size_t>(rec.texture)];
            Fraction(s.texture, fu, fv);
        }
        for (int i = 0; i < 4; ++i) s.v[i] = {pos[i].x, pos[i].y, pos[i].z, colours[i], rec.u[i] * fu, rec.v[i] * fv};
        // The size test keeps a record's number from indexing past the lightmaps; a number beyond
        // them leaves the surface at -1.
        if (lightmapsOn && rec.lightmap < out.lightmaps.size()) s.lightmap = rec.lightmap;
        s.gndColour = rec.colour;
    };

    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const GndWriteGround::Cube& c = cube(x, z);
            Cell& cell = out.cells[static_cast<std::size_t>(x + z * w)];
            std::copy(c.height, c.height + 4, cell.height);
            // The grid is centred with an integer half: at zoom 10, five columns run from -20 to
            // 30, one more on the positive side.
            const float x0 = static_cast<float>(x - w / 2) * zoom, x1 = static_cast<float>(x - w / 2 + 1) * zoom;
            const float z0 = static_cast<float>(z - h / 2) * zoom, z1 = static_cast<float>(z - h / 2 + 1) * zoom;
            const float* hh = c.height;
            if (inTable(c.top)) {
                // Corners 1 and 2 lie on the diagonal and touch both of the cell's triangles;
                // corner 0 touches only the first and corner 3 only the second.
                C3dVector n[4] = {N1(x, z), Both(x, z), Both(x, z), N2(x, z)};
                // Each of the three neighbours at a corner adds the triangles that touch it, by
                // the same diagonal rule. Keep the order of the sums: float addition isn't
                // associative, so another order can change the last bits.
                if (meets(x, z - 1, 2, hh[0])) n[0] = n[0] + Both(x, z - 1);
                if (meets(x - 1, z, 1, hh[0])) n[0] = n[0] + Both(x - 1, z);
                if (meets(x - 1, z - 1, 3, hh[0])) n[0] = n[0] + N2(x - 1, z - 1);
                if (meets(x + 1, z, 0, hh[1])) n[1] = n[1] + N1(x + 1, z);
                if (meets(x, z - 1, 3, hh[1])) n[1] = n[1] + N2(x, z - 1);
                if (meets(x + 1, z - 1, 2, hh[1])) n[1] = n[1] + Both(x + 1, z - 1);
                if (meets(x - 1, z, 3, hh[2])) n[2] = n[2] + N2(x - 1, z);
                if (meets(x, z + 1, 0, hh[2])) n[2] = n[2] + N1(x, z + 1);
                if (meets(x - 1, z + 1, 1, hh[2])) n[2] = n[2] + Both(x - 1, z + 1);
                if (meets(x + 1, z, 2, hh[3])) n[3] = n[3] + Both(x + 1, z);
                if (meets(x, z + 1, 1, hh[3])) n[3] = n[3] + Both(x, z + 1);
                if (meets(x + 1, z + 1, 0, hh[3])) n[3] = n[3] + N1(x + 1, z + 1);
                for (C3dVector& v : n)
                    if (v.LengthSq() > 0) v = v.Normalized();
                // A vertex takes its base colour from the cell that has it as corner 0, so the
                // outer vertices of the last column and row have no such cell and come out black.
                const std::uint32_t colours[4] = {shade(n[0], base(x, z)), shade(n[1], base(x + 1, z)),
                                                  shade(n[2], base(x, z + 1)), shade(n[3], base(x + 1, z + 1))};
                const C3dVector pos[4] = {{x0, hh[0], z0}, {x1, hh[1], z0}, {x0, hh[2], z1}, {x1, hh[3], z1}};
                fill(c.top, pos, colours);
                cell.top = c.top;
                // The cell colour is twice the centre texel, capped at 255: 100 becomes 200 and
                // 130 becomes 255.
                const int lm = out.surfaces[static_cast<std::size_t>(c.top)].lightmap;
                if (lm >= 0)
                    for (int k = 0; k < 3; ++k)
                        cell.colour[k] = static_cast<std::uint8_t>(std::min(255, 2 * out.lightmaps[static_cast<std::size_t>(lm)].centre[k]));
            }
            // The front wall joins this cell's corners 2 and 3 to corners 0 and 1 of the next row,
            // so the last row can't have one.
            if (z < h - 1 && inTable(c.front)) {
                const float* nh = cube(x, z + 1).height;
                // Only the first pair of heights decides which way the wall faces, even if the
                // second pair slopes the other way.
                const C3dVector normal = hh[2] < nh[0] ? C3dVector(0, 0, -1) : C3dVector(0, 0, 1);
                // The upper and lower vertex at the same end share a position on the grid, so two
                // shades serve all four.
                const std::uint32_t even = shade(normal, base(x, z + 1)), odd = shade(normal, base(x + 1, z + 1));
                const std::uint32_t colours[4] = {even, odd, even, odd};
                const C3dVector pos[4] = {{x0, hh[2], z1}, {x1, hh[3], z1}, {x0, nh[0], z1}, {x1, nh[1], z1}};
                fill(c.front, pos, colours);
                cell.front = c.front;
            }
            if (x < w - 1 && inTable(c.right)) {
                const float* nh = cube(x + 1, z).height;
                const C3dVector normal = hh[1] < nh[0] ? C3dVector(-1, 0, 0) : C3dVector(1, 0, 0);
                // The right wall's vertices start at the high z end, so the even ones take the
                // colour from row z + 1 and the odd ones from row z; the front wall's order would
                // swap them.
                const std::uint32_t even = shade(normal, base(x + 1, z + 1)), odd = shade(normal, base(x + 1, z));
                const std::uint32_t colours[4] = {even, odd, even, odd};
                const C3dVector pos[4] = {{x1, hh[3], z1}, {x1, hh[1], z0}, {x1, nh[2], z1}, {x1, nh[0], z0}};
                fill(c.right, pos, colours);
                cell.right = c.right;
            }
        }
    return out;
}

// The attribute grid's range over the part of an inclusive rectangle inside it, from 999999 and -999999.
template <class CellAt>
void AttrRange(int width, int height, const CellRect& r, CellAt cellAt, float& lowest, float& highest) {
    lowest = 999999;
    highest = -999999;
    // The rectangle is clipped to the grid, unlike HeightRange, which gives 0 and 0 as soon as a
    // bound lies outside. If nothing overlaps, the start values remain and lowest is greater than
    // highest.
    for (int y = std::max(r.top, 0); y <= std::min(r.bottom, height - 1); ++y)
        for (int x = std::max(r.left, 0); x <= std::min(r.right, width - 1); ++x)
            for (int k = 0; k < 4; ++k) {
                const float v = cellAt(x, y)[k];
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
}

}  // namespace ref
