#include "engine/scene/Ground.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Intersect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/RowSweep.h"
#include "engine/scene/SceneLight.h"

SceneLightState g_sceneLight;

namespace {

constexpr int kAtlasSide = 256;
constexpr int kAtlasTiles = 1024;

// The share of a texture its picture fills; 1 for a texture without sizes.
void ImageFraction(const CTexture* t, float& fu, float& fv) {
    fu = fv = 1.0f;
    const auto* t3 = dynamic_cast<const C3dTexture*>(t);
    if (!t3 || t3->m_width == 0 || t3->m_height == 0) return;
    fu = static_cast<float>(t3->m_imageWidth) / static_cast<float>(t3->m_width);
    fv = static_cast<float>(t3->m_imageHeight) / static_cast<float>(t3->m_height);
}

std::uint32_t MultiplyColour(std::uint32_t c, const float* light) {
    const auto ch = [&](int shift, float k) {
        return static_cast<std::uint32_t>(static_cast<float>((c >> shift) & 0xFF) * k) & 0xFF;
    };
    return (c & 0xFF000000) | ch(16, light[0]) << 16 | ch(8, light[1]) << 8 | ch(0, light[2]);
}

// v / |v|, as C3dVector::Normalized, with the square root inline.
C3dVector Unit(const C3dVector& v) {
    const float inv = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x * inv, v.y * inv, v.z * inv};
}

// The height of vertex i of a cell's top (the cell has one).
float TopY(const GroundCell& cell, int i) { return cell.ownTop ? cell.height[i] : cell.top->v[i].pos.y; }

C3dVector TriangleNormal(float zoom, float a, float b) { return Unit(C3dVector(zoom * a, zoom * zoom, zoom * b)); }

// The last answer of a pure function with the bits of its arguments: neighbouring cells often ask the same
// (flat land above all), and an equal question is then answered without the square roots and divisions.
template <class Key, class Value>
struct LastAnswer {
    Key key;
    Value value;
    bool held = false;

    static bool SameBits(const Key& a, const Key& b) {
        static_assert(sizeof(Key) % 4 == 0, "keys of whole words");
        std::uint32_t x[sizeof(Key) / 4], y[sizeof(Key) / 4];
        std::memcpy(x, &a, sizeof x);
        std::memcpy(y, &b, sizeof y);
        std::uint32_t differ = 0;
        for (std::size_t i = 0; i < sizeof(Key) / 4; ++i) differ |= x[i] ^ y[i];
        return differ == 0;
    }

    template <class Make>
    const Value& Get(const Key& k, Make make) {
        if (!held || !SameBits(k, key)) {
            key = k;
            value = make();
            held = true;
        }
        return value;
    }
};

// The vertex colours of four corner normals (each made unit length unless zero) on their base colours:
// alpha 255, each channel the base's times min(1, max(0, n . light) x diffuse + ambient). The corners are
// taken side by side, one step at a time, so the steps of the four run together.
void ShadeCorners(const C3dVector (&n)[4], const std::uint32_t (&bases)[4], const C3dVector& light,
                  const float* diffuse, const float* ambient, std::uint32_t (&out)[4]) {
    float x[4], y[4], z[4], lengthSq[4], s[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = n[i].x;
        y[i] = n[i].y;
        z[i] = n[i].z;
        lengthSq[i] = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
    }
    for (int i = 0; i < 4; ++i)
        if (lengthSq[i] > 0) {
            const float inv = 1.0f / std::sqrt(lengthSq[i]);
            x[i] *= inv;
            y[i] *= inv;
            z[i] *= inv;
        }
    for (int i = 0; i < 4; ++i) {
        s[i] = x[i] * light.x + y[i] * light.y + z[i] * light.z;
        if (s[i] <= 0) s[i] = 0;
    }
    // Channel by channel, as MultiplyColour does it for one colour.
    std::uint32_t rgb[4] = {};
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        for (int i = 0; i < 4; ++i) {
            const float factor = std::min(1.0f, s[i] * diffuse[k] + ambient[k]);
            const auto v = static_cast<std::int32_t>(static_cast<float>((bases[i] >> shift) & 0xFF) * factor);
            rgb[i] |= (static_cast<std::uint32_t>(v) & 0xFF) << shift;
        }
    }
    for (int i = 0; i < 4; ++i) out[i] = 0xFF000000 | rgb[i];
}

}  // namespace

