// Fields of records around the player or the owner: fog, cloud and star
// ambience, item pictures lying about, firecracker bursts, wedding petals,
// blue sparkles, water and ice spray and waterfalls. Each spawns one
// primitive with four records at frame 0 and leaves their animation to its
// kind.
#include <cstdint>
#include <cstdio>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"

namespace {

// Scatters four records per primitive around the player or the owner at frame 0 and hands them to
// the primitive's kind. SpawnField creates the primitive with its texture slots, SetTexture fills
// them, and each script then writes random positions, angles and sizes into the ring records,
// which here serve as plain storage. Script349 and Script557 share SpawnWaterfall and adjust its
// records afterwards. Script301 spawns nothing and just times a sound. The number and order of the
// random draws decide the picture, so adding or moving one changes all that follow in the same
// sequence.
constexpr int kAmbienceKind = 33, kFirecrackerKind = 52, kPetalKind = 78, kWaterfallKind = 79, kSprayKind = 80,
              kSparkleKind = 81, kItemFieldKind = 123;

// The one-primitive spawn with an empty texture array of the count.
CEffectPrimitive* SpawnField(CEffect& effect, int kind, int textureCount) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = effect.m_life;
    // The count has to be stored before AllocTextures, which takes no argument and works from the
    // primitive's own fields.
    p->m_texCount = textureCount;
    p->AllocTextures();
    return p;
}

void SetTexture(CEffectPrimitive& p, int entry, const char* name) {
    // Entries past the allocated count are dropped without loading the texture; negative entries
    // are not checked.
    if (entry < p.m_texCount) p.m_textures[entry] = g_texMgr.GetTexture(name, true);
}

void FollowPlayer(CEffect& effect) {
    // Without a player the effect keeps the position it had.
    if (const CGameActor* player = ActorHost().GetPlayer()) effect.m_pos = player->m_pos;
}

// rand() % 200 + 25, negated when the next draw is even.
float FarOffset() {
    // The distance is 25 to 224 on either side, so a strip of 24 units around zero stays empty.
    const float v = static_cast<float>(ActorRandom() % 200 + 25);
    return ActorRandom() % 2 == 0 ? -v : v;
}

// The waterfall at the owner: three textures of set 0 or 1 (other sets none), every record on at age 0
// with the direction flag and its 20 strands 40 apart.
CEffectPrimitive* SpawnWaterfall(CEffect& effect, int direction, int set) {
    // The position is taken before the spawn. Callers test the frame first, so it is taken once
    // and the waterfall's effect does not follow the owner afterwards.
    effect.FollowOwner();
    CEffectPrimitive* p = SpawnField(effect, kWaterfallKind, 3);
    if (!p) return nullptr;
    if (set == 0 || set == 1) {
        for (int i = 0; i < 3; ++i) {
            char name[40];
            // Set 0 gives waterfall11 to waterfall13 and set 1 gives waterfall31 to waterfall33.
            std::snprintf(name, sizeof name, "effect\\waterfall%d%d.tga", set == 0 ? 1 : 3, i + 1);
            SetTexture(*p, i, name);
        }
    }
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        r.age = 0;
        // The direction is stored as an unsigned byte, so -1 would be kept as 255.
        r.segDone[0] = static_cast<std::uint8_t>(direction);
        for (int i = 0; i < kRingSegments; ++i) r.segValue[i] = static_cast<float>(40 * i);
    }
    return p;
}

}  // namespace

