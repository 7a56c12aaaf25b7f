/*
 * Creates textures and keeps those loaded by name in a cache shared between threads. GetTexture
 * looks in the cache, loads the picture on a miss, and looks again before storing it, because
 * m_lock is free during the load. The cache owns its textures: a caller that keeps a pointer must
 * lock the texture, or Purge may delete it after g_textureTimeout without a request. Failures
 * yield g_blankTexture, so GetTexture does not return null.
 */
#include "engine/render/TexMgr.h"

#include <vector>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/device/BitmapRes.h"
#include "platform/log/Trace.h"
#include "platform/shell/Memory.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"

CTexMgr g_texMgr;
// Never put into the cache, so Purge and DeleteAll leave it alone; ReleaseTexture tests for it by
// address.
C3dTexture g_blankTexture(1, 1, TF_1555, nullptr);

namespace {

// At least 1, because picture sizes are divided by it.
unsigned Detail() {
    const int detail = GetEngineSettings().textureDetail;
    return detail > 0 ? static_cast<unsigned>(detail) : 1u;
}

CResHandle LoadBitmap(const char* name) {
    // A resource that is not a bitmap counts as not found.
    CResHandle handle = CResMgr::GetInstance()->Get(name);
    return handle.As<CBitmapRes>() ? handle : CResHandle();
}

}  // namespace

C3dTexture* CreateTexture(unsigned width, unsigned height, int format, IDirectDrawSurface7* source) {
    // With a given surface the texture is returned unchecked; null is possible only on the path
    // that creates its own surface.
    if (source) return new C3dTexture(width, height, format, source);
    auto* texture = new C3dTexture(width, height, format);
    if (!texture->GetSurface()) {
        delete texture;
        return nullptr;
    }
    return texture;
}

C3dTexture* CreateTextureFromPixels(unsigned width, unsigned height, const std::uint32_t* pixels, int format,
                                    bool blackIsTransparent) {
    // The texture shrinks but the upload still names the full picture: at detail 2, a 256 x 128
    // picture goes into a 128 x 64 texture.
    C3dTexture* t = CreateTexture(width / Detail(), height / Detail(), format, nullptr);
    if (t && pixels) t->Upload(0, 0, static_cast<int>(width), static_cast<int>(height), pixels, blackIsTransparent);
    return t;
}

C3dTexture* CTexMgr::GetTexture(const char* name, bool blackIsTransparent) {
    if (!name) return &g_blankTexture;
    const std::size_t length = std::strlen(name);
    // A length equal to the array size is refused too, as the terminator needs the last byte.
    if (length >= sizeof g_blankTexture.m_name) {
        Trace("texture name of %u bytes refused\n", static_cast<unsigned>(length));
        return &g_blankTexture;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        auto it = m_textures.find(name);
        if (it != m_textures.end() && it->second) {
            // Each hit restarts the idle time that Purge measures.
            it->second->m_lastUse = NowMs();
            return it->second;
        }
    }
    // The picture loads outside the cache's lock: the loading thread calls in
    // here while it holds the resource manager's lock, so holding ours while
    // asking the resource manager could deadlock.
    C3dTexture* texture = nullptr;
    if (CResHandle handle = LoadBitmap(name)) {
        const CBitmapRes* bitmap = handle.As<CBitmapRes>();
        texture = CreateTexture(bitmap->m_width / Detail(), bitmap->m_height / Detail(),
                                bitmap->m_hasAlpha ? TF_4444 : TF_1555, nullptr);
        if (texture)
            texture->Upload(0, 0, bitmap->m_width, bitmap->m_height, bitmap->GetPixels(), blackIsTransparent);
        // The bitmap pointer comes from this handle and is not used after this line.
        CResMgr::GetInstance()->Unload(std::move(handle));
    } else {
        const std::uint32_t black = 0;
        texture = CreateTextureFromPixels(1, 1, &black, TF_1555, blackIsTransparent);
    }
    // The blank texture is not stored under the name, so the next call tries again.
    if (!texture) return &g_blankTexture;
    // ReleaseTexture and ReloadAll go by this name. The black pixel made for a missing picture
    // gets it as well, so later calls find that in the cache instead of asking the resource
    // manager again.
    std::memcpy(texture->m_name, name, length + 1);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_textures.find(name);
    if (it != m_textures.end() && it->second) {  // the other thread was first
        delete texture;
        it->second->m_lastUse = NowMs();
        return it->second;
    }
    // Only an entry with a null texture can still be here; it makes way for the new one.
    if (it != m_textures.end()) m_textures.erase(it);
    texture->m_lastUse = NowMs();
    m_textures[texture->m_name] = texture;
    return texture;
}

void CTexMgr::ReleaseTexture(C3dTexture* texture) {
    if (!texture || texture == &g_blankTexture || texture->m_lockCount != 0) return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_textures.find(texture->m_name);
    // A texture from CreateTexture, or one that merely shares the name, is not the cache's and is
    // left alone.
    if (it == m_textures.end() || it->second != texture) return;
    m_textures.erase(it);
    delete texture;
}

void CTexMgr::Purge() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const std::uint32_t now = NowMs();
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            C3dTexture* t = it->second;
            // Unsigned difference: correct across the wrap of the millisecond clock.
            if (t && t->m_lockCount == 0 && now - t->m_lastUse > g_textureTimeout) {
                // The entry goes first, while its texture still exists; erase also gives the next
                // position, so the loop can go on.
                it = m_textures.erase(it);
                delete t;
            } else {
                ++it;
            }
        }
    }
    CompactHeap();
    g_3dDevice.EvictManagedTextures();
}

void CTexMgr::ReloadAll() {
    // The list is copied so that m_lock is not held while LoadBitmap asks the resource manager,
    // the same lock order that GetTexture keeps.
    std::vector<C3dTexture*> textures;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (auto& entry : m_textures)
            if (entry.second) textures.push_back(entry.second);
    }
    // Main thread only, like Purge and ReleaseTexture, so the list stays valid.
    for (C3dTexture* t : textures) {
        CResHandle handle = LoadBitmap(t->m_name);
        const CBitmapRes* bitmap = handle.As<CBitmapRes>();
        // A picture that no longer loads leaves the texture with its present surface.
        if (!bitmap) continue;
        // The surface is renewed inside the same object, so pointers held by callers stay valid.
        // The size follows the current texture detail.
        t->CreateSurface(bitmap->m_width / Detail(), bitmap->m_height / Detail(), t->m_format);
        t->Upload(0, 0, bitmap->m_width, bitmap->m_height, bitmap->GetPixels(), false);
        CResMgr::GetInstance()->Unload(std::move(handle));
    }
}

void CTexMgr::DeleteAll() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Lock counts are ignored here, so holders such as CStrRes must Reset before this: their Reset
    // still calls Unlock on the textures.
    for (auto& entry : m_textures) delete entry.second;
    m_textures.clear();
}

std::size_t CTexMgr::GetCount() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_textures.size();
}