void GroundLightmapSet::Clear() {
    for (C3dTexture* t : atlases) delete t;
    atlases.clear();
    infos.clear();
}

void GroundLightmapSet::Build(const CGndRes& ground) {
    Clear();
    const std::size_t count = static_cast<std::size_t>(std::max(0, ground.View().lightmapCount));
    infos.resize(count);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kAtlasSide) * kAtlasSide, 0);
    std::uint8_t lm[256];
    for (std::size_t first = 0; first < count; first += kAtlasTiles) {
        for (std::size_t k = 0; k < kAtlasTiles && first + k < count; ++k) {
            GroundLightmapInfo& info = infos[first + k];
            ground.GetLightmap(first + k, lm);
            const int col = static_cast<int>(k % 32), row = static_cast<int>(k / 32);
            const auto texel = [&](int r, int j) {
                const int i = 8 * r + j;
                return static_cast<std::uint32_t>(lm[i]) << 24 | static_cast<std::uint32_t>(lm[64 + 3 * i]) << 16 |
                       static_cast<std::uint32_t>(lm[65 + 3 * i]) << 8 | lm[66 + 3 * i];
            };
            for (int r = 0; r < 8; ++r)
                for (int j = 0; j < 8; ++j)
                    pixels[static_cast<std::size_t>(row * 8 + r) * kAtlasSide + static_cast<std::size_t>(col * 8 + j)] =
                        texel(r, j);
            const auto coord = [](int v) { return std::min(1.0f, std::max(0.0f, static_cast<float>(v) / kAtlasSide)); };
            const float u0 = coord(8 * col + 1), u1 = coord(8 * col + 7), v0 = coord(8 * row + 1),
                        v1 = coord(8 * row + 7);
            const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
            std::copy(us, us + 4, info.lu);
            std::copy(vs, vs + 4, info.lv);
            const std::uint32_t centre = texel(4, 4);
            info.centre[0] = static_cast<std::uint8_t>(centre >> 16);
            info.centre[1] = static_cast<std::uint8_t>(centre >> 8);
            info.centre[2] = static_cast<std::uint8_t>(centre);
            info.corners[0] = texel(1, 1);
            info.corners[1] = texel(1, 5);
            info.corners[2] = texel(5, 1);
            info.corners[3] = texel(5, 5);
        }
        atlases.push_back(CreateTextureFromPixels(kAtlasSide, kAtlasSide, pixels.data(), TF_4444, false));
    }
    for (std::size_t i = 0; i < count; ++i) infos[i].atlas = atlases[i / kAtlasTiles];
}

bool CGroundBase::GetCellHeights(C3dVector out[4], int a, int b) const {
    const GatCell* cell = m_attr ? m_attr->GetCell(a, b) : nullptr;
    if (!cell) return false;
    for (int i = 0; i < 4; ++i) out[i].y = cell->height[i];
    return true;
}

bool CGroundBase::GetCellGeometry(C3dVector out[4], int a, int b) const { return GetCellHeights(out, a, b); }

namespace {

// The storage of the last ground taken down, kept for the next one: loading a
// map then reuses tens of megabytes instead of faulting in fresh pages, which
// is most of the cost of building a large ground. Main thread only.
struct GroundStorage {
    std::vector<GroundCell> cells;
    std::vector<GroundSurface> surfaces;
    std::vector<float> colourGrid;
    std::vector<std::uint8_t> cellColours;
};

GroundStorage& Spare() {
    static GroundStorage spare;
    return spare;
}

// Empties v, keeping the larger of its storage and the spare's as the spare (with its elements, for TakeSized).
template <class T>
void Recycle(std::vector<T>& v, std::vector<T>& spare) {
    if (v.capacity() > spare.capacity()) v.swap(spare);
    std::vector<T>().swap(v);
}

// Empties v, taking the spare's storage when it is larger.
template <class T>
void Reuse(std::vector<T>& v, std::vector<T>& spare) {
    if (spare.capacity() > v.capacity()) v.swap(spare);
    v.clear();
}

// Sizes v to n on the spare's storage when it is larger, keeping the elements already there (the caller
// writes every element); only elements beyond the kept ones are constructed.
template <class T>
void TakeSized(std::vector<T>& v, std::vector<T>& spare, std::size_t n) {
    if (spare.capacity() > v.capacity()) v.swap(spare);
    v.resize(n);
}

}  // namespace

