/*
 * Reads a layer-order image into nested lists by layer, action and frame. Each count is checked
 * before memory is taken for it, and the first failure ends the parse with its reason. The lists
 * grow in a local vector that is moved to the caller only after the last layer, so a refusal never
 * exposes half a file.
 */
#include "res/format/ImfFormat.h"

#include "res/core/ByteReader.h"

namespace {

constexpr std::size_t kFrameBytes = 12;

}  // namespace

ImfResult ParseImf(const std::uint8_t* data, std::size_t size, std::vector<ImfLayerActions>& layers) {
    layers.clear();
    ByteReader r(data, size);
    const float version = r.F32();
    if (r.Failed()) return ImfResult::Truncated;
    if (version < 1.01f) return ImfResult::OldVersion;
    r.U32();
    const std::int32_t lastLayer = r.I32();
    if (r.Failed()) return ImfResult::Truncated;
    // The file stores the last index, not a count: 14 means 15 layers, 15 is refused, and -1 gives
    // an empty list and Ok.
    if (lastLayer >= kImfMaxLayers) return ImfResult::TooManyLayers;
    std::vector<ImfLayerActions> read;
    for (std::int32_t l = 0; l <= lastLayer; ++l) {
        const std::int32_t actions = r.I32();
        if (r.Failed()) return ImfResult::Truncated;
        if (actions < 0) return ImfResult::BadCount;
        if (actions > kImfMaxActions) return ImfResult::TooManyActions;
        ImfLayerActions layer(static_cast<std::size_t>(actions));
        for (ImfAction& action : layer) {
            const std::int32_t frames = r.I32();
            if (r.Failed()) return ImfResult::Truncated;
            if (frames < 0) return ImfResult::BadCount;
            // Multiplied in 64 bits so a huge count cannot wrap. Ten frames need 120 bytes; once
            // they are known to be there, the reads below need no check of their own.
            if (static_cast<std::uint64_t>(frames) * kFrameBytes > r.Remaining()) return ImfResult::Truncated;
            const auto n = static_cast<std::size_t>(frames);
            action.priority.resize(n);
            action.x.resize(n);
            action.y.resize(n);
            for (std::size_t f = 0; f < n; ++f) {
                action.priority[f] = r.I32();
                action.x[f] = r.I32();
                action.y[f] = r.I32();
            }
        }
        read.push_back(std::move(layer));
    }
    layers = std::move(read);
    return ImfResult::Ok;
}

const char* ImfResultText(ImfResult result) {
    switch (result) {
    case ImfResult::Ok: return "ok";
    case ImfResult::OldVersion: return "old version";
    case ImfResult::Truncated: return "truncated";
    case ImfResult::TooManyLayers: return "more than 15 layers";
    case ImfResult::TooManyActions: return "more than 104 actions in a layer";
    case ImfResult::BadCount: return "negative count";
    }
    return "?";
}
