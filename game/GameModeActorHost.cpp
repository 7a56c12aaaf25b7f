// What scene objects reach of the game mode while it runs: the camera, its
// messages, the world's actors, ground, map flags and object list, the cell
// mapping, the objects the game mode makes for actors and the options the
// actors read; and the window manager's hide-all cycle that ends and launches
// the user player's effect 164.
#include <memory>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/EffectCarrier.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/EffectAnchor.h"
#include "actor/world/GroundItem.h"
#include "actor/world/GroundSkill.h"
#include "app/config/DisplaySettings.h"
#include "effect/Effect.h"
#include "session/tables/EffectLifeTable.h"
#include "effect/weather/WeatherController.h"
#include "engine/render/ServiceOverlays.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/GameInputKeys.h"
#include "game/GameModeShared.h"
#include "session/GameOptionFlags.h"
#include "game/GameWorldObjects.h"
#include "game/World.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kEffect164 = 164;
// The value of GetHideAllState at which NotifyOwnStateChange leaves the player's effect alone.
constexpr int kAllHidden = 2;
// ForgetCompanion takes these lists as arrays of exactly two ids, so a longer or shorter list
// needs its parameter changed as well.
constexpr int kHomunWindows[] = {WID_HOMUNINFO, WID_HOMUNSKILLLIST};
constexpr int kMerWindows[] = {WID_MERCENARYINFO, WID_MERSKILLLIST};
constexpr std::uint8_t kProgressFinished[2] = {0xF1, 0x02};

// The mode that connected its host last, or null. It is a plain pointer without ownership:
// ConnectActorHost sets it, and DisconnectActorHost clears it only for that same mode.
CGameMode* g_hostMode = nullptr;

