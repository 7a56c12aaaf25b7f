/*
 * Packs sprite images into shared textures so that an image is uploaded once and then found again
 * by its image and palette pointers. A caller tries Find first and calls Add on a miss; Add does
 * not look for an existing copy. Textures move between m_spare and the pages: NewPage takes one,
 * and GiveBack returns or deletes it. The time stamps set by Find and Add decide which cells Add
 * may overwrite and which pages Purge drops.
 */
#include "engine/render/SpriteTexturePool.h"

#include "app/config/ClientInfo.h"
#include "engine/device/3dTexture.h"
#include "engine/device/SprRes.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"

namespace {

// Ages, not "before now - timeout": the clock may be younger than the timeout.
bool IdleFor(std::uint32_t lastUse, std::uint32_t now, std::uint32_t span) { return now - lastUse > span; }

// Classes for sides up to 32, 64, 128 and beyond; Add refuses sides over 256 before this matters.
int SideIndex(int n) { return n <= 32 ? 0 : n <= 64 ? 1 : n <= 128 ? 2 : 3; }

}  // namespace

CSpriteTexturePool::CSpriteTexturePool() {
    m_spare.reserve(kSpareTextures);
    for (int i = 0; i < kSpareTextures; ++i) {
        auto* texture = new C3dTexture(kPageSize, kPageSize, TF_1555);
        // The lock also marks the texture as one of the spares: GiveBack tells by the lock count
        // whether to keep it.
        texture->Lock();
        m_spare.push_back(texture);
    }
}

CSpriteTexturePool::~CSpriteTexturePool() {
    // Must come first: it moves the spares still used by pages back into m_spare, where the loop
    // then deletes them.
    Clear();
    for (C3dTexture* texture : m_spare) {
        texture->Unlock();
        delete texture;
    }
}

// A 40 x 100 image gives 4 * 1 + 2 = 6, which NewPage turns back into cells of 64 x 128.
int CSpriteTexturePool::BucketOf(int width, int height) { return 4 * SideIndex(width) + SideIndex(height); }

C3dTexture* CSpriteTexturePool::Find(const SprImg* image, const std::uint32_t* palette, SpriteTextureUV& out) {
    if (!image) return nullptr;
    for (auto& page : m_buckets[BucketOf(image->width, image->height)]) {
        for (Cell& cell : page->cells) {
            // The pair is matched by address, not by content.
            if (cell.image != image || cell.palette != palette) continue;
            cell.lastUse = page->lastUse = NowMs();
            out = SpriteTextureUV{cell.tu0, cell.tv0, cell.tu1, cell.tv1};
            return page->texture;
        }
    }
    return nullptr;
}

C3dTexture* CSpriteTexturePool::Add(const SprImg* image, const std::uint32_t* palette, SpriteTextureUV& out) {
    // No cell is larger than a page: a larger image would be cut or written past its cell.
    if (!image || image->width > kPageSize || image->height > kPageSize) return nullptr;
    const int bucket = BucketOf(image->width, image->height);
    const std::uint32_t now = NowMs();
    Page* page = nullptr;
    Cell* cell = nullptr;
    // The first pass looks through the existing pages. If no cell is free, NewPage adds a page and
    // the second pass takes its first cell.
    for (int pass = 0; pass < 2 && !cell; ++pass) {
        for (auto& p : m_buckets[bucket]) {
            for (Cell& c : p->cells) {
                // A lastUse of 0 means never filled. Otherwise the cell must have idled for over a
                // quarter of the timeout, 15000 ms for a timeout of 60000; its former pair is then
                // no longer found.
                if (c.lastUse == 0 || IdleFor(c.lastUse, now, g_textureTimeout / 4)) {
                    page = p.get();
                    cell = &c;
                    break;
                }
            }
            if (cell) break;
        }
        if (!cell && !NewPage(bucket)) return nullptr;
    }
    if (!cell) return nullptr;
    cell->image = image;
    cell->palette = palette;
    // The coordinates end at the image, not at the cell: a 40 wide image in a cell at x = 64 spans
    // 64 / 256 = 0.25 to 104 / 256 = 0.40625.
    cell->tu1 = static_cast<float>(image->width + cell->x) / kPageSize;
    cell->tv1 = static_cast<float>(image->height + cell->y) / kPageSize;
    if (g_serviceType == 10) {
        // 0.005 of a 256 page is 1.28 texels, taken off the far edge.
        if (image->width > 64) cell->tu1 -= 0.005f;
        if (image->height > 64) cell->tv1 -= 0.005f;
    }
    page->texture->UploadSprite(cell->x, cell->y, page->cellWidth, page->cellHeight, image->width, image->height,
                                image->encoded.data(), image->encoded.size(), palette);
    cell->lastUse = page->lastUse = now;
    out = SpriteTextureUV{cell->tu0, cell->tv0, cell->tu1, cell->tv1};
    return page->texture;
}

CSpriteTexturePool::Page* CSpriteTexturePool::NewPage(int bucket) {
    C3dTexture* texture = nullptr;
    if (!m_spare.empty()) {
        texture = m_spare.back();
        m_spare.pop_back();
    } else {
        // This texture is left unlocked, so GiveBack deletes it instead of adding it to the
        // spares.
        texture = new C3dTexture(kPageSize, kPageSize, TF_1555);
    }
    // A spare comes back from GiveBack with the pixels of its former page still in it.
    texture->Fill(nullptr, 0);
    auto page = std::make_unique<Page>();
    page->texture = texture;
    page->cellWidth = 32 << (bucket / 4);
    page->cellHeight = 32 << (bucket % 4);
    page->columns = kPageSize / page->cellWidth;
    page->rows = kPageSize / page->cellHeight;
    // Cells of 64 x 128 give 4 columns and 2 rows, so 8 cells.
    page->cells.resize(static_cast<std::size_t>(page->columns) * page->rows);
    for (int row = 0; row < page->rows; ++row) {
        for (int col = 0; col < page->columns; ++col) {
            Cell& c = page->cells[col + row * page->columns];
            c.x = col * page->cellWidth;
            c.y = row * page->cellHeight;
            c.tu0 = static_cast<float>(c.x) / kPageSize;
            c.tv0 = static_cast<float>(c.y) / kPageSize;
        }
    }
    m_buckets[bucket].push_back(std::move(page));
    // The page is held by pointer, so this address stays valid when the bucket's vector grows.
    return m_buckets[bucket].back().get();
}

void CSpriteTexturePool::GiveBack(Page& page) {
    if (page.texture->m_lockCount > 0)
        m_spare.push_back(page.texture);
    else
        delete page.texture;
    page.texture = nullptr;
}

template <class Pred> void CSpriteTexturePool::DropPages(Pred pred) {
    for (auto& bucket : m_buckets) {
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (pred(**it)) {
                // A Page does not delete its texture, so the texture must be handed back before
                // the page is erased.
                GiveBack(**it);
                it = bucket.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void CSpriteTexturePool::Purge() {
    const std::uint32_t now = NowMs();
    // Find and Add stamp the page along with the cell, so an idle page has no cell in recent use.
    DropPages([now](const Page& p) { return IdleFor(p.lastUse, now, g_textureTimeout); });
}

void CSpriteTexturePool::Clear() {
    DropPages([](const Page&) { return true; });
}
