/*
 * Looks up the current map's weather word; the last matching entry in the list wins.
 */
#include "effect/WeatherController.h"

CWeatherController g_weather;

void CWeatherController::StartMapWeather(const char* mapName) {
    m_mapWeather.clear();
    const std::string map = mapName ? mapName : "";
    for (const auto& entry : m_weatherList)
        if (entry.first == map) m_mapWeather = entry.second;
}