// Answers the actors' calls by forwarding them to one game mode, its world and view, or the global
// session, options and window manager. World and view are fetched anew in each call because either
// can be absent. Queries then return a neutral value such as null, 0 or a default camera figure,
// and most actions do nothing.
class CGameModeHost : public CActorHost {
public:
    explicit CGameModeHost(CGameMode& mode) : m_mode(mode) {}
    float GetViewHeading() override { return m_mode.GetView() ? m_mode.GetView()->m_curLongitude : 0.0f; }
    float GetViewLatitude() override { return m_mode.GetView() ? m_mode.GetView()->m_curLatitude : -45.0f; }
    // Without a view the camera defaults are heading 0, latitude -45 and distance 400, so actors
    // can do their angle and distance sums without testing for a view.
    float GetViewDistance() override { return m_mode.GetView() ? m_mode.GetView()->m_curDistance : 400.0f; }
    // Hands out the address of the view's matrix, not a copy, so callers must test for null and
    // should not keep the pointer beyond the view.
    const C3dMatrix* GetViewMatrix() override {
        return m_mode.GetView() ? &m_mode.GetView()->GetViewMatrix() : nullptr;
    }
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        return m_mode.SendMsg(message, a, b, c);
    }
    CGameActor* FindActor(std::uint32_t id) override {
        return m_mode.GetWorld() ? m_mode.GetWorld()->FindActor(id) : nullptr;
    }
    CGameActor* GetPlayer() override { return m_mode.GetWorld() ? m_mode.GetWorld()->m_player : nullptr; }
    float GetGroundHeight(float x, float z) override {
        const CWorld* world = m_mode.GetWorld();
        return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
    }
    // The three colours are written only when lightmaps are on and the ground has a colour grid.
    // Otherwise they keep what the caller put in, so the caller must set them to a usable default
    // first.
    void GetLightAtPos(const C3dVector& pos, float& red, float& green, float& blue) override {
        CWorld* world = m_mode.GetWorld();
        const CGround* ground = world ? world->GetGround() : nullptr;
        if (!g_isLightmap || !ground || !ground->HasColourGrid()) return;
        int x = -1, y = -1;
        m_mode.WorldToCell(pos.x, pos.z, &x, &y);
        ground->GetColourAt(x, y, red, green, blue);
    }
    void CellToWorld(int x, int y, float* wx, float* wz) override { m_mode.CellToWorld(x, y, wx, wz); }
    void WorldToCellSub(float wx, float wz, int* x, int* y, int* subX, int* subY) override {
        m_mode.WorldToCellSub(wx, wz, x, y, subX, subY);
    }
    void CellSubToWorld(int x, int y, int subX, int subY, float* wx, float* wz) override {
        m_mode.CellSubToWorld(x, y, subX, subY, wx, wz);
    }
    // Falls back to 5 units per cell when there is no world or no map attributes, so that a caller
    // dividing by the size does not meet a zero.
    float GetCellSize() override {
        const CWorld* world = m_mode.GetWorld();
        return world && world->m_attr ? static_cast<float>(world->m_attr->m_cellSize) : 5.0f;
    }
    // The caller gives the object up here. Without a world it is deleted at once, so the pointer
    // must not be used after the call unless a world is known to exist.
    void AddWorldObject(CSceneObject* object) override {
        if (m_mode.GetWorld()) m_mode.AddWorldObject(object);
        else delete object;
    }
    bool ShowEffects() override { return g_session.isEffectOn != 0; }
    // Creates and initialises the effect but does not itself put it into the world; the caller
    // receives the raw pointer and has to see to that.
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        return effect;
    }
    int GetEffectLife(int effectId) override { return EffectLifeOf(effectId); }
    // The cast lets callers pass any scene object: null or something other than a CEffect is
    // ignored. The frames are added to the life, so 30 extended by 10 gives 40.
    void ExtendEffectLife(CSceneObject* object, int frames) override {
        if (auto* effect = dynamic_cast<CEffect*>(object)) effect->m_life += frames;
    }
    int LogicTicks() override { return g_frameTickCount; }
    void ClearUseItemPending() override { m_mode.m_useItemPending = 0; }
    void SendPacket(const void* data, int length) override { CGameMode::SendPacket(data, length); }
    CGameActor* FindGroundSkill(std::uint32_t id) override {
        return m_mode.GetWorld() ? m_mode.GetWorld()->FindGroundSkill(id) : nullptr;
    }
    // The insertion is dropped silently when the world, the model or the scene graph is absent,
    // and the caller is not told.
    void InsertSceneModel(C3dModelInstance* model) override {
        CWorld* world = m_mode.GetWorld();
        if (world && model && world->GetSceneGraph()) world->m_root.InsertModel(model, 0);
    }
    void RemoveSceneModel(C3dModelInstance* model) override {
        if (CWorld* world = m_mode.GetWorld()) world->m_root.RemoveObject(model, 0);
    }
    void DrawTextureDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, CTexture* texture,
                          const float uv[8]) override {
        CGround* ground = m_mode.GetWorld() ? m_mode.GetWorld()->GetGround() : nullptr;
        if (ground && texture) ground->DrawCellDecal(view, x, y, colour, texture, uv);
    }
    void PlayWave(const char* fileName, const C3dVector& offset) override {
        CSoundMgr::PlayWave(fileName, offset.x, offset.y, offset.z, 250.0f, 40.0f, 1.0f);
    }
    // The position is written only when the item is found; on false it stays as the caller left
    // it.
    bool FindGroundItem(std::uint32_t id, C3dVector* pos) override {
        const CGroundItem* item = m_mode.GetWorld() ? m_mode.GetWorld()->FindGroundItem(id) : nullptr;
        if (!item) return false;
        *pos = item->m_pos;
        return true;
    }
    void WorldToCell(float wx, float wz, int* x, int* y) override { m_mode.WorldToCell(wx, wz, x, y); }
    void GetApproachCell(float fromX, float fromZ, float targetX, float targetZ, int range, int* x,
                         int* y) override {
        m_mode.GetApproachCell(fromX, fromZ, targetX, targetZ, range, x, y);
    }
    void StepCellToward(int targetX, int targetY, int* x, int* y) override {
        m_mode.StepCellToward(targetX, targetY, x, y);
    }
    bool IsPickupPending(std::uint32_t id) override { return m_mode.IsPickupPending(id); }
    void AddPickupPending(std::uint32_t id) override { m_mode.AddPickupPending(id); }
    void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) override {
        LaunchEffectAtPosWithValue(pos, effectId, frames, 0.0f);
    }
    void LaunchEffectAtPosWithValue(const C3dVector& pos, int effectId, int frames, float value) override {
        // Tested before the anchor is created, so nothing is allocated without a world and the
        // anchor can still be used after it has been added.
        if (!m_mode.GetWorld()) return;
        auto* anchor = new CEffectAnchor;
        m_mode.AddWorldObject(anchor);
        C3dVector at = pos;
        // The message carries the position as the address of the local copy, cast to an integer.
        // That address is valid only until this method returns.
        anchor->Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), effectId, frames, value);
    }
    int GetAimedSkillRange() override { return m_mode.m_skillTargetRange; }
    void MakeWindowAndSend(int windowId, int message, std::intptr_t value) override {
        if (UIWindow* wnd = windowMgr.MakeWindow(windowId)) wnd->SendMsg(nullptr, message, value, 0, 0);
    }
    void DrawCellDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, const char* texture,
                       const float uv[8]) override {
        CGround* ground = m_mode.GetWorld() ? m_mode.GetWorld()->GetGround() : nullptr;
        // The texture is looked up by name on each draw; DrawTextureDecal is the variant for
        // callers that already hold a texture.
        if (ground) ground->DrawCellDecal(view, x, y, colour, g_texMgr.GetTexture(texture, false), uv);
    }
    // The mark is an array of 16-bit values whose third and fourth entries give kind and state.
    // Both outputs stay untouched when the id has no mark.
    bool FindNpcMark(std::uint32_t id, int* kind, int* state) override {
        const std::int16_t* mark = m_mode.FindNpcMark(id);
        if (!mark) return false;
        *kind = mark[2];
        *state = mark[3];
        return true;
    }
    void SetWeatherDim(bool on) override {
        if (on) g_weather.BeginDim();
        else g_weather.EndDim();
    }
    // -1 keeps a timer.
    void SetFollowTimers(std::uint32_t a, std::uint32_t b) override {
        // The casts turn the unsigned arguments back into signed ones, so 0xFFFFFFFF arrives as
        // -1, the value that keeps a timer.
        m_mode.SetFollowTimers(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
    }
    void ClearCompanionMoves() override {
        // Only orders with a pending move lose their cell and pending mark. Their other fields,
        // the target among them, are kept.
        for (CGameMode::CompanionOrder& order : m_mode.m_companionOrders)
            if (order.movePending) order.x = order.y = order.movePending = 0;
    }
    bool IsFreeAttackMap() override { return g_session.IsFreeAttackMap(); }
    // Shift held against the attack-without-Shift option.
    bool PickOrderFlagsEqual() override { return (g_pickShiftHeld != 0) == (g_optionFlags.m_isNoShift != 0); }
    int GetUserGuildId() override {
        const CWorld* world = m_mode.GetWorld();
        return world && world->m_player ? world->m_player->GetGuildId() : 0;
    }
    void LaunchBullet(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        ::LaunchBullet(m_mode.GetWorld(), from, targetId, value, job);
    }
    void CreateMonsterAttackSprite(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        (void)from, (void)value;
        ::CreateMonsterAttackSprite(m_mode.GetWorld(), targetId, job);
    }
    void LeaveFadingCopy(const CGameActor& actor) override { CreateFadingObject(m_mode.GetWorld(), actor); }
    std::string GetActorName(std::uint32_t id) override { return m_mode.GetActorName(id); }
    void AddChatLine(const char* text, std::uint32_t colour, int type) override {
        ShowChatLine(text, colour, type);
    }
    bool HidesNumbers() override { return g_session.IsFreeAttackMap() || g_session.GetMapFlag2() != 0; }
    bool ShowsPartyMarks() override { return IsPvpMap(); }
    // Runs for any dying actor, not only companions: both orders are checked for it as a target.
    // Index 0 is the homunculus and index 1 the mercenary, matching the order of
    // m_companionOrders.
    void OnActorDies(std::uint32_t id) override {
        ForgetCompanion(0, id, g_session.IsOwnHomunculus(static_cast<int>(id)), kHomunWindows);
        ForgetCompanion(1, id, g_session.IsOwnMercenary(static_cast<int>(id)), kMerWindows);
    }
    // Lowers the current and the wanted distance separately and never raises either. With a cap of
    // 250, a current 300 and wanted 200 become 250 and 200.
    void CapViewDistance(float distance) override {
        CView* view = m_mode.GetView();
        if (!view) return;
        if (view->m_curDistance > distance) view->m_curDistance = distance;
        if (view->m_wantedDistance > distance) view->m_wantedDistance = distance;
    }
    void ClearItemActionLock() override { m_mode.m_actionLock = 0; }
    CAttachedSprite* CreateAttachedSprite(int kind, const C3dVector& pos, std::uint32_t ownerId) override {
        return ::CreateAttachedSprite(m_mode.GetWorld(), kind, pos, ownerId);
    }
    CAttachedSprite* CreateMsgBalloon(const C3dVector& pos, std::uint32_t colour, std::uint32_t ownerId) override {
        return ::CreateMsgBalloon(m_mode.GetWorld(), pos, colour, ownerId);
    }
    CAttachedSprite* CreateEmotion(const C3dVector& pos, int number, std::uint32_t ownerId) override {
        return ::CreateEmotion(m_mode.GetWorld(), pos, number, ownerId);
    }
    void DeleteWorldObject(CSceneObject* object) override {
        if (CWorld* world = m_mode.GetWorld()) world->DeleteObject(object);
    }
    // The miss-balloon option.
    bool ShowsBalloons() override { return g_session.m_bMakeMissEffect != 0; }
    // The distortion of the screen after the scene: frames and mode.
    void SetScreenOverlay(int amount, int mode) override {
        g_screenDistortFrames = amount;
        g_screenDistortMode = mode;
    }
    bool ShowsAura() override { return g_optionFlags.m_isAuraOn != 0; }
    // The session flag makes this a one-time step: the packet goes out only while the bar is
    // marked as on, and clearing the flag stops a second call from sending it again.
    void OnOwnGaugeClosed() override {
        if (!g_session.m_isProgressBarOn) return;
        CGameMode::SendPacket(kProgressFinished, sizeof kProgressFinished);
        g_session.m_isProgressBarOn = 0;
    }
    // Returns a snapshot of ids instead of pointers, so the caller can go on while the actor list
    // changes. Each id should be looked up again with FindActor and the result tested for null.
    std::vector<std::uint32_t> GetActorIds() override {
        std::vector<std::uint32_t> ids;
        if (const CWorld* world = m_mode.GetWorld())
            for (const CGameActor* actor : world->m_actors) ids.push_back(actor->m_id);
        return ids;
    }
    bool IsPvpMap() override {
        const CWorld* world = m_mode.GetWorld();
        return world && (world->m_isPvpMap || world->m_mapFlag3);
    }

private:
    // The companion order aimed at a dying actor goes; a dying own companion closes its windows,
    // loses its AI command and is absent.
    void ForgetCompanion(int kind, std::uint32_t id, bool own, const int (&windows)[2]) {
        CGameMode::CompanionOrder& order = m_mode.m_companionOrders[kind];
        // This comes before the ownership test because an order may aim at a foreign actor, whose
        // death must release it too.
        if (order.target == id) order = CGameMode::CompanionOrder();
        if (!own) return;
        for (int window : windows)
            if (windowMgr.GetWindow(window)) windowMgr.DeleteWindow(window);
        if (kind == 0) {
            g_session.ClearHomunAiMsg();
            g_session.m_isHomunculusPresent = 0;
        } else {
            g_session.ClearMerAiMsg();
            g_session.m_isMercenaryPresent = 0;
        }
    }

    // The mode owns this host through m_actorHost, so the reference holds as long as the host is
    // destroyed no later than the mode.
    CGameMode& m_mode;
};

}  // namespace

