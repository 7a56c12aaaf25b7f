// Per-map settings the game mode takes from the map's file name: the colour
// behind the scene, the ambience effects, and the camera's start values.
#pragma once
#include <cstdint>

// The background colour (0xAARRGGBB) of a map by its ".rsw" name; 0 for most.
std::uint32_t MapBackgroundColour(const char* mapName);
// The ambience types a map starts with effects on: up to two, -1 for none
// (the name list first, then the instance-map rule).
void MapAmbienceTypes(const char* mapName, int types[2]);

// The camera's start values: the carried latitude and distance clamped for
// an indoor or outdoor map; a view-point entry (values 3, 6, 9) overrides them.
struct CameraStart {
    float latitude;
    float distance;
    float longitude;
    bool setLongitude;
};
CameraStart ComputeCameraStart(bool indoor, float latitude, float distance, const std::int16_t* viewPoint);