// Spawns ambience around the player. The style decides the texture, the placing and a code for the
// primitive, and the restart below makes an endless effect spawn its field again.
void CEffect::Script229(int type) {
    FollowPlayer(*this);
    // Has to precede the frame test, so that the reset to 0 leads straight into a new spawn.
    if (m_frame == 99999998) {
        m_frame = 0;
        m_life = 99999999;
    }
    if (m_frame != 0) return;
    const int style = static_cast<std::int8_t>(type);
    // Style 9 loads all six star pictures; the other styles fill entry 0 alone, with one of three
    // pictures picked at random.
    CEffectPrimitive* p = SpawnField(*this, kAmbienceKind, style == 9 ? 6 : 3);
    if (!p) return;
    if (style == 9) {
        for (int i = 0; i < 6; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "effect\\star%02d.bmp", i + 1);
            SetTexture(*p, i, name);
        }
    } else {
        static const char* const kFog[] = {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"};
        static const char* const kCloud[] = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
        SetTexture(*p, 0, (style == 3 ? kFog : kCloud)[ActorRandom() % 3]);
    }
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        r.age = 0;
        r.segValue[7] = static_cast<float>(style);
        r.arc = 45;
        if (style == 0) {
            r.segValue[6] = -152.0f;
            // An age of 300 gives the records a head start when the effect's position has a y
            // above -152; otherwise they begin at 0.
            if (m_pos.y > -152.0f) r.age = 300;
        }
        r.alpha = 0;
        r.segDone[0] = 0;
        r.startAngle = static_cast<std::int16_t>(ActorRandom() % 200 + 300);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        if (style == 3) {
            x = static_cast<float>(ActorRandom() % 300 - 150);
            z = static_cast<float>(ActorRandom() % 300 - 150);
            // The offsets x and z must be drawn first, because the ground height is read at the
            // record's own spot. The record ends up at that height minus 20 to 24.
            y = ActorHost().GetGroundHeight(m_pos.x + x, m_pos.z + z) - 20.0f - static_cast<float>(ActorRandom() % 5);
        } else if (style == 0 || style == 2 || style == 5) {
            // Style 0 gives -125 to -116, style 2 gives 0 to 9 and style 5 gives 20 to 29.
            y = static_cast<float>(ActorRandom() % 10 + (style == 0 ? -125 : style == 2 ? 0 : 20));
            x = static_cast<float>(ActorRandom() % 300 - 150);
            z = static_cast<float>(ActorRandom() % 300 - 150);
        } else {
            y = static_cast<float>(ActorRandom() % 10 + (style == 9 ? 80 : 40));
            x = FarOffset();
            z = FarOffset();
        }
        r.pointA.x = m_pos.x + x;
        // Unlike x and z, y is not added to the effect's position: it is already an absolute
        // height for style 3 and a plain level for the rest.
        r.pointA.y = y;
        r.pointA.z = m_pos.z + z;
        for (int i = 0; i < 4; ++i) r.segValue[i] = static_cast<float>(ActorRandom() % 360);
        r.radius = static_cast<float>(style == 3 ? ActorRandom() % 10 + 35 : ActorRandom() % 20 + 30);
        r.segValue[8] = static_cast<float>(ActorRandom() % 360);
        // Translates the style into a code for the primitive: 3 becomes 12, 5 becomes 14, 9
        // becomes 23, and styles without an entry get 0.
        r.segDone[2] = style == 3 ? 12 : style == 5 ? 14 : style == 7 ? 16 : style == 8 ? 17 : style == 9 ? 23 : 0;
    }
}

// Prepares four bursts at the player's position, 15 units to one side, each with its own waiting
// time.
void CEffect::Script297() {
    FollowPlayer(*this);
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnField(*this, kFirecrackerKind, 3);
    if (!p) return;
    SetTexture(*p, 0, "effect\\pok1.tga");
    // Entry 1 holds pok3 and entry 2 holds pok2, so an entry number does not match the number in
    // the file name.
    SetTexture(*p, 1, "effect\\pok3.tga");
    SetTexture(*p, 2, "effect\\pok2.tga");
    // Shifted before the loop so that all four records copy the moved position. The next
    // FollowPlayer call overwrites it when there is a player, but the records keep their copies.
    m_pos.x -= 15.0f;
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        // Starting ages from -300 to -349 delay the bursts and keep them from going off together.
        r.age = -300 - ActorRandom() % 50;
        r.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        r.pointA = r.pos = r.pointC = r.pointB = m_pos;
        r.alpha = 0;
        r.height = 2.0f;
        r.segDone[0] = static_cast<std::uint8_t>(ActorRandom() % 5);
        r.segDone[1] = 0;
        r.segDone[3] = 0;
        // Gives one of the values 0, 20, 40 or 60.
        r.segDone[2] = static_cast<std::uint8_t>(20 * (ActorRandom() % 4));
        r.radius = static_cast<float>(ActorRandom() % 100) * 0.004f + 0.4f;
        r.arc = static_cast<std::int16_t>(ActorRandom() % 360);
        r.tilt = static_cast<std::int16_t>(ActorRandom() % 360);
    }
}

void CEffect::Script301() {
    if (m_frame == 300) PlayWaveAtListener("effect\\폭죽.wav");
    // Going back to 299 and not to 0 skips the opening wait: the next frame is 300, which plays
    // the sound again.
    if (m_frame > 2300) m_frame = 299;
}

