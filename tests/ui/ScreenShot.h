// The real device for a screenshot of windows drawn through the manager:
// started with its renderer, one frame drawn and read back (and kept as an
// artifact), and on the way out every window removed and the device stopped.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/device/3dDevice.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/Renderer.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIWindowMgr.h"

class ScreenShot {
public:
    // True when the device and its renderer started.
    bool Start(int w, int h) {
        if (m_device.Start(w, h) != 0) return false;
        m_started = true;
        g_renderer = g_3dDevice.CreateRenderer();
        return g_renderer != nullptr;
    }
    // Draws the windows on black and reads the frame back.
    bool Draw(Readback* frame) {
        g_3dDevice.Clear(0xFF000000);
        windowMgr.DrawWindows();
        return g_renderer->DrawScene() && frame->ReadFrame();
    }
    // Draw, and keep the frame under the name.
    bool Take(const std::string& artifact, Readback* frame) {
        if (!Draw(frame)) return false;
        WriteArtifact(artifact, WriteBmp24(frame->width, frame->height, frame->pixels));
        return true;
    }
    ~ScreenShot() {
        windowMgr.RemoveAllWindows();
        ReleaseTextResources();
        if (g_renderer) g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        if (m_started) {
            EXPECT_EQ(m_device.Stop(), 0);
        }
    }

private:
    DeviceWindow m_device;
    bool m_started = false;
};
