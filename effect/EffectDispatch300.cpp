// The steps of ids 300-373: a script call with fixed arguments or inline
// work. The result is not used: these effects end by their life, their owner
// or a message, even once their animation is over.
#include "effect/Effect.h"
#include "effect/EffectStepTable.h"

namespace {

// Runs one step of an effect by looking its id up in a table and calling the function in that row.
// A row works directly on the effect: it calls scripts, and some rows add sounds, quakes or owner
// tints that depend on m_frame. The small helpers hold those frame tests, so a cue is heard only
// if a step runs while m_frame has the exact value asked for. The result flag starts true, and
// only rows that go through Lift replace it.
constexpr std::uint32_t kTinted = 0x1, kPulseCopy = 0x8;

// Both ends count, so 20..120 covers 101 frames. A range with first above last matches nothing.
bool InFrames(int frame, int first, int last) { return frame >= first && frame <= last; }

// The sound at the effect, at one frame; the effect follows its owner first.
void SoundAt(CEffect& e, int frame, const char* wave) {
    // The test is for equality, not "at or after": a step that runs at any other frame stays
    // silent, and a cue whose frame is passed over is not made up later.
    if (e.m_frame != frame) return;
    e.FollowOwner();
    e.PlayEffectWave(wave);
}

// The animation's step lifted 80 pixels; its result is the step's.
void Lift(CEffect& e, bool& result) { result = e.StepStr(0.0f, -80.0f, 0.0f); }

// The owner tinted, with a drawing modifier, while the step's frame is within first..last.
void TintDuring(CEffect& e, int frame, int first, int last, std::uint32_t bit, int red, int green, int blue) {
    // The frame comes from the caller rather than from e.m_frame, so a row can pass a copy taken
    // before its scripts ran. Outside the range neither call is made, and nothing here takes back
    // a tint set by an earlier step.
    if (!InFrames(frame, first, last)) return;
    e.SetOwnerModifier(bit);
    e.TintOwner(red, green, blue);
}

// The heart outline of id 343: 20 ring places (x, z) around the owner.
constexpr float kHeart[20][2] = {
    {0.0f, 9.99f},     {-3.51f, 11.88f},  {-7.83f, 12.96f}, {-12.42f, 11.34f}, {-15.12f, 7.02f},
    {-15.39f, 1.62f},  {-13.77f, -3.24f}, {-10.8f, -7.02f}, {-6.75f, -10.26f}, {-2.7f, -12.69f},
    {0.0f, -16.2f},    {2.97f, -12.69f},  {7.02f, -10.26f}, {11.07f, -7.02f},  {14.04f, -3.24f},
    {15.66f, 1.62f},   {15.39f, 7.02f},   {12.69f, 11.34f}, {8.1f, 12.96f},    {3.78f, 11.88f}};

}  // namespace

