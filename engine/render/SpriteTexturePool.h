// The sprite texture pool: palette sprite images uploaded into cells of
// 256 x 256 textures, one grid per size class, one cell per (image, palette)
// pair. Cells idle for a quarter of g_textureTimeout are reused; pages idle
// for all of it are given back. Main thread only. The renderer owns one.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class C3dTexture;
struct SprImg;

struct SpriteTextureUV {
    float tu0, tv0, tu1, tv1;
};

class CSpriteTexturePool {
public:
    static constexpr int kBuckets = 16;
    static constexpr int kPageSize = 256;
    static constexpr int kSpareTextures = 50;

    // Makes the 50 locked spare textures.
    CSpriteTexturePool();
    // Clears the pool, then unlocks and deletes the spares.
    ~CSpriteTexturePool();
    CSpriteTexturePool(const CSpriteTexturePool&) = delete;
    CSpriteTexturePool& operator=(const CSpriteTexturePool&) = delete;

    static int BucketOf(int width, int height);

    // The texture holding exactly this pair, or null; stamps its cell and page.
    C3dTexture* Find(const SprImg* image, const std::uint32_t* palette, SpriteTextureUV& out);
    // Uploads the pair into a free cell. Null for an image wider or taller
    // than 256 (no cell holds it) and when no texture can be had.
    C3dTexture* Add(const SprImg* image, const std::uint32_t* palette, SpriteTextureUV& out);
    void Purge();  // pages unused for g_textureTimeout
    void Clear();  // every page

    std::size_t SpareCount() const { return m_spare.size(); }
    std::size_t PageCount(int bucket) const { return m_buckets[bucket].size(); }

private:
    struct Cell {
        const SprImg* image = nullptr;
        const std::uint32_t* palette = nullptr;
        std::uint32_t lastUse = 0;
        float tu0 = 0, tv0 = 0, tu1 = 0, tv1 = 0;
        int x = 0, y = 0;
    };
    struct Page {
        C3dTexture* texture = nullptr;
        int columns = 0, rows = 0, cellWidth = 0, cellHeight = 0;
        std::vector<Cell> cells;
        std::uint32_t lastUse = 0;
    };
    Page* NewPage(int bucket);
    void GiveBack(Page& page);
    template <class Pred> void DropPages(Pred pred);

    std::vector<std::unique_ptr<Page>> m_buckets[kBuckets];
    std::vector<C3dTexture*> m_spare;
};
