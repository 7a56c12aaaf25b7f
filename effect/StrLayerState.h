// The state of one STR layer as an effect plays it: the 116 bytes of a key
// frame after its frame number and key type, and the two ways a key changes
// it (an absolute key replaces it, a delta key is added each frame). Pure
// data; no drawing.
#pragma once
#include <cstdint>

#include "res/format/StrFormat.h"

struct StrLayerState {
    float m_x = 0.0f, m_y = 0.0f;  // in the 640 x 480 authoring space; (320, 240) is the effect origin
    float m_u = 0.0f, m_v = 0.0f, m_uSize = 0.0f, m_vSize = 0.0f;
    float m_u2 = 0.0f, m_v2 = 0.0f, m_uSize2 = 0.0f, m_vSize2 = 0.0f;  // changed by delta keys, not drawn
    float m_cornerX[4] = {};
    float m_cornerY[4] = {};
    float m_texFrame = 0.0f;  // integer part: the layer's texture; negative counts as 0
    std::int32_t m_texAnimMode = 0;
    float m_texAnimSpeed = 0.0f;
    float m_angle = 0.0f;  // 1024 is a full turn
    float m_color[4] = {};  // red, green, blue, alpha 0..255
    std::int32_t m_srcBlend = 0, m_destBlend = 0, m_blendMode = 0;
};

// The state an absolute key sets.
StrLayerState StrStateOfKey(const StrKey& key);

// A delta key added to the state: position, both texture rectangles, the corners, the colour and the
// angle, then the texture frame moved by the key's mode over the layer's textureCount textures;
// sinceKey is the number of frames since the key's own frame (mode 5 swings with it).
void AddStrDelta(StrLayerState& state, const StrKey& key, int textureCount, int sinceKey);

// The texture index a state shows, within 0 .. textureCount - 1 (0 for none).
int StrTextureIndex(const StrLayerState& state, int textureCount);
