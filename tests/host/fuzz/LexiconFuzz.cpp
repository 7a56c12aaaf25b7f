// Reads the input as a lexicon file, then walks its packed array along the
// input's own bytes and cuts them into segments: every walk stays inside the
// array, and the segments never cover more bytes than the text has.
#include "app/text/Lexicon.h"
#include "app/text/ThaiSegmenter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CLexicon lexicon;
    if (!lexicon.ReadBytes(data, size)) {
        if (lexicon.HasPacked()) std::abort();
        return 0;
    }
    const std::uint8_t* text = data + CLexicon::kHeaderSize;
    const std::size_t length = size - CLexicon::kHeaderSize;
    for (std::size_t i = 0; i < length; i += 7) lexicon.IsWord(text + i, length - i < 12 ? length - i : 12);
    if (length == 0) return 0;
    const int longest = LongestWordAt(lexicon.Packed(), text, text + length);
    if (longest != 1000 && (longest < 0 || static_cast<std::size_t>(longest) > length)) std::abort();
    for (int mode : {0, 2}) {
        std::vector<std::uint8_t> out(65, 0xEE);
        const int n = SegmentThai(lexicon.Packed(), ThaiClassTable(), reinterpret_cast<const char*>(text), length,
                                  out.data(), 64, mode);
        std::size_t total = 0;
        for (int i = 0; i < n; ++i) {
            if (out[static_cast<std::size_t>(i)] == 0) std::abort();
            total += out[static_cast<std::size_t>(i)];
        }
        if (n < 0 || n > 64 || out[static_cast<std::size_t>(n)] != 0 || total > length) std::abort();
    }
    return 0;
}
