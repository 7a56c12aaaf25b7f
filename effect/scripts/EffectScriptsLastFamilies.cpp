// Scripts that only ids above 490 reach and that ride on the families of
// others: the blue magic circle shown at frame 15, the faint circling sight
// without a shadow, the thunderstorm sprite, the stone wall and the volley of
// three-coloured fire balls.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/scripts/EffectScriptsBolt.h"

using namespace effect_kit;

namespace {

constexpr int kSpriteKind = 5;

}  // namespace

void CEffect::Script590(int angle) {
    // The caller calls it only in the step of frame 15; each call makes one circle.
    FollowOwner();
    MagicCircle("effect\\magic_blue.tga", 4.0f, 1.5f, angle, 0);
}

void CEffect::Script601() {
    ProjectOwner();
    FollowOwner();
    if (m_frame % 2 == 0) SightLight(m_frame * -5, false, 50.0f);
}

void CEffect::Script622() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    PlayEffectWave("effect\\EF_ThunderStorm.wav");
    if (!p) return;
    p->m_renderFlags |= 0x200;
    p->m_flags |= 0x200;
    p->m_life = m_life;
    p->m_ownerOffset.y = -4.5f;
    p->m_frameInterval = 2;
    p->m_size = 2.5f;
    SetSprite(*p, "이팩트\\썬더스톰.spr", "이팩트\\썬더스톰.act");
    p->SyncSubEntries();
}

void CEffect::Script732() { IceWall("effect\\stone.bmp"); }

void CEffect::Script751() {
    if (m_frame == 5) PlayWaveAtListener("effect\\EF_FireBall.wav");
    // Three volleys of four, six frames apart: blue straight, green turned left, red turned right.
    const int volley = m_frame / 6, shot = m_frame % 6;
    if (m_frame < 0 || volley > 2 || shot > 3) return;
    static const int kColours[3][3] = {{155, 155, 255}, {155, 255, 155}, {255, 155, 155}};
    static const int kTurns[3] = {0, -5, 5};
    CEffectPrimitive* p = SpawnPrimitive(kSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 20;
    AimFlyingSprite(*p, m_target, kTurns[volley]);
    p->m_size = 1.0f;
    p->m_frameInterval = 1;
    p->m_red = kColours[volley][0];
    p->m_green = kColours[volley][1];
    p->m_blue = kColours[volley][2];
    p->m_alpha = static_cast<float>(200 - 40 * shot);
    SetSprite(*p, "이팩트\\fireball.spr", "이팩트\\fireball.act");
}
