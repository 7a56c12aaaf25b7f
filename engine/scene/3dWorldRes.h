// The resource of a map's world file (".rsw"): the names of its ground and
// attribute files, the water settings, the map light, the ground bounds, the
// map objects (models, effect sources, sound sources) and, in files of
// version 2.1, the stored boxes of the map's scene graph.
#pragma once
#include <cstdint>

#include "res/core/Res.h"
#include "res/format/RswFormat.h"

class C3dWorldRes : public CRes {
public:
    CRes* Clone() override { return new C3dWorldRes; }
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override { m_data = RswFileData(); }

    // Everything read; with the lightmap setting off the ambient colour is
    // already raised by half (each component at most 1).
    const RswFileData& Data() const { return m_data; }

private:
    RswFileData m_data;
};
