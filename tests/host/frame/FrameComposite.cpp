/*
 * Draws recorded triangles into a pixel array in software, so that a test can ask what colour,
 * depth or texture coordinate a frame gives a pixel. Rasterise is the shared core: it finds the
 * pixels a face covers and hands each to a callback with the vertices, their weights and a depth,
 * and Composite, Coverage, TexelPlaces and NearestRhw differ in what that callback does. In
 * Composite a pixel passes through the depth test, texel lookup, Shade, the tint, the alpha test
 * and blending, in that order. Colours are floats while they are computed and packed 0xAARRGGBB
 * between pixels.
 */
#include "tests/host/frame/FrameComposite.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/device/3dDevice.h"
#include "engine/device/TexelFormat.h"
#include "engine/device/host/MemorySurface.h"

namespace framecheck {

namespace {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

Colour FromArgb(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f};
}

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. A colour
// from FromArgb therefore comes back as the same bytes, and values that blending pushed past 1 are
// held at 255.
std::uint32_t ToArgb(const Colour& c) {
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Repeats the high bits in the low ones so that a full channel becomes 255 and not 248 or 252: 31
// of 5 bits gives 248 | 7 = 255. A width other than 4 or 5 is taken as 6.
std::uint32_t Expand(std::uint32_t v, int bits) {
    return bits == 4 ? v * 17 : bits == 5 ? (v << 3 | v >> 2) : (v << 2 | v >> 4);
}

std::uint32_t Rgb565(std::uint32_t t) {
    return 0xFF000000u | Expand(t >> 11 & 31, 5) << 16 | Expand(t >> 5 & 63, 6) << 8 | Expand(t & 31, 5);
}

std::uint32_t Decode(const IDirectDrawSurface7& s, std::uint32_t t) {
    // The key is compared with the raw texel, before its channels are widened, since expansion
    // would change the bits. A match gives alpha 0 and black.
    if (s.keyed && t == s.key) return 0;
    switch (s.texelFormat) {
    case TF_1555:
        return (t & 0x8000 ? 0xFF000000u : 0) | Expand(t >> 10 & 31, 5) << 16 | Expand(t >> 5 & 31, 5) << 8 |
               Expand(t & 31, 5);
    case TF_4444:
        return Expand(t >> 12, 4) << 24 | Expand(t >> 8 & 15, 4) << 16 | Expand(t >> 4 & 15, 4) << 8 |
               Expand(t & 15, 4);
    case TF_8888: return t;
    // Formats without alpha of their own come out opaque, so the alpha test and blending see 255
    // for them.
    default: return s.bitCount == 16 ? Rgb565(t) : (t | 0xFF000000u);
    }
}

struct Texels {
    unsigned width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// The stage argument's value.
Colour Arg(std::uint32_t arg, const Colour& diffuse, const Colour& texel) {
    Colour c = (arg & 0xF) == ARG_TEXTURE ? texel : diffuse;  // the current colour of stage 0 is the diffuse
    if (arg & ARG_ALPHAREPLICATE) c.r = c.g = c.b = c.a;
    if (arg & ARG_COMPLEMENT) c = {1 - c.r, 1 - c.g, 1 - c.b, 1 - c.a};
    return c;
}

// One channel of a stage operation; alpha1 and alpha2 the arguments' alphas, d and t the diffuse and texel alphas.
float Op(std::uint32_t op, float x, float y, float alpha1, float d, float t) {
    // Results may leave 0 to 1, as 1 * 1 * 2 = 2 or 0 + 0 - 0.5 = -0.5; Shade clamps them. An
    // operation not listed multiplies its arguments.
    switch (op) {
    case OP_DISABLE: return y;
    case OP_SELECTARG1: return x;
    case OP_SELECTARG2: return y;
    case OP_MODULATE2X: return x * y * 2;
    case OP_ADD: return x + y;
    case OP_ADDSIGNED: return x + y - 0.5f;
    case OP_BLENDDIFFUSEALPHA: return x * d + y * (1 - d);
    case OP_BLENDTEXTUREALPHA: return x * t + y * (1 - t);
    case OP_MODULATEALPHA_ADDCOLOR: return x + alpha1 * y;
    default: return x * y;
    }
}

Colour Shade(const RecordedStates& s, const Colour& diffuse, const Colour& texel) {
    const Colour c1 = Arg(s.colorArg1, diffuse, texel), c2 = Arg(s.colorArg2, diffuse, texel);
    const Colour a1 = Arg(s.alphaArg1, diffuse, texel), a2 = Arg(s.alphaArg2, diffuse, texel);
    // A disabled stage 0 passes the diffuse colour on.
    const Colour d = diffuse;
    Colour out;
    if (s.colorOp == OP_DISABLE) {
        out = d;
    } else {
        out.r = Op(s.colorOp, c1.r, c2.r, c1.a, d.a, texel.a);
        out.g = Op(s.colorOp, c1.g, c2.g, c1.a, d.a, texel.a);
        out.b = Op(s.colorOp, c1.b, c2.b, c1.a, d.a, texel.a);
    }
    // Alpha has its own operation and arguments, so it can be disabled, leaving the diffuse alpha,
    // while the colour is still textured.
    out.a = s.alphaOp == OP_DISABLE ? d.a : Op(s.alphaOp, a1.a, a2.a, a1.a, d.a, texel.a);
    out.r = std::clamp(out.r, 0.0f, 1.0f), out.g = std::clamp(out.g, 0.0f, 1.0f), out.b = std::clamp(out.b, 0.0f, 1.0f);
    out.a = std::clamp(out.a, 0.0f, 1.0f);
    return out;
}

// A blend factor; the back buffer keeps no alpha (its alpha is 1).
Colour Factor(std::uint32_t f, const Colour& src, const Colour& dst, bool forSource) {
    const float a = src.a;
    switch (f) {
    case BLEND_ZERO: return {0, 0, 0, 0};
    case BLEND_SRCCOLOR: return {src.r, src.g, src.b, a};
    case BLEND_INVSRCCOLOR: return {1 - src.r, 1 - src.g, 1 - src.b, 1 - a};
    case BLEND_SRCALPHA: return {a, a, a, a};
    case BLEND_INVSRCALPHA: return {1 - a, 1 - a, 1 - a, 1 - a};
    case BLEND_DESTALPHA: return {1, 1, 1, 1};
    case BLEND_INVDESTALPHA: return {0, 0, 0, 0};
    case BLEND_DESTCOLOR: return {dst.r, dst.g, dst.b, 1};
    case BLEND_INVDESTCOLOR: return {1 - dst.r, 1 - dst.g, 1 - dst.b, 0};
    // This factor is the smaller of the source alpha and 1 minus the destination alpha; with the
    // destination fixed at 1 that is 0 for the colours.
    case BLEND_SRCALPHASAT: return {0, 0, 0, 1};
    case BLEND_BOTHSRCALPHA: return forSource ? Colour{a, a, a, a} : Colour{1 - a, 1 - a, 1 - a, 1 - a};
    case BLEND_BOTHINVSRCALPHA: return forSource ? Colour{1 - a, 1 - a, 1 - a, 1 - a} : Colour{a, a, a, a};
    default: return {1, 1, 1, 1};
    }
}

// The fill rule of the device: a pixel whose centre lies on an edge belongs to
// the triangle when that edge is a top or a left one.
struct Edge {
    // The line through two vertices as a * x + b * y + c: zero on the line and positive on the
    // triangle's side, provided the vertices are in the order Rasterise gives them.
    double a, b, c;
    bool topLeft;
    double At(double x, double y) const { return a * x + b * y + c; }
    bool Inside(double v) const { return v > 0 || (v == 0 && topLeft); }
};

Edge MakeEdge(const TLVertex& p, const TLVertex& q) {
    Edge e{p.y - q.y, q.x - p.x, static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y, false};
    // Two triangles on either side of a shared edge run along it in opposite directions, so a and
    // b change sign and one of them owns a centre lying on it. Without this rule, blended quads
    // would show a seam or a doubled line on their diagonal.
    e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);  // the inside to its right, or below a level edge
    return e;
}

// Calls visit(x, y, weights) for each pixel of the area whose centre the face covers, the
// weights those of the three vertices, corrected for perspective by their rhw.
template <typename Visit>
void Rasterise(const RecordedFace& f, const Area& area, Visit visit) {
    // A copy, because the vertices may be swapped below. Callbacks must use the vertices they are
    // passed, not the face's own, or the weights would belong to the wrong corners.
    TLVertex v[3] = {f.v[0], f.v[1], f.v[2]};
    double twice = (static_cast<double>(v[1].x) - v[0].x) * (v[2].y - v[0].y) -
                   (static_cast<double>(v[2].x) - v[0].x) * (v[1].y - v[0].y);
    // A face without area covers nothing and would divide by zero below; infinite or NaN
    // coordinates are dropped here too.
    if (twice == 0 || !std::isfinite(twice)) return;
    // Both windings are drawn, as nothing is culled: a negative area is turned round so that the
    // inside is positive for all three edges.
    if (twice < 0) std::swap(v[1], v[2]), twice = -twice;
    // Each edge lies opposite the vertex of its number, so its value divided by twice the area is
    // that vertex's weight on the screen.
    const Edge e0 = MakeEdge(v[1], v[2]), e1 = MakeEdge(v[2], v[0]), e2 = MakeEdge(v[0], v[1]);
    const float minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    const float minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    const int x0 = std::max(area.left, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(area.right - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(area.top, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(area.bottom - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The device's pixel centres lie on whole coordinates (hence the program's half-texel offset).
            const double px = x, py = y;
            const double w0 = e0.At(px, py), w1 = e1.At(px, py), w2 = e2.At(px, py);
            if (!e0.Inside(w0) || !e1.Inside(w1) || !e2.Inside(w2)) continue;
            // Screen weights scaled by rhw and brought back to a sum of 1. Halfway between
            // vertices of rhw 1 and 0.5, the weights 0.5 and 0.25 become 2/3 and 1/3, leaning
            // towards the nearer vertex.
            double l[3] = {w0 / twice * v[0].rhw, w1 / twice * v[1].rhw, w2 / twice * v[2].rhw};
            const double sum = l[0] + l[1] + l[2];
            if (sum > 0) l[0] /= sum, l[1] /= sum, l[2] /= sum;
            // Depth takes the plain screen weights: z after projection is already linear across
            // the screen, and correcting it again would bend it.
            const float z = static_cast<float>((w0 * v[0].z + w1 * v[1].z + w2 * v[2].z) / twice);
            visit(x, y, v, l, z);
        }
}

Colour Lerp(const TLVertex (&v)[3], const double (&l)[3]) {
    const Colour a = FromArgb(v[0].diffuse), b = FromArgb(v[1].diffuse), c = FromArgb(v[2].diffuse);
    const auto mix = [&](float p, float q, float r) { return static_cast<float>(p * l[0] + q * l[1] + r * l[2]); };
    return {mix(a.r, b.r, c.r), mix(a.g, b.g, c.g), mix(a.b, b.b, c.b), mix(a.a, b.a, c.a)};
}

}  // namespace

bool ReadTexels(TextureHandle texture, unsigned& width, unsigned& height, std::vector<std::uint32_t>& texels) {
    // On failure the caller's width, height and texels are left as they were.
    if (!texture || texture->width == 0 || texture->height == 0) return false;
    const IDirectDrawSurface7& s = *texture;
    width = s.width, height = s.height;
    texels.resize(static_cast<std::size_t>(width) * height);
    const int bytes = s.bitCount / 8;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const std::uint8_t* p =
                s.bits.data() + static_cast<std::size_t>(y) * s.pitch + static_cast<std::size_t>(x) * bytes;
            std::uint32_t t = 0;
            // Puts the bytes together lowest first: 0x1F then 0x00 gives 0x001F, which as 565 is
            // full blue.
            for (int i = 0; i < bytes; ++i) t |= static_cast<std::uint32_t>(p[i]) << (8 * i);
            texels[static_cast<std::size_t>(y) * width + x] = Decode(s, t);
        }
    return true;
}

Picture BackBuffer() {
    Picture out;
    void* bits = nullptr;
    long pitch = 0;
    int bitCount = 0;
    g_3dDevice.DescribeBackBuffer(bits, pitch, bitCount);
    out.width = g_3dDevice.GetWidth(), out.height = g_3dDevice.GetHeight();
    // Filled with opaque black first, which is what the caller gets when the device offers no
    // bits.
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0xFF000000u);
    if (!bits) return out;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * pitch;
            out.pixels[static_cast<std::size_t>(y) * out.width + x] =
                bitCount == 16 ? Rgb565(static_cast<std::uint32_t>(p[2 * x] | p[2 * x + 1] << 8))
                               : (0xFF000000u | (p[4 * x] | p[4 * x + 1] << 8 | p[4 * x + 2] << 16));
        }
    return out;
}

