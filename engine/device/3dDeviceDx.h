// The DirectX side of the 3D device, for engine/device/, the render device
// backing and tests only: the DirectDraw 7 / Direct3D 7 headers, the Z-buffer
// format choice and the screen format as a DirectDraw pixel format.
#pragma once
#include "engine/device/3dDevice.h"
#include "platform/win/Win.h"
#include <ddraw.h>
#include <d3d.h>

// Z-buffer enumeration: context is a ZFormatChoice. The first 16-bit match
// wins, else the last match.
struct ZFormatChoice {
    DWORD wantedFlags = 0;
    bool found = false;
    DDPIXELFORMAT format{};
};
HRESULT CALLBACK ChooseZBufferFormat(DDPIXELFORMAT* format, void* context);

// The pixel format the screen format was read from, field for field.
DDPIXELFORMAT ToPixelFormat(const ScreenFormat& format);
