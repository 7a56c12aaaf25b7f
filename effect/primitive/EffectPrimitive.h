// One drawable piece of an effect, of one primitive kind 0-169: made only by
// CEffect::SpawnPrimitive, listed in its effect and owned by the world's
// object list. One large record of every field any kind needs; the kind
// selects the process routine run once per logic tick and the render routine
// run once per drawn frame (effect/primitive/PrimitiveKinds.cpp holds the table). A kind
// without routines (83, or one outside 0-169) is reported once, ages and draws
// nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "actor/RenderObject.h"
#include "effect/LazyBlocks.h"
#include "effect/primitive/EffectRing.h"
#include "engine/render/Renderer.h"

class CEffect;
class CTexture;

// Primitive kinds are 0 .. kPrimitiveKindCount - 1.
constexpr int kPrimitiveKindCount = 170;
constexpr int kPrimitiveSubEntries = 50;
// The sub entries are made this many at a time.
constexpr int kPrimitiveSubBlock = 10;
constexpr int kPrimitiveFaces = 512;
// The quad builders refuse a quad once this many faces are written.
constexpr int kPrimitiveFaceLimit = 510;
// A pending value that means "no change".
constexpr float kNoChange = 0.0001f;

// A trail copy or particle of a primitive; entry 0 is the newest.
struct PrimitiveSubEntry {
    C3dVector pos;
    float corners[12] = {};
    float radius = 0.0f;
    float size = 0.0f;
    float heading = 0.0f;
    float matrix[12] = {};
    std::int32_t rgb[3] = {};
    float alpha = 0.0f;
    std::uint32_t argb = 0;
};

// A face of the triangle buffer: handed to the renderer by reference, it must
// stay unchanged until the frame's render lists are drawn.
using PrimitiveFace = RenderFace;

// The triangle buffer, kPrimitiveFaces faces, kept in blocks made when a face
// of theirs is first reached, by the drawing too: most primitives write a few
// faces. A face never moves once made.
class PrimitiveFaces {
public:
    PrimitiveFace& operator[](std::size_t i) const { return m_faces[i]; }

private:
    mutable LazyBlocks<PrimitiveFace, kPrimitiveFaces, 32> m_faces;
};

class CEffectPrimitive;
using PrimitiveProcessFn = bool (CEffectPrimitive::*)();
using PrimitiveRenderFn = void (CEffectPrimitive::*)(const C3dMatrix& view);

// One kind of the dispatch: its routines (null: none) and whether the process
// routine's false ends the primitive.
struct PrimitiveKindEntry {
    int kind;
    PrimitiveProcessFn process;
    PrimitiveRenderFn render;
    bool mayEnd;
};

class CEffectPrimitive : public CRenderObject {
public:
    CEffectPrimitive();
    // Asks the owner effect (when there is one) to unlink it; frees the texture array (not the textures).
    ~CEffectPrimitive() override;

    // Owner and kind; the offset is added to m_offset; m_basePos and m_pos start at the effect's position.
    void Init(CEffect* owner, int kind, float dx, float dy, float dz);
    // One pass; false asks the world to delete the primitive.
    bool OnProcess() override;
    // AM_OWNER_GONE clears the owner; everything else is ignored.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override;
    // Nothing while m_visible is 0; the kind's render routine otherwise.
    void Render(const C3dMatrix& view) override;
    // Stage 0: the first record and the sub entries' blocks; stage 1: the sub entries of the trail.
    void PrefetchStep(int stage) const override;
    // The most lines one stage names: the first block of sub entries.
    static constexpr int kPrefetchLines = (kPrimitiveSubBlock * static_cast<int>(sizeof(PrimitiveSubEntry)) + 63) / 64;
    // The addresses PrefetchStep asks the cache for at the stage, one per line, into out; their count.
    int PrefetchAddresses(int stage, const void* out[kPrefetchLines]) const;

    // The kinds that copy their effect's position every pass, ticks or not.
    static bool FollowsOwner(int kind);
    // The dispatch entry of a kind; null for one without routines.
    static const PrimitiveKindEntry* KindEntry(int kind);
    // m_texCount entries, each null; replaces an earlier array.
    void AllocTextures();
    // One texture of the name as the whole array.
    void SetSingleTexture(const char* name);
    // texture index of m_textures when it is one (the blank texture otherwise).
    CTexture* TextureAt(int index) const;

