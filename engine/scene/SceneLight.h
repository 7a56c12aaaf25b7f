// The light state the ground and the map models are drawn with, set by the
// game tier (weather, blind status, the ground-tint command, the display
// settings). Main thread only, read while drawing.
#pragma once

struct SceneLightState {
    float mapLight[3] = {1, 1, 1};        // the map's light colour
    float effectiveLight[3] = {1, 1, 1};  // the current light colour
    bool useMapLightColour = false;       // draw with mapLight instead of effectiveLight
    bool groundTint = true;               // models take the ground's cell colours
    bool isVoodoo = false;                // faces must lie inside the guard rectangle
};

extern SceneLightState g_sceneLight;

// The light colour drawing multiplies by: mapLight or effectiveLight.
inline const float* CurrentLightColour() {
    return g_sceneLight.useMapLightColour ? g_sceneLight.mapLight : g_sceneLight.effectiveLight;
}
