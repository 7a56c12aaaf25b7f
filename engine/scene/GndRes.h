// The resource of a map's ground file (".gnd"): size, zoom, texture names,
// lightmaps, surfaces and one cube per cell, read where they lie in the file
// image, which the resource keeps open for its whole life.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/Res.h"
#include "res/file/File.h"
#include "res/format/GndFormat.h"

class CGndRes : public CRes {
public:
    CRes* Clone() override { return new CGndRes; }
    bool Load(const char* path) override;
    // Keeps a copy of the bytes.
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    // Forgets the tables; the file stays open.
    void Reset() override { m_view.Clear(); }

    // The 256-byte lightmap of an index; zeros and false outside the tables.
    bool GetLightmap(std::size_t index, std::uint8_t* out) const { return m_view.GetLightmap(index, out); }
    const GndFileView& View() const { return m_view; }
    int GetWidth() const { return m_view.width; }
    int GetHeight() const { return m_view.height; }
    float GetZoom() const { return m_view.zoom; }

    int m_newFormat = 0;  // 1 once the magic matched

private:
    bool Parse(const char* name, const std::uint8_t* data, std::size_t size);

    CFile m_file;
    std::vector<std::uint8_t> m_copy;
    GndFileView m_view;
};