CGround::~CGround() { Clear(); }

void CGround::Restart(int width, int height) {
    Clear();
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_water.frameCounter = 0;
    m_water.wavePhase = 0;
}

void CGround::CellOrigin(int x, int z, float& x0, float& z0) const {
    x0 = (static_cast<float>(x) - static_cast<float>(m_width / 2)) * m_zoom;
    z0 = (static_cast<float>(z) - static_cast<float>(m_height / 2)) * m_zoom;
}

void CGround::Resize(int width, int height) {
    Restart(width, height);
    Reuse(m_cells, Spare().cells);
    m_cells.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), GroundCell());
    Reuse(m_cellColours, Spare().cellColours);
    m_cellColours.assign(3 * m_cells.size(), 255);
    // The colour grid is made when it is built or set: until then every colour is white.
}

void CGround::Clear() {
    Recycle(m_surfaces, Spare().surfaces);
    Recycle(m_colourGrid, Spare().colourGrid);
    Recycle(m_cells, Spare().cells);
    Recycle(m_cellColours, Spare().cellColours);
}

void CGround::Create(const CGndRes& ground, const C3dVector& light, const float* diffuse, const float* ambient) {
    const GndFileView& view = ground.View();
    m_newFormat = ground.m_newFormat;
    Restart(view.width, view.height);
    m_zoom = view.zoom;
    const bool lightmapsOn = GetEngineSettings().isLightmap != 0;
    if (lightmapsOn) m_lightmaps.Build(ground);
    else m_lightmaps.Clear();
    const int surfaceCount = std::max(0, view.surfaceCount);
    const auto surfaces = static_cast<std::size_t>(surfaceCount);
    // Each surface is written whole once (or again when a later cell names it too); those no cell names are
    // cleared at the end. The kept storage keeps its old elements: nothing is filled twice.
    TakeSized(m_surfaces, Spare().surfaces, surfaces);
    std::vector<std::uint8_t> named(surfaces, 0);  // 0, 1 or 2 (twice or more): how often an index was filled
    bool refilled = false;
    // Every cell is made once, in order, on the kept storage.
    Reuse(m_cells, Spare().cells);
    m_cells.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    Reuse(m_cellColours, Spare().cellColours);
    m_cellColours.reserve(3 * static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    // Each texture name is asked for once, with its image fraction: many surfaces share a few textures.
    struct TextureEntry {
        CTexture* texture = nullptr;
        float fu = 1, fv = 1;
        bool looked = false;
    };
    std::vector<TextureEntry> textures(view.textureNames.size());

    // The light's factors of the walls, whose normals are the four axis directions of x and z.
    const auto factorsOf = [&](const C3dVector& n, float (&f)[3]) {
        float s = n.Dot(light);
        if (s <= 0) s = 0;
        for (int k = 0; k < 3; ++k) f[k] = std::min(1.0f, s * diffuse[k] + ambient[k]);
    };
    float frontFactors[2][3], rightFactors[2][3];  // [0]: the normal toward -z (-x), [1]: toward +z (+x)
    factorsOf(C3dVector(0, 0, -1.0f), frontFactors[0]);
    factorsOf(C3dVector(0, 0, 1.0f), frontFactors[1]);
    factorsOf(C3dVector(-1.0f, 0, 0), rightFactors[0]);
    factorsOf(C3dVector(1.0f, 0, 0), rightFactors[1]);

    // Fills a surface from the file's record at four positions with four vertex colours.
    const auto fill = [&](int index, const C3dVector (&pos)[4], const std::uint32_t (&colours)[4]) -> GroundSurface* {
        if (index < 0 || index >= surfaceCount) return nullptr;
        const auto at = static_cast<std::size_t>(index);
        refilled = refilled || named[at] != 0;
        named[at] = named[at] != 0 ? 2 : 1;
        const GndSurface rec = view.Surface(at);
        // Made whole and stored once: the kept storage holds the last map's surfaces.
        GroundSurface s;
        s.gndColour = rec.colour;
        float fu = 1, fv = 1;
        if (rec.texture >= 0 && static_cast<std::size_t>(rec.texture) < textures.size()) {
            TextureEntry& t = textures[static_cast<std::size_t>(rec.texture)];
            if (!t.looked) {
                const std::string name(view.textureNames[static_cast<std::size_t>(rec.texture)]);
                t.texture = g_texMgr.GetTexture(name.c_str(), false);
                ImageFraction(t.texture, t.fu, t.fv);
                t.looked = true;
            }
            s.texture = t.texture;
            fu = t.fu;
            fv = t.fv;
        }
        for (int i = 0; i < 4; ++i) {
            s.v[i].pos = pos[i];
            s.v[i].colour = colours[i];
            s.v[i].u = rec.u[i] * fu;
            s.v[i].v = rec.v[i] * fv;
        }
        if (lightmapsOn && rec.lightmap < m_lightmaps.infos.size()) s.lightmap = &m_lightmaps.infos[rec.lightmap];
        m_surfaces[at] = s;
        return &m_surfaces[at];
    };

    // What the corners of a row need of each cell: its cube, whether it has a top, that top's file colour
    // (0 without one) and the normals N1, N2 of its two triangles (zero without a top). Rows z - 1, z and
    // z + 1 are kept, row z + 1 read on entering row z; a cell or row outside the grid stands for one without
    // a top. Each cube is read once.
    struct RowCell {
        GndCube cube;
        std::uint32_t topColour;
        bool hasTop;
        C3dVector n1, n2;
    };
    const auto width = static_cast<std::size_t>(m_width);
    struct Slopes {
        float a, b;
    };
    LastAnswer<Slopes, C3dVector> normal1, normal2;
    const auto triangle = [&](LastAnswer<Slopes, C3dVector>& last, float a, float b) {
        return last.Get({a, b}, [&] { return TriangleNormal(m_zoom, a, b); });
    };
    std::vector<RowCell> rows(3 * width);
    const auto rowAt = [&](int z) { return &rows[static_cast<std::size_t>(z % 3) * width]; };
    const auto readRow = [&](int z) {
        RowCell* row = rowAt(z);
        for (std::size_t x = 0; x < width; ++x) {
            RowCell& r = row[x];
            r.cube = view.Cube(x + static_cast<std::size_t>(z) * width);
            r.hasTop = r.cube.top >= 0 && r.cube.top < surfaceCount;
            r.topColour = r.hasTop ? view.SurfaceColour(static_cast<std::size_t>(r.cube.top)) : 0;
            const float* h = r.cube.height;
            r.n1 = r.hasTop ? triangle(normal1, h[0] - h[1], h[0] - h[2]) : C3dVector();
            r.n2 = r.hasTop ? triangle(normal2, h[2] - h[3], h[1] - h[3]) : C3dVector();
        }
    };
    // Alpha 255 and each channel of the base colour times its factor.
    const auto shade = [](std::uint32_t base, const float (&factor)[3]) {
        return 0xFF000000 | (MultiplyColour(base, factor) & 0x00FFFFFF);
    };
    // A wall: one normal for its four vertices, the base colours of vertices 0 and 2 and of 1 and 3.
    const auto wall = [&](int index, const C3dVector (&pos)[4], const float (&factor)[3], std::uint32_t even,
                          std::uint32_t odd) {
        if (index < 0 || index >= surfaceCount) return static_cast<GroundSurface*>(nullptr);
        const std::uint32_t a = shade(even, factor), b = shade(odd, factor);
        const std::uint32_t colours[4] = {a, b, a, b};
        return fill(index, pos, colours);
    };
    struct Corners {
        C3dVector n[4];
        std::uint32_t bases[4];
    };
    struct Shades {
        std::uint32_t colours[4];
    };
    LastAnswer<Corners, Shades> shaded;
    if (m_height > 0) readRow(0);
    for (int z = 0; z < m_height; ++z) {
        if (z + 1 < m_height) readRow(z + 1);
        const bool hasUp = z > 0, hasDown = z + 1 < m_height;
        const RowCell* here = rowAt(z);
        const RowCell* up = hasUp ? rowAt(z - 1) : nullptr;
        const RowCell* down = hasDown ? rowAt(z + 1) : nullptr;
        for (int x = 0; x < m_width; ++x) {
            GroundCell& cell = m_cells.emplace_back();
            const RowCell& c = here[x];
            const bool hasLeft = x > 0, hasRight = x + 1 < m_width;
            // Cell (x + dx) of a row, or null outside the grid.
            const auto at = [&](const RowCell* row, int dx) -> const RowCell* {
                if (!row || (dx < 0 && !hasLeft) || (dx > 0 && !hasRight)) return nullptr;
                return row + (x + dx);
            };
            const auto meets = [](const RowCell* n, int corner, float height) {
                return n && n->hasTop && n->cube.height[corner] == height;
            };
            const auto colourOf = [](const RowCell* n) { return n ? n->topColour : 0u; };
            const RowCell* right = at(here, 1);
            const RowCell* below = at(down, 0);
            const RowCell* belowRight = at(down, 1);
            float x0 = 0, z0 = 0;
            CellOrigin(x, z, x0, z0);
            const float x1 = x0 + m_zoom, z1 = z0 + m_zoom;
            const float* h = c.cube.height;
            std::copy(h, h + 4, cell.height);
            if (c.hasTop) {
                // Smoothed corner normals: a neighbour's triangles count where it meets the corner at the same height.
                const C3dVector a = c.n1, b = c.n2;
                C3dVector n[4] = {a, a + b, a + b, b};
                const RowCell* left = at(here, -1);
                const RowCell* above = at(up, 0);
                const RowCell* aboveLeft = at(up, -1);
                const RowCell* aboveRight = at(up, 1);
                const RowCell* belowLeft = at(down, -1);
                if (meets(above, 2, h[0])) n[0] += above->n1 + above->n2;
                if (meets(left, 1, h[0])) n[0] += left->n1 + left->n2;
                if (meets(aboveLeft, 3, h[0])) n[0] += aboveLeft->n2;
                if (meets(right, 0, h[1])) n[1] += right->n1;
                if (meets(above, 3, h[1])) n[1] += above->n2;
                if (meets(aboveRight, 2, h[1])) n[1] += aboveRight->n1 + aboveRight->n2;
                if (meets(left, 3, h[2])) n[2] += left->n2;
                if (meets(below, 0, h[2])) n[2] += below->n1;
                if (meets(belowLeft, 1, h[2])) n[2] += belowLeft->n1 + belowLeft->n2;
                if (meets(right, 2, h[3])) n[3] += right->n1 + right->n2;
                if (meets(below, 1, h[3])) n[3] += below->n1 + below->n2;
                if (meets(belowRight, 0, h[3])) n[3] += belowRight->n1;
                // The base colour of each vertex: the top of the cell whose corner 0 lies there (black without one).
                const Corners corners = {{n[0], n[1], n[2], n[3]},
                                         {c.topColour, colourOf(right), colourOf(below), colourOf(belowRight)}};
                const std::uint32_t (&colours)[4] = shaded.Get(corners, [&] {
                    Shades out;
                    ShadeCorners(corners.n, corners.bases, light, diffuse, ambient, out.colours);
                    return out;
                }).colours;
                const C3dVector top[4] = {{x0, h[0], z0}, {x1, h[1], z0}, {x0, h[2], z1}, {x1, h[3], z1}};
                cell.ownTop = 1;
                if ((cell.top = fill(c.cube.top, top, colours))->lightmap)
                    for (int k = 0; k < 3; ++k)
                        cell.colour[k] = static_cast<std::uint8_t>(std::min(255, cell.top->lightmap->centre[k] * 2));
            }
            if (below) {
                const float* n = below->cube.height;
                const C3dVector pos[4] = {{x0, h[2], z1}, {x1, h[3], z1}, {x0, n[0], z1}, {x1, n[1], z1}};
                cell.front = wall(c.cube.front, pos, frontFactors[h[2] < n[0] ? 0 : 1], colourOf(below),
                                  colourOf(belowRight));
            }
            if (right) {
                const float* n = right->cube.height;
                const C3dVector pos[4] = {{x1, h[3], z1}, {x1, h[1], z0}, {x1, n[2], z1}, {x1, n[0], z0}};
                cell.right = wall(c.cube.right, pos, rightFactors[h[1] < n[0] ? 0 : 1], colourOf(belowRight),
                                  colourOf(right));
            }
            m_cellColours.insert(m_cellColours.end(), cell.colour, cell.colour + 3);
        }
    }
    for (std::size_t i = 0; i < surfaces; ++i)
        if (!named[i]) m_surfaces[i] = GroundSurface();
    // A top whose index a later cell filled again holds that cell's corners.
    if (refilled)
        for (GroundCell& cell : m_cells)
            cell.ownTop = cell.top && named[static_cast<std::size_t>(cell.top - m_surfaces.data())] == 1;
}

void CGround::WorldToCell(float x, float z, int& cx, int& cz) const {
    cx = static_cast<int>(std::floor(x / m_zoom)) + m_width / 2;
    cz = static_cast<int>(std::floor(z / m_zoom)) + m_height / 2;
}

void CGround::GetCellColour(float x, float z, std::uint8_t rgb[3]) const {
    int cx = 0, cz = 0;
    WorldToCell(x, z, cx, cz);
    const bool inside = cx >= 0 && cz >= 0 && cx < m_width && cz < m_height;
    const std::uint8_t* colour = inside ? &m_cellColours[3 * Index(cx, cz)] : nullptr;
    for (int k = 0; k < 3; ++k) rgb[k] = colour ? colour[k] : 255;
}

void CGround::GetCellTopRange(int x, int z, float& lowest, float& highest) const {
    const GroundCell* cell = Cell(x, z);
    if (!cell) {
        lowest = highest = 0;
        return;
    }
    lowest = 999999;
    highest = -999999;
    if (!cell->top) return;
    for (int i = 0; i < 4; ++i) {
        const float y = TopY(*cell, i);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
}

void CGround::GetHeightRange(const CellRect& r, float& lowest, float& highest) const {
    std::vector<float> low, high;
    GetHeightRanges({r}, low, high);
    lowest = low[0];
    highest = high[0];
}

void CGround::GetHeightRanges(const std::vector<CellRect>& rects, std::vector<float>& lowest,
                              std::vector<float>& highest) const {
    // A rectangle outside the grid or less than two cells wide or high: 0 and 0.
    const auto clip = [&](const CellRect& r, CellRect& in) {
        in = r;
        return Cell(r.left, r.top) && Cell(r.right, r.bottom) && r.left < r.right && r.top < r.bottom;
    };
    SweepRanges(rects, clip, {0, 0}, {1000000, -1000000}, lowest, highest,
                [&](int z, int left, int right, float* lo, float* hi) {
        for (const GroundCell* c = &m_cells[Index(left, z)], *end = c + (right - left + 1); c != end; ++c)
            if (c->top)
                for (int i = 0; i < 4; ++i) {
                    const float y = TopY(*c, i);
                    lo[i] = std::min(lo[i], y);
                    hi[i] = std::max(hi[i], y);
                }
    });
}

void CGround::CoverTest(const C3dRay& ray, int x, int z, float maxDistance) {
    const GroundCell* cell = Cell(x, z);
    if (!cell) return;
    for (GroundSurface* s : {cell->top, cell->front, cell->right}) {
        if (!s) continue;
        float u = 0, v = 0, t = 0;
        if (IntersectRayTriangle(ray, s->v[0].pos, s->v[1].pos, s->v[2].pos, u, v, t) && t < maxDistance)
            s->covered = 1;
        if (!s->covered && IntersectRayTriangle(ray, s->v[1].pos, s->v[3].pos, s->v[2].pos, u, v, t) && t < maxDistance)
            s->covered = 1;
    }
}

void CGround::GetColourAt(int a, int b, float& r, float& g, float& bl) const {
    r = g = bl = 1.0f;
    if (a < 0 || b < 0 || a >= 2 * m_width || b >= 2 * m_height || m_colourGrid.empty()) return;
    const std::size_t i = 3 * (static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * 2 * static_cast<std::size_t>(m_width));
    r = m_colourGrid[i];
    g = m_colourGrid[i + 1];
    bl = m_colourGrid[i + 2];
}

void CGround::SetColourAt(int a, int b, float r, float g, float bl) {
    if (a < 0 || b < 0 || a >= 2 * m_width || b >= 2 * m_height) return;
    if (m_colourGrid.empty()) {
        Reuse(m_colourGrid, Spare().colourGrid);
        m_colourGrid.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4 * 3, 1.0f);
    }
    const std::size_t i = 3 * (static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * 2 * static_cast<std::size_t>(m_width));
    m_colourGrid[i] = r;
    m_colourGrid[i + 1] = g;
    m_colourGrid[i + 2] = bl;
}

void CGround::GetLightmapCorner(int a, int b, std::uint8_t out[4]) const {
    std::fill(out, out + 4, std::uint8_t{255});
    if (a < 0 || b < 0) return;
    const GroundCell* cell = Cell(a / 2, b / 2);
    if (!cell || !cell->top || !cell->top->lightmap) return;
    const std::uint32_t c = cell->top->lightmap->corners[(b & 1) * 2 + (a & 1)];
    for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(c >> (24 - 8 * k));
}

void CGround::BuildColourGrid() {
    if (GetEngineSettings().isLightmap == 0) return;
    // Every colour is written, row by row: the grid is made in that order.
    Reuse(m_colourGrid, Spare().colourGrid);
    m_colourGrid.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4 * 3);
    const auto put = [&](float r, float g, float bl) {
        m_colourGrid.push_back(r);
        m_colourGrid.push_back(g);
        m_colourGrid.push_back(bl);
    };
    for (int b = 0; b < 2 * m_height; ++b) {
        for (int a = 0; a < 2 * m_width; ++a) {
            float avg = 0;
            if (const GatCell* gc = m_attr ? m_attr->GetCell(a, b) : nullptr)
                avg = (gc->height[0] + gc->height[1] + gc->height[2] + gc->height[3]) / 4;
            float lowest = 0, highest = 0;
            GetCellTopRange(a / 2, b / 2, lowest, highest);
            if (lowest - 2.5f > avg) {
                put(1.0f, 1.0f, 1.0f);
                continue;
            }
            int sum[4] = {};
            const int around[5][2] = {{a, b}, {a, b - 1}, {a, b + 1}, {a + 1, b}, {a - 1, b}};
            for (const auto& p : around) {
                std::uint8_t c[4];
                GetLightmapCorner(p[0], p[1], c);
                for (int k = 0; k < 4; ++k) sum[k] += c[k];
            }
            const float base = static_cast<float>(sum[0]) * 0.0007843137f;
            float rgb[3];
            for (int k = 0; k < 3; ++k) rgb[k] = static_cast<float>(sum[k + 1]) * 0.0015625f + base;
            const float most = std::max({rgb[0], rgb[1], rgb[2]});
            if (most > 1.0f)
                for (float& v : rgb) v /= most;
            put(rgb[0], rgb[1], rgb[2]);
        }
    }
}

