// The triangle buffer of the effect primitive: the three quad builders, the
// colour presets, a screen-space face, the corner turn and the vector angle.
// Every face is written into m_tri and handed to the renderer by reference.
#include <algorithm>
#include <cmath>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"

namespace {

// Turns effect geometry into triangles: the callers' corners are shifted, projected, coloured and
// written into the next free slot of m_tri, then passed to the renderer by address. The three quad
// builders differ in where colour, blend and texture span come from, and share EmitQuad for the
// rest; the two face builders write a single triangle. The caller owns the running count, which
// moves on only when a face was handed over, so a rejected face leaves its slot free for the next
// one. The degree helpers at the end work on plain vectors and touch no buffer.
struct QuadPreset {
    int red, green, blue;
    BlendFactor dest;
};

// With kAdd the background keeps its full value and the quad is added on top, so it can only
// brighten; with kNormal the background is weakened by the quad's alpha.
constexpr BlendFactor kAdd = BLEND_ONE, kNormal = BLEND_INVSRCALPHA;
constexpr QuadPreset kPresets[] = {
    {255, 255, 255, kNormal}, {255, 175, 175, kAdd}, {195, 195, 255, kNormal}, {255, 255, 255, kNormal},
    {100, 100, 255, kAdd},    {255, 255, 255, kAdd}, {255, 100, 100, kAdd},    {100, 255, 100, kAdd},
    {255, 255, 170, kAdd},    {140, 210, 140, kAdd}, {255, 89, 182, kAdd},     {170, 170, 255, kAdd},
    {50, 50, 50, kNormal},    {255, 50, 255, kNormal}, {120, 120, 255, kNormal}, {10, 255, 10, kAdd},
    {20, 255, 20, kAdd},      {0, 0, 255, kAdd},     {255, 0, 0, kAdd},        {0, 255, 0, kAdd},
    {255, 255, 0, kAdd},      {255, 0, 255, kAdd},   {0, 255, 255, kAdd},      {41, 94, 188, kNormal},
};
// These presets lie outside the table because their numbers, 40, 41 and 100, do not follow on from
// its last row, 23.
constexpr QuadPreset kPreset40 = {70, 70, 255, kAdd}, kPreset41 = {30, 30, 255, kAdd};
constexpr QuadPreset kPreset100 = {250, 250, 255, kNormal}, kPresetOther = {255, 255, 255, kAdd};
constexpr int kFadedPreset = 3, kFadedAlpha = 80, kPaleTopPreset = 100;
constexpr float kStripWidth = 1.0f / 21.0f;

// The preset row of m_size's whole part (a huge or NaN size is no row).
const QuadPreset& PresetOf(float size, int& preset) {
    // The range test must come before the cast, since converting a NaN or an oversized float to
    // int is undefined. The cast drops the fraction, so 3.9 selects row 3.
    preset = std::isfinite(size) && std::fabs(size) < 1e6f ? static_cast<int>(size) : -1;
    if (preset >= 0 && preset < static_cast<int>(sizeof kPresets / sizeof kPresets[0])) return kPresets[preset];
    if (preset == 40) return kPreset40;
    if (preset == 41) return kPreset41;
    if (preset == kPaleTopPreset) return kPreset100;
    // Reached by -1, by other negative numbers and by the gaps such as 24 to 39: plain white,
    // additive.
    return kPresetOther;
}

// The alpha held to 0-255 here, where every quad is made: a raw alpha above 255 stays opaque.
std::uint32_t Colour(int alpha, int red, int green, int blue) {
    // Packed as alpha, red, green, blue from the top byte down: alpha 80 with white gives
    // 0x50FFFFFF. Alpha is clamped while still signed, so a negative one becomes 0 instead of
    // wrapping to a large value; the colour channels are only masked to their low byte.
    return static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (static_cast<std::uint32_t>(red) & 0xFFu) << 16 |
           (static_cast<std::uint32_t>(green) & 0xFFu) << 8 | (static_cast<std::uint32_t>(blue) & 0xFFu);
}

void StripSpan(int strip, float& u0, float& u1) {
    // Strips below 100 are 1/21 of the texture wide, so 0 to 20 cover it once: strip 20 runs from
    // 20/21 to 1. From 100 on, the number selects one of three fixed spans, each a tenth wide, and
    // 102 and above share the last.
    if (strip < 100) {
        u0 = static_cast<float>(strip) * kStripWidth;
        u1 = static_cast<float>(strip + 1) * kStripWidth;
    } else if (strip == 100) {
        u0 = 0.35f, u1 = 0.45f;
    } else if (strip == 101) {
        u0 = 0.45f, u1 = 0.55f;
    } else {
        u0 = 0.55f, u1 = 0.65f;
    }
}

// A quad corner before projection, with its texture position.
struct Corner {
    C3dVector at;
    float u, v;
};

}  // namespace

