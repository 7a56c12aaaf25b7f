// Seeds for the JPEG target: small pictures from the picture writer at a few
// sizes and qualities.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/PictureWriter.h"

#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const int sizes[][2] = {{1, 1}, {8, 8}, {17, 5}, {32, 24}};
    for (const auto& s : sizes) {
        std::vector<std::uint32_t> pixels(s[0] * s[1]);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010305u);
        for (int quality : {10, 90}) seeds.Write(WriteJpeg(s[0], s[1], pixels, quality));
    }
    return seeds.Done();
}
