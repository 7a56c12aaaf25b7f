// The resource of an IMF file: which sprite layer is drawn at each place of
// the drawing order, per action and frame, and each layer's extra offset.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/Res.h"
#include "res/format/ImfFormat.h"

class CImfRes : public CRes {
public:
    CRes* Clone() override { return new CImfRes; }
    // Refuses a missing file, a version below 1.01 and (with a trace naming
    // the file and the reason) a file that does not read whole.
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override {}

    // The first layer whose priority for (action, frame) is place; -1 when
    // place is not 0..14, the action or frame lies beyond layer place's
    // counts, or no layer matches.
    int GetDrawOrder(int place, int action, int frame) const;
    // The caller passes indexes within the counts.
    void GetLayerOffset(int layer, int action, int frame, int& x, int& y) const;
    int GetPriority(int layer, int action, int frame) const;
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    int GetActionCount(int layer) const;
    int GetFrameCount(int layer, int action) const;
    int GetMaxFrameCount(int layer) const;
    // A number over layers 0 to n that changes with the file's contents.
    std::uint32_t GetContentSum(int n) const;

private:
    const ImfAction* Action(int layer, int action) const;

    std::vector<ImfLayerActions> m_layers;
    int m_actionCounts[kImfMaxLayers] = {};
    int m_frameCounts[kImfMaxLayers][kImfMaxActions] = {};
};
