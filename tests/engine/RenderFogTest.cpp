/*
 * Checks how the renderer turns its fog settings into device states. Each test builds a FogFrame,
 * switches fog through SetFog, draws one or more empty scenes and searches the lines the recording
 * device kept. Between steps the tests clear those lines, so that each check sees just the calls
 * of the step before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "tests/engine/RecordingDevice.h"

namespace {

struct FogFrame {
    // Must stay declared before renderer, whose initialiser takes this pointer.
    RecordingDevice* device = new RecordingDevice;
    CRenderer renderer{PF_8888, device};
    explicit FogFrame(bool vertexFog) {
        device->vertexFog = vertexFog;
        renderer.SetScreenSize(800, 600);
        renderer.m_fogStart = 0.2f;
        renderer.m_fogEnd = 0.8f;
        renderer.m_fogColour = 0xFF806040;
        renderer.m_fogDensity = 0.5f;
    }
    // The value of the first setting of a render state, or -1 when it is never set.
    long long State(RenderStateId s) const {
        // The space after the number keeps state 3 from matching state 36. The result is long long
        // so that 0xFF806040 stays positive and -1 cannot be a real 32-bit value.
        const std::string prefix = "rs " + std::to_string(s) + " ";
        for (const std::string& line : device->calls)
            if (line.compare(0, prefix.size(), prefix) == 0) return std::stoll(line.substr(prefix.size()));
        return -1;
    }
    float FloatState(RenderStateId s) const {
        // Float states travel as their raw bits, so the bits are copied back rather than
        // converted. A state that was never set gives 0xFFFFFFFF, which is a NaN and fails any
        // equality check.
        const auto bits = static_cast<std::uint32_t>(State(s));
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    long Count(const std::string& prefix) const {
        return static_cast<long>(std::count_if(device->calls.begin(), device->calls.end(), [&](const std::string& l) {
            return l.compare(0, prefix.size(), prefix) == 0;
        }));
    }
};

TEST(RenderFog, SetFogAppliesTheDeviceStatesOnceAtTheNextFlush) {
    FogFrame f(true);
    f.renderer.SetFog(true);
    EXPECT_EQ(f.device->calls, std::vector<std::string>{"rs 28 1"});
    f.device->calls.clear();
    ASSERT_TRUE(f.renderer.DrawScene());

    // Start and end are fractions of the range from 10 to 1500: 10 + 0.2 * 1490 = 308 and 10 + 0.8
    // * 1490 = 1202.
    EXPECT_FLOAT_EQ(f.FloatState(RS_FOGSTART), 308.0f);
    EXPECT_FLOAT_EQ(f.FloatState(RS_FOGEND), 1202.0f);
    EXPECT_FLOAT_EQ(f.FloatState(RS_FOGDENSITY), 0.5f);
    EXPECT_EQ(f.State(RS_FOGCOLOR), 0xFF806040);
    EXPECT_EQ(f.State(RS_FOGTABLEMODE), FOG_NONE);
    EXPECT_EQ(f.State(RS_FOGVERTEXMODE), FOG_LINEAR);
    EXPECT_EQ(f.State(RS_RANGEFOGENABLE), 1);
    // The transforms come first: world and view identity, then the 15 degree projection of near 10, far 1500.
    const auto& c = f.device->calls;
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[1], "world 0 0 0 1 / 0 0 0");
    EXPECT_EQ(c[2], "view 1 1 1 1 0");
    float expected[4][4];
    // The 0.75 is the screen's height over its width, 600 / 800.
    ASSERT_EQ(BuildProjectionMatrix(expected, 15.0f * 3.141592f / 180.0f, 0.75f, 10.0f, 1500.0f), 0);
    RenderMatrix m;
    std::memcpy(m.m, expected, sizeof expected);
    EXPECT_EQ(c[3], "projection " + RecordingDevice::Diagonal(m));
    // The flush keeps fog on for the opaque lists.
    EXPECT_NE(std::find(c.begin(), c.end(), "rs 28 1"), c.end());

    f.device->calls.clear();
    ASSERT_TRUE(f.renderer.DrawScene());
    // A second scene with unchanged fog must not send the fog states or the projection again.
    EXPECT_EQ(f.Count("rs 36 "), 0);
    EXPECT_EQ(f.Count("projection"), 0);
}

TEST(RenderFog, NoDeviceFogStatesWhenOffOrWithoutVertexFog) {
    struct Case {
        bool vertexFog, enable;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vertexFog);
        FogFrame f(k.vertexFog);
        f.renderer.SetFog(k.enable);
        f.device->calls.clear();
        ASSERT_TRUE(f.renderer.DrawScene());
        EXPECT_EQ(f.Count("rs 36 "), 0);
        EXPECT_EQ(f.Count("rs 28 1"), 0);  // the map is drawn without fog
        // The projection follows the fog switch alone: it is sent even when the device has no
        // vertex fog.
        EXPECT_EQ(f.Count("projection"), k.enable ? 1 : 0);
    }
}

}  // namespace
