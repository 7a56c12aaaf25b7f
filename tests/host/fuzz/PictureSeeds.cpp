// Seeds for the picture target: [0] format (0 BMP, 1 TGA, 2 JPEG), then a
// small picture of it from the picture writer.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/PictureWriter.h"

#include <cstdint>
#include <vector>

namespace {

// The picture comes by value, so the byte goes in front of this copy; the target takes that byte
// modulo 3 and decodes from the next one on.
std::vector<std::uint8_t> As(std::uint8_t format, std::vector<std::uint8_t> picture) {
    picture.insert(picture.begin(), format);
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    const int w = 5, h = 3;
    std::vector<std::uint32_t> pixels(w * h);
    std::vector<std::uint8_t> indices(w * h);
    for (int i = 0; i < w * h; ++i) {
        // At the last pixel, i = 14, the colour bytes are 0x8C, 0x9A and 0xA8: none carries into
        // its neighbour, so the top byte stays 0x80.
        pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i * 0x0A0B0Cu);
        // Stays inside the four entries of the palette below.
        indices[i] = static_cast<std::uint8_t>(i % 4);
    }
    const std::vector<std::uint32_t> palette = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    seeds.Write(As(0, WriteBmp24(w, h, pixels)));
    seeds.Write(As(0, WriteBmp8(w, h, indices, palette)));
    seeds.Write(As(0, WriteBmp8(w, h, indices, palette, false)));
    for (int type : {2, 10}) {
        for (int bits : {24, 32}) seeds.Write(As(1, WriteTga(w, h, pixels, type, bits)));
    }
    seeds.Write(As(2, WriteJpeg(w, h, pixels, 75)));
    return seeds.Done();
}