void CEffect::Script347(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\wedding.wav");
    CEffectPrimitive* p = SpawnField(*this, kPetalKind, 1);
    if (!p) return;
    SetTexture(*p, 0, texture);
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        r.age = 0;
        r.height = static_cast<float>(ActorRandom() % 31) * 0.01f + 0.3f;
        r.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        // The four petals' tilts are fixed at 0, 45, 90 and 135, while their other angles are
        // random.
        r.tilt = static_cast<std::int16_t>(45 * k);
        r.alpha = 0;
        for (int i = 0; i < 3; ++i) r.segValue[i] = static_cast<float>(ActorRandom() % 360);
        // These are offsets without m_pos added: 50 units at most to each side, and y from -110 to
        // -159.
        r.pointA.x = static_cast<float>(ActorRandom() % 101 - 50);
        r.pointA.y = static_cast<float>(-110 - ActorRandom() % 50);
        r.pointA.z = static_cast<float>(ActorRandom() % 101 - 50);
        r.radius = static_cast<float>(ActorRandom() % 26) * 0.01f + 0.25f;
        r.arc = 0;
    }
}

void CEffect::Script348B(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnField(*this, kSparkleKind, 2);
    if (!p) return;
    SetTexture(*p, 0, texture);
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        r.age = 0;
        r.alpha = 40;
        r.radius = 1.0f;
        r.segValue[3] = 10.0f;
        r.tilt = static_cast<std::int16_t>(ActorRandom() % 360);
        r.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        r.arc = static_cast<std::int16_t>(ActorRandom() % 360);
        r.height = static_cast<float>(ActorRandom() % 2 + 1);
        // One draw decides all three values, so a record gets either 105, 105, 255 or 55, 55, 225
        // and never a mixture.
        const bool light = ActorRandom() % 2 == 0;
        r.segValue[0] = light ? 105.0f : 55.0f;
        r.segValue[1] = light ? 105.0f : 55.0f;
        r.segValue[2] = light ? 255.0f : 225.0f;
    }
}

// Scatters spray at frame 0. Each of the four records carries four points, which makes sixteen
// positions in one primitive.
void CEffect::Script349B(int a, int b) {
    if (m_frame != 0) return;
    FollowOwner();
    const int swap = static_cast<std::int8_t>(a), narrow = static_cast<std::int8_t>(b);
    CEffectPrimitive* p = SpawnField(*this, kSprayKind, 1);
    if (!p) return;
    // One case in ten uses the water drop at size 7; the others use the ice picture at 4.5. The
    // choice holds for the whole primitive.
    const bool drops = ActorRandom() % 10 < 1;
    SetTexture(*p, 0, drops ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
    const float size = drops ? 7.0f : 4.5f;
    p->m_size = 4.0f;
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        r.height = 0.05f;
        r.segDone[11] = static_cast<std::uint8_t>(swap);
        r.segDone[12] = static_cast<std::uint8_t>(narrow);
        r.radius = size;
        // The pointer table lets one loop fill four separate vectors. Its order is pos, pointA,
        // pointC, pointB, and it ties each point to its group of segment values.
        float* vectors[4][3] = {{&r.pos.x, &r.pos.y, &r.pos.z},
                                {&r.pointA.x, &r.pointA.y, &r.pointA.z},
                                {&r.pointC.x, &r.pointC.y, &r.pointC.z},
                                {&r.pointB.x, &r.pointB.y, &r.pointB.z}};
        for (int v = 0; v < 4; ++v) {
            // The wide form spreads x over -22 to 22 and the narrow one over -11 to 11, against -5
            // to 5 for z.
            float x = static_cast<float>(narrow ? ActorRandom() % 23 - 11 : ActorRandom() % 45 - 22);
            const float y = static_cast<float>(ActorRandom() % 30);
            float z = static_cast<float>(ActorRandom() % 11 - 5);
            // Point v owns the values 4v to 4v + 3, so the last point uses 12 to 15.
            for (int i = 0; i < 4; ++i) r.segValue[4 * v + i] = static_cast<float>(ActorRandom() % 360);
            // Swapping after the draws turns the long side of the spray from the x axis to the z
            // axis and leaves the ranges themselves alone.
            if (swap == 1) {
                const float t = x;
                x = z;
                z = t;
            }
            *vectors[v][0] = x;
            *vectors[v][1] = y;
            *vectors[v][2] = z;
        }
        r.segDone[0] = 2;
    }
}

