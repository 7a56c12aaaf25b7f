/*
 * Defines the single shared camera settings object, starting from the header's defaults.
 */
#include "engine/CameraSettings.h"

CameraSettings g_cameraSettings;
