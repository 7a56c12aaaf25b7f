// The screen-space kinds around the owner effect's screen origin: the flare
// quad (0, also the status icon with its time bar) and its orbiting twin (1),
// the spark diamond (2), the light ray (3, 19), the shock ring (4); the
// falling rain streak (20) in the world and the inert kind 17. Units are
// screen pixels, y downward.
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"
#include "platform/time/Clock.h"
#include "session/Session.h"

using primitive_kit::Whole;

namespace {

constexpr float kFrontDepth = 1e-6f;
constexpr float kFrontRhw = 0.999999f;
constexpr std::uint32_t kScreenFlags = 1;
// While this letter stands in m_ring[0].active the record is not 1, so LiveRecords passes over it.
constexpr int kStatusIconMode = 'b';
constexpr std::uint32_t kIconTint = 0x993333FFu;
// Process0 stores this in m_ring[0].age and Render0 then leaves out the time bar.
constexpr int kNoTimeLeft = 999;
constexpr std::uint32_t kLastingEnd = 999999;
constexpr float kBarRhw = 0.999991f;
constexpr std::uint32_t kBarTip = 0xFF3737FFu;
constexpr std::uint32_t kBarFill = 0x99FFFFFFu;
constexpr float kRainStep = 5.0f;
constexpr float kRainLength = 10.0f;

// Sine and cosine of the whole degrees of a float angle.
float SinOf(float angle) { return GetSinByDegree(Whole(angle)); }
float CosOf(float angle) { return GetCosByDegree(Whole(angle)); }

// Whole seconds until the user's state of the id ends; 999 when it is not
// active, has ended or lasts without an end.
int StatusSecondsLeft(int stateId) {
    std::uint32_t end = 0;
    const std::uint32_t now = NowMs();
    // The test for an end already past must come before the subtraction, since both times are
    // unsigned.
    if (!g_session.FindStatusEndTime(stateId, end) || end <= now || end == kLastingEnd || end == 0) return kNoTimeLeft;
    // Both times are cut to whole seconds before they are subtracted, so the count changes with
    // the clock's seconds: an end of 10500 at 9900 gives 10 - 9 = 1, though only 600 ms are left.
    return static_cast<int>(end / 1000 - now / 1000);
}

// The owner effect's screen anchor: its script's projection of its owner, or its last STR step's.
void OwnerOrigin(const CEffect& owner, float& x, float& y) {
    x = owner.m_strScreenX;
    y = owner.m_strScreenY;
}

}  // namespace

