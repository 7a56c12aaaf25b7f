// The weather and map-light controller.
#pragma once
#include <string>
#include <utility>
#include <vector>

class CWeatherController {
public:
    // One entry per "weather" line of "etcinfo.txt": map name and weather word.
    void AddWeather(const char* mapName, const char* weather) { m_weatherList.emplace_back(mapName, weather); }

    // The map's listed weather word, empty when the map has none.
    void StartMapWeather(const char* mapName);
    // Snow on the user's player unless it already snows.
    void StartSnow() { m_isSnowing = true; }
    // Lets the current weather effect end.
    void FadeOutEffect() { m_isSnowing = false; }
    // Drops the tracked effect without touching it.
    void ForgetEffect() { m_trackedEffect = -1; }
    // The map ambience of that type becomes the tracked effect.
    void StartMapEffect(int type) { m_trackedEffect = type; }
    void LaunchFireworks() { ++m_fireworksLaunched; }

    bool m_lightMapFlag = false;
    std::vector<std::pair<std::string, std::string>> m_weatherList;
    std::string m_mapWeather;   // the weather word started for the current map
    int m_trackedEffect = -1;   // the ambience type tracked, -1 none
    bool m_isSnowing = false;
    int m_fireworksLaunched = 0;
};

extern CWeatherController g_weather;
