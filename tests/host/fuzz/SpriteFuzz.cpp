// Feeds the input to the SPR, ACT and PAL readers: the first byte picks the
// reader (and, for SPR, the halving flags). A file that reads must hold every
// image its header counts, each within its own size.
#include "res/format/ActFormat.h"
#include "res/format/PalFormat.h"
#include "res/format/SprFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t pick = data[0];
    ++data;
    --size;
    std::string error;
    switch (pick % 3) {
    case 0: {
        SprFile s;
        if (!ReadSpr(data, size, pick & 4, pick & 8, s, error)) return 0;
        if (s.paletteImages.size() != static_cast<std::size_t>(s.paletteImageCount)) std::abort();
        for (const SprPaletteImage& img : s.paletteImages) {
            if (img.width < 0 || img.height < 0) std::abort();
            const auto pixels = DecodeSprIndices(img.encoded.data(), img.encoded.size(),
                                                 static_cast<std::size_t>(img.width) * img.height);
            if (pixels.size() != static_cast<std::size_t>(img.width) * img.height) std::abort();
        }
        for (const SprRgbaImage& img : s.rgbaImages)
            if (img.pixels.size() != static_cast<std::size_t>(img.width) * img.height) std::abort();
        return 0;
    }
    case 1: {
        ActFile a;
        // Every image exists with a size from the input's last bytes.
        const int w = size ? data[size - 1] - 128 : 0, h = size > 1 ? data[size - 2] : 0;
        const ActImageSize sizes = [&](int, int, int& iw, int& ih) {
            iw = w;
            ih = h;
            return (pick & 4) != 0;
        };
        if (!ReadAct(data, size, sizes, a, error)) return 0;
        if (a.delays.size() != a.actions.size()) std::abort();
        for (const auto& action : a.actions)
            for (const CMotion& m : action)
                if (m.clips.size() > static_cast<std::size_t>(CMotion::kMaxClips)) std::abort();
        return 0;
    }
    default: {
        std::uint8_t palette[kPalFileSize];
        if (ReadPal(data, size, palette) != (size >= kPalFileSize)) std::abort();
        return 0;
    }
    }
}