bool IsFiniteFace(const PrimitiveFace& face) {
    // Only position and rhw are tested; colours and texture coordinates do not count.
    for (const TLVertex& v : face.v)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.rhw)) return false;
    return true;
}

int WrapDegree(int degree) {
    // The remainder keeps the sign of the dividend, so -90 stays -90 here and becomes 270 on the
    // next line. The result is always 0 to 359.
    degree %= 360;
    return degree < 0 ? degree + 360 : degree;
}

namespace {

// Two faces (P, Q, R) and (S, R, P) of four projected corners into the buffer.
void EmitQuad(CEffectPrimitive& prim, int& count, const Corner (&c)[4], const C3dMatrix& view, std::uint32_t colour,
              CTexture* texture, BlendFactor dest, bool onTop) {
    // Both triangles share the diagonal between corners 0 and 2 but run round the quad in opposite
    // directions, so their winding differs.
    static constexpr int kOrder[2][3] = {{0, 1, 2}, {3, 2, 0}};
    for (const auto& order : kOrder) {
        // Filled in place, since AddFace receives the address of this slot; a slot that has been
        // handed over must not be rewritten while the renderer may still read it.
        PrimitiveFace& face = prim.m_tri[count];
        for (int i = 0; i < 3; ++i) {
            const Corner& corner = c[order[i]];
            TLVertex& v = face.v[i];
            g_renderer->ProjectVertex(corner.at, view, v);
            v.diffuse = colour;
            v.specular = 0xFF000000u;
            v.tu = corner.u;
            v.tv = corner.v;
            if (onTop) {
                // Has to follow ProjectVertex, which would otherwise overwrite it. The tiny depth
                // puts the quad in front, and the equal rhw removes perspective from the texture
                // mapping.
                v.z = 1e-9f;
                v.rhw = 1.0f;
            }
        }
        face.texture = texture;
        face.srcBlend = BLEND_SRCALPHA;
        face.destBlend = dest;
        // A point thrown to infinity by hostile values draws nothing.
        if (!IsFiniteFace(face)) continue;
        g_renderer->AddFace(&face, static_cast<std::uint32_t>(prim.m_renderFlags));
        // A quad can therefore add zero, one or two faces.
        ++count;
    }
}

}  // namespace

void CEffectPrimitive::AddQuad(int& count, std::int16_t alpha, const C3dVector& p, const C3dVector& q,
                               const C3dVector& r, const C3dVector& s, const C3dMatrix& view, std::int16_t blend,
                               std::uint8_t texture, std::uint8_t absolute, int red, int green, int blue,
                               float vBottom, float vTop, float uLeft, float uRight, std::uint8_t onTop) {
    // Checked once for two faces: with count at kPrimitiveFaceLimit - 1 the second face lands in
    // slot kPrimitiveFaceLimit, so m_tri must be longer than that limit by at least one.
    if (count >= kPrimitiveFaceLimit || count < 0 || !g_renderer) return;
    // Corners are normally relative to m_pos; a nonzero absolute means they are already world
    // positions.
    const C3dVector shift = absolute ? C3dVector{} : m_pos;
    const Corner c[4] = {{p + shift, uLeft, vTop}, {q + shift, uRight, vTop}, {r + shift, uRight, vBottom},
                         {s + shift, uLeft, vBottom}};
    // Blend 0 selects additive and any other value normal blending; onTop counts only when it is
    // exactly 1.
    EmitQuad(*this, count, c, view, Colour(alpha, red, green, blue), TextureAt(texture), blend == 0 ? kAdd : kNormal,
             onTop == 1);
}

void CEffectPrimitive::AddQuadPreset(int& count, int strip, std::int16_t alpha, int unused, const C3dVector& p,
                                     const C3dVector& q, const C3dVector& r, const C3dVector& s,
                                     const C3dMatrix& view, std::uint8_t texture) {
    (void)unused;
    if (count >= kPrimitiveFaceLimit || count < 0 || !g_renderer) return;
    int preset = 0;
    // m_size acts as the preset number here, not as a length.
    const QuadPreset& row = PresetOf(m_size, preset);
    // Preset 3 ignores the caller's alpha and stays at 80; this is all that sets it apart from
    // preset 0.
    const int a = preset == kFadedPreset ? kFadedAlpha : alpha;
    const float top = preset == kPaleTopPreset ? 0.9f : 1.0f;
    float u0 = 0.0f, u1 = 0.0f;
    StripSpan(strip, u0, u1);
    // The strip is a column of the texture, bounded in u, while v runs over the height from 0 at R
    // and S to top at P and Q.
    const Corner c[4] = {{p + m_pos, u0, top}, {q + m_pos, u1, top}, {r + m_pos, u1, 0.0f}, {s + m_pos, u0, 0.0f}};
    EmitQuad(*this, count, c, view, Colour(a, row.red, row.green, row.blue), TextureAt(texture), row.dest, false);
}

