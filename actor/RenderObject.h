// A scene object drawn from one SPR sprite sheet and one ACT action file:
// position, facing, the current action and motion animated on the 24-ms
// clock (with three motion-override forms), colour, visibility and shadow.
// The resources stay locked while the object holds them.
#pragma once
#include <cstdint>
#include <string>

#include "actor/SceneObject.h"
#include "res/core/ResHandle.h"

class CActRes;
class CSprRes;
struct SprImg;

// The screen rectangle of the drawn clips (picking): grown by each quad.
struct SpriteScreenRect {
    float minX, minY, maxX, maxY;
    float rhw;
};

// One clip as the renderer gets it; left > right mirrors the image.
struct SpriteQuad {
    float top, left, bottom, right;
    float bottomRhw, topRhw;
    std::uint32_t color;  // ARGB
    float rotation;       // degrees about the centre
    const SprImg* image;
};

// A sprite's place on the screen for one drawing call.
struct SpriteProjection {
    float w, sx, sy, rhw;
    float scale;  // screen pixels per sprite pixel (with a size factor)
    float offset, bias;
    float screenW, screenH;
    std::uint32_t color;  // ARGB: the object's colour under the light at its cell
};

// How the clips of one motion are queued.
struct ClipDraw {
    int clip = -1;                // -1 every clip, else that clip alone
    float dx = 0.0f, dy = 0.0f;   // a shift in sprite pixels
    float depthExtra = 0.0f;      // added to both depths
    int blend = -1;               // -1: 257 when opaque, else 1
    std::uint32_t lookBits = ~0u; // the look bits this draw shows (bit 0 turns the blend into 5)
};

class CMotion;

// Where DrawSpriteQuad sends its quads: the renderer, or a test's recorder.
using SpriteQuadSink = void (*)(const SpriteQuad& quad, const std::uint32_t* palette, int blendMode);
void SetSpriteQuadSink(SpriteQuadSink sink);
void DrawSpriteQuad(const SpriteQuad& quad, const std::uint32_t* palette, int blendMode);

// The day of the month that picks the disguise's monster; null restores the local date.
using DayOfMonthSource = int (*)();
void SetDayOfMonthSource(DayOfMonthSource source);

// The direction in degrees [0, 360) from (x1, z1) toward (x2, z2).
float AngleToPoint(float x1, float z1, float x2, float z2);

class CRenderObject : public CSceneObject {
public:
    CRenderObject();
    ~CRenderObject() override;
    CRenderObject(const CRenderObject&) = delete;
    CRenderObject& operator=(const CRenderObject&) = delete;