// For the status icon record 0 is borrowed: active holds the mode letter, startAngle the state's
// id and age the seconds left, which are read afresh each tick.
bool CEffectPrimitive::Process0() {
    if (static_cast<std::int8_t>(m_ring[0].active) == kStatusIconMode)
        m_ring[0].age = StatusSecondsLeft(m_ring[0].startAngle);
    if (m_age == m_pendingAge) {
        if (m_nextWidthSpeed != kNoChange) m_widthSpeed = m_nextWidthSpeed;
        if (m_nextHeightSpeed != kNoChange) m_heightSpeed = m_nextHeightSpeed;
        if (m_nextSpeed != kNoChange) m_speed = m_nextSpeed;
        if (m_nextWidthAccel != kNoChange) m_widthAccel = m_nextWidthAccel;
        if (m_nextHeightAccel != kNoChange) m_heightAccel = m_nextHeightAccel;
        if (m_nextAccel != kNoChange) m_accel = m_nextAccel;
    }
    float ox = 0.0f, oy = 0.0f;
    // With 0x4 the origin stays at 0, 0 and m_ownerOffset is itself the screen position. Without
    // it the owner must be set.
    if (!(m_flags & 0x4)) OwnerOrigin(*m_owner, ox, oy);
    m_pos.x = ox + m_ownerOffset.x;
    m_pos.y = oy + m_ownerOffset.y;
    m_speed += m_accel;
    m_rotSpeed += m_rotAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    // Once the age reaches m_randInterval the size stops changing. The wandering below uses the
    // same field as its interval and redraws it.
    if ((m_flags & 0x2) && m_age >= m_randInterval) m_widthAccel = m_widthSpeed = m_heightAccel = m_heightSpeed = 0.0f;
    // UpdateFade makes the same test again. After a flip here the speed points back inside the
    // limits, so it is not flipped twice as long as the limits differ.
    if (m_flags & 0x80) {
        if ((m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax) || (m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin))
            m_alphaSpeed *= -1.0f;
    }
    m_rotation += m_rotSpeed;
    m_halfWidth += m_widthSpeed;
    m_heightSize += m_heightSpeed;
    // Heading 0 points up the screen and grows clockwise: at 90 with speed 2 the offset gains 2 in
    // x and nothing in y. The path has to gather in m_offset because m_pos is rebuilt from the
    // origin each tick.
    m_offset.x += SinOf(m_heading) * m_speed;
    m_offset.y -= CosOf(m_heading) * m_speed;
    m_red += m_redSpeed;
    m_green += m_greenSpeed;
    m_blue += m_blueSpeed;
    m_pos.x += m_offset.x;
    m_pos.y += m_offset.y;
    // Red wraps to the other end of its range, while green and blue stop at their limits.
    if (m_red > 255) m_red = 0;
    else if (m_red < 0) m_red = 255;
    m_green = std::clamp(m_green, 0, 255);
    m_blue = std::clamp(m_blue, 0, 255);
    // The interval divides: 0 or less counts as 1.
    if ((m_flags & 0x8) && m_age % std::max(1, m_randInterval) == 0) {
        // The heading turns by -8 to 7 degrees and the next interval is 10 to 19. The interval is
        // tested against the age itself, not against the last turn: a 13 drawn at age 30 turns
        // again at 39.
        m_heading += static_cast<float>(ActorRandom() % 16 - 8);
        m_randInterval = ActorRandom() % 10 + 10;
    }
    UpdateFade();
    // The status icon keeps its picture: its second texture is the time bar's, not a frame.
    if (static_cast<std::int8_t>(m_ring[0].active) == kStatusIconMode) return true;
    return StepTextureFrame();
}

// The place is worked out anew from the base, the heading and the radius, so the quad circles a
// moving owner without drift. A heading of 90 with a radius of 10 puts it 10 pixels to the right.
// Colours are not stepped here and there are no pending values.
bool CEffectPrimitive::Process1() {
    float ox = 0.0f, oy = 0.0f;
    OwnerOrigin(*m_owner, ox, oy);
    m_basePos.x = ox + m_ownerOffset.x;
    m_basePos.y = oy + m_ownerOffset.y;
    m_radiusSpeed += m_radiusAccel;
    m_turnSpeed += m_turnAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    m_rotSpeed += m_rotAccel;
    m_radius += m_radiusSpeed;
    m_heading += m_turnSpeed;
    m_rotation += m_rotSpeed;
    m_halfWidth += m_widthSpeed;
    m_heightSize += m_heightSpeed;
    m_pos.x = m_basePos.x + SinOf(m_heading) * m_radius;
    m_pos.y = m_basePos.y - CosOf(m_heading) * m_radius;
    UpdateFade();
    return StepTextureFrame();
}