bool CGround::GetCellGeometry(C3dVector out[4], int a, int b) const {
    const GroundCell* cell = a >= 0 && b >= 0 ? Cell(a / 2, b / 2) : nullptr;
    if (!cell || !cell->top) return false;
    for (int i = 0; i < 4; ++i) out[i] = cell->top->v[i].pos;
    GetCellHeights(out, a, b);
    return true;
}

void CGround::DrawCells(const C3dMatrix& view, const CellRect& r, bool clip) {
    DrawCellRect(view, r, clip, false);
}

void CGround::DrawCellsPlain(const C3dMatrix& view, const CellRect& r, bool clip) {
    DrawCellRect(view, r, clip, true);
}

void CGround::DrawCellRect(const C3dMatrix& view, const CellRect& r, bool clip, bool plain) {
    if (!g_renderer) return;
    const std::uint32_t frame = g_renderer->m_frameCount;
    for (int z = std::max(0, r.top); z <= std::min(r.bottom, m_height - 1); ++z) {
        for (int x = std::max(0, r.left); x <= std::min(r.right, m_width - 1); ++x) {
            GroundCell& cell = m_cells[Index(x, z)];
            if (cell.lastFrame == frame) continue;  // a cell in two leaves is drawn once per frame
            cell.lastFrame = frame;
            if (cell.top && !plain) DrawWater(view, cell, x, z);
            for (GroundSurface* s : {cell.top, cell.front, cell.right})
                if (s) DrawSurface(view, *s, clip, plain);
        }
    }
}