Picture Composite(const std::vector<RecordedFace>& faces, const Picture& background, const Tint& tint,
                  const Area& area) {
    Picture out = background;
    const int w = out.width, h = out.height;
    // Keeps every visited pixel inside the picture, which the unchecked indexing of pixels and
    // depth relies on; the default area reaches far past it.
    const Area clip{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, w), std::min(area.bottom, h)};
    std::vector<float> depth(static_cast<std::size_t>(w) * h, 1.0f);
    // Each texture is decoded once per call, however many faces use it. Map entries do not move,
    // so tex stays valid for its face.
    std::map<TextureHandle, Texels> textures;
    for (const RecordedFace& f : faces) {
        const Texels* tex = nullptr;
        if (f.texture) {
            auto it = textures.find(f.texture);
            if (it == textures.end()) {
                Texels t;
                ReadTexels(f.texture, t.width, t.height, t.argb);
                it = textures.emplace(f.texture, std::move(t)).first;
            }
            if (!it->second.argb.empty()) tex = &it->second;
        }
        const RecordedStates& s = f.states;
        Rasterise(f, clip, [&](int x, int y, const TLVertex(&v)[3], const double(&l)[3], float z) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            // Equal depth passes, so of two faces in one plane the later one wins.
            if (s.zEnable && !(z <= depth[at])) return;
            // An untextured face, or one whose texture could not be read, gets white, which leaves
            // the diffuse colour unchanged when multiplied.
            Colour texel{1, 1, 1, 1};
            if (tex) {
                const double u = v[0].tu * l[0] + v[1].tu * l[1] + v[2].tu * l[2];
                const double t = v[0].tv * l[0] + v[1].tv * l[1] + v[2].tv * l[2];
                const auto wrap = [](double c, unsigned size) {
                    // Floor and the double remainder make coordinates repeat on both sides of
                    // zero: with 4 texels, 1.25 gives 5 and then 1, and -0.25 gives -1 and then 3.
                    const long long i = static_cast<long long>(std::floor(c * size));
                    return static_cast<unsigned>(((i % size) + size) % size);
                };
                const std::size_t row = wrap(t, tex->height);
                texel = FromArgb(tex->argb[row * tex->width + wrap(u, tex->width)]);
            }
            Colour src = Shade(s, Lerp(v, l), texel);
            // The tint comes before the alpha test and blending, so an alpha it changes affects
            // both.
            if (tint) src = FromArgb(tint(f, ToArgb(src)));
            if (s.alphaTest && ToArgb(src) >> 24 < (s.alphaRef & 0xFF)) return;
            Colour dst = FromArgb(out.pixels[at]);
            Colour result = src;
            if (s.alphaBlend) {
                const Colour fs = Factor(s.srcBlend, src, dst, true);
                const Colour fd = Factor(s.destBlend, src, dst, false);
                result = {src.r * fs.r + dst.r * fd.r, src.g * fs.g + dst.g * fd.g, src.b * fs.b + dst.b * fd.b, 1};
            }
            result.a = 1;
            out.pixels[at] = ToArgb(result);
            // Written last, so a pixel the alpha test rejected leaves no depth behind to hide
            // later faces.
            if (s.zEnable && s.zWrite) depth[at] = z;
        });
    }
    return out;
}

