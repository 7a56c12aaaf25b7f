/*
 * Moves three light factors a small step per Update, mixes them with the ambient into the colours
 * stored in g_sceneLight, and launches weather effects on the current player. The launchers of
 * lasting effects first ask MayLaunch, then LaunchOnPlayer stores the player and returns the
 * effect to track. Fireworks skip that rule and leave the tracked effect alone. The tracked
 * pointer is not owned, so DropGoneEffect has to run before it is followed.
 */
#include "effect/weather/WeatherController.h"

#include <cstdint>
#include <iterator>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "engine/math/Trig.h"
#include "engine/scene/SceneLight.h"

CWeatherController g_weather;

namespace {

constexpr int kSnowEffect = 162;
constexpr int kSakuraEffect = 163;
constexpr int kMapleLeavesEffect = 333;
constexpr int kFireworksEffect = 301;
constexpr int kFirecrackerEffect = 297;
constexpr int kFirecrackerCount = 160;
// A tracked effect with this many frames left or fewer is fading out.
constexpr int kFadeFrames = 300;
constexpr float kLightStep = 0.005f;
constexpr float kDimFloor = 0.5f;
constexpr float kBlinkLow = 0.2f;
constexpr std::int32_t kBlinkPeriod = 3;
constexpr std::int32_t kBlinkCounts = 1000;
// Map ambience by type; -1 launches nothing.
constexpr int kMapEffects[] = {229, 230, 233, 515, 516, 592, -1, 697, 698, 945};

}  // namespace

void CWeatherController::Update() {
    // Dimming lowers only the first two factors, so the third keeps its level and the light
    // changes hue. From 1.0 to 0.5 in steps of 0.005 takes about 100 updates.
    if (m_dim) {
        for (int i = 0; i < 2; ++i)
            if (m_lightFactor[i] > kDimFloor) m_lightFactor[i] -= kLightStep;
    } else {
        for (int i = 0; i < 3; ++i)
            if (m_lightFactor[i] < 1.0f && m_lightFactor[i] < m_lightTarget[i]) m_lightFactor[i] += kLightStep;
    }
    if (m_blink) {
        if (++m_blinkCount % kBlinkPeriod == 0) {
            // The first factor decides for all three, which puts them back in step even after
            // dimming. Having been set to exactly kBlinkLow it fails the test, so the next turn
            // goes to 1.0.
            const float next = m_lightFactor[0] > kBlinkLow ? kBlinkLow : 1.0f;
            for (float& factor : m_lightFactor) factor = next;
        }
        if (m_blinkCount >= kBlinkCounts) m_blink = false;
    }
    DropGoneEffect();
    // Ambient and diffuse add like two lights, never above 1.
    for (int i = 0; i < 3; ++i) {
        // Ambient 0.4 with factor 0.5 gives 1 - 0.6 * 0.5 = 0.7. A factor of 1 gives full light
        // whatever the ambient.
        m_resultColor[i] = 1.0f - (1.0f - m_ambient[i]) * (1.0f - m_lightFactor[i]);
        g_sceneLight.effectiveLight[i] = m_resultColor[i];
        g_sceneLight.mapLight[i] = m_ambient[i];
    }
}

void CWeatherController::StartSnow() {
    if (MayLaunch()) m_weatherEffect = LaunchOnPlayer(kSnowEffect);
}

void CWeatherController::FadeOutEffect() {
    DropGoneEffect();
    // Exactly 300 frames are then left, which MayLaunch already refuses, so no new weather starts
    // until this effect is gone or forgotten.
    if (m_weatherEffect) m_weatherEffect->m_life = m_weatherEffect->m_frame + kFadeFrames;
}

void CWeatherController::AddWeather(const std::string& mapName, const std::string& weather) {
    m_weatherList.push_back({mapName, weather});
}

C3dVector& CWeatherController::GetLightDirection(C3dVector& out) const {
    out = {1000.0f * GetCosByDegree(90), -1000.0f * GetSinByDegree(90), 0.0f};
    return out;
}

void CWeatherController::StartMapWeather(const std::string& mapName) {
    if (!ActorHost().ShowEffects()) return;
    for (const WeatherEntry& entry : m_weatherList) {
        if (entry.m_mapName != mapName) continue;
        if (entry.m_weather == "snow") StartSnow();
        else if (entry.m_weather == "sakura") StartSakura();
        else if (entry.m_weather == "pokjuk") LaunchFireworks();
    }
}

void CWeatherController::StartSakura() {
    if (MayLaunch()) m_weatherEffect = LaunchOnPlayer(kSakuraEffect);
}

void CWeatherController::StartMapleLeaves() {
    if (MayLaunch()) m_weatherEffect = LaunchOnPlayer(kMapleLeavesEffect);
}

void CWeatherController::StartMapEffect(int type) {
    if (!MayLaunch()) return;
    // The range test comes before the table is read, so a type outside 0 to 9 ends up as -1, just
    // like type 6.
    const int effectId = type >= 0 && type < static_cast<int>(std::size(kMapEffects)) ? kMapEffects[type] : -1;
    if (effectId < 0) {
        TakePlayer();
        return;
    }
    m_weatherEffect = LaunchOnPlayer(effectId);
}

void CWeatherController::LaunchFireworks() {
    TakePlayer();
    if (!m_player) return;
    m_player->LaunchEffect(kFireworksEffect);
    for (int i = 0; i < kFirecrackerCount; ++i) m_player->LaunchEffect(kFirecrackerEffect);
}

void CWeatherController::TakePlayer() {
    m_player = ActorHost().GetPlayer();
    m_playerId = m_player ? m_player->m_id : 0;
}

// Only the world's current player is ever touched: the stored pointer is
// compared, never followed, until it matches the live one by address and id.
CGameActor* CWeatherController::LivePlayer() const {
    CGameActor* current = ActorHost().GetPlayer();
    return current && current == m_player && current->m_id == m_playerId ? current : nullptr;
}

// A replaced (or deleted) player carries nothing any more, and the tracked
// effect is followed only while the live player still carries it.
void CWeatherController::DropGoneEffect() {
    if (!m_weatherEffect) return;
    CGameActor* player = LivePlayer();
    if (!player || !player->HasEffectObject(m_weatherEffect)) m_weatherEffect = nullptr;
}

bool CWeatherController::MayLaunch() {
    DropGoneEffect();
    if (!m_weatherEffect) return true;
    // Widened to 64 bits before subtracting, so extreme life or frame values cannot overflow.
    const std::int64_t left = static_cast<std::int64_t>(m_weatherEffect->m_life) - m_weatherEffect->m_frame;
    return left > kFadeFrames;
}

CEffect* CWeatherController::LaunchOnPlayer(int effectId) {
    TakePlayer();
    // The cast gives null when the launch returns nothing or an object that is not a CEffect; then
    // nothing is tracked.
    return m_player ? dynamic_cast<CEffect*>(m_player->LaunchEffect(effectId)) : nullptr;
}
