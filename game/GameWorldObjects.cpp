/*
 * Builds short-lived scene objects, puts them on the world's list and passes most of their
 * settings by message. Attached sprites share one helper, while the fading copy, bullet and attack
 * sprite are set up on their own. The world owns what is listed and deletes an object once its
 * OnProcess answers false, so a returned pointer is only borrowed.
 */
#include "game/GameWorldObjects.h"

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/world/AttachedSprite.h"
#include "actor/world/MonsterShots.h"
#include "actor/world/OneShotObjects.h"
#include "app/script/ScriptMgr.h"
#include "engine/math/Trig.h"
#include "game/World.h"
#include "session/Session.h"

namespace {

// Names in the data archives' code page.
constexpr char kEmotionSpr[] = "\xc0\xcc\xc6\xd1\xc6\xae\\emotion.spr";
constexpr char kEmotionAct[] = "\xc0\xcc\xc6\xd1\xc6\xae\\emotion.act";
constexpr char kMsgSpr[] = "\xc0\xcc\xc6\xd1\xc6\xae\\msg.spr";
constexpr char kMsgAct[] = "\xc0\xcc\xc6\xd1\xc6\xae\\msg.act";
constexpr int kEmotionKind = 1;
constexpr int kMsgBalloonKind = 13;

// C++ keeps the sign of a remainder, so a negative one is lifted by 360: -90 gives 270 and 725
// gives 5. The result stays within 0..359, the index range of the sine tables.
int DegreeIndex(int degrees) {
    const int d = degrees % 360;
    return d < 0 ? d + 360 : d;
}

// The kind is sent before the position and files. Both addresses in the second message point at
// locals, so they hold only during that call.
CAttachedSprite* StartSprite(CWorld* world, int kind, std::uint32_t ownerId, const C3dVector& pos, const char* spr,
                             const char* act, int action) {
    if (!world) return nullptr;
    auto* sprite = new CAttachedSprite;
    world->m_objects.push_back(sprite);
    sprite->SendMsg(nullptr, AM_SET_KIND, static_cast<std::intptr_t>(ownerId), kind, 0);
    C3dVector at = pos;
    const char* names[2] = {spr, act};
    sprite->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at),
                    reinterpret_cast<std::intptr_t>(names), action);
    return sprite;
}

// A missing function, a failed call and the script's -1 all give action 0.
int EmotionAction(int number) {
    int action = 0;
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts || !scripts->HasFunction("GetEmotionAction")) return 0;
    if (!scripts->Call("GetEmotionAction", "d>d", number, &action) || action == -1) return 0;
    return action;
}

}  // namespace

CAttachedSprite* CreateAttachedSprite(CWorld* world, int request, const C3dVector& pos, std::uint32_t ownerId) {
    const AttachedSpriteRequest& r = GetAttachedSpriteRequest(request);
    return StartSprite(world, r.kind, ownerId, pos, r.spr, r.act, r.action);
}

CAttachedSprite* CreateMsgBalloon(CWorld* world, const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) {
    CAttachedSprite* sprite = StartSprite(world, kMsgBalloonKind, ownerId, pos, kMsgSpr, kMsgAct, 0);
    // Written after both messages, so nothing they set can replace the colour.
    if (sprite) sprite->m_color = colour;
    return sprite;
}

CAttachedSprite* CreateEmotion(CWorld* world, const C3dVector& pos, int number, std::uint32_t ownerId) {
    // The script is asked while the arguments are evaluated, so it runs even when the world is
    // null.
    return StartSprite(world, kEmotionKind, ownerId, pos, kEmotionSpr, kEmotionAct, EmotionAction(number));
}

void CreateFadingObject(CWorld* world, const CGameActor& actor) {
    if (!world) return;
    auto* copy = new CFadingObject;
    copy->m_pos = actor.m_pos;
    if (const char* spr = actor.GetSprName()) copy->SetSprRes(spr);
    if (const char* act = actor.GetActName()) copy->SetActRes(act);
    copy->m_action = copy->m_actionBase = actor.m_actionBase;
    copy->m_motion = actor.m_motion;
    copy->m_angle = actor.m_angle;
    world->m_objects.push_back(copy);
}

void LaunchBullet(CWorld* world, const CGameActor& from, std::uint32_t targetId, float delay, int job) {
    if (!world || targetId == 0) return;
    auto* bullet = new CMonsterBullet;
    world->m_objects.push_back(bullet);
    C3dVector source = from.m_pos;
    // Message values are integers, so the float delay travels by address; like the position copy,
    // it is gone when this function returns.
    bullet->Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&source),
                   static_cast<std::intptr_t>(targetId), reinterpret_cast<std::intptr_t>(&delay), job);
}

void CreateMonsterAttackSprite(CWorld* world, std::uint32_t targetId, int job) {
    if (!world) return;
    auto* sprite = new CMonsterAttackSprite;
    world->m_objects.push_back(sprite);
    // The first value is the target's id itself, where the bullet gets the address of a position.
    sprite->SendMsg(nullptr, AM_SET_TARGET_POS, static_cast<std::intptr_t>(targetId), 0, job);
}

void RotateAround(float cx, float cz, float* x, float* z, int degrees) {
    const int d = DegreeIndex(degrees);
    const float s = g_sinTable[d];
    const float c = g_cosTable[d];
    // Both offsets are taken before either coordinate is written, since the new z needs the old x.
    // Turning (1, 0) about the origin by 90 gives (0, 1).
    const float dx = *x - cx, dz = *z - cz;
    *x = cx + c * dx - s * dz;
    *z = cz + c * dz + s * dx;
}
