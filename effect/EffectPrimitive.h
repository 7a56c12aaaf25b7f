// One drawable piece of an effect, of one primitive kind 0-169: made only by
// CEffect::SpawnPrimitive, listed in its effect and owned by the world's
// object list. It ages once per logic tick and ends when its age passes its
// life or its effect is gone. The kinds' own motion and drawing are built by
// the primitive modules; a kind without one is a stand-in that records its
// steps (effect/EffectStandIn.h), ages and draws nothing. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "actor/RenderObject.h"
#include "effect/EffectRing.h"
#include "effect/EffectTrail.h"

class CEffect;
class CTexture;

// Primitive kinds are 0 .. kPrimitiveKindCount - 1.
constexpr int kPrimitiveKindCount = 170;

class CEffectPrimitive : public CRenderObject {
public:
    CEffectPrimitive();
    // Asks the owner effect (when there is one) to unlink it; frees the texture array (not the textures).
    ~CEffectPrimitive() override;

    // Owner and kind; the offset is added to m_offset; m_anchor and m_pos start at the effect's position.
    void Init(CEffect* owner, int kind, float dx, float dy, float dz);
    // False once the owner is gone or the age passed the life.
    bool OnProcess() override;
    // AM_OWNER_GONE clears the owner; everything else is ignored.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override;
    // Nothing while m_visible is 0; the stand-in kinds draw nothing.
    void Render(const C3dMatrix& view) override;

    // The kinds that stand on their effect: m_pos copies the effect's position every step.
    static bool FollowsOwner(int kind);
    // m_textureCount entries, each null; replaces an earlier array.
    void AllocTextures();
    // One texture of the name (black transparent) as the whole array.
    void SetSingleTexture(const char* name);
    // The ring kinds (23, 25, 108, 118): whether the kind is one, one tick of its rings, their walls drawn
    // (effect/PrimitiveRing.cpp).
    static bool IsRingKind(int kind);
    void ProcessRings();
    void RenderRings(const C3dMatrix& view);
    // Kind 0, the screen-space flash (effect/PrimitiveFlash.cpp).
    static bool IsFlashKind(int kind);
    void ProcessFlash();
    void RenderFlash(const C3dMatrix& view);
    // The sparks and bands, kinds 5, 6 and 13 (effect/PrimitiveBand.cpp): whether the kind is one, one tick
    // (false: the primitive ends now), their sprites and faces drawn.
    static bool IsBandKind(int kind);
    bool ProcessBand();
    void RenderBand(const C3dMatrix& view);
    // The present state into the first m_trailCount trail records (at most 50); the count.
    int SyncSubEntries();
    // The trail one place older, fainter and smaller; the present state in record 0.
    void PushTrail();
    // The tick's alpha: the fade from m_fadeOutAge to the end, kept within m_alphaMin..m_alphaMax; packs m_argb.
    void UpdateFade();

    // The sprite action is the inherited m_action, the current frame the inherited m_motion.
    CEffect* m_owner = nullptr;  // cleared by AM_OWNER_GONE
    CTexture** m_textures = nullptr;
    std::int32_t m_alphaKeys = 0;
    std::int32_t m_radiusKeys = 0;
    float m_dirMatrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float m_drawMatrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::uint32_t m_argb = 0xFFFFFFFF;
    std::int32_t m_renderFlags = 1;
    std::int32_t m_flipPeriod = 0;
    std::int32_t m_kind = 0;
    std::int32_t m_period = 0;
    std::int32_t m_keyIndex = 0;
    std::uint32_t m_flags = 0;
    std::int32_t m_age = 0;
    std::int32_t m_life = 100;
    std::int32_t m_frameDelay = 4;
    std::int32_t m_fadeOutAge = -1;
    std::int32_t m_trailCount = 1;
    std::int32_t m_changeAge = -1;
    std::int32_t m_textureCount = 1;
    std::int32_t m_bounceSound = 0;
    std::int32_t m_colorPeriod = 0;
    std::int32_t m_red = 255;
    std::int32_t m_green = 255;
    std::int32_t m_blue = 255;
    std::int32_t m_greenStep = 0;
    std::int32_t m_blueStep = 0;
    std::uint8_t m_loop = 1;
    std::vector<float> m_keyTimes;
    std::vector<float> m_keyValues;
    std::vector<float> m_keyValues2;
    float m_cornerAngle = 36.0f;
    C3dVector m_axis;
    float m_chgSpeed = 0.0001f;
    float m_chgSpeedAccel = 0.0001f;
    C3dVector m_chgVelocity;
    C3dVector m_chgAccel;
    float m_speed = 0.0f;
    float m_speedAccel = 0.0f;
    float m_chgWidthAccel = 0.0001f;
    float m_chgWidthSpeed = 0.0001f;
    float m_chgHeightSpeed = 0.0001f;
    float m_chgHeightAccel = 0.0001f;
    float m_alphaMax = 254.0f;
    float m_alphaMin = 0.0f;
    float m_riseSpeed = 0.0f;
    float m_riseAccel = 0.0f;
    float m_radiusA = 0.0f;
    float m_radiusB = 0.0f;
    float m_radiusASpeed = 0.0f;
    float m_radiusBSpeed = 0.0f;
    float m_radiusAAccel = 0.0f;
    float m_radiusBAccel = 0.0f;
    float m_dirAngle = 0.0f;
    float m_pitch = 0.0f;
    float m_spin = 0.0f;
    float m_size = 1.0f;
    float m_sizeSpeed = 0.0f;
    float m_alpha = 254.0f;
    float m_alphaSpeed = 0.0f;
    float m_dirAngleSpeed = 0.0f;
    float m_pitchSpeed = 0.0f;
    float m_spinSpeed = 0.0f;
    float m_dirAngleAccel = 0.0f;
    float m_pitchAccel = 0.0f;
    float m_spinAccel = 0.0f;
    float m_radius = 0.0f;
    float m_radiusSpeed = 0.0f;
    float m_radiusAccel = 0.0f;
    float m_width = 0.0f;
    float m_widthSpeed = 0.0f;
    float m_widthAccel = 0.0f;
    float m_height = 0.0f;
    float m_heightSpeed = 0.0f;
    float m_heightAccel = 0.0f;
    float m_heightMax = 100.0f;
    C3dVector m_velocity;
    C3dVector m_anchor;
    C3dVector m_offset;
    C3dVector m_anchorOffset;
    C3dVector m_drift;
    C3dVector m_accel;
    // The kind state: the first bytes a kind reads as its mode, and four ring records.
    std::uint8_t m_kindState[4] = {};
    EffectRing m_rings[kRingsPerPrimitive] = {};
    // fields the scripts set
    EffectTrail m_trail[kTrailRecords] = {};
};