    // Animation helpers (effect/primitive/PrimitiveAnimation.cpp).
    bool StepTextureFrame();
    bool StepSpriteFrame();
    void UpdateFade();
    void PushTrail();
    void SyncSubEntries();
    // m_argb from the alpha (truncated, low 8 bits) and the colour.
    std::uint32_t PackedColour(float alpha) const;

    // Triangle buffer builders (effect/primitive/PrimitiveQuads.cpp); count advances by 2 per quad.
    void AddQuad(int& count, std::int16_t alpha, const C3dVector& p, const C3dVector& q, const C3dVector& r,
                 const C3dVector& s, const C3dMatrix& view, std::int16_t blend, std::uint8_t texture,
                 std::uint8_t absolute, int red, int green, int blue, float vBottom, float vTop, float uLeft,
                 float uRight, std::uint8_t onTop);
    void AddQuadPreset(int& count, int strip, std::int16_t alpha, int unused, const C3dVector& p,
                       const C3dVector& q, const C3dVector& r, const C3dVector& s, const C3dMatrix& view,
                       std::uint8_t texture);
    void AddQuadStrip(int& count, int strip, std::int16_t alpha, int unused, const C3dVector& p, const C3dVector& q,
                      const C3dVector& r, const C3dVector& s, const C3dMatrix& view, std::uint8_t normalBlend,
                      int red, int green, int blue);
    // A screen-space face of three vertices (x, y, u, v each) at the front, handed to the renderer.
    void AddScreenFace(int& count, const float (&xyuv)[3][4], const std::uint32_t (&colour)[3], CTexture* texture,
                       float depth, float rhw, std::uint32_t flags);

    // A world face of three points (u, v each) projected through the view, handed to the renderer.
    void AddWorldFace(int& count, const C3dVector (&points)[3], const float (&uv)[3][2], std::uint32_t colour,
                      CTexture* texture, const C3dMatrix& view, std::uint32_t flags,
                      BlendFactor dest = BLEND_INVSRCALPHA);

    // Kind routines, named after the lowest kind they serve.
    // Flares and screen kinds (effect/primitive/PrimitiveFlare.cpp).
    bool Process0();
    bool Process1();
    bool Process3();
    bool Process4();
    bool Process17();
    bool Process20();
    void Render0(const C3dMatrix& view);
    void Render2(const C3dMatrix& view);
    void Render3(const C3dMatrix& view);
    void Render4(const C3dMatrix& view);
    void Render20(const C3dMatrix& view);
    // Sprite billboards (effect/primitive/PrimitiveSprite.cpp).
    bool Process5();
    bool Process6();
    bool Process7();
    bool Process8();
    bool Process21();
    bool Process40();
    bool Process46();
    bool Process51();
    bool Process124();
    void Render5(const C3dMatrix& view);
    // Shards and ribbons (effect/primitive/PrimitiveShard.cpp).
    bool Process9();
    bool Process10();
    bool Process117();
    void Render9(const C3dMatrix& view);
    void Render10(const C3dMatrix& view);
    // Rings, cone bands and spheres (effect/primitive/PrimitiveShapes.cpp).
    bool Process12();
    bool Process13();
    bool Process14();
    bool Process18();
    void Render12(const C3dMatrix& view);
    void Render13(const C3dMatrix& view);
    void Render14(const C3dMatrix& view);
    // Ring bands (effect/kinds/PrimitiveRing.cpp).
    bool Process23();
    bool Process24();
    bool Process25();
    bool Process30();
    bool Process31();
    bool Process36();
    bool Process41();
    bool Process50();
    bool Process57();
    bool Process60();
    bool Process63();
    bool Process65();
    bool Process107();
    bool Process108();
    bool Process113();
    bool Process118();
    bool Process139();
    bool Process169();
    void Render23(const C3dMatrix& view);
    void Render36(const C3dMatrix& view);
    // Ground waves, barriers and pulsing squares (effect/kinds/PrimitiveGround.cpp).
    bool Process86();
    bool Process90();
    bool Process92();
    bool Process132();
    void Render86(const C3dMatrix& view);
    void Render90(const C3dMatrix& view);
    void Render132(const C3dMatrix& view);
    // Circling and rising sprites (effect/primitive/PrimitiveSpriteCircling.cpp), drawn by Render5.
    bool Process84();
    bool Process85();
    // Camera-facing flakes (effect/kinds/PrimitiveFlakes.cpp).
    bool Process35();
    void Render35(const C3dMatrix& view);
    void Render99(const C3dMatrix& view);
    // The camera-facing yaw and pitch of the tick into the facing of records 0 and 1.
    void FaceCamera();
    // Arc and ring strips (effect/kinds/PrimitiveArcStrips.cpp).
    bool Process62();
    bool Process73();
    bool Process74();
    bool Process77();
    bool Process91();
    void Render62(const C3dMatrix& view);
    void Render73(const C3dMatrix& view);
    void Render74(const C3dMatrix& view);
    void Render77(const C3dMatrix& view);
    // Boxes, walls, ground strips and blade fans (effect/kinds/PrimitiveBoxes.cpp).
    bool Process37();
    bool Process48();
    bool Process55();
    bool Process64();
    bool Process75();
    void Render37(const C3dMatrix& view);
    void Render48(const C3dMatrix& view);
    void Render55(const C3dMatrix& view);
    void Render64(const C3dMatrix& view);
    void Render75(const C3dMatrix& view);