    bool OnProcess() override { return false; }
    void Render(const C3dMatrix& view) override;
    virtual void UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY);
    virtual void SetScreenPos(float x, float y);
    // The ACT delay of the action base (times m_speedFactor) becomes the
    // motion delay; motion 0, the overrides off. The clock start is kept.
    virtual void SetAction(int actionBase, int ignored, int playMode);
    // One animation step on the 24-ms clock.
    virtual void ProcessMotion();

    float GetDistance(float x, float z) const;
    float GetDistance3D(float x, float y, float z) const;
    void FaceTo(float x, float z);
    // -1 keeps a component.
    void SetColor(int alpha, int red, int green, int blue);
    // Clamped to 0..255; nothing while the colour is locked.
    void AddColor(int alpha, int red, int green, int blue);
    int GetColorByte(int shift) const { return static_cast<int>((m_color >> shift) & 0xFF); }
    // A missing file leaves no resource: nothing is drawn, no motion runs.
    void SetSprRes(const char* fileName);
    void SetActRes(const char* fileName);
    CSprRes* GetSprRes() const;
    CActRes* GetActRes() const;
    const char* GetSprName() const;
    const char* GetActName() const;
    void SetMotionDelay(float delay);
    // The actor's position, or the player's position mirrored through ours.
    void GetTargetPos(std::uint32_t actorId, C3dVector& out) const;
    // The sound events of the motions passed since the last call.
    void PlayMotionSounds();
    void ProjectToScreen(const C3dMatrix& view);

    // Drawing (actor/RenderObjectDraw.cpp).
    void DrawFrame(const C3dMatrix& view, int variant);
    void DrawShadow(const C3dMatrix& view, float size);
    // False without a renderer; sets m_depthScale.
    bool ProjectSprite(const C3dMatrix& view, float sizeFactor, SpriteProjection& out);
    // True when a clip was queued; the pick rectangle grows by each quad.
    bool DrawClips(const SpriteProjection& p, const CSprRes& spr, const CMotion& motion, const std::uint32_t* palette,
                   const ClipDraw& how, SpriteScreenRect& rect);
    // The light factors of the ground cell under m_pos while lightmaps are on; else left as they are.
    void GetLightAtPos(float& red, float& green, float& blue) const;

    // The look effects (actor/RenderObjectLook.cpp); look: the look bits a draw shows,
    // growth: 400 / the view's distance.
    void ApplyLookScale(float& scale) const;
    // The top and bottom stretched or raised, and every edge jittered.
    void ApplyLookStretch(std::uint32_t look, float growth, SpriteQuad& quad);
    // The sway's rotation in degrees.
    float GetLookAngle() const;
    // The point moved along the sway's arc: radius 40 in mode 1, 10 from mode 2 on, unchanged in mode 0.
    void ApplyLookOffset(int mode, int& x, int& y, int& outX, int& outY) const;
    // The outlines and rings drawn before the quad; they may change the quad's colour.
    void DrawLookRings(std::uint32_t look, float growth, bool additive, SpriteQuad& quad,
                       const std::uint32_t* palette);
    // The coloured copies drawn after the quad, at its depths.
    void DrawLookOverlays(std::uint32_t look, const SpriteQuad& quad, const std::uint32_t* palette) const;

    C3dVector m_pos;
    std::string m_paletteName;
    std::int32_t m_actionBase = 0;
    std::int32_t m_action = 0;
    std::int32_t m_motion = 0;
    std::int32_t m_soundActionBase = 0;
    std::int32_t m_soundMotion = 0;
    std::int32_t m_usePalette = 0;
    float m_angle = 0.0f;
    float m_zoom = 1.0f;
    float m_shadowZoom = 1.0f;
    float m_motionDelay = 1.0f;
    float m_depthScale = 1.0f;
    float m_repeatLimit = 1.0f;
    float m_speedFactor = 1.0f;
    float m_keptSpeedFactor = 1.0f;
    std::int32_t m_playMode = 0;  // 0 loop, 1 once and hold, else still
    std::int32_t m_state = 0;
    std::int32_t m_prevState = 0;
    std::int32_t m_offsetX = 0;
    std::int32_t m_rotation = 0;
    std::int32_t m_depthBias = 0;
    std::uint32_t m_hitColor = 0xFFFF0000;  // 0xFFFF0000: no flash colour
    std::uint32_t m_hitTime = 0;
    std::uint32_t m_motionStartTime = 0;
    std::uint8_t m_savedColor[4] = {};     // alpha, red, green, blue
    std::uint8_t m_overrideColor[4] = {};  // alpha, red, green, blue
    std::uint32_t m_color = 0xFFFFFFFF;    // ARGB
    std::uint8_t m_isDead = 0;
    std::uint8_t m_motionFinished = 0;
    std::uint8_t m_motionFrozen = 0;
    std::uint8_t m_hitFlash = 0;
    std::uint8_t m_visible = 1;
    std::uint8_t m_bodyVisible = 1;
    std::uint8_t m_isCursor = 0;
    std::uint8_t m_colorLocked = 0;
    std::uint8_t m_hasShadow = 0;
    std::uint8_t m_pickable = 0;
    std::int32_t m_isPlayerObject = 0;
    std::int32_t m_screenX = 0;
    std::int32_t m_screenY = 0;

    // The motion override.
    std::uint8_t m_ovAction = 0;
    std::uint8_t m_ovMotion = 0;
    std::uint8_t m_ovActions[5] = {};
    std::uint8_t m_ovMotions[5] = {};
    std::uint8_t m_ovLast = 0;
    std::uint8_t m_ovTicksPerStep = 10;
    std::uint8_t m_ovNextAction = 0;
    std::uint8_t m_ovNextMotion = 0;
    std::uint8_t m_ovFirst = 0;
    std::int32_t m_ovRangeOn = 0;
    std::int32_t m_ovLoop = 0;
    std::int32_t m_ovTimed = 0;
    std::int32_t m_ovDone = 0;
    std::int32_t m_ovSequenceOn = 0;
    std::int32_t m_ovPingPongOn = 0;
    std::uint32_t m_ovTick = 0;
    std::uint32_t m_ovEndTime = 0;

    // The look effects that effects put on the object.
    std::uint32_t m_lookFlags = 0;
    std::uint8_t m_lookReset = 1;
    std::uint8_t m_lookPulse = 0;
    std::uint8_t m_lookRing = 0;
    std::uint8_t m_lookScaleIndex = 0;
    std::uint8_t m_lookGrowIndex = 0;
    std::uint8_t m_lookRingAlpha = 0;
    std::int16_t m_lookLevel = 0;
    std::uint8_t m_lookColorLevel = 0;
    std::int16_t m_bobAngle = 0;
    std::uint8_t m_bobHeight = 0;

    std::uint16_t m_signStyle = 0;
    std::uint8_t m_ovPhase = 0;

protected:
    // The ACT counted by ProcessMotion (state 45 counts a fixed one).
    CActRes* MotionCountingAct();
    bool AnyOverrideOn() const { return m_ovRangeOn || m_ovSequenceOn || m_ovPingPongOn; }
    // Shows the override's frame (the done frame once done) and ends a timed one at its end
    // time; false for an untimed override, which holds.
    bool ShowOverrideFrame(int direction, std::uint32_t now, int doneAction, int doneMotion, std::int32_t& on);
    void StepRangeOverride(int direction, std::uint32_t now);
    void StepSequenceOverride(int direction, std::uint32_t now);

    CResHandle m_sprRes;
    CResHandle m_actRes;
    CResHandle m_state45Act;
};
