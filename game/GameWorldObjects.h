// The world objects the game mode makes for scene objects: attached sprites
// by request kind, message and emotion balloons, the fading copy a dead
// actor leaves, and the shots of ranged attackers. Each is appended to the
// world's object list, which runs, draws and deletes it; without a world
// nothing is made and null is given.
#pragma once
#include <cstdint>

class CAttachedSprite;
class CGameActor;
class CWorld;
struct C3dVector;

// Sent AM_SET_KIND (owner id, internal kind) and AM_SET_TARGET_POS (position, files, action) of the request.
CAttachedSprite* CreateAttachedSprite(CWorld* world, int request, const C3dVector& pos, std::uint32_t ownerId);
// The rising message balloon (internal kind 13) in the colour.
CAttachedSprite* CreateMsgBalloon(CWorld* world, const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId);
// The emotion balloon (internal kind 1); the action is the script's "GetEmotionAction" of the number.
CAttachedSprite* CreateEmotion(CWorld* world, const C3dVector& pos, int number, std::uint32_t ownerId);
// A fading copy of the actor's frame: its position, sprite files, base action, motion and angle.
void CreateFadingObject(CWorld* world, const CGameActor& actor);
// A bullet from the actor toward the target after the delay in frames; nothing for target 0.
void LaunchBullet(CWorld* world, const CGameActor& from, std::uint32_t targetId, float delay, int job);
// The monster's attack sprite on the target, without start delay.
void CreateMonsterAttackSprite(CWorld* world, std::uint32_t targetId, int job);

// Turns (x, z) about (cx, cz) by whole degrees with the sine tables.
void RotateAround(float cx, float cz, float* x, float* z, int degrees);