    // Inherited: m_pos, m_action (ACT action), m_motion (current frame), m_angle, m_visible.
    std::int32_t m_pendingDone = 0;
    CEffect* m_owner = nullptr;  // cleared by AM_OWNER_GONE
    CTexture** m_textures = nullptr;
    std::int32_t m_hitTarget = 0;
    std::int32_t m_useSpeedKeys = 0;
    std::int32_t m_useAlphaKeys = 0;
    std::int32_t m_useRadiusKeys = 0;
    std::int32_t m_fadeStarted = 0;
    float m_matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float m_matrix2[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::uint32_t m_argb = 0xFFFFFFFF;
    std::int32_t m_renderFlags = 1;
    std::int32_t m_flipInterval = 0;
    std::int32_t m_kind = 0;
    std::int32_t m_randInterval = 0;
    std::int32_t m_alphaKeyIndex = 0;
    std::uint32_t m_flags = 0;
    std::int32_t m_age = 0;
    std::int32_t m_life = 100;
    std::int32_t m_frameInterval = 4;
    std::int32_t m_moveDelay = -1;
    std::int32_t m_fadeOutStart = -1;
    std::int32_t m_subCount = 1;
    std::int32_t m_holdCounter = 0;
    std::int32_t m_pendingAge = -1;
    std::int32_t m_texCount = 1;
    std::int32_t m_bounceSound = 0;
    std::int32_t m_holdTicks = 0;
    std::int32_t m_red = 255;
    std::int32_t m_green = 255;
    std::int32_t m_blue = 255;
    std::int32_t m_redSpeed = 0;
    std::int32_t m_greenSpeed = 0;
    std::int32_t m_blueSpeed = 0;
    std::uint8_t m_loop = 1;
    std::vector<float> m_alphaKeyTimes;
    std::vector<float> m_alphaKeyValues;
    std::vector<float> m_alphaKeyMax;
    float m_spread = 36.0f;
    C3dVector m_wobbleAxis;
    float m_nextSpeed = kNoChange;
    float m_nextAccel = kNoChange;
    C3dVector m_nextVelocity;
    C3dVector m_nextVelocityAccel;
    float m_speed = 0.0f;
    float m_accel = 0.0f;
    float m_nextWidthAccel = kNoChange;
    float m_nextWidthSpeed = kNoChange;
    float m_nextHeightSpeed = kNoChange;
    float m_nextHeightAccel = kNoChange;
    float m_alphaMax = 254.0f;
    float m_alphaMin = 0.0f;
    float m_uvMin = 0.0f;
    float m_uvMax = 1.0f;
    float m_fallSpeed = 0.0f;
    float m_fallAccel = 0.0f;
    float m_sizeCap = 0.0f;
    float m_topRadius = 0.0f;
    float m_sizeCapSpeed = 0.0f;
    float m_topRadiusSpeed = 0.0f;
    float m_sizeCapAccel = 0.0f;
    float m_topRadiusAccel = 0.0f;
    float m_heading = 0.0f;
    float m_pitch = 0.0f;
    float m_rotation = 0.0f;
    float m_size = 1.0f;
    float m_sizeSpeed = 0.0f;
    float m_sizeAccel = 0.0f;
    float m_alpha = 254.0f;
    float m_alphaSpeed = 0.0f;
    float m_fadeOutScale = 1.0f;
    float m_turnSpeed = 0.0f;
    float m_pitchSpeed = 0.0f;
    float m_rotSpeed = 0.0f;
    float m_turnAccel = 0.0f;
    float m_pitchAccel = 0.0f;
    float m_rotAccel = 0.0f;
    float m_radius = 0.0f;
    float m_radiusSpeed = 0.0f;
    float m_radiusAccel = 0.0f;
    float m_halfWidth = 0.0f;
    float m_widthSpeed = 0.0f;
    float m_widthAccel = 0.0f;
    float m_heightSize = 0.0f;
    float m_heightSpeed = 0.0f;
    float m_heightAccel = 0.0f;
    float m_heightMax = 100.0f;
    C3dVector m_velocity;
    C3dVector m_basePos;
    C3dVector m_offset;
    C3dVector m_ownerOffset;
    C3dVector m_wobble;
    C3dVector m_velocityAccel;
    C3dVector m_corners[4];
    EffectRing m_ring[kRingsPerPrimitive] = {};
    // Made in blocks on first use: most kinds keep no sub entries.
    LazyBlocks<PrimitiveSubEntry, kPrimitiveSubEntries, kPrimitiveSubBlock> m_sub;
    PrimitiveFaces m_tri;

private:
    // The render of the kinds shared by two ring renderers: segments per band, lift and offset rules.
    void RenderBands(const C3dMatrix& view, int segments, bool wide);
    // The kind-23/25 tick: fade and arch; pulsing pillar for kind 25.
    void ProcessRising(bool pillar);
    // The kind-13/18 tick; kind 13 also turns and tilts.
    void ProcessCone(bool turns);
    // The kind-5/21 tick; anchored: the base stays where it was spawned.
    bool ProcessParticle(bool anchored);
    // UpdateFade, PushTrail and the sprite frame step.
    bool SpriteTail();
    // Kinds 40 and 124: the wandering drift of the first record.
    void ProcessDrift(bool falls);
    // Flag 0x20: the sprite turns with the camera.
    void TurnWithCamera();
    // The kind-30 tick, shared by kind 139; with the colour cycle of kind 139.
    void ProcessCylinder(bool colourCycle);
    // Kinds 86 and 92: the puffs' tick; aims: the heading is taken at the first tick.
    void ProcessPuffs(bool aims);
    // A wall of kind 90 from a to b, up by the record's current height.
    void AddWall(int& count, const EffectRing& ring, const C3dVector& a, const C3dVector& b, const C3dMatrix& view,
                 int red, int green, int blue);
    // The four flakes of a record, one layer at the scale; ageCap: no flake brighter than the record's age.
    void RenderFlakes(int& count, EffectRing& ring, const C3dMatrix& view, float scale, int red, int green, int blue,
                      bool ageCap);
    // Kinds 77 and 91: the record's start turns by its speed.
    void TurnBand(EffectRing& ring);
    // A side of a box from p to q, up by the record's current height.
    void AddBoxSide(int& count, const EffectRing& ring, const C3dVector& p, const C3dVector& q, std::int16_t alpha,
                    const C3dMatrix& view, bool blend, int red, int green, int blue);

public:
    // Actor-bound shells, the rainbow, sparks and funnel, sparkles, wisps and the glow box
    // (effect/kinds/PrimitiveActorShells.cpp, PrimitiveRainbowSparks.cpp, PrimitiveSparkles.cpp).
    bool Process93();
    bool Process94();
    bool Process96();
    bool Process104();
    bool Process105();
    bool Process106();
    bool Process109();
    bool Process111();
    bool Process114();
    bool Process115();
    bool Process129();
    bool Process130();
    bool Process131();
    void Render93(const C3dMatrix& view);
    void Render94(const C3dMatrix& view);
    void Render96(const C3dMatrix& view);
    void Render104(const C3dMatrix& view);
    void Render105(const C3dMatrix& view);
    void Render106(const C3dMatrix& view);
    // Kind 109 launches its target's effect while it draws.
    void Render109(const C3dMatrix& view);
    void Render111(const C3dMatrix& view);
    void Render114(const C3dMatrix& view);
    void Render129(const C3dMatrix& view);
    void Render130(const C3dMatrix& view);
    void Render131(const C3dMatrix& view);
    // Camera-facing squares, rays, glows, frames and tile walls (effect/kinds/PrimitiveFacingQuads.cpp).
    bool Process43();
    bool Process52();
    bool Process54();
    bool Process68();
    bool Process71();
    bool Process72();
    bool Process147();
    void Render43(const C3dMatrix& view);
    void Render52(const C3dMatrix& view);
    void Render54(const C3dMatrix& view);
    void Render68(const C3dMatrix& view);
    void Render71(const C3dMatrix& view);
    void Render72(const C3dMatrix& view);
    // Four-corner auras turned to the camera (effect/kinds/PrimitiveAura.cpp).
    bool Process82();
    bool Process95();
    bool Process128();
    bool Process140();
    void Render82(const C3dMatrix& view);
    // Tubes, domes and trails (effect/kinds/PrimitiveTubes.cpp).
    bool Process38();
    bool Process61();
    bool Process66();
    bool Process69();
    bool Process70();
    bool Process76();
    bool Process81();
    void Render38(const C3dMatrix& view);
    void Render61(const C3dMatrix& view);
    void Render66(const C3dMatrix& view);
    void Render69(const C3dMatrix& view);
    void Render70(const C3dMatrix& view);
    void Render76(const C3dMatrix& view);
    void Render81(const C3dMatrix& view);
    // Arc tubes and stacked squares (effect/kinds/PrimitiveArcTubes.cpp).
    bool Process100();
    bool Process101();
    bool Process102();
    bool Process103();
    void Render100(const C3dMatrix& view);
    void Render101(const C3dMatrix& view);
    void Render102(const C3dMatrix& view);
    void Render103(const C3dMatrix& view);
    // Thunder orbs, bubble wave, ground square, flower cups, frost motes and link light
    // (effect/late/PrimitiveOrbsAndCups.cpp).
    bool Process145();
    bool Process146();
    bool Process148();
    bool Process149();
    bool Process150();
    bool Process151();
    void Render145(const C3dMatrix& view);
    void Render146(const C3dMatrix& view);
    void Render148(const C3dMatrix& view);
    void Render149(const C3dMatrix& view);
    void Render150(const C3dMatrix& view);
    void Render151(const C3dMatrix& view);
    // One degree of a wandering (current, target) angle pair; a new target on passing the old one.
    static void WanderAngle(float& current, float& target);
    // A mote of the frost field of size factor f at a random place turned by the heading; narrow: x within 12.
    static C3dVector NewMote(float f, int heading, bool narrow);
    // Scan arcs, spiral column, light pillars, orbs, ice sticks, water panel, bubble rings and ground decals.
    bool Process135();
    bool Process136();
    bool Process137();
    bool Process138();
    bool Process141();
    bool Process142();
    bool Process143();
    bool Process144();
    bool Process158();
    void Render135(const C3dMatrix& view);
    void Render136(const C3dMatrix& view);
    void Render137(const C3dMatrix& view);
    void Render138(const C3dMatrix& view);
    void Render141(const C3dMatrix& view);
    void Render142(const C3dMatrix& view);
    void Render143(const C3dMatrix& view);
    void Render144(const C3dMatrix& view);
    void Render158(const C3dMatrix& view);
    // The 36 squares of a spiral record at the scale, turned to the camera.
    void DrawSpiralSquares(const C3dMatrix& view, int& count, float scale, int record, std::int16_t blend, int red,
                           int green, int blue);

private:
    // Kinds 144 and 158: the bubble rings' tick.
    void ProcessBubbleRings(float fadeRadius, float restartRadius, bool alwaysRestart, float wave);
    // Kinds 144 and 158: the ring bands with the texture of each ring's age; lowered: the band sits 5 down.
    void RenderBubbleRings(const C3dMatrix& view, bool lowered);
    // Flat squares and camera-facing cards.
public:
    // Flat squares (effect/kinds/PrimitiveSquares.cpp), drawn by Render26.
    bool Process26();
    bool Process28();
    bool Process39();
    bool Process67();
    bool Process88();
    bool Process161();
    void Render26(const C3dMatrix& view);
    // Cards (effect/kinds/PrimitiveCards.cpp, effect/kinds/PrimitiveCardKinds.cpp), drawn by Render33.
    bool Process33();
    bool Process42();
    bool Process45();
    bool Process47();
    bool Process49();
    bool Process53();
    bool Process58();
    bool Process59();
    bool Process87();
    bool Process97();
    bool Process116();
    bool Process123();
    bool Process127();
    void Render33(const C3dMatrix& view);
    // Glitter cards and card swarms (effect/kinds/PrimitiveCardSwarms.cpp).
    bool Process27();
    bool Process29();
    bool Process80();
    void Render27(const C3dMatrix& view);
    void Render29(const C3dMatrix& view);
    // Orbiting glow (effect/kinds/PrimitiveGlowOrbit.cpp).
    bool Process32();
    void Render32(const C3dMatrix& view);
    // Cross of rising walls (effect/kinds/PrimitiveWallCross.cpp).
    bool Process34();
    void Render34(const C3dMatrix& view);
    // The start of every card tick: the camera's angles and the owner's position.
    void CardStart();
    // CardStart, then record 0 a tick older; null while it is off or its new age is below 1.
    EffectRing* StepLeadCard();
    // Records 2, 1 and 0 each copied one record on, by record 0's age; the copy from record 0 loses firstLoss alpha.
    void ShiftCardTrail(int firstLoss);
    // The record's card moves along its start angle by its ground speed.
    static void MoveCard(EffectRing& ring);
    // The direction in the ground plane from the point to the target; unchanged when both are at one place.
    static void DirectionTo(const C3dVector& from, const C3dVector& to, std::int16_t& direction);
    // Monster sprite copies, character sprite, melody wedges and notes, falling pieces.
    bool Process152();
    bool Process153();
    bool Process154();
    bool Process155();
    bool Process156();
    bool Process157();
    bool Process168();
    void Render152(const C3dMatrix& view);
    void Render153(const C3dMatrix& view);
    void Render154(const C3dMatrix& view);
    void Render155(const C3dMatrix& view);
    void Render156(const C3dMatrix& view);
    void Render157(const C3dMatrix& view);
    void Render168(const C3dMatrix& view);
    // Late ground and sprite kinds: streak needles, the tree picture, blue rays, blades, tile streams,
    // spiral arms, curved ribbons and the sprite ring (effect/late/PrimitiveNeedles.cpp,
    // effect/late/PrimitiveBlueGround.cpp, effect/late/PrimitiveSpriteRing.cpp).
    bool Process159();
    bool Process160();
    bool Process162();
    bool Process163();
    bool Process164();
    bool Process165();
    bool Process166();
    bool Process167();
    void Render159(const C3dMatrix& view);
    void Render160(const C3dMatrix& view);
    void Render162(const C3dMatrix& view);
    void Render163(const C3dMatrix& view);
    void Render164(const C3dMatrix& view);
    void Render165(const C3dMatrix& view);
    void Render166(const C3dMatrix& view);
    void Render167(const C3dMatrix& view);
    // Projectiles, target rings, rays, diamonds, ground circles and shape chains
    // (effect/kinds/PrimitiveProjectiles.cpp, effect/kinds/PrimitiveRays.cpp, effect/kinds/PrimitiveShapeChains.cpp).
public:
    bool Process119();
    bool Process120();
    bool Process121();
    bool Process122();
    bool Process125();
    bool Process126();
    void Render119(const C3dMatrix& view);
    void Render120(const C3dMatrix& view);
    void Render121(const C3dMatrix& view);
    void Render126(const C3dMatrix& view);
    bool Process89();
    bool Process98();
    bool Process112();
    void Render89(const C3dMatrix& view);
    void Render98(const C3dMatrix& view);
    void Render112(const C3dMatrix& view);
    bool Process133();
    bool Process134();
    void Render133(const C3dMatrix& view);
    void Render134(const C3dMatrix& view);
    // Wheel squares, sliding strips, tumbling squares and the scrolling strip
    // (effect/kinds/PrimitiveWheelStrips.cpp).
public:
    bool Process44();
    bool Process56();
    bool Process78();
    bool Process79();
    void Render44(const C3dMatrix& view);
    void Render56(const C3dMatrix& view);
    void Render78(const C3dMatrix& view);
    void Render79(const C3dMatrix& view);
    // Single bands: oriented, crossed and screen quads (effect/primitive/PrimitiveBands.cpp).
public:
    bool Process15();
    bool Process22();
    void Render15(const C3dMatrix& view);
    void Render16(const C3dMatrix& view);
    void Render22(const C3dMatrix& view);
    // One band tick; anchored (kind 22) keeps the spawn position and the pending values.
    bool TickBand(bool anchored);
    // m_argb with the alpha kept to 0..255.
    std::uint32_t BandColour() const;
};

// The four points turned by the pitch in the (z, y) plane, then by the yaw in
// the (x, z) plane; both angles are wrapped into 0..360 for the tables.
void RotateQuadCorners(C3dVector& a, C3dVector& b, C3dVector& c, C3dVector& d, std::int16_t yaw, std::int16_t pitch);
// The angle of (x, z) from the x axis in whole degrees, rounded up, 0..360; 180 for a zero vector.
void AngleOfVector(float x, float z, std::int16_t& result);
// A whole degree wrapped into 0..359 for a direct table look-up.
int WrapDegree(int degree);
// Every vertex position of the face is a finite number.
bool IsFiniteFace(const PrimitiveFace& face);
