// The camera's user settings: view latitudes (negative degrees) and distances
// outdoors and indoors, their limits, and the fixed-camera switch.
#pragma once

struct CameraSettings {
    float outdoorLatitude = -45.0f;
    float outdoorDistance = 300.0f;
    float indoorLatitude = -45.0f;
    float indoorDistance = 300.0f;
    float minDistance = 230.0f;
    float maxOutdoorDistance = 816.0f;
    float maxIndoorDistance = 300.0f;
    int isFixedCamera = 0;
};

extern CameraSettings g_cameraSettings;
