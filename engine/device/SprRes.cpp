/*
 * Loads an SPR sheet in two steps: ReadSpr parses the bytes into a temporary SprFile, then its
 * images become heap-allocated SprImg entries, split into one list for palette images and one for
 * RGBA images. Load only fetches the file and passes it to LoadFromMemory, which empties the
 * object first. The lists own their entries and the textures in them, and Reset frees both, so a
 * pointer from GetImage is valid only until the next load or Reset.
 */
#include "engine/device/SprRes.h"

#include <string>

#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"
#include "res/format/SprFormat.h"

bool CSprRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) {
        Trace("Spr :: Cannot find File : %s\n", path ? path : "");
        return false;
    }
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool CSprRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    Reset();
    const EngineSettings& settings = GetEngineSettings();
    const bool halveX = settings.sprHalveWidth != 0, halveY = settings.sprHalveHeight != 0;
    SprFile sheet;
    std::string error;
    // Null data is passed on as size 0, so the reader's own checks report it.
    if (!ReadSpr(static_cast<const std::uint8_t*>(data), data ? size : 0, halveX, halveY, sheet, error)) {
        Trace("Spr :: %s : %s\n", name ? name : "", error.c_str());
        return false;
    }
    if (sheet.hasPalette) C3dDevice::ConvertPalette(m_pal, sheet.palette, 256);
    m_count = sheet.paletteImageCount;
    m_sprites[kPaletteImage].reserve(sheet.paletteImages.size());
    for (SprPaletteImage& image : sheet.paletteImages) {
        auto* img = new SprImg;
        img->width = image.width;
        img->height = image.height;
        img->widthHalved = image.widthHalved;
        img->heightHalved = image.heightHalved;
        // Moved, not copied: the temporary sheet is dropped at the end of this method.
        img->encoded = std::move(image.encoded);
        m_sprites[kPaletteImage].push_back(img);
    }
    m_sprites[kRgbaImage].reserve(sheet.rgbaImages.size());
    for (const SprRgbaImage& image : sheet.rgbaImages) {
        auto* img = new SprImg;
        // Unlike palette images, which bring their kept size from ReadSpr, RGBA sizes are halved
        // here. The division drops an odd pixel: width 25 is kept as 12 and DrawnWidth gives 24.
        const int w = halveX ? image.width / 2 : image.width, h = halveY ? image.height / 2 : image.height;
        img->width = static_cast<std::int16_t>(w);
        img->height = static_cast<std::int16_t>(h);
        img->widthHalved = halveX;
        img->heightHalved = halveY;
        if (w > 0 && h > 0) {
            img->texture = CreateTexture(w, h, TF_4444, nullptr);
            if (img->texture) img->texture->Upload(0, 0, image.width, image.height, image.pixels.data(), false);
        }
        // Added even without a texture, so that the numbers of later images still match the sheet.
        m_sprites[kRgbaImage].push_back(img);
    }
    return true;
}

void CSprRes::Reset() {
    for (auto& list : m_sprites) {
        for (SprImg* img : list) {
            delete img->texture;
            delete img;
        }
        list.clear();
    }
    m_count = 0;
}

const SprImg* CSprRes::GetImage(int type, int index) const {
    if (type < 0 || type > 1 || index < 0 || static_cast<std::size_t>(index) >= m_sprites[type].size()) return nullptr;
    return m_sprites[type][index];
}