CGameMode* CGameMode::GetHostMode() { return g_hostMode; }

// Works on the connected mode, not on the object it is called through. A call with false ends the
// effect and forgets it; a later call with true launches a new one and remembers it for
// NotifyOwnStateChange.
void CGameMode::CycleHideAllEffect(bool launch) {
    CWorld* world = g_hostMode ? g_hostMode->GetWorld() : nullptr;
    CUserPlayer* player = world ? world->m_player : nullptr;
    if (!player) return;
    // The player keeps the column's effect it launched at its creation; the windows' cycle replaces it.
    if (!launch) {
        player->SendMsg(nullptr, AM_END_EFFECT, kEffect164, 0, 0);
        player->m_spawnEffect = nullptr;
        return;
    }
    player->m_spawnEffect = player->LaunchEffect(kEffect164);
}

// The mode keeps ownership in m_actorHost while SetActorHost receives only a raw pointer, so the
// host is stored before it is registered. A mode connecting later takes over from the earlier one.
void CGameMode::ConnectActorHost() {
    auto host = std::make_unique<CGameModeHost>(*this);
    m_actorHost = std::move(host);
    SetActorHost(m_actorHost.get());
    g_hostMode = this;
}

void CGameMode::DisconnectActorHost() {
    // Protects a newer connection: if mode A connects, then mode B, a disconnect of A changes
    // nothing and B's host stays registered.
    if (g_hostMode != this) return;
    // Unregistering comes before the reset, so the registered pointer never refers to a destroyed
    // host.
    SetActorHost(nullptr);
    g_hostMode = nullptr;
    m_actorHost.reset();
}

void CGameMode::NotifyOwnStateChange(std::uint32_t id) {
    if (windowMgr.GetHideAllState() == kAllHidden || id != static_cast<std::uint32_t>(g_session.m_userActorId)) return;
    CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    CSceneObject* column = player ? player->m_spawnEffect : nullptr;
    // The remembered pointer may outlive its effect, so the player is asked whether it still holds
    // that object before anything is sent to it.
    if (!column || !player->HasEffectObject(column)) return;
    column->SendMsg(nullptr, AM_EFFECT_PRESET, 1, 0, 0);
}
