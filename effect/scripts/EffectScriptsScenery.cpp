// Sprite scenery around the owner: cherry petals and maple leaves drifting
// down, petals swirling up, ghosts and bats flying out, the angel with its
// wings and feathers, and soft glows rising around a character. Each script
// follows its owner on every call before anything else.
#include <cstdio>
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"

namespace {

constexpr int kFallingKind = 40, kSwirlingKind = 124, kFlyerKind = 84, kAngelKind = 85, kCircleKind = 75;
constexpr int kGlowKind = 16;
constexpr const char* kSakuraSpr = "이팩트\\sakura01.spr";
constexpr const char* kSakuraAct = "이팩트\\sakura01.act";

int Rand() { return ActorRandom(); }

// Switches off all records after the first. Record 0 is left alone; the scripts here mark it
// active themselves.
void OnlyFirstRecord(CEffectPrimitive& p) {
    for (int r = 1; r < kRingsPerPrimitive; ++r) p.m_ring[r].active = 0;
}

void SetPoint(C3dVector& out, float x, float y, float z) {
    out.x = x;
    out.y = y;
    out.z = z;
}

}  // namespace

// Drops one petal on even frames below 300, which makes 150 petals in a pass, each with its own
// random size, speed values and place.
void CEffect::Script163() {
    FollowOwner();
    // Restarts the pass for an endless effect: with the frame back at 0 the petals fall again. It
    // must precede the frame test, which would otherwise return.
    if (m_frame == 99999998) {
        m_frame = 0;
        m_life = 99999999;
    }
    if (m_frame % 2 != 0 || m_frame >= 300) return;
    CEffectPrimitive* p = SpawnPrimitive(kFallingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    // Gives 0.2 or 0.3; the size below lies between 0.22 and 0.27.
    ring.height = static_cast<float>(Rand() % 2 + 2) * 0.1f;
    p->m_size = static_cast<float>(Rand() % 6 + 22) * 0.01f;
    for (int i = 0; i < 4; ++i) ring.segValue[i] = static_cast<float>(Rand() % 360);
    // The offsets run from -150 to 149 on both ground axes. Height is negative upward, so
    // subtracting 200 starts the petal above the owner.
    const float x = m_pos.x + static_cast<float>(Rand() % 300 - 150);
    const float z = m_pos.z + static_cast<float>(Rand() % 300 - 150);
    SetPoint(ring.pos, x, m_pos.y - 200.0f, z);
    // Script333 uses the same primitive kind but stores 1 here, so this byte is what tells its
    // leaves from these petals.
    ring.segDone[0] = 0;
    p->m_alpha = 200.0f;
    p->SetSprRes(kSakuraSpr);
    p->SetActRes(kSakuraAct);
    p->SetAction(Rand() % 3, 36, 0);
    OnlyFirstRecord(*p);
}

// Works like Script163 with another sprite, but has no restart and stops at frame 200, giving 100
// leaves. The size is 0.35 to 0.40 and the height value 0.06 to 0.15.
void CEffect::Script333() {
    FollowOwner();
    if (m_frame % 2 != 0 || m_frame >= 200) return;
    CEffectPrimitive* p = SpawnPrimitive(kFallingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.height = static_cast<float>(Rand() % 4 + 2) * 0.03f;
    p->m_size = static_cast<float>(Rand() % 6 + 35) * 0.01f;
    const float x = m_pos.x + static_cast<float>(Rand() % 300 - 150);
    // Drawn between x and z, unlike in Script163. The draws share one random source, so moving
    // this line changes which numbers the later values get.
    for (int i = 0; i < 4; ++i) ring.segValue[i] = static_cast<float>(Rand() % 360);
    const float z = m_pos.z + static_cast<float>(Rand() % 300 - 150);
    SetPoint(ring.pos, x, m_pos.y - 200.0f, z);
    ring.segDone[0] = 1;
    p->m_alpha = 200.0f;
    p->SetActRes("이팩트\\단풍.act");
    p->SetSprRes("이팩트\\단풍.spr");
    p->SetAction(0, 36, 0);
    OnlyFirstRecord(*p);
}

// Makes one petal on each of frames 0 to 19. The sounds are chosen separately, so they play even
// when a petal cannot be spawned.
void CEffect::Script618() {
    FollowOwner();
    // Four frames in a row play a sound, each picking one of three numbered files anew, so the
    // same one may repeat.
    if (m_frame >= 12 && m_frame <= 15) {
        char wave[32];
        std::snprintf(wave, sizeof wave, "effect\\EF_FireArrow%d.wav", Rand() % 3 + 1);
        PlayEffectWave(wave);
    }
    if (m_frame < 0 || m_frame > 19) return;
    CEffectPrimitive* p = SpawnPrimitive(kSwirlingKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.height = static_cast<float>(Rand() % 3 + 2) * 0.15f;
    p->m_size = static_cast<float>(Rand() % 6 + 22) / 70.0f;
    const int a = Rand() % 360;
    // Places the petal on a circle of radius 8 around the owner at the owner's own height: a = 0
    // gives x + 8, a = 90 gives z + 8.
    SetPoint(ring.pos, m_pos.x + 8.0f * GetCosByDegree(a), m_pos.y, m_pos.z + 8.0f * GetSinByDegree(a));
    for (int i = 0; i < 4; ++i) ring.segValue[i] = static_cast<float>(Rand() % 360);
    OnlyFirstRecord(*p);
    p->m_alpha = 250.0f;
    p->SetSprRes(kSakuraSpr);
    p->SetActRes(kSakuraAct);
    p->SetAction(Rand() % 3, 36, 0);
}

// Releases one flyer a frame for ten frames, all starting at the owner's position. Type 0 shows
// the first sprite pair, other types the second.
void CEffect::Script358(int type) {
    FollowOwner();
    type = static_cast<std::int8_t>(type);
    if (m_frame < 0 || m_frame > 9) return;
    CEffectPrimitive* p = SpawnPrimitive(kFlyerKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    EffectRing& ring = p->m_ring[0];
    ring.age = 0;
    ring.active = 1;
    p->m_size = 1.5f;
    SetPoint(ring.pointA, m_pos.x, m_pos.y, m_pos.z);
    ring.startAngle = 0;
    ring.tilt = 0;
    // Falls by 3 per frame, from 30 for the first flyer to 3 for the tenth, so the flyers do not
    // share one height value.
    const float height = static_cast<float>((10 - m_frame) * 3);
    if (type == 2) {
        ring.segDone[0] = 2;
        // For type 2 the first flyer gets 250 in place of 30; the nine after it keep the common
        // values 27 down to 3.
        ring.segValue[1] = m_frame == 0 ? 250.0f : height;
    } else {
        ring.segDone[0] = 1;
        ring.segValue[1] = height;
    }
    ring.segDone[2] = static_cast<std::uint8_t>(type);
    ring.radius = 16.0f;
    ring.height = 4.0f;
    p->m_alpha = 0.0f;
    if (type == 0) {
        p->SetSprRes("이팩트\\유령.spr");
        p->SetActRes("이팩트\\유령.act");
    } else {
        p->SetSprRes("이팩트\\박쥐.spr");
        p->SetActRes("이팩트\\박쥐.act");
    }
    p->m_frameInterval = 2;
    // Adds the bit to the flags the primitive already has, where Script338 replaces them outright.
    p->m_renderFlags |= 0x200;
    p->SetAction(0, 16, 1);
    OnlyFirstRecord(*p);
}

void CEffect::Script338(int part, int unused) {
    (void)unused;
    FollowOwner();
    part = static_cast<std::int8_t>(part);
    const bool wings = part == 1 || part == 11;
    // Wings are spawned seven times, on frames 0, 3, 6, 9, 12, 15 and 18, while the other parts
    // appear once. The lower bound of 3 is harmless because frame 0 is covered by the first test.
    const bool spawn = m_frame == 0 || (wings && m_frame % 3 == 0 && m_frame >= 3 && m_frame <= 18);
    if (spawn) {
        struct Look {
            int part;
            const char* spr;
            const char* act;
        };
        // Maps a part number to its sprite and action files. The numbers are not contiguous, so
        // the table is searched by value and cannot be indexed by part.
        static const Look kLooks[] = {
            {0, "이팩트\\천사.spr", "이팩트\\천사.act"},
            {1, "이팩트\\천사날개.spr", "이팩트\\천사날개.act"},
            {2, "이팩트\\깃털1.spr", "이팩트\\깃털1.act"},
            {3, "이팩트\\깃털2.spr", "이팩트\\깃털2.act"},
            {4, "이팩트\\깃털3.spr", "이팩트\\깃털3.act"},
            {10, "이팩트\\한복천사.spr", "이팩트\\한복천사.act"},
            {11, "이팩트\\한복천사(날개).spr", "이팩트\\한복천사(날개).act"},
        };
        if (CEffectPrimitive* p = SpawnPrimitive(kAngelKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = m_life;
            EffectRing& ring = p->m_ring[0];
            ring.age = 0;
            ring.active = 1;
            p->m_size = 1.0f;
            // Parts 10 and 11 sit 30 above the owner and the rest 40; subtracting moves upward.
            const float lift = part == 10 || part == 11 ? 30.0f : 40.0f;
            SetPoint(ring.pointA, m_pos.x, m_pos.y - lift, m_pos.z);
            ring.segDone[0] = static_cast<std::uint8_t>(part);
            // Keeps the spawn frame, so the seven wing copies carry 0, 3 and so on up to 18 and
            // can be told apart.
            ring.segDone[1] = static_cast<std::uint8_t>(m_frame);
            p->m_alpha = 0.0f;
            p->m_renderFlags = part == 10 ? (1 | 0x200) : 5;
            // A part without a row, such as 5, matches nothing and gets no sprite here, though its
            // primitive has been spawned.
            for (const Look& look : kLooks)
                if (look.part == part) {
                    p->SetSprRes(look.spr);
                    p->SetActRes(look.act);
                }
            p->SetAction(0, 16, 1);
            // Set after SetAction, so these two values stand whatever that call stores.
            p->m_loop = 1;
            p->m_action = 0;
            OnlyFirstRecord(*p);
        }
    }
    // Only the two angel bodies get the blue circle. It is spawned on two successive frames,
    // making two primitives.
    if ((part == 0 || part == 10) && (m_frame == 65 || m_frame == 66)) {
        CEffectPrimitive* p = SpawnRingPrimitive(kCircleKind, "effect\\ring_blue.tga");
        if (!p) return;
        p->m_size = 4.0f;
        for (int k = 0; k < kRingsPerPrimitive; ++k) {
            EffectRing& ring = p->m_ring[k];
            ring.active = 1;
            ring.age = 0;
            ring.height = 2.0f;
            // The second set is turned by 45 degrees to fall between the rings of the first: for k
            // = 1 the start angle is 90 on frame 65 and 135 on frame 66.
            ring.startAngle = static_cast<std::int16_t>(90 * k + (m_frame == 66 ? 45 : 0));
            ring.alpha = 0;
            ring.radius = 2.0f;
            ring.segValue[0] = 1.0f;
            ring.segDone[0] = 0;
        }
    }
}

// Adds a glow on every even frame for as long as the effect is stepped. Each glow has a fixed life
// of 50, independent of the effect's own.
void CEffect::Script456(int type) {
    ProjectOwner();
    FollowOwner();
    type = static_cast<std::int8_t>(type);
    if (m_frame == 0) PlayEffectWave(type == 3 ? "effect\\소울 체인지.wav" : "effect\\EF_IncAgility.wav");
    if (m_frame % 2 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kGlowKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 50;
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(Rand() % 360));
    const float d = static_cast<float>(Rand() % 7 + 2);
    // The third row of a turn about Y is a horizontal unit vector, so scaling it by d puts the
    // glow 2 to 8 units from the owner in a random direction.
    p->m_ownerOffset = {d * m.m20 + m.t0, d * m.m21 + m.t1, d * m.m22 + m.t2};
    // Reuses the same matrix for the glow's own orientation, laying it flat. The offset above must
    // be read out before this overwrites it.
    m.MakeRotationX(GetRadianByDegree(90));
    std::memcpy(p->m_matrix, m.Data(), sizeof p->m_matrix);
    // Types below 2, negative ones included, get speeds of 0.20 to 0.69 and half widths of 2.0 to
    // 11.9. The others are faster and wider: 0.40 to 0.89 and 4.0 to 13.9.
    if (type < 2) {
        p->m_speed = static_cast<float>(Rand() % 50 + 20) * 0.01f;
        p->m_halfWidth = static_cast<float>(Rand() % 100 + 20) * 0.1f;
        p->m_heightSize = static_cast<float>(Rand() % 4) * 0.1f + 0.1f;
    } else {
        p->m_speed = static_cast<float>(Rand() % 50 + 40) * 0.01f;
        p->m_halfWidth = static_cast<float>(Rand() % 100 + 40) * 0.1f;
        p->m_heightSize = static_cast<float>(Rand() % 6) * 0.05f + 0.1f;
    }
    p->m_alpha = 0.0f;
    p->m_alphaMax = 60.0f;
    // This is 3, a twentieth of the maximum, so a glow starting at 0 needs 20 steps to reach 60.
    // The fade begins at 30 of its 50 steps.
    p->m_alphaSpeed = 60.0f * 0.05f;
    p->m_fadeOutStart = p->m_life - 20;
    p->SetSingleTexture("effect\\ac_center2.tga");
}
