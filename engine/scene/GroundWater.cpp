// The water plane and the cell decals of the ground.
#include <algorithm>
#include <cstdio>

#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/SceneLight.h"

namespace {

// "워터\water<type><frame>.jpg" in code page 949.
const char kWaterFormat[] = "\xbf\xf6\xc5\xcd\\water%d%02d.jpg";
// Equals 2 to the power -15; subtracted from each projected decal vertex so the decal does not tie
// in depth with the ground it lies on.
constexpr float kDecalDepthBias = 0.000030517578125f;
constexpr std::uint32_t kWaterColour = 0x90FFFFFF;

C3dTexture* FindWaterTexture(int type, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, kWaterFormat, type, frame);
    return g_texMgr.GetTexture(name, false);
}

}  // namespace

// The texture, frame counter and phase stay as they were, so a new type shows only after the next
// UpdateWater.
void CGroundBase::SetWater(float level, int type, int animSpeed, int wavePitch, int waveSpeed, float waveHeight) {
    m_water.level = level;
    m_water.type = type;
    m_water.animSpeed = animSpeed;
    m_water.wavePitch = wavePitch;
    // The remainder keeps its sign (-400 becomes -40), so one tick moves the phase by less than a
    // full turn and the single correction in UpdateWater is enough.
    m_water.waveSpeed = waveSpeed % 360;
    m_water.waveHeight = waveHeight;
}

void CGroundBase::UpdateWater() {
    // A world file may carry a speed of 0 or less: one tick per frame then.
    const int speed = std::max(1, m_water.animSpeed);
    // Thirty-two frames make a cycle: at speed 3 the counter runs 0 to 95 and the frame 0 to 31.
    // The long long product cannot overflow for a huge speed.
    if (++m_water.frameCounter >= 32LL * speed) m_water.frameCounter = 0;
    const int frame = m_water.frameCounter / speed;
    C3dTexture* t = FindWaterTexture(m_water.type, frame);
    // The manager stands in a 1 x 1 texture for a missing picture.
    if (!t || (t->m_imageWidth <= 1 && t->m_imageHeight <= 1)) t = FindWaterTexture(m_water.type % 8, frame);
    m_water.texture = t;
    // Kept within -180..180 both ways, so negative speeds stay bounded too.
    m_water.wavePhase += m_water.waveSpeed;
    // For example, 170 plus a speed of 20 gives 190, which becomes -170, the same angle.
    if (m_water.wavePhase > 180) m_water.wavePhase -= 360;
    else if (m_water.wavePhase < -180) m_water.wavePhase += 360;
}

CTexture* CGroundBase::GetWaterTexture() {
    // This first load is a full tick: it advances the frame counter and the phase as well.
    if (!m_water.texture) UpdateWater();
    return m_water.texture;
}