void CEffectPrimitive::Render0(const C3dMatrix& view) {
    (void)view;
    const float s = SinOf(m_rotation), c = CosOf(m_rotation);
    const float w = m_halfWidth;
    // With 0x1 the quad stands on m_pos and turns about its lower edge: a height of 10 spans -20
    // to 0 instead of -10 to 10.
    const float top = (m_flags & 0x1) ? -2.0f * m_heightSize : -m_heightSize;
    const float bottom = (m_flags & 0x1) ? 0.0f : m_heightSize;
    // Turns a local corner about m_pos, clockwise on the screen for a positive rotation since y
    // points down. The half pixel lines texels up with pixels for vertices already in screen
    // space.
    auto at = [&](float lx, float ly, float u, float v, float (&out)[4]) {
        out[0] = m_pos.x + lx * c - ly * s - 0.5f;
        out[1] = m_pos.y + lx * s + ly * c - 0.5f;
        out[2] = u;
        out[3] = v;
    };
    float f1[3][4], f2[3][4];
    at(-w, bottom, 0.0f, 1.0f, f1[0]);
    at(-w, top, 0.0f, 0.0f, f1[1]);
    at(w, bottom, 1.0f, 1.0f, f1[2]);
    // The time bar below reads its anchor from this triangle: f2[0] must stay the lower right
    // corner and f2[2] the upper right one.
    at(w, bottom, 1.0f, 1.0f, f2[0]);
    at(-w, top, 0.0f, 0.0f, f2[1]);
    at(w, top, 1.0f, 0.0f, f2[2]);
    const std::uint32_t colour[3] = {m_argb, m_argb, m_argb};
    int count = 0;
    CTexture* texture = TextureAt(m_motion);
    AddScreenFace(count, f1, colour, texture, kFrontDepth, kFrontRhw, kScreenFlags);
    AddScreenFace(count, f2, colour, texture, kFrontDepth, kFrontRhw, kScreenFlags);
    if (static_cast<std::int8_t>(m_ring[0].active) != kStatusIconMode) return;
    // The icon's faces already have their colour, so this does not tint them. The next UpdateFade
    // packs m_argb anew.
    m_argb = kIconTint;
    const int left = m_ring[0].age;
    if (left == kNoTimeLeft) return;
    // The time bar beside the right edge: a frame and a white fill that shrinks from the top.
    const float k = std::clamp(static_cast<float>(120 - left) * 0.25f, 1.0f, 31.0f);
    // Copied because f1 and f2 are filled again below. As for k, 116 seconds or more give 1, 60
    // give 15 and 0 gives 30, so the fill loses a pixel from the top every four seconds.
    const float tr[2] = {f2[2][0], f2[2][1]}, br[2] = {f2[0][0], f2[0][1]};
    // The offsets are added after the rotation, so they are plain screen pixels even when the icon
    // is turned.
    auto corner = [](const float (&base)[2], float dx, float dy, float u, float v, float (&out)[4]) {
        out[0] = base[0] + dx;
        out[1] = base[1] + dy;
        out[2] = u;
        out[3] = v;
    };
    CTexture* bar = TextureAt(1);
    // The frame lies 3 to 7 pixels right of the icon's edge.
    corner(tr, 3.0f, 0.0f, 0.0f, 1.0f, f1[0]);
    corner(tr, 7.0f, 0.0f, 0.0f, 0.0f, f1[1]);
    corner(br, 7.0f, 0.0f, 1.0f, 1.0f, f1[2]);
    corner(tr, 3.0f, 0.0f, 0.0f, 1.0f, f2[0]);
    corner(br, 3.0f, 0.0f, 0.0f, 0.0f, f2[1]);
    corner(br, 7.0f, 0.0f, 1.0f, 1.0f, f2[2]);
    const std::uint32_t frame[3] = {kIconTint, kIconTint, kIconTint};
    const std::uint32_t frameTip[3] = {kIconTint, kIconTint, kBarTip};
    AddScreenFace(count, f1, frame, bar, kFrontDepth, kBarRhw, kScreenFlags);
    AddScreenFace(count, f2, frameTip, bar, kFrontDepth, kBarRhw, kScreenFlags);
    m_argb = kBarFill;
    // The fill is one pixel narrower than the frame on each side and ends one pixel above its
    // foot; only the top edge moves with k.
    corner(tr, 4.0f, k, 0.0f, 1.0f, f1[0]);
    corner(tr, 6.0f, k, 0.0f, 0.0f, f1[1]);
    corner(br, 6.0f, -1.0f, 1.0f, 1.0f, f1[2]);
    corner(tr, 4.0f, k, 0.0f, 1.0f, f2[0]);
    corner(br, 4.0f, -1.0f, 0.0f, 0.0f, f2[1]);
    corner(br, 6.0f, -1.0f, 1.0f, 1.0f, f2[2]);
    const std::uint32_t fill[3] = {kBarFill, kBarFill, kBarFill};
    AddScreenFace(count, f1, fill, bar, kFrontDepth, kFrontRhw, kScreenFlags);
    AddScreenFace(count, f2, fill, bar, kFrontDepth, kFrontRhw, kScreenFlags);
}

