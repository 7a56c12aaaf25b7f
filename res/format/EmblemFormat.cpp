/*
 * Inflates one emblem into a fixed buffer with a single uncompress call; length stays 0 unless
 * that call succeeds.
 */
#include "res/format/EmblemFormat.h"

#include <zlib.h>

EmblemInflate InflateEmblem(const std::uint8_t* data, std::size_t size, std::uint8_t (&out)[kEmblemMaxBytes],
                            std::size_t& length) {
    length = 0;
    static const std::uint8_t kNone = 0;
    if (!data) {
        data = &kNone;
        size = 0;
    }
    // Goes in as the room in out and comes back as the bytes written.
    uLongf got = kEmblemMaxBytes;
    const uLong in = static_cast<uLong>(size < kEmblemMaxBytes ? size : kEmblemMaxBytes);
    const int rc = uncompress(out, &got, data, in);
    if (rc != Z_OK) return EmblemInflate::Failed;
    length = got;
    return got == kEmblemMaxBytes ? EmblemInflate::Full : EmblemInflate::Ok;
}
