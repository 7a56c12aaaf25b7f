// Feeds the input, as a guild emblem file, to the inflater and the BMP
// decoder the way the emblem resource does: no read past either buffer, and a
// picture that decodes holds exactly width x height pixels.
#include "engine/device/PictureDecode.h"
#include "res/format/EmblemFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[kEmblemMaxBytes];
    std::size_t length = 0;
    const EmblemInflate r = InflateEmblem(data, size, bytes, length);
    if (length > kEmblemMaxBytes || (r == EmblemInflate::Failed && length != 0)) std::abort();
    if (r != EmblemInflate::Ok) return 0;
    DecodedPicture pic;
    if (DecodeBmp(bytes, length, pic) != PictureResult::Ok) return 0;
    if (pic.pixels.size() != static_cast<std::size_t>(pic.width) * pic.height) std::abort();
    return 0;
}
