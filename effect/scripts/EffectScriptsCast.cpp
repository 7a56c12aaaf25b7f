// The casting marks: two sets of rising cylinder rings around the caster,
// columns of letter pictures that rise one by one, and single pictures
// (skill icons) that float up. Each follows its owner on every call.
#include <string>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "session/SkillInfo.h"

namespace {

// Builds the casting marks on a few exact frames and leaves the primitives to animate themselves.
// Ring scripts add a wide and a narrow cylinder ring on frame 0. Column scripts spawn picture
// columns through SpawnPictureColumn, which fills one ring entry per picture with StartPicture; a
// negative age there is a wait. Two columns, started 20 frames apart, join into one sequence, so
// their waits and heights must be changed together.
constexpr int kPictureColumnKind = 68;
constexpr const char* kBeginSpell = "effect\\EF_BeginSpell.wav";

// One picture of a column: its wait, its texture index and its start height.
struct ColumnPicture {
    std::int32_t age;
    std::uint8_t texture;
    float height;
};

// The segment fields of a ring entry are reused for picture data: segValue[0] holds the height,
// segDone[0] the texture index and segDone[4] the mode. The other values are zeroed so that
// nothing left in the entry shows up in the animation.
void StartPicture(EffectRing& ring, const ColumnPicture& picture, float radius, std::uint8_t mode) {
    ring.active = 1;
    ring.age = picture.age;
    ring.alpha = 0;
    ring.radius = radius;
    ring.segValue[0] = picture.height;
    for (int i = 1; i <= 10; ++i) ring.segValue[i] = 0.0f;
    ring.segDone[0] = picture.texture;
    ring.segDone[4] = mode;
}

}  // namespace