void CEffectPrimitive::Render2(const C3dMatrix& view) {
    (void)view;
    const float s = SinOf(m_rotation), c = CosOf(m_rotation);
    // The side points do not lie level: with an m_heightSize of 60, h is 30 and b is 25, which
    // puts the left point 5 pixels above the centre and the right one 5 below.
    const float w = m_halfWidth * 0.5f, h = m_heightSize * 0.5f, b = h * 0.8333333f;
    auto at = [&](float lx, float ly, float u, float v, float (&out)[4]) {
        out[0] = m_pos.x + lx * c - ly * s - 0.5f;
        out[1] = m_pos.y + lx * s + ly * c - 0.5f;
        out[2] = u;
        out[3] = v;
    };
    float f1[3][4], f2[3][4];
    at(-w, b - h, 0.0f, 0.5f, f1[0]);
    at(0.0f, h, 0.5f, 1.0f, f1[1]);
    at(0.0f, -h, 0.5f, 0.0f, f1[2]);
    at(w, h - b, 1.0f, 0.5f, f2[0]);
    at(0.0f, h, 0.5f, 1.0f, f2[1]);
    at(0.0f, -h, 0.5f, 0.0f, f2[2]);
    // The second vertex of both triangles is the lower tip, so the white runs out from there into
    // the primitive's own colour.
    const std::uint32_t colour[3] = {m_argb, 0xFFFFFFFFu, m_argb};
    int count = 0;
    CTexture* texture = TextureAt(m_motion);
    AddScreenFace(count, f1, colour, texture, kFrontDepth, kFrontRhw, kScreenFlags);
    AddScreenFace(count, f2, colour, texture, kFrontDepth, kFrontRhw, kScreenFlags);
}

bool CEffectPrimitive::Process3() {
    float ox = 0.0f, oy = 0.0f;
    OwnerOrigin(*m_owner, ox, oy);
    m_pos.x = ox + m_ownerOffset.x;
    m_pos.y = oy + m_ownerOffset.y;
    // With 0x1 a ray that has shrunk to nothing stays so. This comes before the pending values,
    // which can therefore set it growing again.
    if ((m_flags & 0x1) && m_heightSize <= 0.0f) m_heightSpeed = m_heightAccel = 0.0f;
    if (m_age == m_pendingAge) {
        // These are taken as they stand, with no test for kNoChange, and m_nextSpeed and
        // m_nextAccel feed the turning here rather than m_speed and m_accel.
        m_heightSpeed = m_nextHeightSpeed;
        m_turnSpeed = m_nextSpeed;
        m_turnAccel = m_nextAccel;
    }
    // The length bounces at zero one tick after it overshoots: 2 with a speed of -5 ends a tick at
    // -3, and the next tick starts from 0 with a speed of 5.
    if (m_heightSize < 0.0f) {
        m_heightSize = 0.0f;
        m_heightSpeed = -m_heightSpeed;
    }
    m_turnSpeed += m_turnAccel;
    m_heightSpeed += m_heightAccel;
    m_heading += m_turnSpeed;
    m_heightSize += m_heightSpeed;
    m_spread += m_widthSpeed;
    UpdateFade();
    return true;
}

void CEffectPrimitive::Render3(const C3dMatrix& view) {
    (void)view;
    // m_spread is half the opening angle: heading 90 and spread 5 give edges at 85 and 95 degrees.
    // Angles here run counter-clockwise from the right, so 90 points up, unlike the heading in
    // Process0.
    const int a1 = Whole(m_heading - m_spread), a2 = Whole(m_heading + m_spread);
    const float l = m_heightSize;
    const float f[3][4] = {{m_pos.x, m_pos.y, 0.5f, 0.0f},
                           {m_pos.x + GetCosByDegree(a1) * l, m_pos.y - GetSinByDegree(a1) * l, 1.0f, 1.0f},
                           {m_pos.x + GetCosByDegree(a2) * l, m_pos.y - GetSinByDegree(a2) * l, 0.0f, 1.0f}};
    const std::uint32_t colour[3] = {m_argb, m_argb, m_argb};
    int count = 0;
    AddScreenFace(count, f, colour, TextureAt(0), kFrontDepth, kFrontRhw, kScreenFlags);
}