// Wave height depends only on the diagonal x + z, so neighbouring cells compute equal heights at
// shared corners and the surface has no gaps: corner 1 of (x, z) and corner 0 of (x + 1, z) both
// use x + z. The cell must have a top.
void CGround::DrawWater(const C3dMatrix& view, const GroundCell& cell, int x, int z) {
    const GroundWater& w = m_water;
    float hc = w.level, hm = w.level, hp = w.level;
    if (w.waveHeight != 0) {
        const auto wave = [&](int k) { return GetSinByDegree(w.wavePhase + k * w.wavePitch) * w.waveHeight + w.level; };
        hc = wave(x + z);
        hm = wave(x + z - 1);
        hp = wave(x + z + 1);
    }
    bool wet = false;
    // Heights grow downward, so a greater y lies below the water; one such ground vertex is enough
    // to draw the cell.
    for (const GroundVertex& v : cell.top->v) wet = wet || v.pos.y > hc;
    if (!wet) return;
    CRenderer& r = *g_renderer;
    CRenderPrimitive* q = r.AllocQuad();
    const float heights[4] = {hm, hc, hc, hp};
    float x0 = 0, z0 = 0;
    CellOrigin(x, z, x0, z0);
    for (int i = 0; i < 4; ++i) {
        const C3dVector p(i & 1 ? x0 + m_zoom : x0, heights[i], i & 2 ? z0 + m_zoom : z0);
        r.ProjectVertex(p, view, q->m_quad[i]);
        q->m_quad[i].specular = kNoFogSpecular;
    }
    const TLVertex* v = q->m_quad;
    // Keeps one screen winding only: corners 0, 1, 2 at (0,0), (10,0), (0,-10) give 0 > -100 and
    // pass, while (0,10) for corner 2 fails. An edge-on quad fails too.
    if (!((v[1].y - v[0].y) * (v[2].x - v[0].x) > (v[2].y - v[0].y) * (v[1].x - v[0].x))) return;
    std::uint32_t colour = kWaterColour;
    if (w.type == 4 && !g_sceneLight.useMapLightColour) {
        const float* m = g_sceneLight.mapLight;
        const auto ch = [](float c) { return static_cast<std::uint32_t>(static_cast<int>(c * 255)) & 0xFF; };
        colour = 0xFF000000 + ch(m[0]) * 65536 + ch(m[1]) * 256 + ch(m[2]);
    }
    // One picture spans 4 x 4 cells: column 5 gives 1, so u runs from 0.25 to 0.5. The second
    // remainder brings negatives into 0..3, -1 becoming 3.
    const float cx = static_cast<float>(((x % 4) + 4) % 4), cz = static_cast<float>(((z % 4) + 4) % 4);
    for (int i = 0; i < 4; ++i) {
        q->m_quad[i].diffuse = colour;
        q->m_quad[i].tu = (cx + static_cast<float>(i & 1)) / 4;
        q->m_quad[i].tv = (cz + static_cast<float>(i >> 1)) / 4;
    }
    q->m_texture = GetWaterTexture();
    r.AddPrimitive(q, RF_BLENDED);
}

void CGround::DrawCellDecal(const C3dMatrix& view, int a, int b, std::uint32_t colour, CTexture* texture,
                            const float uv[8]) {
    C3dVector p[4];
    if (!g_renderer || !GetCellGeometry(p, a, b)) return;
    // Copied before the loop, which moves the very corners these bounds come from.
    const float x0 = p[0].x, x1 = p[1].x, z0 = p[0].z, z2 = p[2].z;
    for (C3dVector& q : p) {
        // Halves the quad toward the side the parity picks: with x from 0 to 10, an odd a covers 5
        // to 10 and an even one 0 to 5. Heights stay untouched.
        if (a & 1) {
            if (q.x < x1) q.x += (x1 - q.x) / 2;
        } else if (q.x > x0) {
            q.x += (x0 - q.x) / 2;
        }
        if (b & 1) {
            if (q.z < z2) q.z += (z2 - q.z) / 2;
        } else if (q.z > z0) {
            q.z += (z0 - q.z) / 2;
        }
    }
    float fu = 1, fv = 1;
    if (const auto* t3 = dynamic_cast<const C3dTexture*>(texture))
        if (t3->m_width && t3->m_height) {
            // The picture may fill only part of its texture: 100 texels of 128 scale a u of 1 to
            // 0.78125.
            fu = static_cast<float>(t3->m_imageWidth) / static_cast<float>(t3->m_width);
            fv = static_cast<float>(t3->m_imageHeight) / static_cast<float>(t3->m_height);
        }
    CRenderer& r = *g_renderer;
    CRenderPrimitive* q = r.AllocQuad();
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = q->m_quad[i];
        r.ProjectVertex(p[i], view, v);
        v.z -= kDecalDepthBias;
        v.specular = kNoFogSpecular;
        v.diffuse = colour;
        v.tu = uv[2 * i] * fu;
        v.tv = uv[2 * i + 1] * fv;
    }
    q->m_texture = texture;
    q->m_srcBlend = BLEND_SRCALPHA;
    q->m_destBlend = BLEND_INVSRCALPHA;
    r.AddPrimitive(q, RF_BLENDED);
}

void CGround::DrawGrid(const C3dMatrix& view, int a, int b, std::uint32_t colour) {
    static const float kFullTexture[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    // The signs are tested before halving because -1 / 2 is 0 and would pass as the first cell.
    const GroundCell* cell = a >= 0 && b >= 0 ? Cell(a / 2, b / 2) : nullptr;
    if (!cell || !cell->top) return;
    DrawCellDecal(view, a, b, colour, g_texMgr.GetTexture("grid.tga", false), kFullTexture);
}
