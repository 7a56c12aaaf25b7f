// Feeds the input to the IMF reader. A file that reads stays within the
// tables' limits and holds three equal vectors per action.
#include "res/format/ImfFormat.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<ImfLayerActions> layers;
    if (ParseImf(data, size, layers) != ImfResult::Ok) {
        if (!layers.empty()) std::abort();
        return 0;
    }
    if (layers.size() > static_cast<std::size_t>(kImfMaxLayers)) std::abort();
    std::size_t frames = 0;
    for (const ImfLayerActions& layer : layers) {
        if (layer.size() > static_cast<std::size_t>(kImfMaxActions)) std::abort();
        for (const ImfAction& a : layer) {
            if (a.x.size() != a.priority.size() || a.y.size() != a.priority.size()) std::abort();
            frames += a.priority.size();
        }
    }
    if (12 + frames * 12 > size) std::abort();
    return 0;
}
