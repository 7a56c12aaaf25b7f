// The look effects that effects put on a render object: its scale, stretch,
// sway and jitter, and the rings, outlines and coloured copies drawn around
// each clip's quad.
#include "actor/ActorHost.h"
#include "actor/RenderObject.h"
#include "engine/math/Trig.h"

namespace {

// The scale step tests these bits in m_lookFlags; the stretch, ring and overlay steps test them in
// the look argument their caller passes.
constexpr std::uint32_t kLookRedRings = 1u << 1, kLookPulse = 1u << 3, kLookShrink = 1u << 4,
                        kLookSquash = 1u << 5, kLookRise = 1u << 7, kLookFlash = 1u << 8, kLookRipple = 1u << 9,
                        kLookGrow = 1u << 10, kLookHalo = 1u << 11, kLookSpread = 1u << 12, kLookJitter = 1u << 13,
                        kLookBlueCopies = 1u << 14, kLookRedCopies = 1u << 18, kLookGreenRings = 1u << 19;

constexpr int kAdditive = 5, kSpreadBlend = 513;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t Argb(int alpha, std::uint32_t rgb) {
    // Clamping lets the fade formulas below run past either end of 0..255 without wrapping into a
    // wrong alpha.
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    return static_cast<std::uint32_t>(alpha) << 24 | (rgb & 0xFFFFFF);
}

// The quad grown by g on all four sides; a mirrored quad stays mirrored.
SpriteQuad Grown(const SpriteQuad& q, float g) {
    SpriteQuad out = q;
    out.top -= g;
    out.bottom += g;
    // A mirrored quad has left > right, so the sign flips: left 10, right 4 and g 2 give 12 and 2.
    const float side = q.left > q.right ? -g : g;
    out.left -= side;
    out.right += side;
    return out;
}

// A grown quad in the colour, its depths moved by the shift, drawn additively.
void DrawRing(const SpriteQuad& q, float g, std::uint32_t color, float depthShift, const std::uint32_t* palette) {
    SpriteQuad ring = Grown(q, g);
    ring.color = color;
    ring.topRhw += depthShift;
    ring.bottomRhw += depthShift;
    DrawSpriteQuad(ring, palette, kAdditive);
}

// The sway angle over the level before the limit of level 37.
float SwayAngle(int level) {
    // The cosine makes the turn start and end slowly: level 0 gives 0, 18 gives 180, and 36 gives
    // 360, which wraps to 0.
    float angle = 180.0f - GetCosByDegree(5 * level) * 180.0f;
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

// The alpha of bit 8's white copy; -1: none.
int FlashAlpha(int level) {
    if (level <= 5) return level < 0 ? 0 : level * 50;
    if (level <= 8) return 255;
    // Levels 9, 10 and 11 fade through 175, 95 and 15.
    if (level <= 11) return (895 - 80 * level) % 256;
    return -1;
}

// The colour of bits 14 and 18's copies by the colour level; 0: none.
std::uint32_t CopyColor(int level, std::uint32_t rgb) {
    if (level <= 10) return Argb(15 * level, rgb);
    if (level <= 20) return Argb(160, rgb);
    // Falls from 150 at level 21 to 5 at level 50.
    if (level <= 50) return Argb(5 * (51 - level), rgb);
    return 0;
}

// A pseudo-random edge move of -10..10 units.
float Jitter(float growth) { return static_cast<float>(ActorRandom() % 21 - 10) * growth; }

}  // namespace

void CRenderObject::ApplyLookScale(float& scale) const {
    if (m_lookFlags & kLookShrink)
        scale *= m_lookScaleIndex <= 44 ? (GetCosByDegree(4 * m_lookScaleIndex) + 1.0f) * 0.25f + 0.5f : 0.5f;
    // The reverse curve, from 1 up to 1.5; with both bits set the two factors multiply.
    if (m_lookFlags & kLookGrow)
        scale *= m_lookGrowIndex <= 44 ? 1.5f - (GetCosByDegree(4 * m_lookGrowIndex) + 1.0f) * 0.25f : 1.5f;
}

void CRenderObject::ApplyLookStretch(std::uint32_t look, float growth, SpriteQuad& q) {
    const int level = m_lookLevel;
    if (look & kLookSquash) {
        float b = 1.0f;
        if (level <= 3) b = static_cast<float>(100 - 20 * level) / 100.0f;
        else if (level <= 33) b = 0.4f - static_cast<float>(ActorRandom() % 6) / 100.0f;
        // Only the top moves, so the quad stays on its bottom edge: at level 3 b is 0.4 and a quad
        // 100 high has its top lowered by 60. Past level 33 b is 1 and the quad has its full
        // height.
        q.top += (1.0f - b) * (q.bottom - q.top);
    }
    if (look & kLookRise) {
        float f = 0.0f;
        if (level <= 18) f = GetSinByDegree(5 * level) * 0.3f;
        else if (level <= 20) f = 0.3f;
        else if (level <= 23) f = static_cast<float>(23 - level) * 0.1f;
        // Measured after the squash, so a squashed quad rises less. Both edges move by the same
        // amount, which keeps the height.
        const float rise = f * (q.bottom - q.top);
        q.top -= rise;
        q.bottom -= rise;
    }
    // Each edge gets its own random move, so the quad changes size as well as place.
    if (look & kLookJitter) {
        q.top += Jitter(growth);
        q.bottom += Jitter(growth);
        q.left += Jitter(growth);
        q.right += Jitter(growth);
    }
}

// Level 36 already wraps to 0, so the cut at 37 makes no jump.
float CRenderObject::GetLookAngle() const { return m_lookLevel >= 37 ? 0.0f : SwayAngle(m_lookLevel); }

void CRenderObject::ApplyLookOffset(int mode, int& x, int& y, int& outX, int& outY) const {
    if (mode <= 0) return;
    const float r = mode == 1 ? 40.0f : 10.0f;
    const int a = static_cast<int>(SwayAngle(m_lookLevel));
    // Moves the point round a circle of radius r that starts at the point itself: angle 0 leaves
    // it there, 180 adds 2r to y. With mode 0 or less outX and outY are not written.
    x = static_cast<int>(static_cast<float>(x) + r * GetSinByDegree(a));
    y = static_cast<int>(static_cast<float>(y) + r - r * GetCosByDegree(a));
    outX = x;
    outY = y;
}

// q is the caller's own quad, and bits 1 and 9 recolour it after their rings are drawn. The pulse
// ring takes its colour from q, so it has to come before them.
void CRenderObject::DrawLookRings(std::uint32_t look, float growth, bool additive, SpriteQuad& q,
                                  const std::uint32_t* palette) {
    if (look & kLookPulse) {
        // Advances once per call, not per tick. The ring's growth swings from 5 to 6.5 units and
        // back; the sine is 0 at both ends, so the restart does not show.
        if (++m_lookPulse > 180) m_lookPulse = 0;
        DrawRing(q, (GetSinByDegree(m_lookPulse) * 1.5f + 5.0f) * growth, q.color, -0.00005f, palette);
    }
    if (look & kLookHalo) {
        for (int i = 1; i <= 10; ++i) {
            // Inner rings appear first and fade last: at level 100 ring 1 has alpha 45 and ring 10
            // has 0; from level 235 all are 0.
            int alpha = m_lookLevel <= 130 ? m_lookLevel - 5 * i - 50 : 245 - 10 * i - m_lookLevel;
            alpha = alpha < 0 ? 0 : alpha > 200 ? 200 : alpha;
            const float g = static_cast<float>(3 * i) * growth;
            DrawRing(q, g, Argb(alpha, kWhite), g * 0.000005f + 0.00001f, palette);
        }
    }
    if (look & (kLookRedRings | kLookGreenRings)) {
        // Bit 1 wins when both bits are set.
        const std::uint32_t rgb = look & kLookRedRings ? 0x3737FF : 0x059B05;
        for (int i = 1; i <= 2; ++i) {
            const float g = static_cast<float>(i) * growth;
            DrawRing(q, g, Argb(m_lookRingAlpha, rgb), g * 0.000005f + 0.00001f, palette);
        }
        if (look & kLookRedRings) q.color = 0x643737FF;
    }
    if (look & kLookSpread) {
        const int alpha = (30 - m_lookLevel) * 5;
        // The copies move out by a share of the height, sideways too: at level 10 a quad 80 high
        // with growth 1 gives 40 units and alpha 100. From level 30 the alpha is 0.
        const float s = (q.bottom - q.top) * static_cast<float>(m_lookLevel) * 0.05f * growth;
        const float shifts[4][2] = {{s, 0.0f}, {-s, 0.0f}, {0.0f, s}, {0.0f, -s}};
        for (const auto& d : shifts) {
            SpriteQuad copy = q;
            copy.left += d[0];
            copy.right += d[0];
            copy.top += d[1];
            copy.bottom += d[1];
            copy.color = Argb(alpha, kWhite);
            copy.topRhw += 0.1f;
            copy.bottomRhw += 0.1f;
            DrawSpriteQuad(copy, palette, kSpreadBlend);
        }
    }
    if (look & kLookRipple) {
        // Counts even when the rings are skipped for an additive clip; 0..199 fits the byte.
        m_lookRing = static_cast<std::uint8_t>((m_lookRing + 1) % 200);
        if (!additive) {
            for (int r = 5; r <= 20; r += 5) {
                // Four rings stay 5 units apart and wrap at 20: counter 100 gives sizes 15, 0, 5
                // and 10. The alpha falls from 100 to 0 over the same range, so a ring has faded
                // out when it restarts.
                float size = static_cast<float>(m_lookRing) * 0.1f + static_cast<float>(r);
                if (size >= 20.0f) size -= 20.0f;
                const float g = size * growth;
                DrawRing(q, g, Argb(static_cast<int>(100.0f - 5.0f * size), kWhite), -(g * 0.000005f + 0.00001f),
                         palette);
            }
        }
        q.color = 0x96FFFFFF;
    }
}

void CRenderObject::DrawLookOverlays(std::uint32_t look, const SpriteQuad& q, const std::uint32_t* palette) const {
    SpriteQuad copy = q;
    if (look & kLookFlash) {
        const int alpha = FlashAlpha(m_lookLevel);
        if (alpha >= 0) {
            copy.color = Argb(alpha, kWhite);
            DrawSpriteQuad(copy, palette, kAdditive);
        }
    }
    const struct {
        std::uint32_t bit, rgb;
    } tints[] = {{kLookBlueCopies, 0x0505FF}, {kLookRedCopies, 0xFF0505}};
    for (const auto& t : tints) {
        if (!(look & t.bit)) continue;
        copy.color = CopyColor(m_lookColorLevel, t.rgb);
        // Colour 0 comes only past level 50; level 0 still draws, with alpha 0.
        if (!copy.color) continue;
        // Drawn twice because additive passes add up, which strengthens the tint.
        for (int i = 0; i < 2; ++i) DrawSpriteQuad(copy, palette, kAdditive);
    }
}
