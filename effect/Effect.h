// One running visual effect, attached to its owner (an actor, an anchor at a
// map position or the user's player) and selected by its effect id 0-959.
// The owner's carrier launches it; the world steps it once per logic tick
// (and once on a pass without ticks), deletes it when it ends and owns the
// primitives it spawns. A step runs the id's script; drawing shows the id's
// STR animation. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "actor/RenderObject.h"
#include "effect/EffectLaunchRules.h"
#include "effect/LazyBlocks.h"
#include "effect/StrLayerState.h"
#include "res/core/ResHandle.h"

class CEffectPrimitive;
class CStrRes;

// A sound of a script's schedule and the frame it plays at.
struct EffectFrameSound {
    int frame;
    const char* wave;
};

// The layer states an effect keeps; layers of a file past this count are not played.
constexpr int kEffectStrLayers = 128;

class CEffect : public CRenderObject {
public:
    CEffect();
    // Tells the primitives and the owner (AM_EFFECT_ENDED) that the effect is gone.
    ~CEffect() override;

    // Called once, before the effect is stepped; owner may be null (the effect then ends at its first step).
    void Init(CRenderObject* owner, int effectId, float dx, float dy, float dz);
    // One step; false once the effect has ended.
    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override;
    // The STR layers 1 .. count - 1 marked by the last step; layer 0 is never drawn.
    void Render(const C3dMatrix& view) override;

    // The steps of ids 300-373 and of ids 491 and above; their result is not used.
    virtual bool ProcessIdBlock300();
    virtual bool ProcessIdBlock491();

    // STR playback (effect/EffectStr.cpp).
    // The resource of the name from the resource manager ("texture\effect\" is its folder); false when missing.
    bool LoadStr(const char* name);
    // Plays the animation held by the handle (null: none); the STR choice of Init ends here too.
    void TakeStr(CResHandle handle);
    // Back to the first frame: every layer from its first key, m_frame 0.
    void RestartStr();
    // One animation frame at the owner shifted by the offset on the screen; false without an
    // animation or once every counted layer is finished.
    bool StepStr(float dx, float dy, float dz);
    // One textured quad of a layer, scaled with the distance of m_pos.
    void DrawStrLayer(int layer, const StrLayerState& state, int drawIndex, const C3dMatrix& view);
    CStrRes* GetStr() const { return m_strAnim; }

    // The script toolkit (effect/EffectToolkit.cpp).
    // A primitive of the kind at the offset from m_pos, listed here and in the world; null when none is made.
    CEffectPrimitive* SpawnPrimitive(int kind, float dx, float dy, float dz);
    // m_pos = the owner's position (nothing without an owner).
    void FollowOwner();
    // The screen-space scripts' anchor: the owner's position projected through the game view, into
    // m_strScreenX / m_strScreenY (unchanged without an owner, a view or a renderer).
    void ProjectOwner();
    // AM_SAVE_COLOR with the colour to the owner, and AM_CLEAR_SAVED_COLOR; an effect that ends with
    // its owner's colour saved clears it, so the owner takes tints again.
    void SaveOwnerColor(int red, int green, int blue);
    void ClearOwnerColor();
    // The sound at m_pos (height h above it), relative to the user's player.
    void PlayEffectWave(const char* fileName, float height = 0.0f);
    // The sound at the listener.
    void PlayWaveAtListener(const char* fileName);
    // The owner's colour components (-1 keeps one); alpha kept.
    void TintOwner(int red, int green, int blue);
    // A drawing modifier bit on the owner, added only while it is not set; the step or argument is
    // written only then. Returns whether the bit was added.
    bool SetOwnerModifier(std::uint32_t bit);
    bool SetOwnerModifierStep(std::uint32_t bit, int step);
    bool SetOwnerModifierArg(std::uint32_t bit, int arg);
    // A screen quake: long (650 ms) or short (200 ms).
    void Quake(bool longQuake);
    // The ring effect at the owner, shared by many scripts: texture, style (a signed byte; '!' gives the
    // throbbing pillar). One primitive per call; the effect lives at least 70 steps.
    void AddRingEffect(const char* texture, int type);

