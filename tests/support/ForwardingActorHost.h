// An actor host that hands every call to another one (the game mode's, as
// start-up connects it): a test overrides the calls it watches and passes
// them on, so the program's own host still does the work.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "actor/ActorHost.h"

// A declaration is enough, since the texture is passed on by pointer and never looked into.
class CTexture;

// Each override calls the method of the same name on m_inner with the same arguments and returns
// its answer, keeping no copy, so answers follow the inner host's state at the moment of the call.
// A derived test class sees just the calls made through this object: when the inner host calls one
// of its own methods, that call stays inside it and doesn't come back here. An override that
// watches a call passes it on with ForwardingActorHost::Method(...), or the inner host never hears
// of it.
class ForwardingActorHost : public CActorHost {
public:
    // Keeps a reference, not a copy, so inner must outlive this object. Explicit, so that a host
    // is never wrapped by a silent conversion.
    explicit ForwardingActorHost(CActorHost& inner) : m_inner(inner) {}

    float GetViewHeading() override { return m_inner.GetViewHeading(); }
    float GetViewLatitude() override { return m_inner.GetViewLatitude(); }
    float GetViewDistance() override { return m_inner.GetViewDistance(); }
    // The pointer is the inner host's own; this class neither copies the matrix nor extends its
    // lifetime.
    const C3dMatrix* GetViewMatrix() override { return m_inner.GetViewMatrix(); }
    // The arguments may carry pointers as integers, so an override that changes or stores one must
    // know what the message means by it.
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        return m_inner.SendModeMsg(message, a, b, c);
    }
    CGameActor* FindActor(std::uint32_t id) override { return m_inner.FindActor(id); }
    CGameActor* GetPlayer() override { return m_inner.GetPlayer(); }
    float GetGroundHeight(float x, float z) override { return m_inner.GetGroundHeight(x, z); }
    // The inner host writes straight into the caller's three floats, so an override can read or
    // replace them after passing the call on.
    void GetLightAtPos(const C3dVector& pos, float& red, float& green, float& blue) override {
        m_inner.GetLightAtPos(pos, red, green, blue);
    }
    void CellToWorld(int x, int y, float* wx, float* wz) override { m_inner.CellToWorld(x, y, wx, wz); }
    // The output pointers go through unchecked; what a null one does is up to the inner host.
    void WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) override {
        m_inner.WorldToCellSub(wx, wz, x, y, subX, subY);
    }
    float GetCellSize() override { return m_inner.GetCellSize(); }
    void CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) override {
        m_inner.CellSubToWorld(x, y, subX, subY, wx, wz);
    }
    // Nothing is kept or deleted here, so whatever ownership the inner host takes is the same as
    // without the wrapper.
    void AddWorldObject(CSceneObject* object) override { m_inner.AddWorldObject(object); }
    // An override that wants the new effect has to take it from the inner host's return value and
    // must return that same pointer, or the caller works with a different object from the one the
    // inner host made.
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        return m_inner.CreateEffect(owner, effectId, offset);
    }
    bool ShowEffects() override { return m_inner.ShowEffects(); }
    void PlayWave(const char* fileName, const C3dVector& offset) override { m_inner.PlayWave(fileName, offset); }
    void ClearUseItemPending() override { m_inner.ClearUseItemPending(); }
    void SetFollowTimers(std::uint32_t a, std::uint32_t b) override { m_inner.SetFollowTimers(a, b); }
    void ClearCompanionMoves() override { m_inner.ClearCompanionMoves(); }
    bool IsFreeAttackMap() override { return m_inner.IsFreeAttackMap(); }
    bool PickOrderFlagsEqual() override { return m_inner.PickOrderFlagsEqual(); }
    int GetUserGuildId() override { return m_inner.GetUserGuildId(); }
    void LaunchBullet(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        m_inner.LaunchBullet(from, targetId, value, job);
    }
    void CreateMonsterAttackSprite(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        m_inner.CreateMonsterAttackSprite(from, targetId, value, job);
    }
    void LeaveFadingCopy(const CGameActor& actor) override { m_inner.LeaveFadingCopy(actor); }
    // The bytes belong to the caller. A test that checks packets later should copy length bytes
    // during the call instead of storing the pointer.
    void SendPacket(const void* data, int length) override { m_inner.SendPacket(data, length); }
    // As a parameter, uv[8] is a plain pointer: the compiler doesn't check the count, so an
    // override that reads it relies on the caller for eight floats.
    void DrawCellDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, const char* texture,
                       const float uv[8]) override {
        m_inner.DrawCellDecal(view, x, y, colour, texture, uv);
    }
    CGameActor* FindGroundSkill(std::uint32_t id) override { return m_inner.FindGroundSkill(id); }
    bool FindGroundItem(std::uint32_t id, C3dVector* pos) override { return m_inner.FindGroundItem(id, pos); }
    void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) override {
        m_inner.LaunchEffectAtPos(pos, effectId, frames);
    }
    // A virtual call separate from LaunchEffectAtPos, so a test that counts effects launched at a
    // position has to override both.
    void LaunchEffectAtPosWithValue(const C3dVector& pos, int effectId, int frames, float value) override {
        m_inner.LaunchEffectAtPosWithValue(pos, effectId, frames, value);
    }
    int GetEffectLife(int effectId) override { return m_inner.GetEffectLife(effectId); }
    void WorldToCell(float wx, float wz, int* x, int* y) override { m_inner.WorldToCell(wx, wz, x, y); }
    void GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x, int* y) override {
        m_inner.GetApproachCell(fromX, fromZ, targetX, targetZ, range, x, y);
    }
    void StepCellToward(int targetX, int targetY, int* x, int* y) override {
        m_inner.StepCellToward(targetX, targetY, x, y);
    }
    bool IsPickupPending(std::uint32_t itemId) override { return m_inner.IsPickupPending(itemId); }
    void AddPickupPending(std::uint32_t itemId) override { m_inner.AddPickupPending(itemId); }
    int GetAimedSkillRange() override { return m_inner.GetAimedSkillRange(); }
    void MakeWindowAndSend(int windowId, int message, std::intptr_t value) override {
        m_inner.MakeWindowAndSend(windowId, message, value);
    }
    std::string GetActorName(std::uint32_t id) override { return m_inner.GetActorName(id); }
    void AddChatLine(const char* text, std::uint32_t colour, int type) override {
        m_inner.AddChatLine(text, colour, type);
    }
    bool HidesNumbers() override { return m_inner.HidesNumbers(); }
    bool ShowsPartyMarks() override { return m_inner.ShowsPartyMarks(); }
    void OnActorDies(std::uint32_t id) override { m_inner.OnActorDies(id); }
    void CapViewDistance(float distance) override { m_inner.CapViewDistance(distance); }
    void ClearItemActionLock() override { m_inner.ClearItemActionLock(); }
    // CreateMsgBalloon and CreateEmotion also return attached sprites but are forwarded on their
    // own, so overriding this one doesn't catch theirs.
    CAttachedSprite* CreateAttachedSprite(int kind, const C3dVector& pos, std::uint32_t ownerId) override {
        return m_inner.CreateAttachedSprite(kind, pos, ownerId);
    }
    CAttachedSprite* CreateMsgBalloon(const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) override {
        return m_inner.CreateMsgBalloon(pos, colour, ownerId);
    }
    CAttachedSprite* CreateEmotion(const C3dVector& pos, int number, std::uint32_t ownerId) override {
        return m_inner.CreateEmotion(pos, number, ownerId);
    }
    // An override should read what it needs from the object before passing the call on, as the
    // pointer may no longer be valid afterwards.
    void DeleteWorldObject(CSceneObject* object) override { m_inner.DeleteWorldObject(object); }
    bool ShowsBalloons() override { return m_inner.ShowsBalloons(); }
    void SetScreenOverlay(int amount, int mode) override { m_inner.SetScreenOverlay(amount, mode); }
    void SetWeatherDim(bool on) override { m_inner.SetWeatherDim(on); }
    bool ShowsAura() override { return m_inner.ShowsAura(); }
    int LogicTicks() override { return m_inner.LogicTicks(); }
    void OnOwnGaugeClosed() override { m_inner.OnOwnGaugeClosed(); }
    std::vector<std::uint32_t> GetActorIds() override { return m_inner.GetActorIds(); }
    bool IsPvpMap() override { return m_inner.IsPvpMap(); }
    bool FindNpcMark(std::uint32_t id, int* kind, int* state) override { return m_inner.FindNpcMark(id, kind, state); }
    void InsertSceneModel(C3dModelInstance* model) override { m_inner.InsertSceneModel(model); }
    void RemoveSceneModel(C3dModelInstance* model) override { m_inner.RemoveSceneModel(model); }
    void ExtendEffectLife(CSceneObject* effect, int frames) override { m_inner.ExtendEffectLife(effect, frames); }
    // Takes a texture object where DrawCellDecal takes a texture name; a test that watches decals
    // needs both overrides.
    void DrawTextureDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, CTexture* texture,
                          const float uv[8]) override {
        m_inner.DrawTextureDecal(view, x, y, colour, texture, uv);
    }

private:
    // Being a reference, it is bound once in the constructor and can't be pointed at another host
    // later; a different inner host needs a new wrapper.
    CActorHost& m_inner;
};
