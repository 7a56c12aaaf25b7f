/*
 * Turns PAL data into the 256 display colours of m_pal, with files passing through the same size
 * check as memory blocks.
 */
#include "engine/device/PaletteRes.h"

#include "engine/device/3dDevice.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"
#include "res/format/PalFormat.h"

bool CPaletteRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) {
        // %s needs a real string, so a null path is printed as an empty one.
        Trace("CPaletteRes :: Cannot find File : %s\n", path ? path : "");
        return false;
    }
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool CPaletteRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    std::uint8_t entries[kPalFileSize];
    if (!ReadPal(static_cast<const std::uint8_t*>(data), size, entries)) {
        Trace("CPaletteRes :: %s : %u bytes, a palette takes %u\n", name ? name : "", size,
              static_cast<unsigned>(kPalFileSize));
        // Returns before the conversion, so refused data leaves m_pal as it was.
        return false;
    }
    C3dDevice::ConvertPalette(m_pal, entries, 256);
    return true;
}
