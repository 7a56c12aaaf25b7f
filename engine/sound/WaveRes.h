// The wave resource: a whole wave file in memory, as PCM. Other formats
// (ADPCM, MPEG layer 3) are decoded once when loaded.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/Res.h"

class CWaveRes : public CRes {
public:
    ~CWaveRes() override { Reset(); }
    CRes* Clone() override { return new CWaveRes; }
    // Reads the file through the file system. A missing file shows the error
    // box; a truncated or inconsistent header, or data that cannot be
    // decoded, is refused with a trace line.
    bool Load(const char* path) override;
    void Reset() override;

    // Plays in 2D or 3D by g_soundMode.
    bool Play(float x, float y, float z, float maximum, float minimum, float factor);

    const std::uint8_t* GetImage() const { return m_image.empty() ? nullptr : m_image.data(); }
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_image.size()); }
    bool IsDecoded() const { return m_decoded; }

private:
    std::vector<std::uint8_t> m_image;
    bool m_decoded = false;  // the image was decoded from another format
};
