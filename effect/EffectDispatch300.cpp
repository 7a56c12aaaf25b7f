// The steps of ids 300-373: a script call with fixed arguments or inline
// work. The result is not used: these effects end by their life, their owner
// or a message, even once their animation is over.
#include "effect/Effect.h"

namespace {

constexpr std::uint32_t kTinted = 0x1, kPulseCopy = 0x8;

bool InFrames(int frame, int first, int last) { return frame >= first && frame <= last; }

// The heart outline of id 343: 20 ring places (x, z) around the owner.
constexpr float kHeart[20][2] = {
    {0.0f, 9.99f},     {-3.51f, 11.88f},  {-7.83f, 12.96f}, {-12.42f, 11.34f}, {-15.12f, 7.02f},
    {-15.39f, 1.62f},  {-13.77f, -3.24f}, {-10.8f, -7.02f}, {-6.75f, -10.26f}, {-2.7f, -12.69f},
    {0.0f, -16.2f},    {2.97f, -12.69f},  {7.02f, -10.26f}, {11.07f, -7.02f},  {14.04f, -3.24f},
    {15.66f, 1.62f},   {15.39f, 7.02f},   {12.69f, 11.34f}, {8.1f, 12.96f},    {3.78f, 11.88f}};

}  // namespace

bool CEffect::ProcessIdBlock300() {
    const int f = m_frame;
    auto soundAt = [this, f](int frame, const char* wave) {
        if (f != frame) return;
        FollowOwner();
        PlayEffectWave(wave);
    };
    auto lift = [this] { return StepStr(0.0f, -80.0f, 0.0f); };
    switch (m_effectId) {
    case 300:
        soundAt(0, "doomcore_attack.wav");
        Script300(30);
        Script300(60);
        return true;
    case 301: Script301(); return true;
    case 302: Script302(); return true;
    case 303:
        Script303(0);
        Script303(1);
        if (f == 44) {
            Quake(true);
            FollowOwner();
            PlayEffectWave("effect\\연주붕격.wav");
        }
        if (InFrames(f, 20, 120)) {
            SetOwnerModifier(kPulseCopy);
            TintOwner(255, 255, 150);
        }
        return true;
    case 304: Script304("effect\\Magic_Violet.tga", 0); return true;
    case 305:
    case 306:
        soundAt(0, m_effectId == 305 ? "effect\\p_success.wav" : "effect\\p_failed.wav");
        return lift();
    case 307: Script307("effect\\cloud11.tga", 0); return true;
    case 322: Script307("effect\\cloud11.tga", 1); return true;
    case 323: Script307("effect\\cloud11.tga", 2); return true;
    case 324: Script307("effect\\cloud11.tga", 10); return true;
    case 308: Script298("유저인터페이스\\item\\돌.bmp", 2); return true;
    case 309: Script309(); return true;
    case 310: Repeat(20, [this] { Script310(); }); return true;
    case 311:
        soundAt(0, "effect\\고성방가.wav");
        return lift();
    case 312: Script312("effect\\alpha_down.tga", 0); return true;
    case 320: Script312("effect\\alpha_down.tga", 1); return true;
    case 313: Script253("effect\\ring_white.tga", 0); return true;
    case 325: Script253("effect\\ring_white.tga", 1); return true;
    case 314: Script314("effect\\ring_purple.tga"); return true;
    case 315: Script315("effect\\alpha_down.tga"); return true;
    case 316: Script316(); return true;
    case 317: Script317(0); return true;
    case 341: Script317(3); return true;
    case 318: Script318("effect\\ring_red.tga", 0); return true;
    case 319: Script318("effect\\alpha_down.tga", 1); return true;
    case 321: Script321("effect\\ring_blue.tga"); return true;
    case 326: Script326("effect\\foot_l_b.tga", 0); return true;
    case 327: Script326("effect\\foot_r_b.tga", 0); return true;
    case 328: Script328(0); return true;
    case 329: Script329(); return true;
    case 330: Script330(0); return true;
    case 331: SparkleBurst("effect\\white02.bmp", 0); return true;
    case 332: SparkleBurst("effect\\white02.bmp", 1); return true;
    case 333: Script333(); return true;
    case 334: Script334(0); return true;
    case 335: Script335(0); return true;
    case 336: Script336("effect\\guardK.tga", 0); return true;
    case 337:
        Script337(0);
        Script337(45);
        return true;
    case 338:
        for (int k = 0; k < 4; ++k) Script338(k, 0);
        return true;
    case 339: Script339("effect\\ring_yellow.tga"); return true;
    case 340: Script340("effect\\white02.bmp"); return true;
    case 342: Script342("effect\\ring_red.tga"); return true;
    case 343:
        if (f != 0) return true;
        FollowOwner();
        PlayEffectWave("effect\\EF_BeginSpell.wav");
        for (const auto& at : kHeart) Script343("effect\\ring_red.tga", at[0], at[1]);
        return true;
    case 344: Script344(); return true;
    case 345: Script345("effect\\wing003.bmp"); return true;
    case 346:
        for (int k = 0; k <= 36; k += 9) Script346("effect\\blue_ivy.bmp", k, 0);
        return true;
    case 347: Repeat(50, [this] { Script347("effect\\white02.bmp"); }); return true;
    case 348:
        Script348("effect\\thunder_center.bmp", 0);
        Repeat(80, [this] { Script348B("effect\\white02.bmp"); });
        return true;
    case 349:
    case 350:
    case 351:
    case 352:
    case 353:
    case 354:
    case 355:
    case 356: {
        // (a, b, c) are the bits of id - 349; b halves the spark count.
        const int n = m_effectId - 349;
        const int a = n & 1, b = (n >> 1) & 1, c = (n >> 2) & 1;
        Script349("", a, b, c);
        Repeat(b ? 20 : 40, [this, a, b] { Script349B(a, b); });
        return true;
    }
    case 357: return true;
    case 358: Script358(0); return true;
    case 359: Script358(1); return true;
    case 360: Script358(2); return true;
    case 361:
        soundAt(20, "effect\\기공포.wav");
        if (InFrames(f, 0, 10)) {
            SetOwnerModifier(kTinted);
            TintOwner(255, 0, 255);
        }
        Script361(0);
        return true;
    case 362: Script202(1); return true;
    case 363: Script363(0); return true;
    case 364: Script363(1); return true;
    case 365:
        soundAt(3, "effect\\프레셔.wav");
        Script365("effect\\cross_old.bmp", 0);
        Script365B("effect\\explosive_1_128.bmp", -28, 0);
        return true;
    case 366:
        soundAt(22, "effect\\세크리파이스.wav");
        for (int i = 0; i < 5; ++i) Script366("effect\\alpha_center.tga", i, 0);
        if (InFrames(f, 20, 40)) {
            SetOwnerModifier(kPulseCopy);
            TintOwner(255, 200, 200);
        }
        return true;
    case 367: Script367(); return true;
    case 368:
        SetOwnerModifier(kTinted);
        TintOwner(255, 100, 100);
        return true;
    case 369:
        if (f == 0) PlayEffectWave("effect\\knight_twohandquicken.wav");
        TintOwner(255, 255, 160);
        return lift();
    case 370: Script278("effect\\cross_old.bmp", 9); return true;
    case 371:
    case 372: return lift();
    case 373: Script373(); return true;
    default: ReportInvalidId(); return false;
    }
}
