// The weather and map-light controller.
#pragma once
#include <string>
#include <utility>
#include <vector>

class CWeatherController {
public:
    // One entry per "weather" line of "etcinfo.txt": map name and weather word.
    void AddWeather(const char* mapName, const char* weather) { m_weatherList.emplace_back(mapName, weather); }

    bool m_lightMapFlag = false;
    std::vector<std::pair<std::string, std::string>> m_weatherList;
};

extern CWeatherController g_weather;
