// Feeds the input to the STR reader. A file that reads keeps every name and
// key inside the input and its counts within 60 layers and 110 textures; its
// keys then play as an effect plays them, each layer state taking every key
// in turn, and the texture shown stays within the layer's textures.
#include "effect/StrLayerState.h"
#include "res/format/StrFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StrFileView v;
    if (ParseStr(data, size, v) != StrResult::Ok) {
        if (v.layerCount != 0) std::abort();
        return 0;
    }
    if (v.layerCount < 0 || v.layerCount > kStrMaxLayers) std::abort();
    for (int i = 0; i < v.layerCount; ++i) {
        const StrLayerView& l = v.layers[static_cast<std::size_t>(i)];
        if (l.textureCount < 0 || l.textureCount > kStrMaxTextures || l.keyCount < 0) std::abort();
        for (int t = 0; t < l.textureCount; ++t)
            if (l.TextureName(static_cast<std::size_t>(t)).size() > kStrNameField) std::abort();
        StrLayerState state;
        for (int k = 0; k < l.keyCount; ++k) {
            const StrKey key = l.Key(static_cast<std::size_t>(k));
            if (key.kind == 0) state = StrStateOfKey(key);
            else AddStrDelta(state, key, l.textureCount, key.frame);
            const int shown = StrTextureIndex(state, l.textureCount);
            if (shown < 0 || (l.textureCount > 0 && shown >= l.textureCount)) std::abort();
        }
    }
    return 0;
}