// Builds a waterfall from SpawnWaterfall's records: a gives the direction, b the width and c the
// texture set. The text is not used.
void CEffect::Script349(const char* text, int a, int b, int c) {
    (void)text;
    if (m_frame != 0) return;
    const int sizeMode = static_cast<std::int8_t>(b);
    CEffectPrimitive* p = SpawnWaterfall(*this, static_cast<std::int8_t>(a), static_cast<std::int8_t>(c));
    if (!p) return;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.alpha = 80;
        // Radii are 18 to 21 in size mode 1 and 36 to 39 otherwise.
        r.radius = static_cast<float>((sizeMode == 1 ? 18 : 36) + k);
        // The conversion passes through int because a float outside the byte's range may not be
        // converted to it directly; an int wraps in a defined way.
        r.segDone[2] = static_cast<std::uint8_t>(static_cast<int>(m_param[0]));
        r.pointA.z = static_cast<float>(k) - 1.0f;
        // Heights step down as 80, 67, 54 and 41.
        r.height = static_cast<float>(80 - 13 * k);
        r.segDone[1] = 0;
    }
}

// A waterfall with a choice of strand modes and with its records closer together in depth than
// those of Script349.
void CEffect::Script557(int type, int a, int b) {
    if (m_frame != 0) return;
    const int strand = static_cast<std::int8_t>(a), set = static_cast<std::int8_t>(b);
    CEffectPrimitive* p = SpawnWaterfall(*this, static_cast<std::int8_t>(type), set);
    if (!p) return;
    // SpawnWaterfall loads nothing for set 10, so its three entries are filled here with one
    // shared picture.
    if (set == 10)
        for (int i = 0; i < 3; ++i) SetTexture(*p, i, "effect\\alpha_down.tga");
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.alpha = 120;
        r.radius = static_cast<float>(36 + k);
        r.segDone[2] = 10;
        // Gives -1, -0.75, -0.5 and -0.25.
        r.pointA.z = 0.25f * static_cast<float>(k) - 1.0f;
        // Strand mode 10 starts with no fall length.
        if (strand == 0) r.height = static_cast<float>(80 - 13 * k);
        else if (strand == 1) r.height = static_cast<float>(30 - 6 * k);
        // Must follow the assignment of 120 above, as it lowers the alpha to 70 for this mode.
        if (strand == 10) {
            r.height = 0.0f;
            r.alpha = 70;
        }
        r.segDone[1] = strand == 10 ? 10 : 1;
    }
}

// Scatters one item picture around the player at frame 0, four records to a field. The style picks
// the picture, and style 2 draws one of three bottles for the whole field.
void CEffect::Script573(int type) {
    FollowPlayer(*this);
    if (m_frame != 0) return;
    const int style = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnField(*this, kItemFieldKind, 1);
    if (!p) return;
    if (style == 0) {
        SetTexture(*p, 0, "유저인터페이스\\item\\하얀허브.bmp");
    } else if (style == 1) {
        SetTexture(*p, 0, "유저인터페이스\\item\\화이트슬림포션.bmp");
    } else if (style == 2) {
        static const char* const kBottles[] = {"유저인터페이스\\item\\화염병.bmp", "유저인터페이스\\item\\염산병.bmp",
                                               "유저인터페이스\\item\\알코올.bmp"};
        SetTexture(*p, 0, kBottles[ActorRandom() % 3]);
    }
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        r.age = 0;
        r.segValue[7] = 3.0f;
        r.arc = static_cast<std::int16_t>(ActorRandom() % 360);
        r.alpha = 0;
        r.segDone[0] = 0;
        // Stores a point 50 frames before the end of the effect: a life of 300 gives 250.
        r.startAngle = static_cast<std::int16_t>(m_life - 50);
        const float x = static_cast<float>(ActorRandom() % 160 - 80);
        const float z = static_cast<float>(ActorRandom() % 160 - 80);
        r.pointA.x = m_pos.x + x;
        r.pointA.z = m_pos.z + z;
        // Needs pointA.x and pointA.z already set, since each record is placed by the ground below
        // its own spot.
        const float ground = ActorHost().GetGroundHeight(r.pointA.x, r.pointA.z);
        // Leaves the record between 5 and 70 units off the ground value, on the lower side of y.
        r.pointA.y = ground - 5.0f - static_cast<float>(ActorRandom() % 66);
        for (int i = 0; i < 4; ++i) r.segValue[i] = static_cast<float>(ActorRandom() % 360);
        r.radius = static_cast<float>(ActorRandom() % 11) * 0.1f + 3.0f;
        r.segValue[8] = static_cast<float>(ActorRandom() % 360);
        r.segDone[2] = 7;
    }
}
