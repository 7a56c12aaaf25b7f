// What scene objects reach of the game mode and its world: the camera
// heading, mode messages, actor look-ups, the ground, the cell mapping, the
// world's object list, effects and sounds. The game mode connects its host
// when it starts and takes it away when it ends; tests connect a fake one.
// Every hook is pure: a host builds all of them. Without a connected host the
// null host (NullActorHost.h) answers as if there were no game mode.
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

class C3dModelInstance;
class CAttachedSprite;
class CEffectCarrier;
class CGameActor;
class CSceneObject;

class CActorHost {
public:
    virtual ~CActorHost() = default;
    // The camera's rotation about the vertical axis, degrees.
    virtual float GetViewHeading() = 0;
    // The camera's elevation, degrees (-45 at the default view).
    virtual float GetViewLatitude() = 0;
    // The camera's distance (400 at the default view).
    virtual float GetViewDistance() = 0;
    // The game view's matrix, as the world's objects are drawn with it; null without a view.
    virtual const C3dMatrix* GetViewMatrix() = 0;
    virtual std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) = 0;
    // An actor of the world's actor list, or null; never the user's own character.
    virtual CGameActor* FindActor(std::uint32_t id) = 0;
    // The user's own character, or null.
    virtual CGameActor* GetPlayer() = 0;
    virtual float GetGroundHeight(float x, float z) = 0;
    // The ground's light factors of the cell under the point while lightmaps are on; else left as they are.
    virtual void GetLightAtPos(const C3dVector& pos, float& red, float& green, float& blue) = 0;
    // The centre of a cell; sub-cells are sixteenths, 8 the centre.
    virtual void CellToWorld(int x, int y, float* wx, float* wz) = 0;
    virtual void WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) = 0;
    virtual float GetCellSize() = 0;
    // The cell's centre moved by (sub - 8) sixteenths of a cell.
    virtual void CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) = 0;
    // Takes ownership: the world processes, draws and deletes the object. Without a world it is deleted.
    virtual void AddWorldObject(CSceneObject* object) = 0;
    // A new effect of the id on the owner at the offset, not yet in any list; null when none is made.
    virtual CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) = 0;
    // The session's show-effects option.
    virtual bool ShowEffects() = 0;
    // offset: from the listener (the user's character) to the sound.
    virtual void PlayWave(const char* fileName, const C3dVector& offset) = 0;
    // The game mode's pending use-item request is answered.
    virtual void ClearUseItemPending() = 0;
    // The game mode's follow timers.
    virtual void SetFollowTimers(std::uint32_t a, std::uint32_t b) = 0;
    // The move parts of the homunculus and mercenary command records, where their flags are set.
    virtual void ClearCompanionMoves() = 0;
    virtual bool IsFreeAttackMap() = 0;
    // The game mode's two pick-order flags are equal.
    virtual bool PickOrderFlagsEqual() = 0;
    virtual int GetUserGuildId() = 0;
    // The sprite path of the ranged monster's bullet or attack sprite (game mode).
    virtual void LaunchBullet(const CGameActor& from, std::uint32_t targetId, float value, int job) = 0;
    virtual void CreateMonsterAttackSprite(const CGameActor& from, std::uint32_t targetId, float value, int job) = 0;
    // A fading copy of the actor's current frame in the world.
    virtual void LeaveFadingCopy(const CGameActor& actor) = 0;
    // A packet queued on the zone connection (length from the packet-length table).
    virtual void SendPacket(const void* data, int length) = 0;
    // A ground decal of the texture on cell (x, y) at its corner heights; uv: four (u, v) pairs.
    virtual void DrawCellDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, const char* texture,
                               const float uv[8]) = 0;
    // A ground-skill object of the world, or null.
    virtual CGameActor* FindGroundSkill(std::uint32_t id) = 0;
    // The position of a ground item of the world; false when there is none.
    virtual bool FindGroundItem(std::uint32_t id, C3dVector* pos) = 0;
    // An effect standing at a point of the world for a number of frames.
    virtual void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) = 0;
    // As LaunchEffectAtPos; with 333 frames the effect is also told the target position (value, 0, 0).
    virtual void LaunchEffectAtPosWithValue(const C3dVector& pos, int effectId, int frames, float value) = 0;
    // The effect's life in frames from the effect life table (0 when unlisted).
    virtual int GetEffectLife(int effectId) = 0;
    // The cell mapping of the game mode.
    virtual void WorldToCell(float wx, float wz, int* x, int* y) = 0;
    // The cell to walk to so that the target is within range cells.
    virtual void GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x, int* y) = 0;
    // The cell one step from (x, y) toward the target cell.
    virtual void StepCellToward(int targetX, int targetY, int* x, int* y) = 0;
    // The game mode's pending pick-up list.
    virtual bool IsPickupPending(std::uint32_t itemId) = 0;
    virtual void AddPickupPending(std::uint32_t itemId) = 0;
    // The range in cells of the skill the game mode is aiming.
    virtual int GetAimedSkillRange() = 0;
    // The window of the id made by the window manager (skills 125 and 220 open one), told the message.
    virtual void MakeWindowAndSend(int windowId, int message, std::intptr_t value) = 0;

    // The game mode's name cache: the empty text for an unknown id.
    virtual std::string GetActorName(std::uint32_t id) = 0;
    // A line in the chat window (colour 0x00BBGGRR).
    virtual void AddChatLine(const char* text, std::uint32_t colour, int type) = 0;
    // Maps where only privileged accounts see damage numbers (free attack or the second map flag).
    virtual bool HidesNumbers() = 0;
    // The world shows party marks (a player-kill or guild-war map).
    virtual bool ShowsPartyMarks() = 0;
    // A dying actor: the companion commands aimed at it are cleared, and a dying own companion's windows close.
    virtual void OnActorDies(std::uint32_t id) = 0;
    // The camera's distance cut to at most the value.
    virtual void CapViewDistance(float distance) = 0;
    virtual void ClearItemActionLock() = 0;
    // The game mode's attached sprites: made, added to the world's object list, not yet attached.
    // Null when none is made.
    virtual CAttachedSprite* CreateAttachedSprite(int kind, const C3dVector& pos, std::uint32_t ownerId) = 0;
    virtual CAttachedSprite* CreateMsgBalloon(const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) = 0;
    virtual CAttachedSprite* CreateEmotion(const C3dVector& pos, int number, std::uint32_t ownerId) = 0;
    // Removes the object from the world's list and deletes it.
    virtual void DeleteWorldObject(CSceneObject* object) = 0;
    // The chat command's balloon option.
    virtual bool ShowsBalloons() = 0;
    // The renderer's screen overlay (own actor's states).
    virtual void SetScreenOverlay(int amount, int mode) = 0;
    // The weather's dim.
    virtual void SetWeatherDim(bool on) = 0;
    // The session's aura option.
    virtual bool ShowsAura() = 0;
    // The logic ticks of this pass (the sight effects reset the look flags once per pass with ticks).
    virtual int LogicTicks() = 0;
    // The own actor's gauge closed: the completion notice when the server asked for one.
    virtual void OnOwnGaugeClosed() = 0;
    // The ids of the world's actor list, in list order (never the user's own character).
    virtual std::vector<std::uint32_t> GetActorIds() = 0;
    // The pvp flag or the third map flag of the world.
    virtual bool IsPvpMap() = 0;
    // The game mode's quest-mark record of an NPC: false when there is none.
    virtual bool FindNpcMark(std::uint32_t id, int* kind, int* state) = 0;
    // The world's scene graph takes the model in or lets it go; the caller keeps ownership.
    virtual void InsertSceneModel(C3dModelInstance* model) = 0;
    virtual void RemoveSceneModel(C3dModelInstance* model) = 0;
    // A held effect lives that many frames longer.
    virtual void ExtendEffectLife(CSceneObject* effect, int frames) = 0;
    // DrawCellDecal with a texture the caller made; a null texture draws nothing.
    virtual void DrawTextureDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, class CTexture* texture,
                                  const float uv[8]) = 0;
};

// Never null: the connected host or the built-in one without a game mode.
CActorHost& ActorHost();
// null restores the built-in host. The caller keeps ownership.
void SetActorHost(CActorHost* host);

// The pseudo-random source of every random draw of scene objects: 0..32767.
int ActorRandom();
void SeedActorRandom(std::uint32_t seed);
