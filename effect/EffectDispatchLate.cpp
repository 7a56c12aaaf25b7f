// The inline steps of the ids of 491 and above whose scripts are the late
// script families: the sounds and quakes of the step around its script calls.
#include <cstdio>

#include "actor/ActorHost.h"
#include "effect/Effect.h"

namespace {

// The sprite effects with a sound on frame 0 before their sprite script; at the player when marked.
struct SpriteWave {
    int id;
    int type;  // the sprite script's type
    const char* wave;
    bool atPlayer;
};
constexpr SpriteWave kSpriteWaves[] = {
    {584, 8, "effect\\풀버스터.wav", false},   {630, 15, "effect\\그림자베기.wav", false},
    {632, 17, "effect\\안개베기.wav", false},  {633, 18, "effect\\일섬.wav", false},
    {637, 20, "effect\\데스페라도.wav", false}, {643, 26, "effect\\래피드샤워.wav", false},
    {644, 27, "effect\\매지컬블릿.wav", false}, {648, 30, "effect\\트리플액션.wav", true},
    {666, 31, "effect\\earth_quake.wav", false}, {797, 60, "effect\\wl_siennaexecrate.wav", true}};

struct AuraCall {
    int id;
    const char* texture;
    int type;
};
constexpr AuraCall kAuraCalls[] = {{610, "effect\\success.bmp", 3},
                                   {611, "effect\\failed.bmp", 3},
                                   {676, "effect\\blast_mine##clock.bmp", 4},
                                   {786, "effect\\target3.bmp", 21}};

const char* const kItemPictures770[8] = {
    "유저인터페이스\\item\\루드라의활.bmp", "유저인터페이스\\item\\아트로스의흉기.bmp", "유저인터페이스\\item\\모닝스타.bmp",
    "유저인터페이스\\item\\바스타드소드.bmp", "유저인터페이스\\item\\글레이브.bmp",    "유저인터페이스\\item\\블레이드휩.bmp",
    "유저인터페이스\\item\\드래곤슬레이어.bmp", "유저인터페이스\\item\\배틀액스.bmp"};
const char* const kItemPictures820[8] = {
    "유저인터페이스\\item\\갈색반지.bmp", "유저인터페이스\\item\\금반지.bmp",      "유저인터페이스\\item\\금방울.bmp",
    "유저인터페이스\\item\\꽃반지.bmp",   "유저인터페이스\\item\\낡은펜던트.bmp",  "유저인터페이스\\item\\눈구슬반지.bmp",
    "유저인터페이스\\item\\상자.bmp",     "유저인터페이스\\item\\수제초콜렛.bmp"};
const char* const kItemPictures627[4] = {"유저인터페이스\\item\\골드룩스.bmp", "유저인터페이스\\item\\더개리슨.bmp",
                                         "유저인터페이스\\item\\더블샷건.bmp", "유저인터페이스\\item\\더스크.bmp"};

}  // namespace