bool CEffectPrimitive::Process4() {
    float ox = 0.0f, oy = 0.0f;
    OwnerOrigin(*m_owner, ox, oy);
    m_pos.x = ox + m_ownerOffset.x;
    m_pos.y = oy + m_ownerOffset.y;
    m_radiusSpeed += m_radiusAccel;
    m_radius += m_radiusSpeed;
    // The band is as wide as the radius until it reaches m_sizeCap, so the ring begins as a full
    // disc and then opens. With a cap of 30, a radius of 20 leaves no hole and a radius of 50
    // leaves one of radius 20. With 0x1 it stays a disc.
    m_size = (m_flags & 0x1) || m_radius < m_sizeCap ? m_radius : m_sizeCap;
    UpdateFade();
    return true;
}

void CEffectPrimitive::Render4(const C3dMatrix& view) {
    (void)view;
    // The step is a whole degree: below 1 the loop would never move on.
    const int step = Whole(m_spread);
    // The upper limit, together with the loop's bound, keeps both angles within 0..360, which are
    // used as table indices without wrapping.
    if (step <= 0 || step > 360) return;
    const float outer = m_radius, inner = m_radius - m_size;
    auto point = [&](int angle, float r, float u, float v, float (&out)[4]) {
        out[0] = m_pos.x + g_cosTable[angle] * r;
        out[1] = m_pos.y - g_sinTable[angle] * r;
        out[2] = u;
        out[3] = v;
    };
    const std::uint32_t colour[3] = {m_argb, m_argb, m_argb};
    CTexture* texture = TextureAt(0);
    int count = 0;
    float u = 0.0f;
    // Each segment needs two free faces, so the loop stops before a segment that would not fit.
    // The step has to divide 360 for the ring to close: 18 gives 20 segments, while 50 ends at
    // 350.
    for (int d = 0; d <= 360 - step && count + 2 <= kPrimitiveFaces; d += step) {
        const int e = d + step;
        float f1[3][4], f2[3][4];
        point(d, inner, u, 1.0f, f1[0]);
        point(e, outer, u + 0.25f, 0.0f, f1[1]);
        point(d, outer, u, 0.0f, f1[2]);
        point(d, inner, u, 1.0f, f2[0]);
        point(e, inner, u + 0.25f, 1.0f, f2[1]);
        point(e, outer, u + 0.25f, 0.0f, f2[2]);
        AddScreenFace(count, f1, colour, texture, kFrontDepth, kFrontRhw, kScreenFlags);
        AddScreenFace(count, f2, colour, texture, kFrontDepth, kFrontRhw, kScreenFlags);
        // Four segments cover the texture once, and u then starts again at 0.
        u += 0.25f;
        if (u >= 1.0f) u = 0.0f;
    }
}

bool CEffectPrimitive::Process17() { return true; }

bool CEffectPrimitive::Process20() {
    // World y grows downward, so adding to it makes the streak fall.
    m_pos.y += kRainStep;
    return true;
}

void CEffectPrimitive::Render20(const C3dMatrix& view) {
    // Fills its own face directly instead of going through AddScreenFace, since it needs two
    // projected points and a separate colour for one vertex.
    PrimitiveFace& face = m_tri[0];
    TLVertex a{}, b{};
    g_renderer->ProjectVertex(m_pos, view, a);
    g_renderer->ProjectVertex({m_pos.x, m_pos.y - kRainLength, m_pos.z}, view, b);
    // Both ends must lie in front of the camera; the negated form also turns away a NaN.
    if (!(a.rhw > 0.0f) || !(b.rhw > 0.0f)) return;
    face.v[0] = a;
    face.v[1] = a;
    // The streak is a thin triangle, one pixel wide at the lower end and running to a point
    // kRainLength above it.
    face.v[1].x += 1.0f;
    face.v[2] = b;
    for (TLVertex& v : face.v) {
        v.rhw = kFrontRhw;
        v.diffuse = 0x9BFFFFFFu;
        v.specular = 0xFF000000u;
        v.tu = v.tv = 0.0f;
    }
    face.v[0].diffuse = 0x9CFFFFFFu;
    face.texture = nullptr;
    face.srcBlend = BLEND_SRCALPHA;
    face.destBlend = BLEND_INVSRCALPHA;
    if (IsFiniteFace(face)) g_renderer->AddFace(&face, 5);
}
