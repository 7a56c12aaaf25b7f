// Feeds the input to the world reader: the stored scene-graph boxes are all
// there or none, and model speeds lie in (0, 100].
#include "res/format/RswFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RswFileData world;
    if (ParseRsw(data, size, world) != RswResult::Ok) {
        if (!world.models.empty()) std::abort();
        return 0;
    }
    if (!world.sceneNodes.empty() && world.sceneNodes.size() != kRswSceneNodes) std::abort();
    for (const RswModelObject& m : world.models)
        if (!(m.animSpeed > 0.0f && m.animSpeed <= 100.0f)) std::abort();
    return 0;
}