// Each pixel is listed once, row by row, even where faces overlap; depth, alpha and texture play
// no part.
std::vector<std::pair<int, int>> Coverage(const std::vector<const RecordedFace*>& faces, int width, int height) {
    std::vector<char> covered(static_cast<std::size_t>(width) * height, 0);
    for (const RecordedFace* f : faces)
        Rasterise(*f, Area{0, 0, width, height}, [&](int x, int y, const TLVertex(&)[3], const double(&)[3], float) {
            covered[static_cast<std::size_t>(y) * width + x] = 1;
        });
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (covered[static_cast<std::size_t>(y) * width + x]) out.emplace_back(x, y);
    return out;
}

// The coordinates are not wrapped, so they may lie outside 0 to 1.
std::vector<TexelPlace> TexelPlaces(const RecordedFace& face, const Area& area) {
    std::vector<TexelPlace> out;
    Rasterise(face, area, [&](int x, int y, const TLVertex(&v)[3], const double(&l)[3], float) {
        out.push_back(
            {x, y, v[0].tu * l[0] + v[1].tu * l[1] + v[2].tu * l[2], v[0].tv * l[0] + v[1].tv * l[1] + v[2].tv * l[2]});
    });
    return out;
}

float NearestRhw(const std::vector<const RecordedFace*>& faces, int x, int y) {
    // Starts beyond the depth range's far end of 1, so a face at exactly 1 still counts. On a tie
    // the first face stays, unlike in Composite.
    float nearest = 0, depth = 2;
    for (const RecordedFace* f : faces)
        Rasterise(*f, Area{x, y, x + 1, y + 1}, [&](int, int, const TLVertex(&v)[3], const double(&l)[3], float z) {
            if (z >= depth) return;
            depth = z;
            // 1/w runs straight across the screen: from the perspective-corrected weights back to the screen's.
            double screen[3] = {l[0] / v[0].rhw, l[1] / v[1].rhw, l[2] / v[2].rhw};
            const double sum = screen[0] + screen[1] + screen[2];
            nearest = static_cast<float>((screen[0] * v[0].rhw + screen[1] * v[1].rhw + screen[2] * v[2].rhw) / sum);
        });
    return nearest;
}

}  // namespace framecheck
