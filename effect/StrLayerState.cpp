/*
 * Turns the key frames of an STR layer into the state that is played. StrStateOfKey copies an
 * absolute key into a fresh state, and AddStrDelta then adds a delta key to that state in place,
 * so its changes build up from call to call. StrTextureIndex finally reduces the fractional
 * texture frame to a usable index.
 */
#include "effect/StrLayerState.h"

#include <cmath>

namespace {

// A float of a file as a whole number that stays well inside int (NaN counts as 0).
int WholeClamped(double value) {
    // NaN is the one value unequal to itself. It and huge values are caught here because
    // converting them to int is undefined.
    if (!(value == value)) return 0;
    if (value > 1e9) return 1000000000;
    if (value < -1e9) return -1000000000;
    return static_cast<int>(value);
}

float StepTexFrame(float frame, const StrKey& key, int n, int sinceKey) {
    const float s = key.texStepAmount;
    switch (key.texStep) {
    case 1: return frame + key.texture;
    case 2:
        frame += s;
        // Past the end the frame holds at the last texture.
        return frame >= static_cast<float>(n) ? static_cast<float>(n - 1) : frame;
    case 3:
        frame += s;
        if (frame >= static_cast<float>(n) && n > 0)
            frame -= static_cast<float>(n) * std::trunc(frame / static_cast<float>(n));
        return frame;
    case 4:
        frame -= s;
        // One turn is added at most: with 4 textures, 0.5 less 1 becomes 3.5.
        return frame < 0.0f ? frame + static_cast<float>(n) : frame;
    case 5: {
        // Back and forth between 0 and the last texture; with a single texture (or none) frame 0.
        const int m = n - 1;
        if (m <= 0) return 0.0f;
        const int v = WholeClamped(static_cast<double>(frame) + static_cast<double>(sinceKey) * s);
        const int q = v / m;
        // Odd passes run backwards. With 4 textures m is 3, so v 4 shows 2 and v 7 shows 1.
        return static_cast<float>(q % 2 != 0 ? (q + 1) * m - v : v - q * m);
    }
    default: return frame;
    }
}

}  // namespace

StrLayerState StrStateOfKey(const StrKey& key) {
    StrLayerState s;
    s.m_x = key.x;
    s.m_y = key.y;
    s.m_u = key.uv[0];
    s.m_v = key.uv[1];
    s.m_uSize = key.uv[2];
    s.m_vSize = key.uv[3];
    s.m_u2 = key.uv2[0];
    s.m_v2 = key.uv2[1];
    s.m_uSize2 = key.uv2[2];
    s.m_vSize2 = key.uv2[3];
    for (int i = 0; i < 4; ++i) {
        s.m_cornerX[i] = key.cornerX[i];
        s.m_cornerY[i] = key.cornerY[i];
        s.m_color[i] = key.colour[i];
    }
    s.m_texFrame = key.texture;
    s.m_texAnimMode = key.texStep;
    s.m_texAnimSpeed = key.texStepAmount;
    s.m_angle = key.rotation;
    s.m_srcBlend = key.srcBlend;
    s.m_destBlend = key.destBlend;
    s.m_blendMode = key.stateType;
    return s;
}

void AddStrDelta(StrLayerState& s, const StrKey& key, int textureCount, int sinceKey) {
    s.m_x += key.x;
    s.m_y += key.y;
    s.m_u += key.uv[0];
    s.m_v += key.uv[1];
    s.m_uSize += key.uv[2];
    s.m_vSize += key.uv[3];
    s.m_u2 += key.uv2[0];
    s.m_v2 += key.uv2[1];
    s.m_uSize2 += key.uv2[2];
    s.m_vSize2 += key.uv2[3];
    for (int i = 0; i < 4; ++i) {
        s.m_cornerX[i] += key.cornerX[i];
        s.m_cornerY[i] += key.cornerY[i];
        s.m_color[i] += key.colour[i];
    }
    s.m_angle += key.rotation;
    s.m_texFrame = StepTexFrame(s.m_texFrame, key, textureCount, sinceKey);
}

int StrTextureIndex(const StrLayerState& state, int textureCount) {
    const int index = WholeClamped(state.m_texFrame);
    if (index <= 0 || textureCount <= 0) return 0;
    return index < textureCount ? index : textureCount - 1;
}
