// The resource of an STR effect animation (".str" in "texture\effect\"):
// layers of textures and key frames that the effect code steps and draws as
// quads. The file stays in memory while the resource is loaded: the layers'
// names and keys are read in place. Textures are fetched on first use and
// stay locked until Reset. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/Res.h"
#include "res/file/File.h"
#include "res/format/StrFormat.h"

class C3dTexture;

class CStrRes : public CRes {
public:
    ~CStrRes() override { Reset(); }
    CRes* Clone() override { return new CStrRes; }
    // LoadAniClip: "Str::Cannot find File : " + path for a file that does not
    // open, "LoadAniClip: Version is incorrect" for another version; other
    // refused files get a trace line. A refused file leaves the resource empty.
    bool Load(const char* path) override;
    // The same over a copy of the bytes.
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    int GetLayerCount() const { return m_file.layerCount; }
    // The layer's view; layer < GetLayerCount().
    const StrLayerView& GetLayer(int layer) const { return m_file.layers[static_cast<std::size_t>(layer)]; }
    const std::int32_t* GetHeader() const { return m_file.header; }

    // Texture index of a layer: "effect\" + its name (".bmp" added to a name
    // without '.'), black transparent, locked and kept. The blank texture for
    // an index outside the layer's textures (or a layer outside the file).
    C3dTexture* GetTexture(int layer, int index);

private:
    bool Take(const char* name, const std::uint8_t* data, std::size_t size);

    CFile m_source;
    std::vector<std::uint8_t> m_copy;  // the bytes of LoadFromMemory
    StrFileView m_file;
    std::vector<std::vector<C3dTexture*>> m_textures;  // per layer, null until fetched
};