// A kind-68 column of the textures, one picture per entry.
static CEffectPrimitive* SpawnPictureColumn(CEffect& effect, const char* const* textures, int count,
                                            const ColumnPicture* pictures, float radius, std::uint8_t mode) {
    // Both arrays need at least count elements, and count may not exceed the entries in m_ring.
    // The texture index in a picture refers to this column's own list, from 0 to count - 1.
    CEffectPrimitive* p = effect.SpawnPrimitive(kPictureColumnKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = effect.m_life;
    p->m_texCount = count;
    p->AllocTextures();
    for (int i = 0; i < count; ++i) p->m_textures[i] = g_texMgr.GetTexture(textures[i], true);
    p->m_size = 0.0f;
    // Switches all entries off first, then the next loop turns on just the ones in use; in the
    // other order the pictures would be lost.
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    for (int i = 0; i < count; ++i) StartPicture(p->m_ring[i], pictures[i], radius, mode);
    return p;
}

void CEffect::Script441() {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave(kBeginSpell, -100.0f);
    AddCylinderRing(45, "effect\\ring_blue.tga", 5);
    AddCylinderRing(25, "effect\\ring_blue.tga", 5);
}

void CEffect::Script454(int quiet) {
    FollowOwner();
    if (m_frame != 0) return;
    // Zero in the low byte of quiet means the sound is played.
    if (static_cast<std::int8_t>(quiet) == 0) PlayEffectWave(kBeginSpell);
    AddCylinderRing(45, "effect\\ring_black.tga", 6);
    AddCylinderRing(25, "effect\\ring_black.tga", 6);
}

void CEffect::Script367() {
    FollowOwner();
    if (m_frame != 0) return;
    AddCylinderRing(45, "effect\\ring_white.tga", 22);
    AddCylinderRing(25, "effect\\ring_yellow.tga", 22);
}

void CEffect::Script328(int set) {
    FollowOwner();
    const bool second = static_cast<std::int8_t>(set) == 1;
    const float radius = second ? 24.0f : 18.0f;
    const std::uint8_t mode = second ? 3 : 0;
    if (m_frame == 0) {
        // Raised on frame 0 because the columns copy m_life when they spawn on frames 1 and 21;
        // the last picture waits 80 ticks after frame 21 and would otherwise be cut short in a
        // brief effect.
        if (m_life < 350) m_life = 350;
        PlayEffectWave(kBeginSpell);
        AddCylinderRing(45, "effect\\ring_white.tga", 2);
        AddCylinderRing(25, "effect\\ring_white.tga", 2);
    } else if (m_frame == 1) {
        static const char* const kLow[2][3] = {{"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"},
                                               {"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"}};
        const float s = second ? 4.0f / 3.0f : 1.0f;
        // Listed from last shown to first. With one tick a frame, the waits 0, 20 and 40 bring the
        // pictures in at frames 1, 21 and 41. The second set scales the 12 unit spacing by 4/3 to
        // 16.
        const ColumnPicture pictures[3] = {{-40, 0, -6.0f * s}, {-20, 1, -18.0f * s}, {0, 2, -30.0f * s}};
        SpawnPictureColumn(*this, kLow[second], 3, pictures, radius, mode);
    } else if (m_frame == 21) {
        static const char* const kHigh[2][3] = {{"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"},
                                                {"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"}};
        const float s = second ? 4.0f / 3.0f : 1.0f;
        // Continues the low column: waits of 40, 60 and 80 from frame 21 give frames 61, 81 and
        // 101, and the heights go on from -6 to 6, 18 and 30.
        const ColumnPicture pictures[3] = {{-40, 0, 6.0f * s}, {-60, 1, 18.0f * s}, {-80, 2, 30.0f * s}};
        SpawnPictureColumn(*this, kHigh[second], 3, pictures, radius, mode);
    }
}

void CEffect::Script503() {
    FollowOwner();
    if (m_frame == 1) {
        static const char* const kFirst[4] = {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga",
                                              "effect\\soul_s.tga"};
        const ColumnPicture pictures[4] = {{-60, 0, -4.0f}, {-40, 1, -10.0f}, {-20, 2, -16.0f}, {0, 3, -22.0f}};
        SpawnPictureColumn(*this, kFirst, 4, pictures, 5.0f, 2);
    } else if (m_frame == 21) {
        static const char* const kSecond[4] = {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga",
                                               "effect\\soul_l.tga"};
        // The first four pictures come in at frames 1, 21, 41 and 61, so this column's shortest
        // wait, 60 from frame 21, gives 81 and keeps the step of 20. The last entry of the list
        // appears first.
        const ColumnPicture pictures[4] = {{-120, 0, 22.0f}, {-100, 1, 16.0f}, {-80, 2, 10.0f}, {-60, 3, 4.0f}};
        SpawnPictureColumn(*this, kSecond, 4, pictures, 5.0f, 2);
    }
}

void CEffect::Script467(const char* texture, int frame, int type) {
    FollowOwner();
    // Both arguments are cut to 16 bits before use, so a frame of 65536 counts as 0.
    frame = static_cast<std::int16_t>(frame);
    type = static_cast<std::int16_t>(type);
    if (m_frame != frame) return;
    CEffectPrimitive* p = SpawnPrimitive(kPictureColumnKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    p->m_texCount = 1;
    std::string name;
    // Type 2 wins over the frame and the texture argument; the frame still decides the layout
    // further down. A null texture turns into an empty name, since std::string must not be built
    // from a null pointer.
    if (type == 2) {
        name = "유저인터페이스\\item\\" + GetSkillIdNameFromScript(2285) + ".bmp";
    } else if (frame == 0) {
        name = texture ? texture : "";
    } else {
        // A skill drawn at random: 9-20 after an even draw, 80-92 after an odd one.
        const int skill = ActorRandom() % 2 == 0 ? ActorRandom() % 12 + 9 : ActorRandom() % 13 + 80;
        name = "유저인터페이스\\item\\" + GetSkillIdNameFromScript(skill) + ".bmp";
    }
    p->SetSingleTexture(name.c_str());
    p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.alpha = 0;
    ring.segDone[0] = 0;
    ring.segDone[5] = 0;
    // Clears twenty values, where StartPicture clears ten.
    for (int i = 1; i <= 20; ++i) ring.segValue[i] = 0.0f;
    // Frame 0 gives the wide placement, with type 3 narrowing it from 18 to 7; a later frame uses
    // radius 5, a start height of 1 and another mode.
    if (frame == 0) {
        ring.radius = type == 3 ? 7.0f : 18.0f;
        ring.segValue[0] = 0.0f;
        ring.segDone[4] = 1;
    } else {
        ring.radius = 5.0f;
        ring.segValue[0] = 1.0f;
        ring.segDone[4] = 4;
    }
}