bool CEffect::ProcessLateFamilyCase() {
    const int id = m_effectId, f = m_frame;
    auto soundAt = [this, f](int frame, const char* wave) {
        if (f != frame) return;
        FollowOwner();
        PlayEffectWave(wave);
    };
    for (const SpriteWave& w : kSpriteWaves) {
        if (w.id != id) continue;
        if (f == 0) {
            FollowOwner();
            if (w.atPlayer) PlayWaveAtListener(w.wave);
            else PlayEffectWave(w.wave);
        }
        if (id == 666 && (f == 0 || f == 35 || f == 70)) Quake(true);
        Script570(w.type);
        return true;
    }
    for (const AuraCall& call : kAuraCalls) {
        if (call.id != id) continue;
        if (id == 786) Script119(5);
        Script348(call.texture, call.type);
        if (id == 610 && f == 0) PlayEffectWave("_heal_effect.wav");
        if (id == 611 && f == 0) PlayEffectWave("caramel_die.wav");
        if (id == 676) soundAt(10, "effect\\EF_DecAgility.wav");
        return true;
    }
    switch (id) {
    case 886: Script223("effect\\ring_blue.tga", 3); return true;
    case 934: Script223("effect\\ring_white.tga", 4); return true;
    case 936: Script223("effect\\ring_red.tga", 4); return true;
    case 937: Script223("effect\\ring_yellow.tga", 4); return true;
    case 938: Script223("effect\\ring_brown.tga", 4); return true;
    case 802:
        Script374("effect\\alpha_down.tga", 20);
        Script374("effect\\alpha_down.tga", 21);
        if (f == 6) PlayWaveAtListener("effect\\wl_whiteimprison.wav");
        return true;
    case 791:
    case 928:
        if (id == 791 && f == 0) PlayWaveAtListener("frost_colossus_attack.wav");
        Repeat(3, [this] { Script928(0); });
        return true;
    case 825:
        if (f == 0) PlayWaveAtListener("effect\\dimension.wav");
        Script307("effect\\cloud11.tga", 13);
        Script242("effect\\구체15.bmp", 4);
        Script822(0);
        return true;
    case 807:
        soundAt(0, "effect\\EF_Bash.wav");
        soundAt(35, "effect\\rog_intimidate.wav");
        Repeat(20, [this] { Script227(3); });
        return true;
    case 810:
        soundAt(25, "effect\\triangle.wav");
        Repeat(10, [this] { Script227(4); });
        return true;
    case 495:
    case 907:
        if (f == 0 || f == 11 || f == 21 || f == 31) soundAt(f, "effect\\복호격.wav");
        if (id == 907) soundAt(26, "effect\\LG_PINPOINTATTACK.wav");
        Repeat(4, [this, id] {
            const int t = id == 907 ? 7 : 0;
            Script495("effect\\shield.bmp", 5.0f, t);
            Script495("effect\\sword.bmp", 9.0f, t);
        });
        return true;
    case 770:
        if (f == 0 || f == 11 || f == 21 || f == 31) soundAt(f, "effect\\복호격.wav");
        for (const char* picture : kItemPictures770) Script495(picture, 5.0f, 0);
        return true;
    case 820:
        if (f == 0 || f == 11 || f == 21 || f == 31) soundAt(f, "effect\\복호격.wav");
        for (int k = 0; k < 8; ++k) Script495(kItemPictures820[k], k == 6 ? 4.0f : 5.0f, 1);
        return true;
    case 869:
        if (f == 0 || f == 11 || f == 21 || f == 31) soundAt(f, "effect\\복호격.wav");
        Repeat(2, [this] {
            Script495("effect\\melody_a.bmp", 6.0f, 1);
            Script495("effect\\melody_b.bmp", 6.0f, 1);
        });
        return true;
    case 627:
        soundAt(21, "effect\\디스암.wav");
        for (const char* picture : kItemPictures627) Script495(picture, 5.0f, 0);
        return true;
    case 889:
        soundAt(5, "effect\\mon_맹룡과강.wav");
        Repeat(20, [this] { Script262("effect\\alpha_center.tga", 2); });
        return true;
    case 512:
    case 835:
    case 623: {
        const int base = id == 623 ? 20 : 10;
        if (id == 623) soundAt(28, "effect\\피어싱샷.wav");
        if (f == 44 && id != 623) Quake(true);
        if (id == 512) soundAt(44, "effect\\연주붕격.wav");
        Repeat(4, [this, base] {
            Script439(base);
            Script439(base + 1);
        });
        return true;
    }
    case 669:
        if (f == 0) PlayEffectWave("effect\\wideb.wav");
        Script335(1);
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    case 720:
    case 733:
        soundAt(20, "effect\\기공포.wav");
        Script361(1);
        return true;
    case 547:
        soundAt(10, "effect\\T_바람마법.wav");
        Script547("effect\\270바람.tga");
        return true;
    case 624:
        soundAt(0, "effect\\t_바람방출.wav");
        Script624("effect\\270바람.tga");
        return true;
    case 553:
    case 769: {
        if (f == 5 || f == 20 || f == 35 || f == 50 || f == 65) {
            FollowOwner();
            // At the listener, rising with the kick.
            const float height = f == 65 ? -50.0f : static_cast<float>(5 - f);
            ActorHost().PlayWave("effect\\T_날라차기.wav", C3dVector{0.0f, height, 0.0f});
        }
        const char* texture = id == 553 ? "effect\\270바람.tga" : "유저인터페이스\\item\\마사무네.bmp";
        const int type = id == 553 ? 0 : 2;
        Script553(texture, type);
        Script553(texture, type + 1);
        return true;
    }
    case 621:
        soundAt(0, "effect\\풍인.wav");
        for (int k = 0; k < m_level; ++k) Script621("effect\\270바람.tga", k % 2);
        return true;
    case 555:
        soundAt(0, "effect\\T_에너지방출.wav");
        Script551(1);
        return true;
    case 543: Script543(1); return true;
    case 572:
        soundAt(10, "effect\\T_따듯한마법.wav");
        Script543(3);
        return true;
    case 496: Script496("effect\\a01.bmp"); return true;
    case 782: Script496("effect\\성체강복.tga"); return true;
    case 518:
        soundAt(30, "effect\\wizard_fire_pillar_b.wav");
        Repeat(4, [this] { Script518("effect\\whitelight.tga"); });
        return true;
    case 723:
        FollowOwner();
        PlayEffectWave("hundred.wav");
        Script267(12);
        return true;
    default: return false;
    }
}