    // The m_pos (inherited) is the world position; the tint effects keep a colour there.
    // m_state (inherited) is the scripts' state word.
    CRenderObject* m_owner = nullptr;  // not owned; null once the owner is gone
    float m_param[4] = {};
    float m_direction = 0.0f;  // degrees
    std::int32_t m_savedValue = 0;
    // The owner on the screen: plus the STR offset after an STR step, without it after ProjectOwner.
    // The base's integer screen position is the picking one.
    float m_strScreenX = 0.0f;
    float m_strScreenY = 0.0f;
    float m_screenDepth = 0.0f;
    std::int32_t m_strOffsetSet = 0;
    std::int32_t m_effectId = 0;
    std::int32_t m_repeatCount = 1;
    std::int32_t m_level = 0;  // at most 50
    std::int32_t m_frame = 0;  // steps run so far
    std::int32_t m_life = 0;   // steps the effect lives
    C3dVector m_target;        // the launch offset, or a position to act at or fly to
    // The exact actor id m_target's y names when the sender gave one (the third value of
    // AM_SET_TARGET_POS); 0 otherwise. A float keeps ids exactly only up to 2^24.
    std::uint32_t m_targetActorId = 0;
    C3dVector m_velocity;
    C3dVector m_travel;
    std::vector<CSceneObject*> m_primitives;  // spawned by this effect; the world owns them
    CEffectPrimitive* m_lastPrimitive = nullptr;
    bool m_holdsOwnerColor = false;  // the owner's colour is saved by this effect and not yet cleared

