/*
 * Writes nested lists of layers, actions and frames in one pass, with a count before each layer's
 * actions and each action's frames.
 */
#include "tools/writers/ImfWriter.h"

#include "tools/writers/ByteWriter.h"

std::vector<std::uint8_t> WriteImf(float version, const std::vector<ImfWriteLayer>& layers) {
    // The header holds the last layer's index, not a count: three layers give 2, none gives -1.
    return WriteImf(version, layers, static_cast<std::int32_t>(layers.size()) - 1);
}

std::vector<std::uint8_t> WriteImf(float version, const std::vector<ImfWriteLayer>& layers, std::int32_t lastLayer) {
    ByteWriter w;
    w.F32(version);
    w.U32(0);
    w.I32(lastLayer);
    for (const ImfWriteLayer& layer : layers) {
        w.I32(static_cast<std::int32_t>(layer.size()));
        for (const auto& action : layer) {
            w.I32(static_cast<std::int32_t>(action.size()));
            for (const ImfWriteFrame& f : action) {
                w.I32(f.priority);
                w.I32(f.x);
                w.I32(f.y);
            }
        }
    }
    return w.Take();
}
