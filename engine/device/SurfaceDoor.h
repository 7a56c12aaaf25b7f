// The surface calls of the device's private files: creating, locking, filling
// and copying the device's surfaces. The Windows build backs them with
// DirectDraw (SurfaceDoor.cpp); the native build with surfaces in memory
// (host/SurfaceDoor.cpp). Rectangles are in the surface's pixels, right and
// bottom outside; a null rectangle is the whole surface.
#pragma once
#include <cstdint>

#include "engine/device/Texture.h"

struct IDirectDrawSurface7;
struct HDC__;

// Where a locked surface's pixels are. bits is the first pixel of the locked
// rectangle (null while nothing is locked); pitch is the row distance in bytes.
struct SurfaceView {
    void* bits = nullptr;
    long pitch = 0;
    int bitCount = 0;
    unsigned width = 0, height = 0;
};

enum class SurfaceAccess { Read, Write, ReadWrite };

// A plain surface in system memory in the screen's format, with the screen's
// magenta as source key; null without a device.
IDirectDrawSurface7* CreatePlainSurface(unsigned width, unsigned height);
// A managed texture surface in a format of TexelFormat.h (mip levels while
// mip-mapping is on); null without a device or when it cannot be made.
IDirectDrawSurface7* CreateTextureSurface(unsigned width, unsigned height, int format);
void AddSurfaceRef(IDirectDrawSurface7* surface);
// Drops one reference and nulls the pointer.
void ReleaseSurfaceRef(IDirectDrawSurface7*& surface);

// Sizes and depth only (no bits); false when the surface cannot say.
bool DescribeSurface(IDirectDrawSurface7* surface, SurfaceView& view);
// Waits for the lock; false when it fails. Unlock with the same rectangle.
bool LockSurface(IDirectDrawSurface7* surface, const TexRect* rect, SurfaceAccess access, SurfaceView& view);
void UnlockSurface(IDirectDrawSurface7* surface, const TexRect* rect);

// Fills with a pixel in the surface's own format.
bool FillSurface(IDirectDrawSurface7* surface, const TexRect* rect, std::uint32_t pixel);
// Copies source's rectangle scaled into target's rectangle.
bool BltSurface(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
                const TexRect* sourceRect);
// The same, asynchronously where the device can, else waiting.
bool BltSurfaceSoon(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
                    const TexRect* sourceRect);
// Copies source's rectangle unscaled to (x, y), skipping the source's key colour.
bool BltSurfaceKeyed(IDirectDrawSurface7* target, int x, int y, IDirectDrawSurface7* source, const TexRect& sourceRect);
// The next smaller mip level with a reference added, or null.
IDirectDrawSurface7* NextMipLevel(IDirectDrawSurface7* level);

// A GDI device context on the surface; false when there is none (a lost surface).
bool GetSurfaceDC(IDirectDrawSurface7* surface, HDC__** dc);
void ReleaseSurfaceDC(IDirectDrawSurface7* surface, HDC__* dc);