    // The STR animation: the held resource, its layer states, per layer the current key (-1 once
    // finished) and whether the last step drew it; the tables are made in blocks as their layers are
    // reached, as most effects play no animation or one of a few layers.
    CResHandle m_strRes;
    CStrRes* m_strAnim = nullptr;
    LazyBlocks<StrLayerState, kEffectStrLayers, 8> m_strLayers;
    std::int32_t m_strLayersDone = 0;
    std::int32_t m_strLayersToEnd = 0;
    LazyBlocks<std::uint8_t, kEffectStrLayers, 64> m_strLayerDrawn;
    LazyBlocks<std::int32_t, kEffectStrLayers, 32> m_strKeyIndex;
    // The owner's place at the last StepStr and its screen offset; projected when drawn.
    C3dVector m_strAnchor;
    C3dVector m_strShift;

private:
    // The tests call the scripts directly, with the arguments of every id that reaches them.
    friend class EffectScriptProbe;
    // The step of an id of 0-299 or 374-490 (effect/EffectDispatch.cpp); false ends the effect at once.
    bool ProcessCase();
    // The inline cases that tint the owner and set its drawing modifiers; false for an id not among them.
    bool ProcessOwnerLookCase(bool& result);
    // The whirlwind kicks: storm and wind scripts, a sound and the owner turned.
    bool ProcessWhirlCase();
    // The owner's state and, on an actor, a timed motion of action 96.
    void StartOwnerMotion(int state, int motion);
    // The cases that play an STR animation with a sound; false for an id not among them.
    bool ProcessStrCase(bool& result);
    // The cases that only call a script; false for an id not among them.
    bool ProcessScriptCase(bool& result);
    // The sounds of this frame at the effect, then the STR step (lifted 80 pixels); its result.
    bool PlayStrSchedule(const EffectFrameSound* sounds, std::size_t count);
    // The red (or, for the twin, yellow) concentration glow; false from frame 151.
    bool ConcentrationGlow(bool yellow);
    // The hit marks (effect/scripts/EffectScriptsHit.cpp): the owner's facing for the bursts, 180 - its angle in
    // 0..359; eight lens flashes (tint 1: blue); two crossed flashes; a glowing band; a spark of kind 5 or 6.
    int OwnerFacing() const;
    void LensFlash(int tint);
    void CrossedFlash(const char* wave, int widthBase, int heightBase, int heightSpread, float heightSpeed);
    CEffectPrimitive* HitBand(int facing, const char* texture);
    CEffectPrimitive* HitSpark(int kind, int heading, int speedBase, int speedSpread);
    // Every primitive is told its owner is gone; the list empties (the primitives stay in the world).
    void DropPrimitives();
    void ApplyPreset(std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // The STR of the id (the reduced variant on reduced maps); none for most ids.
    void ChooseStr();
    // The layer count played: the file's, at most kEffectStrLayers.
    int StrLayerCount() const;
    // Layers that must finish: the played ones, less layer 0 when it has no keys.
    std::int32_t CountStrLayersToEnd() const;
    // "Invalid Effect Id %d" once per id, through the trace.
    void ReportInvalidId() const;
    // A script called that many times in one step.
    template <class Step> static void Repeat(int times, Step step) {
        while (times-- > 0) step();
    }

    // The scripts the dispatcher calls, named after the lowest id that reaches them (effect/scripts/).
    // A script runs one step of its effect each time it is called.
    void Script0();
    void Script1(int type);
    void Script2();
    void Script3();
    void Script4();
    void Script5();
    void Script6();
    void Script7();
    void Script8();
    void Script9();
    bool Script10();
    void Script11();
    bool Script13();
    void Script14();
    void Script15(int type);
    void Script16();
    void Script17();
    void Script18();
    void Script20(int type);
    void Script21();
    void Script22();
    void Script24();
    void Script26();
    void Script27(int type);
    void Script28();
    void Script31();
    void Script32();
    void Script33();
    void Script34();
    void Script35();
    void Script36();
    void Script37();
    void Script38();
    void Script39();
    bool Script40();
    void Script42();
    void Script43();
    void Script44();
    void Script45();
    void Script46();
    void Script47();
    void Script48();
    void Script50();
    void Script51();
    void Script60();
    void Script61();
    void Script62();
    bool Script67();
    void Script71();
    void Script72();
    void Script73();
    void Script74();
    void Script79(int type);
    void Script80();
    void Script81();
    void Script82();
    bool Script86();
    bool Script87();
    bool Script89();
    bool Script90();
    void Script93(int type);
    void Script94(int type);
    void Script98();
    void Script99();
    void Script100();
    bool Script101();
    bool Script104();
    bool Script112();
    void Script114();
    void Script115();
    void Script116();
    void Script117();
    void Script118();
    void Script119(int type);
    void Script121();
    void Script122();
    void Script123();
    void Script128();
    void Script132();
    void Script137();
    void Script138(int type);
    void Script140();
    void Script142();
    void Script159();
    void Script160();
    void Script162();
    void Script163();
    void Script164();
    void Script165();
    void Script166();
    bool Script170();
    void Script171();
    void Script180();
    void Script196();
    void Script200(const char* texture, int type);
    void Script201(const char* texture, int type);
    void Script202(int type);
    void Script203(int type, int mode);
    void Script212();
    void Script215();
    void Script216();
    void Script217();
    void Script218(float heightSpeed, int life);
    bool Script220();
    bool Script756();
    void Script222(const char* texture);
    void Script223(const char* texture, int type);
    void Script224();
    void Script226(int mode, int type);
    void Script226B(int type);
    void Script227(int type);
    void Script228(int type);
    void Script229(int type);
    void Script231(const char* texture, int type);
    void Script232(int type);
    void Script239(const char* texture, int type, const C3dVector* at, int mode);
    void Script242(const char* texture, int type);
    void Script244();
    bool Script246();
    void Script248(const char* texture, int type);
    void Script249(const char* texture);
    void Script253(const char* texture, int type);
    void Script261(const char* texture, int type);
    void Script262(const char* texture, int type);
    void Script264();
    void Script265();
    void Script267(int type);
    void Script274(const char* texture);
    void Script276(const char* texture, int type);
    void Script277(const char* texture, int type);
    void Script278(const char* texture, int type);
    void Script280(const char* texture, int type);
    void Script283(const char* texture, int type);
    void Script295(int type);
    void Script297();
    void Script298(const char* texture, int type);
    void Script318(const char* texture, int type);
    void Script326(const char* texture, int type);
    void Script330(int type);
    void Script334(int type);
    void Script346(const char* texture, int start, int mode);
    void Script348(const char* texture, int type);
    void Script348B(const char* texture);
    void Script366(const char* texture, int index, int type);
    void Script374(const char* texture, int type);
    void Script378();
    void Script383();
    void Script384();
    void Script388();
    void Script389(int type);
    void Script393();
    void Script395();
    void Script408(const char* texture, int start, int mode);
    void Script409(int type);
    void Script410(const char* texture, int type);
    void Script411(const char* texture, int type);
    void Script411B(const char* texture, int angle);
    void Script412();
    void Script416(const char* texture);
    void Script418(int type, int mode);
    void Script428(int type);
    void Script429(int type);
    void Script430(int type);
    void Script432(int type, int angle);
    void Script433(int type);
    void Script435(const char* texture, int type);
    void Script436(const char* texture);
    void Script437(const char* texture);
    void Script438(const char* texture);
    void Script439(int type);
    void Script441();
    void Script444(int type);
    void Script453(int type);
    void Script454(int type);
    void Script456(int type);
    void Script467(const char* texture, int frame, int type);
    void Script487(const char* texture);
    void Script488(const char* texture, int type, int mode);
    // Scripts of the id block 300-373 that the other blocks do not share.
    void Script300(int delay);
    void Script301();
    void Script302();
    void Script303(int type);
    void Script304(const char* texture, int type);
    void Script307(const char* texture, int type);
    void Script309();
    void Script310();
    void Script312(const char* texture, int type);
    void Script314(const char* texture);
    void Script315(const char* texture);
    void Script316();
    void Script317(int type);
    void Script321(const char* texture);
    void Script328(int type);
    void Script329();
    void Script333();
    void Script335(int type);
    void Script336(const char* texture, int type);
    void Script337(int angle);
    void Script338(int type, int mode);
    void Script339(const char* texture);
    void Script340(const char* texture);
    void Script342(const char* texture);
    void Script343(const char* texture, float x, float z);
    void Script344();
    void Script345(const char* texture);
    void Script347(const char* texture);
    void Script349(const char* texture, int a, int b, int c);
    void Script349B(int a, int b);
    void Script358(int type);
    void Script361(int type);
    void Script363(int type);
    void Script365(const char* texture, int type);
    void Script365B(const char* texture, int delay, int type);
    void Script367();
    void Script373();
    // Scripts that only ids of 491 and above reach.
    void Script493();
    void Script503();
    void Script618();
    void Script726B(const char* texture);
    void Script781(int type, int angle);
    void Script792();
    void Script824();
    void Script888(int type, int angle);
    void Script925();
    void Script942();
    // Sparkles with a sound by type, shared by several ids.
    void SparkleBurst(const char* texture, int type);
    // Rising cylinder rings at the owner: base alpha, texture, type (a signed byte).
    void AddCylinderRing(int baseAlpha, const char* texture, std::int8_t type);
    // The flame ring wall; the second argument is not read.
    void Script537(const char* texture, int unused);
    // A ring primitive of the kind at the effect, with its flags, the effect's life and the texture.
    CEffectPrimitive* SpawnRingPrimitive(int kind, const char* texture);
    // The ring aura, magic circles, sparks and bolts of the ids above 490 (effect/scripts/EffectScriptsAura.cpp).
    void Script650(const char* texture);
    void Script650B(const char* texture, int type);
    void Script650C(const char* texture);
    void Script651(const char* texture, int depth, int flag);
    void Script713(int type);
    void Script506(const char* texture, int type);
    void Script503B(const char* texture);
    // The steps of the ids above 490 that the table hands to scripts (effect/EffectDispatch491Table.cpp);
    // false for an id not in it.
    bool ProcessScriptTable491(bool& result);
    // Scripts only the ids above 490 call.
    void Script513();
    void Script514(const char* texture);
    void Script517(const char* texture);
    void Script520(const char* texture);
    void Script522();
    void Script543(int type);
    void Script551(int type);
    void Script552(const char* texture);
    void Script556(int type);
    void Script557(int type, int a, int b);
    void Script561(int type);
    void Script570(int type);
    void Script573(int type);
    void Script590(int angle);
    void Script601();
    void Script617();
    void Script622();
    void Script665();
    void Script689(int type);
    void Script703(const char* texture, int type);
    void Script718(const char* texture, int type);
    void Script732();
    void Script751();
    void Script752();
    void Script754();
    bool Script754B(const char* texture, int flag);
    void Script757(const char* texture, int type);
    void Script758(const char* texture, int type);
    void Script787(int type);
    void Script796(const char* texture, int type);
    void Script806();
    void Script809();
    void Script811(const char* texture, int type);
    void Script813(int type);
    void Script821(int type);
    void Script822(int type);
    void Script827(const char* texture, int type, int angle);
    void Script831(int alpha, const char* texture, int type);
    void Script831B(const char* texture, int type);
    void Script833(int type);
    void Script836(int type, const char* texture);
    void Script839(const char* first, const char* last);
    void Script846(int a, int b);
    void Script849(const char* texture, int type);
    void Script851(int type);
    void Script853(int type);
    void Script854(int type, const char* texture);
    void Script854B(const char* texture, int type);
    void Script856(const char* texture, int type);
    void Script857(const char* texture, int type);
    void Script861(const char* texture, int type);
    void Script880(int alpha, const char* texture, int type);
    void Script883(const char* texture, int type);
    void Script884(const char* texture);
    void Script891();
    void Script892();
    void Script893(int type);
    void Script895(const char* texture, int a, int b);
    void Script896(const char* texture, int a, int b);
    void Script897(const char* texture, int a, int b);
    void Script898(const char* texture, int a, int b);
    void Script900(const char* texture, int a, int b);
    void Script901(int type);
    void Script911();
    void Script913();
    bool Script920();
    void Script933(int type);
    void Script935();
    void Script939(const char* texture, int type);
    // The ice and fire arrows: one per level from frame 12, a ring where one lands; fire adds embers.
    void FallingArrows(bool fire);
    // The glow-column motes and the portals' widening ground ring.
    CEffectPrimitive* ColumnMote(int life, const char* sprite, const char* action);
    void PortalGroundRing();
    // The circling light and its shadow at the angle; the sight burst's wave of frame t.
    void SightLight(int angle, bool shadow, float alpha);
    void SightWave(int t);
    // The three pillars of an ice or stone wall, lasting 9999 frames.
    void IceWall(const char* texture);
    // A magic circle of four records 90 degrees apart from the start angle.
    void MagicCircle(const char* texture, float size, float peak, int startAngle, std::uint8_t done);
    // A span from the owner to the actor whose id the target's y holds; off without one.
    void TargetSpan(const char* texture, int alpha, float peak, float style);
    // The thrown object's primitive flying from the effect to its target; records 1-3 trail unseen.
    CEffectPrimitive* SpawnFlight(int kind, const char* texture, float radius);
    // The late script families (effect/scripts/EffectScripts{Cylinder,Mark,Footprint,Slash,Wind,Heal,Circle,
    // Dome,Line,Sprite,Small}.cpp) that no other block declares, and the steps of their inline ids of 491 and
    // above (effect/EffectDispatchLate.cpp); false for an id not among them.
    bool ProcessLateFamilyCase();
    void Script495(const char* texture, float value, int type);
    void Script496(const char* texture);
    void Script518(const char* texture);
    void Script547(const char* texture);
    void Script553(const char* texture, int type);
    void Script621(const char* texture, int type);
    void Script624(const char* texture);
    void Script928(int type);
    // No id calls these three: an aura on frame 35, sparkles every fourth frame, a ring sprite.
    void DelayedAuraScript(const char* texture);
    void SparkleEveryFourth(const char* texture, int type);
    void RingSpriteScript();
    // The owner tinted and, every period frames, a fading copy of the owner player left behind.
    void LeaveAfterimage(int red, int green, int blue, int period);
    // Rising colour bands and the bubble wave (effect/late/EffectScriptsBurstsAndCups.cpp).
    void Script832(const char* text, int flag);
    void Script847(int type);
    // The sparkle shot and the owner flashes of the bands and the bubble wave; false for another id.
    bool ProcessBandFlashCase();
    friend class BurstsAndCupsProbe;
    // Scan arcs, light pillars, orbs, staff blasts, rocket fists, water and bubble rings.
    void Script794(int unused, int direction);
    void Script804(const char* texture, int type);
    void Script804B(int type);
    void Script726(const char* unused, int type);
    void Script805(int angle, const char* texture, int type);
    void Script830(int alpha, const char* unused, int type);
    void Script830Pair();
    // Up to five orbs of kind 138 round the effect, as many as m_target's x.
    void SpawnOrbitingOrbs(int type);
    // The four pillars of kind 137; at the target: around m_target, without type 12.
    void LightPillars(const char* texture, int type, bool atTarget);
    // One rocket fist on frames 0, 2, 4 and 6; green: the tinted fists of effect 935.
    void RocketFist(bool green);
    // The four bubble rings of the kind, radius and textures of the type.
    void BubbleRings(int kind, int alpha, int type, float radius);
    // A primitive of the kind at the effect, drawn with flags 5, living as long as the effect.
    CEffectPrimitive* SpawnOwnPrimitive(int kind);
    // The gathering streaks of ids 882 and 908-910: the id's sound and colour, forty streak scripts a step.
    void GatherStreaks();
    // Forty needles of the colour index on a sphere around the owner; the third value is not read.
    void Script882(const char* texture, int colour, int unused);
    // The primitive of a radiating ground effect on frames 0-2: four directions 30 degrees apart; null otherwise.
    CEffectPrimitive* RadiatingPrimitive(int kind, const char* texture);
    // The owner's tints, drawing modifiers and spins of the inline ids of 491 and above, with the sounds and
    // calls of those no other family makes (effect/EffectInlineOwner.cpp); false for an id not among them.
    bool ProcessOwnerFxCase();
};

class CGameActor;
// The actor an id kept in a float names, or null; the user's own id is the player. When the value is
// the owner effect's exact target id as a float, that exact id is looked up; a value that is no whole
// id in 0..2^32-1 names nobody.
CGameActor* ActorOfFloatId(const CEffect* owner, float id);