void CEffectPrimitive::AddQuadStrip(int& count, int strip, std::int16_t alpha, int unused, const C3dVector& p,
                                    const C3dVector& q, const C3dVector& r, const C3dVector& s,
                                    const C3dMatrix& view, std::uint8_t normalBlend, int red, int green, int blue) {
    (void)unused;
    if (count >= kPrimitiveFaceLimit || count < 0 || !g_renderer) return;
    float t0 = 0.0f, t1 = 0.0f;
    StripSpan(strip, t0, t1);
    // Here the strip is a band in v and u runs along it, the reverse of AddQuadPreset. The texture
    // is always slot 0.
    const Corner c[4] = {{p + m_pos, 1.0f, t0}, {q + m_pos, 1.0f, t1}, {r + m_pos, 0.0f, t1}, {s + m_pos, 0.0f, t0}};
    EmitQuad(*this, count, c, view, Colour(alpha, red, green, blue), TextureAt(0), normalBlend ? kNormal : kAdd, false);
}

void CEffectPrimitive::AddScreenFace(int& count, const float (&xyuv)[3][4], const std::uint32_t (&colour)[3],
                                     CTexture* texture, float depth, float rhw, std::uint32_t flags) {
    // One face needs one slot, so the full array size is the bound here, not the lower limit of
    // the quad builders.
    if (count >= kPrimitiveFaces || count < 0 || !g_renderer) return;
    PrimitiveFace& face = m_tri[count];
    for (int i = 0; i < 3; ++i) {
        TLVertex& v = face.v[i];
        // Each row holds x, y, u, v. The points are already in screen space, so nothing is
        // projected and all three share one depth and rhw.
        v.x = xyuv[i][0];
        v.y = xyuv[i][1];
        v.z = depth;
        v.rhw = rhw;
        v.diffuse = colour[i];
        v.specular = 0xFF000000u;
        v.tu = xyuv[i][2];
        v.tv = xyuv[i][3];
    }
    face.texture = texture;
    face.srcBlend = BLEND_SRCALPHA;
    face.destBlend = BLEND_INVSRCALPHA;
    if (!IsFiniteFace(face)) return;
    g_renderer->AddFace(&face, flags);
    ++count;
}

void CEffectPrimitive::AddWorldFace(int& count, const C3dVector (&points)[3], const float (&uv)[3][2],
                                    std::uint32_t colour, CTexture* texture, const C3dMatrix& view, std::uint32_t flags,
                                    BlendFactor dest) {
    if (count >= kPrimitiveFaces || count < 0 || !g_renderer) return;
    PrimitiveFace& face = m_tri[count];
    for (int i = 0; i < 3; ++i) {
        TLVertex& v = face.v[i];
        // The points are taken as world positions; m_pos is not added, so callers must include it
        // themselves.
        g_renderer->ProjectVertex(points[i], view, v);
        v.diffuse = colour;
        v.specular = 0xFF000000u;
        v.tu = uv[i][0];
        v.tv = uv[i][1];
    }
    face.texture = texture;
    face.srcBlend = BLEND_SRCALPHA;
    face.destBlend = dest;
    if (!IsFiniteFace(face)) return;
    g_renderer->AddFace(&face, flags);
    ++count;
}

void RotateQuadCorners(C3dVector& a, C3dVector& b, C3dVector& c, C3dVector& d, std::int16_t yaw,
                       std::int16_t pitch) {
    // Exactly 360 is kept and reads entry 360, so both tables need at least 361 entries; other
    // angles wrap to 0 to 359.
    const int y = yaw == 360 ? 360 : WrapDegree(yaw), p = pitch == 360 ? 360 : WrapDegree(pitch);
    const float sp = g_sinTable[p], cp = g_cosTable[p], sy = g_sinTable[y], cy = g_cosTable[y];
    for (C3dVector* v : {&a, &b, &c, &d}) {
        // Pitch about x comes first, then yaw about y, both around the origin, so corners must
        // still be relative to their centre. Yaw 90 with pitch 0 takes (1, 0, 0) to (0, 0, 1).
        const float z1 = v->z * cp - v->y * sp;
        const float y1 = v->z * sp + v->y * cp;
        const float x2 = v->x * cy - z1 * sy;
        const float z2 = v->x * sy + z1 * cy;
        *v = {x2, y1, z2};
    }
}

void AngleOfVector(float x, float z, std::int16_t& result) {
    const float d = std::sqrt(x * x + z * z);
    const float nx = x / d, nz = z / d;
    for (int i = 0; i <= 180; ++i) {
        // The cosine falls from 0 to 180 degrees, so the first entry not above nx is the angle
        // rounded up to a whole degree. For (3, 4) nx is 0.6, between the cosines of 53 and 54,
        // giving 54; for (3, -4) it is 306. A tiny negative z beside a positive x can give 360.
        if (nx >= g_cosTable[i]) {
            result = static_cast<std::int16_t>(nz >= 0.0f ? i : 360 - i);
            return;
        }
    }
    // A zero vector ends here: 0/0 is NaN and fails every comparison.
    result = 180;
}
