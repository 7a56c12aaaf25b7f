// The actor host without a game mode: heading 0 and latitude -45, no actors,
// flat ground at 0, 5-unit cells, no effects, silence; objects handed to it are deleted.
// It is what ActorHost() answers while no game mode is connected, and the
// base that test hosts override. Main thread only.
#pragma once
#include "actor/ActorHost.h"

// Lookups answer null or false and commands drop their arguments, so callers run on without a mode
// as long as they test what they get back. A few methods route through another virtual of this
// class: a test host that overrides the inner one changes the outer one as well.
class CNullActorHost : public CActorHost {
public:
    float GetViewHeading() override { return 0.0f; }
    float GetViewLatitude() override { return -45.0f; }
    // At 400 the sprite code's 400 / distance factor is exactly 1, so look effects and bob offsets
    // keep their plain size.
    float GetViewDistance() override { return 400.0f; }
    // There is no camera to describe, so a caller has to test the matrix before reading through
    // it.
    const C3dMatrix* GetViewMatrix() override { return nullptr; }
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        (void)message, (void)a, (void)b, (void)c;
        return 0;
    }
    CGameActor* FindActor(std::uint32_t id) override {
        (void)id;
        return nullptr;
    }
    // With null here, CRenderObject measures sound offsets from a default vector, and its
    // GetTargetPos turns to FindActor even for the user's own id.
    CGameActor* GetPlayer() override { return nullptr; }
    float GetGroundHeight(float x, float z) override {
        (void)x, (void)z;
        return 0.0f;
    }
    // The three factors stay as the caller set them. ProjectSprite passes in 1, 1, 1, so its
    // sprite keeps its own colour.
    void GetLightAtPos(const C3dVector& pos, float& red, float& green, float& blue) override {
        (void)pos, (void)red, (void)green, (void)blue;
    }
    void CellToWorld(int x, int y, float* wx, float* wz) override;
    void WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) override;
    float GetCellSize() override { return 5.0f; }
    void CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) override;
    void AddWorldObject(CSceneObject* object) override;
    // Null means that no effect was made, although ShowEffects answers true; the two answers are
    // independent.
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        (void)owner, (void)effectId, (void)offset;
        return nullptr;
    }
    bool ShowEffects() override { return true; }
    void PlayWave(const char* fileName, const C3dVector& offset) override { (void)fileName, (void)offset; }
    void ClearUseItemPending() override {}
    void SetFollowTimers(std::uint32_t a, std::uint32_t b) override { (void)a, (void)b; }
    void ClearCompanionMoves() override {}
    bool IsFreeAttackMap() override { return false; }
    bool PickOrderFlagsEqual() override { return true; }
    int GetUserGuildId() override { return 0; }
    void LaunchBullet(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        (void)from, (void)targetId, (void)value, (void)job;
    }
    void CreateMonsterAttackSprite(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        (void)from, (void)targetId, (void)value, (void)job;
    }
    void LeaveFadingCopy(const CGameActor& actor) override { (void)actor; }
    void SendPacket(const void* data, int length) override { (void)data, (void)length; }
    void DrawCellDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, const char* texture,
                       const float uv[8]) override {
        (void)view, (void)x, (void)y, (void)colour, (void)texture, (void)uv;
    }
    CGameActor* FindGroundSkill(std::uint32_t id) override {
        (void)id;
        return nullptr;
    }
    // On false the position is left unwritten, so the caller must not read it.
    bool FindGroundItem(std::uint32_t id, C3dVector* pos) override {
        (void)id, (void)pos;
        return false;
    }
    void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) override {
        (void)pos, (void)effectId, (void)frames;
    }
    // Drops the value and forwards to the virtual LaunchEffectAtPos: a host that overrides only
    // that one also receives the launches made here.
    void LaunchEffectAtPosWithValue(const C3dVector& pos, int effectId, int frames, float value) override {
        (void)value;
        LaunchEffectAtPos(pos, effectId, frames);
    }
    int GetEffectLife(int effectId) override {
        (void)effectId;
        return 0;
    }
    // Derives the cell from WorldToCellSub, so overriding that method keeps both conversions in
    // agreement. The sub-cell parts need somewhere to go and are then thrown away.
    void WorldToCell(float wx, float wz, int* x, int* y) override {
        int subX = 0, subY = 0;
        WorldToCellSub(wx, wz, x, y, &subX, &subY);
    }
    void GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x, int* y) override;
    void StepCellToward(int targetX, int targetY, int* x, int* y) override;
    bool IsPickupPending(std::uint32_t itemId) override {
        (void)itemId;
        return false;
    }
    void AddPickupPending(std::uint32_t itemId) override { (void)itemId; }
    int GetAimedSkillRange() override { return 1; }
    void MakeWindowAndSend(int windowId, int message, std::intptr_t value) override {
        (void)windowId, (void)message, (void)value;
    }

    std::string GetActorName(std::uint32_t id) override {
        (void)id;
        return {};
    }
    void AddChatLine(const char* text, std::uint32_t colour, int type) override { (void)text, (void)colour, (void)type; }
    // Follows IsFreeAttackMap through the virtual call: a host that answers true there hides the
    // numbers too, unless it overrides this as well.
    bool HidesNumbers() override { return IsFreeAttackMap(); }
    bool ShowsPartyMarks() override { return false; }
    void OnActorDies(std::uint32_t id) override { (void)id; }
    void CapViewDistance(float distance) override { (void)distance; }
    void ClearItemActionLock() override {}
    // The three attached-sprite makers all return null, so the code that asks for one must cope
    // with having none to move or remove.
    CAttachedSprite* CreateAttachedSprite(int kind, const C3dVector& pos, std::uint32_t ownerId) override {
        (void)kind, (void)pos, (void)ownerId;
        return nullptr;
    }
    CAttachedSprite* CreateMsgBalloon(const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) override {
        (void)pos, (void)colour, (void)ownerId;
        return nullptr;
    }
    CAttachedSprite* CreateEmotion(const C3dVector& pos, int number, std::uint32_t ownerId) override {
        (void)pos, (void)number, (void)ownerId;
        return nullptr;
    }
    // Frees nothing and keeps no record; the object is untouched after the call.
    void DeleteWorldObject(CSceneObject* object) override { (void)object; }
    bool ShowsBalloons() override { return true; }
    void SetScreenOverlay(int amount, int mode) override { (void)amount, (void)mode; }
    void SetWeatherDim(bool on) override { (void)on; }
    bool ShowsAura() override { return true; }
    // One tick rather than 0, so a caller that repeats its logic by this count advances once per
    // round instead of standing still.
    int LogicTicks() override { return 1; }
    void OnOwnGaugeClosed() override {}
    // An empty list, in line with FindActor: there is no id to visit, and a loop over the result
    // runs zero times.
    std::vector<std::uint32_t> GetActorIds() override { return {}; }
    bool IsPvpMap() override { return false; }
    // On false neither kind nor state is written.
    bool FindNpcMark(std::uint32_t id, int* kind, int* state) override {
        (void)id, (void)kind, (void)state;
        return false;
    }
    // The model is neither inserted nor held, so RemoveSceneModel has nothing to undo and the
    // pointer stays entirely the caller's concern.
    void InsertSceneModel(C3dModelInstance* model) override { (void)model; }
    void RemoveSceneModel(C3dModelInstance* model) override { (void)model; }
    void ExtendEffectLife(CSceneObject* effect, int frames) override { (void)effect, (void)frames; }
    void DrawTextureDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, class CTexture* texture,
                          const float uv[8]) override {
        (void)view, (void)x, (void)y, (void)colour, (void)texture, (void)uv;
    }
};