void CGround::DrawSurface(const C3dMatrix& view, GroundSurface& s, bool clip, bool plain) {
    CRenderer& r = *g_renderer;
    TLVertex screen[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        r.ProjectVertex(s.v[i].pos, view, screen[i]);
        screen[i].specular = kNoFogSpecular;
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    if (clip && (minX >= static_cast<float>(r.GetWidth()) || maxX < 0 || minY >= static_cast<float>(r.GetHeight()) ||
                 maxY < 0))
        return;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t c = s.v[i].colour;
        if (plain || (s.covered && !g_sceneLight.useMapLightColour)) screen[i].diffuse = (c & 0x00FFFFFF) | 0x80000000;
        else screen[i].diffuse = MultiplyColour(c, g_sceneLight.effectiveLight);
    }
    const bool lightmapsOn = !plain && GetEngineSettings().isLightmap != 0;
    const GroundLightmapInfo* lm = s.lightmap;
    C3dTexture* const lightmapTexture = lm ? lm->atlas : nullptr;
    const auto lu = [&](int i) { return lm ? lm->lu[i] : 0.0f; };
    const auto lv = [&](int i) { return lm ? lm->lv[i] : 0.0f; };
    if (lightmapsOn && g_twoStageLightmap) {
        CLightmapPrimitive* q = r.AllocGroundQuad();
        for (int i = 0; i < 4; ++i) {
            LightmapVertex& v = q->m_quad[i];
            v.x = screen[i].x;
            v.y = screen[i].y;
            v.z = screen[i].z;
            v.rhw = screen[i].rhw;
            v.diffuse = screen[i].diffuse;
            v.specular = screen[i].specular;
            v.tu = s.v[i].u;
            v.tv = s.v[i].v;
            v.tu2 = lu(i);
            v.tv2 = lv(i);
        }
        q->m_texture0 = s.texture;
        q->m_texture1 = lightmapTexture;
        r.AddLightmapPrimitive(q, 0);
        return;
    }
    const auto submit = [&](CTexture* texture, bool lightmap, std::uint32_t flags) {
        CRenderPrimitive* q = r.AllocQuad();
        for (int i = 0; i < 4; ++i) {
            q->m_quad[i] = screen[i];
            q->m_quad[i].tu = lightmap ? lu(i) : s.v[i].u;
            q->m_quad[i].tv = lightmap ? lv(i) : s.v[i].v;
        }
        q->m_texture = texture;
        r.AddPrimitive(q, flags);
    };
    if (lightmapsOn) submit(lightmapTexture, true, RF_LIGHTMAP);
    submit(s.texture, false, RF_GROUND);
}