bool CEffect::ProcessIdBlock300() {
    // Ids 349-356: (a, b, c) are the bits of id - 349; b halves the spark count.
    constexpr auto kSparks = [](CEffect& e, bool&) {
        // Id 354 gives n = 5, so a = 1, b = 0, c = 1. Id 351 gives n = 2, so only b is set. All
        // eight rows share this one function, which is why it reads the id from the effect; a row
        // with an id below 349 would make n negative.
        const int n = e.m_effectId - 349;
        const int a = n & 1, b = (n >> 1) & 1, c = (n >> 2) & 1;
        e.Script349("", a, b, c);
        // Only a and b reach the sparks; c ends in the Script349 call. Id 354 makes 40 calls with
        // (1, 0), id 351 makes 20 with (0, 1).
        Repeat(b ? 20 : 40, [&e, a, b] { e.Script349B(a, b); });
    };
    static constexpr EffectStep kSteps[] = {
        {300, [](CEffect& e, bool&) {
             SoundAt(e, 0, "doomcore_attack.wav");
             e.Script300(30);
             e.Script300(60);
         }},
        {301, [](CEffect& e, bool&) { e.Script301(); }},
        {302, [](CEffect& e, bool&) { e.Script302(); }},
        {303, [](CEffect& e, bool&) {
             // The copy keeps the cue at 44 and the tint range on the frame the step began with,
             // whatever the two scripts do to m_frame.
             const int f = e.m_frame;
             e.Script303(0);
             e.Script303(1);
             if (f == 44) {
                 e.Quake(true);
                 e.FollowOwner();
                 e.PlayEffectWave("effect\\연주붕격.wav");
             }
             TintDuring(e, f, 20, 120, kPulseCopy, 255, 255, 150);
         }},
        {304, [](CEffect& e, bool&) { e.Script304("effect\\Magic_Violet.tga", 0); }},
        {305, [](CEffect& e, bool& r) {
             SoundAt(e, 0, "effect\\p_success.wav");
             Lift(e, r);
         }},
        {306, [](CEffect& e, bool& r) {
             SoundAt(e, 0, "effect\\p_failed.wav");
             Lift(e, r);
         }},
        {307, [](CEffect& e, bool&) { e.Script307("effect\\cloud11.tga", 0); }},
        {308, [](CEffect& e, bool&) { e.Script298("유저인터페이스\\item\\돌.bmp", 2); }},
        {309, [](CEffect& e, bool&) { e.Script309(); }},
        {310, [](CEffect& e, bool&) { Repeat(20, [&e] { e.Script310(); }); }},
        {311, [](CEffect& e, bool& r) {
             SoundAt(e, 0, "effect\\고성방가.wav");
             Lift(e, r);
         }},
        {312, [](CEffect& e, bool&) { e.Script312("effect\\alpha_down.tga", 0); }},
        {313, [](CEffect& e, bool&) { e.Script253("effect\\ring_white.tga", 0); }},
        {314, [](CEffect& e, bool&) { e.Script314("effect\\ring_purple.tga"); }},
        {315, [](CEffect& e, bool&) { e.Script315("effect\\alpha_down.tga"); }},
        {316, [](CEffect& e, bool&) { e.Script316(); }},
        {317, [](CEffect& e, bool&) { e.Script317(0); }},
        {318, [](CEffect& e, bool&) { e.Script318("effect\\ring_red.tga", 0); }},
        {319, [](CEffect& e, bool&) { e.Script318("effect\\alpha_down.tga", 1); }},
        {320, [](CEffect& e, bool&) { e.Script312("effect\\alpha_down.tga", 1); }},
        {321, [](CEffect& e, bool&) { e.Script321("effect\\ring_blue.tga"); }},
        {322, [](CEffect& e, bool&) { e.Script307("effect\\cloud11.tga", 1); }},
        {323, [](CEffect& e, bool&) { e.Script307("effect\\cloud11.tga", 2); }},
        {324, [](CEffect& e, bool&) { e.Script307("effect\\cloud11.tga", 10); }},
        {325, [](CEffect& e, bool&) { e.Script253("effect\\ring_white.tga", 1); }},
        {326, [](CEffect& e, bool&) { e.Script326("effect\\foot_l_b.tga", 0); }},
        {327, [](CEffect& e, bool&) { e.Script326("effect\\foot_r_b.tga", 0); }},
        {328, [](CEffect& e, bool&) { e.Script328(0); }},
        {329, [](CEffect& e, bool&) { e.Script329(); }},
        {330, [](CEffect& e, bool&) { e.Script330(0); }},
        {331, [](CEffect& e, bool&) { e.SparkleBurst("effect\\white02.bmp", 0); }},
        {332, [](CEffect& e, bool&) { e.SparkleBurst("effect\\white02.bmp", 1); }},
        {333, [](CEffect& e, bool&) { e.Script333(); }},
        {334, [](CEffect& e, bool&) { e.Script334(0); }},
        {335, [](CEffect& e, bool&) { e.Script335(0); }},
        {336, [](CEffect& e, bool&) { e.Script336("effect\\guardK.tga", 0); }},
        {337, [](CEffect& e, bool&) {
             e.Script337(0);
             e.Script337(45);
         }},
        {338, [](CEffect& e, bool&) {
             for (int k = 0; k < 4; ++k) e.Script338(k, 0);
         }},
        {339, [](CEffect& e, bool&) { e.Script339("effect\\ring_yellow.tga"); }},
        {340, [](CEffect& e, bool&) { e.Script340("effect\\white02.bmp"); }},
        {341, [](CEffect& e, bool&) { e.Script317(3); }},
        {342, [](CEffect& e, bool&) { e.Script342("effect\\ring_red.tga"); }},
        {343, [](CEffect& e, bool&) {
             // The whole step belongs to frame 0. Without this return the sound would start again
             // and 20 more rings would be asked for at each later step.
             if (e.m_frame != 0) return;
             e.FollowOwner();
             e.PlayEffectWave("effect\\EF_BeginSpell.wav");
             for (const auto& at : kHeart) e.Script343("effect\\ring_red.tga", at[0], at[1]);
         }},
        {344, [](CEffect& e, bool&) { e.Script344(); }},
        {345, [](CEffect& e, bool&) { e.Script345("effect\\wing003.bmp"); }},
        {346, [](CEffect& e, bool&) {
             // Five calls, with k = 0, 9, 18, 27 and 36; the upper bound is included.
             for (int k = 0; k <= 36; k += 9) e.Script346("effect\\blue_ivy.bmp", k, 0);
         }},
        {347, [](CEffect& e, bool&) { Repeat(50, [&e] { e.Script347("effect\\white02.bmp"); }); }},
        {348, [](CEffect& e, bool&) {
             e.Script348("effect\\thunder_center.bmp", 0);
             Repeat(80, [&e] { e.Script348B("effect\\white02.bmp"); });
         }},
        {349, kSparks},
        {350, kSparks},
        {351, kSparks},
        {352, kSparks},
        {353, kSparks},
        {354, kSparks},
        {355, kSparks},
        {356, kSparks},
        {357, [](CEffect&, bool&) {}},
        {358, [](CEffect& e, bool&) { e.Script358(0); }},
        {359, [](CEffect& e, bool&) { e.Script358(1); }},
        {360, [](CEffect& e, bool&) { e.Script358(2); }},
        {361, [](CEffect& e, bool&) {
             SoundAt(e, 20, "effect\\기공포.wav");
             TintDuring(e, e.m_frame, 0, 10, kTinted, 255, 0, 255);
             e.Script361(0);
         }},
        {362, [](CEffect& e, bool&) { e.Script202(1); }},
        {363, [](CEffect& e, bool&) { e.Script363(0); }},
        {364, [](CEffect& e, bool&) { e.Script363(1); }},
        {365, [](CEffect& e, bool&) {
             SoundAt(e, 3, "effect\\프레셔.wav");
             e.Script365("effect\\cross_old.bmp", 0);
             e.Script365B("effect\\explosive_1_128.bmp", -28, 0);
         }},
        {366, [](CEffect& e, bool&) {
             // Taken before the five script calls so that the tint test below uses the starting
             // frame. The sound at 22 falls inside the tinted range 20..40.
             const int f = e.m_frame;
             SoundAt(e, 22, "effect\\세크리파이스.wav");
             for (int i = 0; i < 5; ++i) e.Script366("effect\\alpha_center.tga", i, 0);
             TintDuring(e, f, 20, 40, kPulseCopy, 255, 200, 200);
         }},
        {367, [](CEffect& e, bool&) { e.Script367(); }},
        {368, [](CEffect& e, bool&) {
             // No frame range here: the modifier and the tint are set again at each step for as
             // long as the effect runs.
             e.SetOwnerModifier(kTinted);
             e.TintOwner(255, 100, 100);
         }},
        {369, [](CEffect& e, bool& r) {
             // Unlike SoundAt, this cue does not call FollowOwner first, and the tint that follows
             // is set without a drawing modifier.
             if (e.m_frame == 0) e.PlayEffectWave("effect\\knight_twohandquicken.wav");
             e.TintOwner(255, 255, 160);
             Lift(e, r);
         }},
        {370, [](CEffect& e, bool&) { e.Script278("effect\\cross_old.bmp", 9); }},
        {371, Lift},
        {372, Lift},
        {373, [](CEffect& e, bool&) { e.Script373(); }},
    };
    // Checked while compiling, so a row added out of order or an id entered twice stops the build
    // instead of showing up at run time.
    static_assert(StepIdsAscend(kSteps), "one row an id, by id");
    const EffectStep* step = FindStep(kSteps, m_effectId);
    // An id that has nothing to do still needs a row, as 357 has with its empty function;
    // otherwise it would land here, be reported as invalid and return false.
    if (!step) {
        ReportInvalidId();
        return false;
    }
    // Rows that leave the flag alone therefore return true. A Lift row overwrites it with what
    // StepStr returned.
    bool result = true;
    step->run(*this, result);
    return result;
}
