// What scene objects reach of the game mode while it runs: the camera, its
// messages, the world's actors, ground and object list, the cell mapping and
// the session's effect option; and the window manager's hide-all hook that
// ends and launches the user player's effect 164.
#include <memory>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/EffectCarrier.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/EffectAnchor.h"
#include "actor/world/GroundItem.h"
#include "actor/world/GroundSkill.h"
#include "app/startup/DisplaySettings.h"
#include "effect/Effect.h"
#include "effect/EffectLifeTable.h"
#include "effect/WeatherController.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/Ground.h"
#include "engine/scene/View.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "game/World.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kEffect164 = 164;
constexpr int kAllHidden = 2;

CGameMode* g_hostMode = nullptr;

class CGameModeHost : public CActorHost {
public:
    explicit CGameModeHost(CGameMode& mode) : m_mode(mode) {}
    float GetViewHeading() override { return m_mode.GetView() ? m_mode.GetView()->m_curLongitude : 0.0f; }
    float GetViewDistance() override { return m_mode.GetView() ? m_mode.GetView()->m_curDistance : 400.0f; }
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
    float GetCellSize() override {
        const CWorld* world = m_mode.GetWorld();
        return world && world->m_attr ? static_cast<float>(world->m_attr->m_cellSize) : 5.0f;
    }
    void AddWorldObject(CSceneObject* object) override {
        if (m_mode.GetWorld()) m_mode.AddWorldObject(object);
        else delete object;
    }
    bool ShowEffects() override { return g_session.isEffectOn != 0; }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        return effect;
    }
    int GetEffectLife(int effectId) override { return EffectLifeOf(effectId); }
    void ExtendEffectLife(CSceneObject* object, int frames) override {
        if (auto* effect = dynamic_cast<CEffect*>(object)) effect->m_life += frames;
    }
    int LogicTicks() override { return g_frameTickCount; }
    void ClearUseItemPending() override { m_mode.m_useItemPending = 0; }
    void SendPacket(const void* data, int length) override { CGameMode::SendPacket(data, length); }
    CGameActor* FindGroundSkill(std::uint32_t id) override {
        return m_mode.GetWorld() ? m_mode.GetWorld()->FindGroundSkill(id) : nullptr;
    }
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
        if (!m_mode.GetWorld()) return;
        auto* anchor = new CEffectAnchor;
        m_mode.AddWorldObject(anchor);
        C3dVector at = pos;
        anchor->Launch(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), effectId, frames, value);
    }
    int GetAimedSkillRange() override { return m_mode.m_skillTargetRange; }
    void MakeWindowAndSend(int windowId, int message, std::intptr_t value) override {
        if (UIWindow* wnd = windowMgr.MakeWindow(windowId)) wnd->SendMsg(nullptr, message, value, 0, 0);
    }
    void DrawCellDecal(const C3dMatrix& view, int x, int y, std::uint32_t colour, const char* texture,
                       const float uv[8]) override {
        CGround* ground = m_mode.GetWorld() ? m_mode.GetWorld()->GetGround() : nullptr;
        if (ground) ground->DrawCellDecal(view, x, y, colour, g_texMgr.GetTexture(texture, false), uv);
    }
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

private:
    CGameMode& m_mode;
};

// The windows are hidden (launch false) or shown again (launch true).
void OnHideAll(bool launch) {
    CWorld* world = g_hostMode ? g_hostMode->GetWorld() : nullptr;
    CUserPlayer* player = world ? world->m_player : nullptr;
    if (!player) return;
    if (!launch) {
        player->SendMsg(nullptr, AM_END_EFFECT, kEffect164, 0, 0);
        g_hostMode->m_ownEffect164 = nullptr;
        return;
    }
    g_hostMode->m_ownEffect164 = player->LaunchEffect(kEffect164);
}

}  // namespace

void CGameMode::ConnectActorHost() {
    m_actorHost = std::make_unique<CGameModeHost>(*this);
    SetActorHost(m_actorHost.get());
    g_hostMode = this;
    windowMgr.SetHideAllEffectHook(OnHideAll);
}

void CGameMode::DisconnectActorHost() {
    if (g_hostMode != this) return;
    SetActorHost(nullptr);
    windowMgr.SetHideAllEffectHook(nullptr);
    g_hostMode = nullptr;
    m_actorHost.reset();
    m_ownEffect164 = nullptr;
}

void CGameMode::NotifyOwnStateChange(std::uint32_t id) {
    if (windowMgr.GetHideAllState() == kAllHidden || id != static_cast<std::uint32_t>(g_session.m_userActorId)) return;
    CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || !m_ownEffect164 || !player->HasEffectObject(m_ownEffect164)) return;
    m_ownEffect164->SendMsg(nullptr, AM_EFFECT_PRESET, 1, 0, 0);
}
