// What scene objects reach of the game mode and its world: the camera
// heading, mode messages, actor look-ups, the ground, the cell mapping, the
// world's object list, effects and sounds. The game mode connects its host
// when it starts and takes it away when it ends; tests connect a fake one.
// Without a host every call answers as if there were no game mode: heading 0,
// no actors, flat ground at 0, no effects, silence. Main thread only.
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
    virtual float GetViewHeading() { return 0.0f; }
    // The camera's distance (400 at the default view).
    virtual float GetViewDistance() { return 400.0f; }
    virtual std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
        (void)message, (void)a, (void)b, (void)c;
        return 0;
    }
    // An actor of the world's actor list, or null; never the user's own character.
    virtual CGameActor* FindActor(std::uint32_t id) {
        (void)id;
        return nullptr;
    }
    // The user's own character, or null.
    virtual CGameActor* GetPlayer() { return nullptr; }
    virtual float GetGroundHeight(float x, float z) {
        (void)x, (void)z;
        return 0.0f;
    }
    // The ground's light factors of the cell under the point while lightmaps are on; else left as they are.
    virtual void GetLightAtPos(const C3dVector& pos, float& red, float& green, float& blue) {
        (void)pos, (void)red, (void)green, (void)blue;
    }
    // The centre of a cell; sub-cells are sixteenths, 8 the centre.
    virtual void CellToWorld(int x, int y, float* wx, float* wz);
    virtual void WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY);
    virtual float GetCellSize() { return 5.0f; }
    // The cell's centre moved by (sub - 8) sixteenths of a cell.
    virtual void CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz);
    // Takes ownership: the world processes, draws and deletes the object. Without a world it is deleted.
    virtual void AddWorldObject(CSceneObject* object);
    // A new effect of the id on the owner at the offset, not yet in any list; null when none is made.
    virtual CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) {
        (void)owner, (void)effectId, (void)offset;
        return nullptr;
    }
    // The session's show-effects option.
    virtual bool ShowEffects() { return true; }
    // offset: from the listener (the user's character) to the sound.
    virtual void PlayWave(const char* fileName, const C3dVector& offset) { (void)fileName, (void)offset; }
    // The game mode's pending use-item request is answered.
    virtual void ClearUseItemPending() {}
    // The game mode's follow timers.
    virtual void SetFollowTimers(std::uint32_t a, std::uint32_t b) { (void)a, (void)b; }
    // The move parts of the homunculus and mercenary command records, where their flags are set.
    virtual void ClearCompanionMoves() {}
    virtual bool IsFreeAttackMap() { return false; }
    // The game mode's two pick-order flags are equal.
    virtual bool PickOrderFlagsEqual() { return true; }
    virtual int GetUserGuildId() { return 0; }
    // The sprite path of the ranged monster's bullet or attack sprite (game mode).
    virtual void LaunchBullet(const CGameActor& from, std::uint32_t targetId, float value, int job) {
        (void)from, (void)targetId, (void)value, (void)job;
    }
    virtual void CreateMonsterAttackSprite(const CGameActor& from, std::uint32_t targetId, float value, int job) {
        (void)from, (void)targetId, (void)value, (void)job;
    }
    // A fading copy of the actor's current frame in the world.
    virtual void LeaveFadingCopy(const CGameActor& actor) { (void)actor; }
    // A packet queued on the zone connection (length from the packet-length table).
    virtual void SendPacket(const void* data, int length) { (void)data, (void)length; }
    // A ground decal of the texture on cell (x, y) at its corner heights; uv: four (u, v) pairs.
    virtual void DrawCellDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, const char* texture,
                               const float uv[8]) {
        (void)view, (void)x, (void)y, (void)colour, (void)texture, (void)uv;
    }
    // A ground-skill object of the world, or null.
    virtual CGameActor* FindGroundSkill(std::uint32_t id) {
        (void)id;
        return nullptr;
    }
    // The position of a ground item of the world; false when there is none.
    virtual bool FindGroundItem(std::uint32_t id, C3dVector* pos) {
        (void)id, (void)pos;
        return false;
    }
    // An effect standing at a point of the world for a number of frames.
    virtual void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) {
        (void)pos, (void)effectId, (void)frames;
    }
    // As LaunchEffectAtPos; with 333 frames the effect is also told the target position (value, 0, 0).
    virtual void LaunchEffectAtPosWithValue(const C3dVector& pos, int effectId, int frames, float value) {
        (void)value;
        LaunchEffectAtPos(pos, effectId, frames);
    }
    // The effect's life in frames from the effect life table (0 when unlisted).
    virtual int GetEffectLife(int effectId) {
        (void)effectId;
        return 0;
    }
    // False for the skills whose hit shows no motion of the target.
    virtual bool SkillTriggersTargetMotion(int skillId) {
        (void)skillId;
        return true;
    }
    // The cell mapping of the game mode (the defaults follow CellToWorld's 5-unit cells).
    virtual void WorldToCell(float wx, float wz, int* x, int* y) {
        int subX = 0, subY = 0;
        WorldToCellSub(wx, wz, x, y, &subX, &subY);
    }
    // The cell to walk to so that the target is within range cells.
    virtual void GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x, int* y);
    // The cell one step from (x, y) toward the target cell.
    virtual void StepCellToward(int targetX, int targetY, int* x, int* y);
    // The game mode's pending pick-up list.
    virtual bool IsPickupPending(std::uint32_t itemId) {
        (void)itemId;
        return false;
    }
    virtual void AddPickupPending(std::uint32_t itemId) { (void)itemId; }
    // The range in cells of the skill the game mode is aiming.
    virtual int GetAimedSkillRange() { return 1; }
    // The window of the id made by the window manager (skills 125 and 220 open one), told the message.
    virtual void MakeWindowAndSend(int windowId, int message, std::intptr_t value) {
        (void)windowId, (void)message, (void)value;
    }

    // The game mode's name cache: the empty text for an unknown id.
    virtual std::string GetActorName(std::uint32_t id) {
        (void)id;
        return {};
    }
    // A line in the chat window (colour 0x00BBGGRR).
    virtual void AddChatLine(const char* text, std::uint32_t colour, int type) { (void)text, (void)colour, (void)type; }
    // Maps where only privileged accounts see damage numbers (free attack or the second map flag).
    virtual bool HidesNumbers() { return IsFreeAttackMap(); }
    // The world shows party marks (a player-kill or guild-war map).
    virtual bool ShowsPartyMarks() { return false; }
    // A dying actor: the companion commands aimed at it are cleared, and a dying own companion's windows close.
    virtual void OnActorDies(std::uint32_t id) { (void)id; }
    // The camera's distance cut to at most the value.
    virtual void CapViewDistance(float distance) { (void)distance; }
    virtual void ClearItemActionLock() {}
    // The game mode's attached sprites: made, added to the world's object list, not yet attached.
    // Null when none is made.
    virtual CAttachedSprite* CreateAttachedSprite(int kind, const C3dVector& pos, std::uint32_t ownerId) {
        (void)kind, (void)pos, (void)ownerId;
        return nullptr;
    }
    virtual CAttachedSprite* CreateMsgBalloon(const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) {
        (void)pos, (void)colour, (void)ownerId;
        return nullptr;
    }
    virtual CAttachedSprite* CreateEmotion(const C3dVector& pos, int number, std::uint32_t ownerId) {
        (void)pos, (void)number, (void)ownerId;
        return nullptr;
    }
    // Removes the object from the world's list and deletes it.
    virtual void DeleteWorldObject(CSceneObject* object) { (void)object; }
    // The chat command's balloon option.
    virtual bool ShowsBalloons() { return true; }
    // The renderer's screen overlay (own actor's states).
    virtual void SetScreenOverlay(int amount, int mode) { (void)amount, (void)mode; }
    // The weather's dim.
    virtual void SetWeatherDim(bool on) { (void)on; }
    // The session's aura option.
    virtual bool ShowsAura() { return true; }
    // The logic ticks of this pass (the sight effects reset the look flags once per pass with ticks).
    virtual int LogicTicks() { return 1; }
    // The own actor's gauge closed: the completion notice when the server asked for one.
    virtual void OnOwnGaugeClosed() {}
    // The ids of the world's actor list, in list order (never the user's own character).
    virtual std::vector<std::uint32_t> GetActorIds() { return {}; }
    // The pvp flag or the third map flag of the world.
    virtual bool IsPvpMap() { return false; }
    // The game mode's quest-mark record of an NPC: false when there is none.
    virtual bool FindNpcMark(std::uint32_t id, int* kind, int* state) {
        (void)id, (void)kind, (void)state;
        return false;
    }
    // The world's scene graph takes the model in or lets it go; the caller keeps ownership.
    virtual void InsertSceneModel(C3dModelInstance* model) { (void)model; }
    virtual void RemoveSceneModel(C3dModelInstance* model) { (void)model; }
    // A held effect lives that many frames longer.
    virtual void ExtendEffectLife(CSceneObject* effect, int frames) { (void)effect, (void)frames; }
    // DrawCellDecal with a texture the caller made; a null texture draws nothing.
    virtual void DrawTextureDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, class CTexture* texture,
                                  const float uv[8]) {
        (void)view, (void)x, (void)y, (void)colour, (void)texture, (void)uv;
    }
};

// Never null: the connected host or the built-in one without a game mode.
CActorHost& ActorHost();
// null restores the built-in host. The caller keeps ownership.
void SetActorHost(CActorHost* host);

// The pseudo-random source of every random draw of scene objects: 0..32767.
int ActorRandom();
void SeedActorRandom(std::uint32_t seed);
