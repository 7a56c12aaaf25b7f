// The cache of textures made from image files, by exact (case-sensitive)
// name. Textures unused for g_textureTimeout are dropped by Purge unless
// locked. GetTexture may be called from the main thread and the
// model-loading thread; the other operations belong to the main thread.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

class C3dTexture;
struct IDirectDrawSurface7;

// A texture of w x h in a texel format; with a source surface it is built on
// that. Null when its own surface cannot be made.
C3dTexture* CreateTexture(unsigned width, unsigned height, int format, IDirectDrawSurface7* source);
// A texture of (w / detail) x (h / detail), detail being the engine settings'
// texture detail, with the pixels uploaded at full size; null as CreateTexture.
C3dTexture* CreateTextureFromPixels(unsigned width, unsigned height, const std::uint32_t* pixels, int format,
                                    bool blackIsTransparent);

// 1 x 1 without a surface: draws untextured. Never cached, never deleted.
extern C3dTexture g_blankTexture;

class CTexMgr {
public:
    // Never null: a missing picture gives a cached 1 x 1 transparent black
    // texture, a texture that cannot be made (or a name too long for the
    // name field) gives g_blankTexture.
    C3dTexture* GetTexture(const char* name, bool blackIsTransparent);
    // Deletes one unlocked cached texture now.
    void ReleaseTexture(C3dTexture* texture);
    void Purge();
    // Rebuilds every texture at the current detail; the objects stay the same.
    void ReloadAll();
    void DeleteAll();
    std::size_t GetCount() const;

private:
    struct NameLess {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    // Keys point into the textures' own name fields.
    std::map<const char*, C3dTexture*, NameLess> m_textures;
    mutable std::recursive_mutex m_lock;
};

extern CTexMgr g_texMgr;
