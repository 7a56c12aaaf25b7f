// Seeds for the sprite target: [0] reader (0 SPR, 1 ACT, 2 PAL; bits 2 and 3
// halving for SPR, bit 2 image sizes for ACT), then a file from the sprite writers.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/SpriteWriter.h"

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> As(std::uint8_t pick, std::vector<std::uint8_t> file) {
    file.insert(file.begin(), pick);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    SprWriterPaletteImage pal{7, 5, std::vector<std::uint8_t>(35)};
    // Positions divisible by 3 hold zero, so the picture starts 0, 1, 2, 0, 4, 5, 0: single zeros
    // between pairs of other values.
    for (std::size_t i = 0; i < pal.indices.size(); ++i) pal.indices[i] = static_cast<std::uint8_t>(i % 3 ? i : 0);
    const SprWriterRgbaImage rgba{2, 3, std::vector<std::uint32_t>(6, 0x80FF2010u)};
    const std::vector<std::uint32_t> colours(256, 0x00FF00FFu);
    // Both picks leave 0 modulo 3 and so reach the SPR reader: 0 sets neither halving flag, 12 is
    // 4 + 8 and sets both.
    for (std::uint16_t v : {0x100, 0x101, 0x200, 0x201})
        for (std::uint8_t pick : {0, 12}) seeds.Write(As(pick, WriteSpr(v, {pal, pal}, {rgba}, colours)));
    for (std::uint16_t v : {0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205}) {
        ActWriterDoc doc;
        doc.version = v;
        ActWriterMotion m;
        ActWriterClip c;
        c.x = 5;
        c.zoomX = c.zoomY = 2.0f;
        c.width = 9;
        c.height = 4;
        m.clips = {c, c};
        m.attach = {{1, 2, 3}};
        // The actions hold one and two motions; the two delays below match them one to one, as the
        // target demands of a file it has read.
        doc.actions = {{m}, {m, m}};
        doc.events = {"a.wav"};
        doc.delays = {1.0f, 2.0f};
        seeds.Write(As(1, WriteAct(doc)));
        seeds.Write(As(5, WriteAct(doc)));
    }
    seeds.Write(As(2, WritePal(colours)));
    return seeds.Done();
}
