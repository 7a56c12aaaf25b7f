#include "effect/WeatherController.h"

CWeatherController g_weather;
