// The weather and map-light controller: it keeps the current map's light
// (dimmed by the user's own status, recomputed every game-mode pass and handed
// to ground and model drawing) and launches the map's weather effects on the
// user's player, tracking the lasting one so it can be faded out. One object,
// g_weather, for the whole run. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

class CEffect;
class CGameActor;

// One "weather" record of "etcinfo.txt", both words in lower case.
struct WeatherEntry {
    std::string m_mapName;
    std::string m_weather;
};

class CWeatherController {
public:
    // Once per game-mode pass, after the logic ticks: light factors, the tracked
    // effect, the result colour; the drawing takes the result and the ambient.
    void Update();

    // Snow (162) on the user's player under the launch rule.
    void StartSnow();
    // The tracked effect ends 300 frames later; nothing without one.
    void FadeOutEffect();
    // The tracked effect is no longer tracked; the effect itself runs on.
    void ForgetEffect() { m_weatherEffect = nullptr; }
    void AddWeather(const std::string& mapName, const std::string& weather);
    // The light vector of 3D model actors and the sky's sun; returns out.
    C3dVector& GetLightDirection(C3dVector& out) const;
    // Starts what the list names for the map (exact byte compare), only while effects are shown.
    void StartMapWeather(const std::string& mapName);
    // Cherry-blossom petals (163) under the launch rule.
    void StartSakura();
    // Maple leaves (333) under the launch rule.
    void StartMapleLeaves();
    // As FadeOutEffect: the tracked effect ends 300 frames later.
    void Extend() { FadeOutEffect(); }
    // The map ambience of a type 0-9 under the launch rule; type 6 and others launch nothing.
    void StartMapEffect(int type);
    // Effect 301 once and 297 160 times on the user's player; nothing is tracked.
    void LaunchFireworks();
    void BeginDim() { m_dim = true; }
    void EndDim() { m_dim = false; }
    // The light blinks between 0.2 and 1.0 every third update, for 1000 updates.
    void BeginBlink() {
        m_blink = true;
        m_blinkCount = 0;
    }
    void EndBlink() { m_blink = false; }

    bool m_dim = false;
    bool m_blink = false;
    std::int32_t m_blinkCount = 0;
    bool m_lightmapOn = true;  // only stored: a copy of ISLIGHTMAP = 1
    std::vector<WeatherEntry> m_weatherList;
    CGameActor* m_player = nullptr;  // where the last weather effect went; not owned
    float m_lightFactor[3] = {1.0f, 1.0f, 1.0f};
    float m_lightTarget[3] = {0.0f, 0.0f, 0.0f};
    float m_ambient[3] = {0.0f, 0.0f, 0.0f};
    float m_resultColor[3] = {1.0f, 1.0f, 1.0f};
    CEffect* m_weatherEffect = nullptr;  // not owned: the world and the player's list own it
    // The actor id m_player had when it was stored: with the pointer it names the player, so a
    // player deleted with its world (and another made at its address) is never taken for it.
    std::uint32_t m_playerId = 0;

private:
    // Forgets the tracked effect once the player no longer carries it.
    void DropGoneEffect();
    // m_player and its id from the world's current player.
    void TakePlayer();
    // The current player when it is still m_player; null once that one is gone.
    CGameActor* LivePlayer() const;
    // False while the tracked effect is in its last 300 frames.
    bool MayLaunch();
    // The user's player becomes m_player and carries the effect; null when refused.
    CEffect* LaunchOnPlayer(int effectId);
};

extern CWeatherController g_weather;
