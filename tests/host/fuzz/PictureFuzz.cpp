// Feeds the input to the BMP and TGA decoders and the JPEG size check: the
// first byte picks the format. A picture that decodes must be within the
// limits and hold exactly width x height pixels.
#include "engine/device/PictureDecode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    DecodedPicture pic;
    PictureResult r;
    int w = 0, h = 0;
    switch (data[0] % 3) {
    case 0: r = DecodeBmp(data + 1, size - 1, pic); break;
    case 1: r = DecodeTga(data + 1, size - 1, pic); break;
    default:
        r = ReadJpegSize(data + 1, size - 1, w, h);
        if (r == PictureResult::Ok && !PictureSizeAllowed(w, h)) std::abort();
        return 0;
    }
    if (r == PictureResult::Ok &&
        (!PictureSizeAllowed(pic.width, pic.height) ||
         pic.pixels.size() != static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height)))
        std::abort();
    if (r != PictureResult::Ok && !pic.pixels.empty()) std::abort();
    return 0;
}
