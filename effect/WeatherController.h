// The weather and map-light controller.
#pragma once

class CWeatherController {
public:
    bool m_lightMapFlag = false;
};

extern CWeatherController g_weather;
