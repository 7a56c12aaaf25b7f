#include "engine/scene/Ground.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Four lanes of floats side by side. With SSE2 (both targets build with it) each lane gets the bits of
// the scalar operation: sqrtps, divps and cvttps2dq give what sqrtss, divss and cvttss2si give; elsewhere
// plain loops. A mask lane is all ones or all zeros.
#if defined(__SSE2__)
struct F4 {
    __m128 v;
};
struct I4 {
    __m128i v;
};
F4 Load(const float* p) { return {_mm_loadu_ps(p)}; }
F4 Splat(float f) { return {_mm_set1_ps(f)}; }
F4 Make(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
I4 MakeInts(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return {_mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d))};
}
void Store(float* p, F4 a) { _mm_storeu_ps(p, a.v); }
F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
F4 operator/(F4 a, F4 b) { return {_mm_div_ps(a.v, b.v)}; }
F4 SquareRoot(F4 a) { return {_mm_sqrt_ps(a.v)}; }
F4 MinOfOne(F4 a) { return {_mm_min_ps(a.v, _mm_set1_ps(1.0f))}; }  // a < 1 ? a : 1, as std::min(1.0f, a)
F4 Greater(F4 a, F4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
F4 LessOrEqual(F4 a, F4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
F4 Equal(F4 a, F4 b) { return {_mm_cmpeq_ps(a.v, b.v)}; }
F4 operator&(F4 mask, F4 b) { return {_mm_and_ps(mask.v, b.v)}; }
F4 AndNot(F4 mask, F4 b) { return {_mm_andnot_ps(mask.v, b.v)}; }
F4 Select(F4 mask, F4 a, F4 b) { return {_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v))}; }
// Whether two records of lanes hold the same bits.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % 16 == 0, "whole lanes");
    __m128i same = _mm_set1_epi32(-1);
    for (std::size_t i = 0; i < sizeof(T); i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(&a) + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(&b) + i));
        same = _mm_and_si128(same, _mm_cmpeq_epi32(x, y));
    }
    return _mm_movemask_epi8(same) == 0xFFFF;
}
I4 LoadInts(const std::uint32_t* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
void StoreInts(std::uint32_t* p, I4 a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
I4 Byte(I4 a, int shift) { return {_mm_and_si128(_mm_srl_epi32(a.v, _mm_cvtsi32_si128(shift)), _mm_set1_epi32(0xFF))}; }
I4 PutByte(I4 a, I4 byte, int shift) { return {_mm_or_si128(a.v, _mm_sll_epi32(byte.v, _mm_cvtsi32_si128(shift)))}; }
I4 OpaqueBlack() { return {_mm_set1_epi32(static_cast<int>(0xFF000000u))}; }
// Lane j of row i to lane i of row j.
void Transpose(I4 (&m)[4]) {
    const __m128i a = _mm_unpacklo_epi32(m[0].v, m[1].v), b = _mm_unpacklo_epi32(m[2].v, m[3].v);
    const __m128i c = _mm_unpackhi_epi32(m[0].v, m[1].v), d = _mm_unpackhi_epi32(m[2].v, m[3].v);
    m[0].v = _mm_unpacklo_epi64(a, b);
    m[1].v = _mm_unpackhi_epi64(a, b);
    m[2].v = _mm_unpacklo_epi64(c, d);
    m[3].v = _mm_unpackhi_epi64(c, d);
}
F4 ToFloat(I4 a) { return {_mm_cvtepi32_ps(a.v)}; }
I4 Truncate(F4 a) { return {_mm_cvttps_epi32(a.v)}; }
#else
struct F4 {
    float v[4];
};
struct I4 {
    std::uint32_t v[4];
};
template <class Op>
F4 Lanes(Op op) {
    F4 r;
    for (int i = 0; i < 4; ++i) r.v[i] = op(i);
    return r;
}
float MaskOf(bool b) {
    const std::uint32_t bits = b ? 0xFFFFFFFFu : 0u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
bool IsSet(float mask) {
    std::uint32_t bits;
    std::memcpy(&bits, &mask, sizeof bits);
    return bits != 0;
}
F4 Load(const float* p) { return Lanes([&](int i) { return p[i]; }); }
F4 Splat(float f) { return Lanes([&](int) { return f; }); }
F4 Make(float a, float b, float c, float d) { return {{a, b, c, d}}; }
I4 MakeInts(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { return {{a, b, c, d}}; }
void Store(float* p, F4 a) { std::copy(a.v, a.v + 4, p); }
F4 operator+(F4 a, F4 b) { return Lanes([&](int i) { return a.v[i] + b.v[i]; }); }
F4 operator-(F4 a, F4 b) { return Lanes([&](int i) { return a.v[i] - b.v[i]; }); }
F4 operator*(F4 a, F4 b) { return Lanes([&](int i) { return a.v[i] * b.v[i]; }); }
F4 operator/(F4 a, F4 b) { return Lanes([&](int i) { return a.v[i] / b.v[i]; }); }
F4 SquareRoot(F4 a) { return Lanes([&](int i) { return std::sqrt(a.v[i]); }); }
F4 MinOfOne(F4 a) { return Lanes([&](int i) { return std::min(1.0f, a.v[i]); }); }
F4 Greater(F4 a, F4 b) { return Lanes([&](int i) { return MaskOf(a.v[i] > b.v[i]); }); }
F4 LessOrEqual(F4 a, F4 b) { return Lanes([&](int i) { return MaskOf(a.v[i] <= b.v[i]); }); }
F4 Equal(F4 a, F4 b) { return Lanes([&](int i) { return MaskOf(a.v[i] == b.v[i]); }); }
F4 operator&(F4 mask, F4 b) { return Lanes([&](int i) { return IsSet(mask.v[i]) ? b.v[i] : 0.0f; }); }
F4 AndNot(F4 mask, F4 b) { return Lanes([&](int i) { return IsSet(mask.v[i]) ? 0.0f : b.v[i]; }); }
F4 Select(F4 mask, F4 a, F4 b) { return Lanes([&](int i) { return IsSet(mask.v[i]) ? a.v[i] : b.v[i]; }); }
template <class T>
bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
I4 LoadInts(const std::uint32_t* p) { return {{p[0], p[1], p[2], p[3]}}; }
void StoreInts(std::uint32_t* p, I4 a) { std::copy(a.v, a.v + 4, p); }
I4 Byte(I4 a, int shift) { return {{a.v[0] >> shift & 0xFF, a.v[1] >> shift & 0xFF, a.v[2] >> shift & 0xFF, a.v[3] >> shift & 0xFF}}; }
I4 PutByte(I4 a, I4 byte, int shift) {
    for (int i = 0; i < 4; ++i) a.v[i] |= byte.v[i] << shift;
    return a;
}
I4 OpaqueBlack() { return {{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u}}; }
void Transpose(I4 (&m)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) std::swap(m[i].v[j], m[j].v[i]);
}
F4 ToFloat(I4 a) { return Lanes([&](int i) { return static_cast<float>(static_cast<std::int32_t>(a.v[i])); }); }
I4 Truncate(F4 a) {
    I4 r;
    for (int i = 0; i < 4; ++i) r.v[i] = static_cast<std::uint32_t>(static_cast<std::int32_t>(a.v[i]));
    return r;
}
#endif

// Four positions a, b, c, d as three lanes of four: ax ay az bx | by bz cx cy | cz dx dy dz.
void Place(F4 (&p)[3], const C3dVector& a, const C3dVector& b, const C3dVector& c, const C3dVector& d) {
    p[0] = Make(a.x, a.y, a.z, b.x);
    p[1] = Make(b.y, b.z, c.x, c.y);
    p[2] = Make(c.z, d.x, d.y, d.z);
}

// The four vertices of a surface: positions (as Place lays them out), colours, and the texture
// coordinates u x fu and v x fv. With SSE2 the 96 bytes go in six 16-byte stores instead of twenty-four:
// writing a large ground is bound by its stores. The words are only moved, and each product is the one
// a single multiply gives.
void PutVertices(GroundVertex (&out)[4], const F4 (&p)[3], I4 colours, const float (&u)[4], const float (&v)[4],
                 float fu, float fv) {
#if defined(__SSE2__)
    static_assert(sizeof(GroundVertex) == 24 && offsetof(GroundVertex, colour) == 12 && offsetof(GroundVertex, u) == 16 &&
                      offsetof(GroundVertex, v) == 20,
                  "a vertex of six words");
    __m128 us, vs;
    std::memcpy(&us, u, sizeof us);
    std::memcpy(&vs, v, sizeof vs);
    us = _mm_mul_ps(us, _mm_set1_ps(fu));
    vs = _mm_mul_ps(vs, _mm_set1_ps(fv));
    const __m128 uv[2] = {_mm_unpacklo_ps(us, vs), _mm_unpackhi_ps(us, vs)};  // u, v of vertices 0 and 1, 2 and 3
    const __m128 c = _mm_castsi128_ps(colours.v), p0 = p[0].v, p1 = p[1].v, p2 = p[2].v;
    const __m128 words[6] = {
        _mm_shuffle_ps(p0, _mm_shuffle_ps(p0, c, _MM_SHUFFLE(0, 0, 2, 2)), _MM_SHUFFLE(2, 0, 1, 0)),     // x0 y0 z0 c0
        _mm_shuffle_ps(uv[0], _mm_shuffle_ps(p0, p1, _MM_SHUFFLE(0, 0, 3, 3)), _MM_SHUFFLE(2, 0, 1, 0)),  // u0 v0 x1 y1
        _mm_shuffle_ps(_mm_shuffle_ps(p1, c, _MM_SHUFFLE(1, 1, 1, 1)), uv[0], _MM_SHUFFLE(3, 2, 2, 0)),  // z1 c1 u1 v1
        _mm_shuffle_ps(p1, _mm_shuffle_ps(p2, c, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 0, 3, 2)),     // x2 y2 z2 c2
        _mm_shuffle_ps(uv[1], p2, _MM_SHUFFLE(2, 1, 1, 0)),                                              // u2 v2 x3 y3
        _mm_shuffle_ps(_mm_shuffle_ps(p2, c, _MM_SHUFFLE(3, 3, 3, 3)), uv[1], _MM_SHUFFLE(3, 2, 2, 0)),  // z3 c3 u3 v3
    };
    std::memcpy(out, words, sizeof words);
#else
    float f[12];
    for (int k = 0; k < 3; ++k) std::copy(p[k].v, p[k].v + 4, f + 4 * k);
    for (int i = 0; i < 4; ++i) {
        out[i].pos = C3dVector(f[3 * i], f[3 * i + 1], f[3 * i + 2]);
        out[i].colour = colours.v[i];
        out[i].u = u[i] * fu;
        out[i].v = v[i] * fv;
    }
#endif
}

// Each lane's v / |v|, as C3dVector::Normalized.
void Unit(F4& x, F4& y, F4& z) {
    const F4 inv = Splat(1.0f) / SquareRoot(x * x + y * y + z * z);
    x = x * inv;
    y = y * inv;
    z = z * inv;
}

// The vertex colours of four corner normals (one a lane; made unit length unless zero) on their base
// colours: alpha 255, each channel the base's times min(1, max(0, n . light) x diffuse + ambient).
I4 ShadeLanes(F4 x, F4 y, F4 z, I4 bases, const C3dVector& light, const float* diffuse, const float* ambient) {
    const F4 zero = Splat(0.0f);
    const F4 lengthSq = x * x + y * y + z * z;
    // 1 / |n|, or 1 for a zero normal, which is kept as it is.
    const F4 inv = Select(Greater(lengthSq, zero), Splat(1.0f) / SquareRoot(lengthSq), Splat(1.0f));
    x = x * inv;
    y = y * inv;
    z = z * inv;
    F4 s = x * Splat(light.x) + y * Splat(light.y) + z * Splat(light.z);
    s = AndNot(LessOrEqual(s, zero), s);
    I4 out = OpaqueBlack();
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const F4 factor = MinOfOne(s * Splat(diffuse[k]) + Splat(ambient[k]));
        out = PutByte(out, Byte(Truncate(ToFloat(Byte(bases, shift)) * factor), 0), shift);
    }
    return out;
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

// A texture of the ground file's table and its image fraction, asked for on first use.
struct TextureEntry {
    CTexture* texture = nullptr;
    float fu = 1, fv = 1;
    bool looked = false;
};

// Out of line: the surfaces' loop stays small.
[[gnu::noinline]] void LookUp(TextureEntry& t, std::string_view name) {
    t.texture = g_texMgr.GetTexture(std::string(name).c_str(), false);
    ImageFraction(t.texture, t.fu, t.fv);
    t.looked = true;
}

// The storage of the last ground taken down, kept for the next one: loading a
// map then reuses tens of megabytes instead of faulting in fresh pages, which
// is most of the cost of building a large ground. The next ground takes it
// when it fits that ground's need and gives back the rest, so a large map's
// storage is held only until the next map is built. Main thread only.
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

// Storage of capacity elements serves a need of n when at most a quarter more than n.
bool Fits(std::size_t capacity, std::size_t n) { return capacity >= n && capacity - n <= n / 4; }

// Empties v, keeping the larger of its storage and the spare's as the spare (with its elements, for TakeSized).
template <class T>
void Recycle(std::vector<T>& v, std::vector<T>& spare) {
    if (v.capacity() > spare.capacity()) v.swap(spare);
    std::vector<T>().swap(v);
}

// Gives v storage for n elements: its own or the spare's when that fits n, else none yet (the caller's
// sizing makes it); the spare is empty afterwards, its storage taken or given back.
template <class T>
void TakeSpare(std::vector<T>& v, std::vector<T>& spare, std::size_t n) {
    if (!Fits(v.capacity(), n)) std::vector<T>().swap(v);
    if (Fits(spare.capacity(), n) && spare.capacity() > v.capacity()) v.swap(spare);
    std::vector<T>().swap(spare);
}

// Empties v for n elements to come (TakeSpare).
template <class T>
void Reuse(std::vector<T>& v, std::vector<T>& spare, std::size_t n) {
    TakeSpare(v, spare, n);
    v.clear();
}

// Sizes v to n as TakeSpare gives it storage, keeping the elements already there (the caller writes every
// element); only elements beyond the kept ones are constructed.
template <class T>
void TakeSized(std::vector<T>& v, std::vector<T>& spare, std::size_t n) {
    TakeSpare(v, spare, n);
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
    const std::size_t cells = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    Reuse(m_cells, Spare().cells, cells);
    m_cells.assign(cells, GroundCell());
    Reuse(m_cellColours, Spare().cellColours, 3 * cells);
    m_cellColours.assign(3 * cells, 255);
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
    const std::size_t cellCount = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    TakeSized(m_cellColours, Spare().cellColours, 3 * cellCount);
    std::uint8_t* cellColour = m_cellColours.data();
    // Each texture name is asked for once, with its image fraction: many surfaces share a few textures.
    std::vector<TextureEntry> textures(view.textureNames.size());
    const std::size_t textureCount = textures.size();
    const GroundLightmapInfo* const lightmapInfos = m_lightmaps.infos.data();
    const std::size_t lightmapCount = lightmapsOn ? m_lightmaps.infos.size() : 0;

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

    const auto inTable = [&](std::int32_t index) { return index >= 0 && index < surfaceCount; };
    // The places the cells' pass reads and writes, in locals: the byte stores it makes may alias anything in
    // memory, so a place read there again after each one would be loaded again.
    const std::uint8_t* const cubeRecords = view.CubeRecords();
    const std::uint8_t* const surfaceRecords = view.SurfaceRecords();
    GroundSurface* const surfacesOut = m_surfaces.data();
    std::uint8_t* const fills = named.data();
    TextureEntry* const textureTable = textures.data();
    const auto cubeAt = [&](std::size_t index) { return GndFileView::CubeAt(cubeRecords + index * kGndCubeSize); };
    // Fills the surface of an index in the table from the file's record at four positions with four vertex colours.
    // Inline, always: a call would pass the positions through memory, a surface or more a cell.
    const auto fill = [&](int index, const F4 (&pos)[3], I4 colours) __attribute__((always_inline)) -> GroundSurface* {
        const auto at = static_cast<std::size_t>(index);
        fills[at] = fills[at] != 0 ? 2 : 1;
        const GndSurface rec = GndFileView::SurfaceAt(surfaceRecords + at * kGndSurfaceSize);
        CTexture* texture = nullptr;
        float fu = 1, fv = 1;
        if (rec.texture >= 0 && static_cast<std::size_t>(rec.texture) < textureCount) {
            TextureEntry& t = textureTable[static_cast<std::size_t>(rec.texture)];
            if (!t.looked) LookUp(t, view.textureNames[static_cast<std::size_t>(rec.texture)]);
            texture = t.texture;
            fu = t.fu;
            fv = t.fv;
        }
        GroundSurface& s = surfacesOut[at];
        PutVertices(s.v, pos, colours, rec.u, rec.v, fu, fv);
        s.texture = texture;
        s.lightmap = rec.lightmap < lightmapCount ? lightmapInfos + rec.lightmap : nullptr;
        s.gndColour = rec.colour;
        s.covered = 0;
        return &s;
    };
    // Alpha 255 and each channel of the base colour times its factor.
    const auto shade = [](std::uint32_t base, const float (&factor)[3]) {
        return 0xFF000000 | (MultiplyColour(base, factor) & 0x00FFFFFF);
    };
    // A wall: one normal for its four vertices, the base colours of vertices 0 and 2 and of 1 and 3.
    // Inline, always: a call out would keep every place fill reads in memory, loaded again after each byte store.
    const auto wall = [&](int index, const F4 (&pos)[3], const float (&factor)[3], std::uint32_t even,
                          std::uint32_t odd) __attribute__((always_inline)) {
        const std::uint32_t a = shade(even, factor), b = shade(odd, factor);
        return fill(index, pos, MakeInts(a, b, a, b));
    };

    // What the corners of a row need of each cell, field by field so that four neighbouring cells are
    // computed side by side: its heights, those again where it meets a corner (NaN without a top, so no
    // corner meets it), the normals N1, N2 of its two triangles and their sum (zero without a top), 1 with a
    // top, and that top's file colour (0 without one). Slot x + 1 holds cell x; the slots around them stand
    // for cells without a top, and so does a fourth row for the rows outside the grid. Rows z - 1, z and
    // z + 1 are kept, row z + 1 read on entering row z (the surfaces of row z read its cubes again).
    enum Field { kHeight0, kMeet0 = 4, kN1 = 8, kN2 = 11, kBoth = 14, kHasTop = 17, kFields };
    const auto width = static_cast<std::size_t>(m_width);
    const std::size_t groups = (width + 3) / 4, stride = 4 * groups + 8;
    std::vector<float> lanes(4 * kFields * stride, 0.0f);
    for (std::size_t ring = 0; ring < 4; ++ring)
        std::fill_n(&lanes[(ring * kFields + kMeet0) * stride], 4 * stride, std::numeric_limits<float>::quiet_NaN());
    std::vector<std::uint32_t> topColours(4 * stride, 0);
    std::vector<std::uint32_t> shaded(4 * 4 * groups);  // the vertex colours of row z's tops, four a cell
    const std::uint32_t* const shadedColours = shaded.data();
    // Per row, the height bits every corner of a group of four cells shares when the four have tops and
    // their sixteen heights are one finite value, else kUneven; group g at g + 1, with a kUneven either side.
    // A last group short of four cells is never written: it stays kUneven.
    constexpr std::uint32_t kUneven = 0xFFFFFFFF;  // a NaN: never a finite height's bits
    const std::size_t evenStride = groups + 2;
    std::vector<std::uint32_t> evenGroups(4 * evenStride, kUneven);
    const auto ringOf = [&](int z) { return z >= 0 && z < m_height ? z % 3 : 3; };
    const auto evenOf = [&](int z) { return &evenGroups[static_cast<std::size_t>(ringOf(z)) * evenStride + 1]; };
    const auto slots = [&](int z) { return &lanes[static_cast<std::size_t>(ringOf(z)) * kFields * stride]; };
    const auto coloursOf = [&](int z) { return &topColours[static_cast<std::size_t>(ringOf(z)) * stride]; };
    const F4 zoom = Splat(m_zoom), zoomSq = Splat(m_zoom * m_zoom);
    const F4 noCorner = Splat(std::numeric_limits<float>::quiet_NaN());
    struct Slopes {
        F4 h[4], hasTop;
    };
    Slopes lastSlopes{};
    F4 lastNormals[3][3] = {};  // N1, N2 and their sum of the last four cells computed
    bool slopesHeld = false;
    // Inline, always, at both its calls: out of line it reads every local it needs through the closure.
    const auto readRow = [&](int z) __attribute__((always_inline)) {
        // Locals, so the stores below need not reload them.
        const std::size_t w = width, st = stride, first = static_cast<std::size_t>(z) * width;
        const int count = surfaceCount;
        float* const row = slots(z) + 1;
        std::uint32_t* const colour = coloursOf(z) + 1;
        std::uint32_t* const even = evenOf(z);
        std::uint32_t groupBits = kUneven;
        for (std::size_t x = 0; x < w; ++x) {
            const GndCube c = view.Cube(first + x);
            const bool hasTop = c.top >= 0 && c.top < count;
            for (int k = 0; k < 4; ++k) row[static_cast<std::size_t>(kHeight0 + k) * st + x] = c.height[k];
            row[kHasTop * st + x] = hasTop ? 1.0f : 0.0f;
            colour[x] = hasTop ? view.SurfaceColour(static_cast<std::size_t>(c.top)) : 0;
            std::uint32_t b[4];
            std::memcpy(b, c.height, sizeof b);
            const bool level = hasTop && b[0] == b[1] && b[0] == b[2] && b[0] == b[3] && (b[0] & 0x7F800000u) != 0x7F800000u;
            const std::uint32_t bits = level ? b[0] : kUneven;
            groupBits = x % 4 == 0 || groupBits == bits ? bits : kUneven;
            if (x % 4 == 3) even[x / 4] = groupBits;
        }
        for (std::size_t x = 0; x < w; x += 4) {
            const auto at = [&](int f) { return row + static_cast<std::size_t>(f) * st + x; };
            const F4 h0 = Load(at(kHeight0)), h1 = Load(at(kHeight0 + 1)), h2 = Load(at(kHeight0 + 2)),
                     h3 = Load(at(kHeight0 + 3));
            const Slopes in = {{h0, h1, h2, h3}, Greater(Load(at(kHasTop)), Splat(0.0f))};
            for (int k = 0; k < 4; ++k) Store(at(kMeet0 + k), Select(in.hasTop, in.h[k], noCorner));
            // Four cells the same bits as the last four computed (flat land above all) take their normals.
            if (!slopesHeld || !SameBits(in, lastSlopes)) {
                F4(&n)[3][3] = lastNormals;
                n[0][0] = zoom * (h0 - h1), n[0][1] = zoomSq, n[0][2] = zoom * (h0 - h2);
                n[1][0] = zoom * (h2 - h3), n[1][1] = zoomSq, n[1][2] = zoom * (h1 - h3);
                for (int i = 0; i < 2; ++i) {
                    Unit(n[i][0], n[i][1], n[i][2]);
                    for (F4& c : n[i]) c = in.hasTop & c;
                }
                for (int k = 0; k < 3; ++k) n[2][k] = n[0][k] + n[1][k];
                lastSlopes = in;
                slopesHeld = true;
            }
            for (int k = 0; k < 3; ++k) {
                Store(at(kN1 + k), lastNormals[0][k]);
                Store(at(kN2 + k), lastNormals[1][k]);
                Store(at(kBoth + k), lastNormals[2][k]);
            }
        }
    };
    // The corner colours of row z's tops, four cells at a time. Smoothed corner normals: a neighbour's
    // triangles count where it meets the corner at the same height. Adding a zero where it does not
    // instead of keeping the sum changes at most the sign of a zero sum, which neither the length nor the
    // dot product clamped at zero tells apart. Four corners the same bits as the last four computed
    // (flat land above all) take their colours without the square roots and divisions.
    struct Group {
        F4 n[4][3];
        I4 bases[4];
    };
    Group last{};
    I4 lastColours[4] = {};  // the last four cells computed, the four corners of one in each
    bool held = false;
    bool lastLevel = false;  // the last four computed were level all about
    const auto shadeRow = [&](int z) {
        const float* up = slots(z - 1);
        const float* here = slots(z);
        const float* down = slots(z + 1);
        const std::uint32_t* hereColour = coloursOf(z);
        const std::uint32_t* downColour = coloursOf(z + 1);
        const std::uint32_t* evenRows[3] = {evenOf(z - 1), evenOf(z), evenOf(z + 1)};
        for (std::size_t x = 0; x < width; x += 4) {
            // The four cells and those about them level at one height: their corners' normals are the same
            // bits whatever the height (each N1, N2 and sum that of a level cell, every neighbour meeting),
            // so four such corners on the base colours of the last four computed so take their colours.
            const std::size_t gi = x / 4;
            const std::uint32_t level = evenRows[1][gi];
            bool around = level != kUneven;
            for (int r = 0; r < 3 && around; ++r) {
                const std::uint32_t* e = evenRows[r] + gi;
                around = e[-1] == level && e[0] == level && e[1] == level;
            }
            const I4 bases[4] = {LoadInts(hereColour + x + 1), LoadInts(hereColour + x + 2), LoadInts(downColour + x + 1),
                                 LoadInts(downColour + x + 2)};
            if (around && lastLevel && SameBits(bases, last.bases)) {
                for (int i = 0; i < 4; ++i) StoreInts(&shaded[4 * (x + static_cast<std::size_t>(i))], lastColours[i]);
                continue;
            }
            lastLevel = around;
            const auto field = [&](const float* row, int f, int dx) {
                return Load(row + static_cast<std::size_t>(f) * stride + x + static_cast<std::size_t>(1 + dx));
            };
            const F4 h[4] = {field(here, kHeight0, 0), field(here, kHeight0 + 1, 0), field(here, kHeight0 + 2, 0),
                             field(here, kHeight0 + 3, 0)};
            Group g;
            for (int k = 0; k < 3; ++k) {
                g.n[0][k] = field(here, kN1 + k, 0);
                g.n[1][k] = g.n[2][k] = field(here, kBoth + k, 0);
                g.n[3][k] = field(here, kN2 + k, 0);
            }
            // Corner i's normal plus a neighbour's normal (or normals' sum) where that meets the corner.
            const auto add = [&](int i, const float* row, int dx, int corner, int what) {
                const F4 meets = Equal(field(row, kMeet0 + corner, dx), h[i]);
                for (int k = 0; k < 3; ++k) g.n[i][k] = g.n[i][k] + (meets & field(row, what + k, dx));
            };
            add(0, up, 0, 2, kBoth);
            add(0, here, -1, 1, kBoth);
            add(0, up, -1, 3, kN2);
            add(1, here, 1, 0, kN1);
            add(1, up, 0, 3, kN2);
            add(1, up, 1, 2, kBoth);
            add(2, here, -1, 3, kN2);
            add(2, down, 0, 0, kN1);
            add(2, down, -1, 1, kBoth);
            add(3, here, 1, 2, kBoth);
            add(3, down, 0, 1, kBoth);
            add(3, down, 1, 0, kN1);
            // The base colour of each vertex: the top of the cell whose corner 0 lies there (black without one).
            std::copy(bases, bases + 4, g.bases);
            if (!held || !SameBits(g, last)) {
                for (int i = 0; i < 4; ++i)
                    lastColours[i] = ShadeLanes(g.n[i][0], g.n[i][1], g.n[i][2], g.bases[i], light, diffuse, ambient);
                Transpose(lastColours);
                last = g;
                held = true;
            }
            for (int i = 0; i < 4; ++i) StoreInts(&shaded[4 * (x + static_cast<std::size_t>(i))], lastColours[i]);
        }
    };
    // Every cell is written whole, in order, on the kept storage.
    TakeSized(m_cells, Spare().cells, cellCount);
    const float zoomStep = m_zoom, halfWidth = static_cast<float>(m_width / 2), halfHeight = static_cast<float>(m_height / 2);
    if (m_height > 0) readRow(0);
    for (int z = 0; z < m_height; ++z) {
        if (z + 1 < m_height) readRow(z + 1);
        shadeRow(z);
        const std::size_t first = static_cast<std::size_t>(z) * width;
        const bool hasDown = z + 1 < m_height;
        const std::uint32_t* hereColour = coloursOf(z) + 1;
        const std::uint32_t* downColour = coloursOf(z + 1) + 1;
        // As CellOrigin; the far edge is the next cell's near one, so that neighbours meet without a seam
        // (a cell's origin plus the zoom may round apart from it).
        const float z0 = (static_cast<float>(z) - halfHeight) * zoomStep;
        const float z1 = (static_cast<float>(z + 1) - halfHeight) * zoomStep;
        GroundCell* const row = m_cells.data() + first;
        for (std::size_t x = 0; x < width; ++x) {
            const GndCube c = cubeAt(first + x);
            const float x0 = (static_cast<float>(static_cast<int>(x)) - halfWidth) * zoomStep;
            const float x1 = (static_cast<float>(static_cast<int>(x) + 1) - halfWidth) * zoomStep;
            const float* h = c.height;
            GroundSurface *top = nullptr, *front = nullptr, *right = nullptr;
            std::uint8_t tail[4] = {255, 255, 255, 0};  // the cell's colour and ownTop
            F4 pos[3];
            if (inTable(c.top)) {
                Place(pos, {x0, h[0], z0}, {x1, h[1], z0}, {x0, h[2], z1}, {x1, h[3], z1});
                tail[3] = 1;
                top = fill(c.top, pos, LoadInts(shadedColours + 4 * x));
                if (const GroundLightmapInfo* lightmap = top->lightmap)
                    for (int k = 0; k < 3; ++k) tail[k] = static_cast<std::uint8_t>(std::min(255, lightmap->centre[k] * 2));
            }
            // The base colours of a wall's vertices: the tops of the cells toward z + 1 and x + 1 (black without one).
            if (hasDown && inTable(c.front)) {
                const GndCube n = cubeAt(first + width + x);
                Place(pos, {x0, h[2], z1}, {x1, h[3], z1}, {x0, n.height[0], z1}, {x1, n.height[1], z1});
                front = wall(c.front, pos, frontFactors[h[2] < n.height[0] ? 0 : 1], downColour[x], downColour[x + 1]);
            }
            if (x + 1 < width && inTable(c.right)) {
                const GndCube n = cubeAt(first + x + 1);
                Place(pos, {x1, h[3], z1}, {x1, h[1], z0}, {x1, n.height[2], z1}, {x1, n.height[0], z0});
                right = wall(c.right, pos, rightFactors[h[1] < n.height[0] ? 0 : 1], downColour[x + 1], hereColour[x + 1]);
            }
            // Each field written once, the last four bytes together.
            GroundCell* const cell = row + x;
            std::memcpy(cell->height, h, sizeof cell->height);
            cell->top = top;
            cell->front = front;
            cell->right = right;
            cell->lastFrame = 0xFFFFFFFF;
            static_assert(offsetof(GroundCell, ownTop) == offsetof(GroundCell, colour) + 3, "colour, then ownTop");
            std::memcpy(reinterpret_cast<unsigned char*>(cell) + offsetof(GroundCell, colour), tail, sizeof tail);
            std::memcpy(cellColour, tail, 3);
            cellColour += 3;
        }
    }
    // Indices filled once, the rule, are passed over sixteen at a time.
    const auto settle = [&](std::size_t i) {
        if (!named[i]) m_surfaces[i] = GroundSurface();
        refilled |= named[i] == 2;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i once = _mm_set1_epi8(1);
    for (; i + 16 <= surfaces; i += 16) {
        const __m128i counts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(named.data() + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(counts, once)) != 0xFFFF)
            for (std::size_t j = i; j < i + 16; ++j) settle(j);
    }
#endif
    for (; i < surfaces; ++i) settle(i);
    // A top whose index a later cell filled again holds that cell's corners.
    if (refilled)
        for (GroundCell& cell : m_cells)
            cell.ownTop = cell.top && named[static_cast<std::size_t>(cell.top - m_surfaces.data())] == 1;
}

void CGround::GetCellColour(float x, float z, std::uint8_t rgb[3]) const {
    int cx = 0, cz = 0;
    WorldToCell(x, z, cx, cz);
    const bool inside = cx >= 0 && cz >= 0 && cx < m_width && cz < m_height;
    const std::uint8_t* colour = inside ? &m_cellColours[3 * Index(cx, cz)] : nullptr;
    for (int k = 0; k < 3; ++k) rgb[k] = colour ? colour[k] : 255;
}

void CGround::PrefetchCellColours(float x, float z) const {
    int cx = 0, cz = 0;
    WorldToCell(x, z, cx, cz);
    // A point far off the map gives the least int, which may not be lowered.
    const int x0 = std::max(cx, 1) - 1, x1 = std::min(cx + 1, m_width - 1);
    if (x0 > x1) return;
    for (int row = std::max(cz, 1) - 1; row <= std::min(cz + 1, m_height - 1); ++row) {
        const std::size_t first = 3 * Index(x0, row), last = 3 * Index(x1, row) + 2;
        if (last >= m_cellColours.size()) return;
        __builtin_prefetch(m_cellColours.data() + first);
        __builtin_prefetch(m_cellColours.data() + last);
    }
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
    float scratch[4];
    const float* y = cell->TopHeights(scratch);
    for (int i = 0; i < 4; ++i) {
        lowest = std::min(lowest, y[i]);
        highest = std::max(highest, y[i]);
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
            if (c->top) {
                float scratch[4];
                const float* y = c->TopHeights(scratch);
                for (int i = 0; i < 4; ++i) {
                    lo[i] = std::min(lo[i], y[i]);
                    hi[i] = std::max(hi[i], y[i]);
                }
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
        const std::size_t n = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4 * 3;
        Reuse(m_colourGrid, Spare().colourGrid, n);
        m_colourGrid.assign(n, 1.0f);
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
    const std::size_t colours = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4 * 3;
    Reuse(m_colourGrid, Spare().colourGrid, colours);
    m_colourGrid.reserve(colours);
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
