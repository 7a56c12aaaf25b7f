/*
 * Serialises sprite images, animation actions and palettes into byte vectors, low byte first. The
 * version number decides which fields appear, and the writers append them strictly in file order,
 * so moving one line shifts everything a reader finds after it. Small helpers append each number
 * byte by byte, which keeps the layout free of struct padding and of the machine's byte order.
 * Sprite and palette output share one palette routine, and newer sprite versions pass their
 * indices through the run-length encoder first.
 */
#include "tools/writers/SpriteWriter.h"

#include <cstring>

namespace {

// Only the low 16 bits are kept, so counts and sizes passed here must not exceed 65,535.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t bits;
    // Copies the bit pattern instead of converting the value: 1.0f becomes 0x3F800000, where a
    // cast would give 1.
    std::memcpy(&bits, &f, sizeof bits);
    Put32(out, bits);
}

void PutPaletteEntries(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours) {
    // The loop runs over 256 entries whatever the input holds: missing colours become black and
    // surplus ones are dropped.
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint32_t c = i < colours.size() ? colours[i] : 0;
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
}

}  // namespace

std::vector<std::uint8_t> SprRunLength(const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> out;
    unsigned zeros = 0;
    // Writes the pending run of zeros, if there is one, and starts a new count.
    auto flush = [&] {
        if (zeros == 0) return;
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(zeros));
        zeros = 0;
    };
    for (std::uint8_t index : indices) {
        if (index == 0) {
            // The count has to fit one byte, so a run is closed at 255: 300 zeros become 0, 255,
            // 0, 45.
            if (++zeros == 255) flush();
            continue;
        }
        // Pending zeros must go out before the index that ends them: 5, 0, 0, 0, 7 becomes 5, 0,
        // 3, 7. A lone zero grows to two bytes.
        flush();
        out.push_back(index);
    }
    // Without this, zeros at the end of the image would be lost.
    flush();
    return out;
}

// The order is header, palette images, RGBA images, then the palette at the very end. Below 0x200
// rgbaImages is ignored, and below 0x101 the palette is too.
std::vector<std::uint8_t> WriteSpr(std::uint16_t version, const std::vector<SprWriterPaletteImage>& paletteImages,
                                   const std::vector<SprWriterRgbaImage>& rgbaImages,
                                   const std::vector<std::uint32_t>& palette) {
    std::vector<std::uint8_t> out = {'S', 'P'};
    Put16(out, version);
    Put16(out, static_cast<unsigned>(paletteImages.size()));
    if (version >= 0x200) Put16(out, static_cast<unsigned>(rgbaImages.size()));
    for (const SprWriterPaletteImage& image : paletteImages) {
        Put16(out, image.width);
        Put16(out, image.height);
        if (version >= 0x201) {
            const std::vector<std::uint8_t> packed = SprRunLength(image.indices);
            // The packed length cannot be worked out from the image size, so it is stored ahead of
            // the data, in 16 bits.
            Put16(out, static_cast<unsigned>(packed.size()));
            out.insert(out.end(), packed.begin(), packed.end());
        } else {
            // No length is stored here, so indices must hold exactly width x height entries or
            // everything after them shifts.
            out.insert(out.end(), image.indices.begin(), image.indices.end());
        }
    }
    if (version >= 0x200) {
        for (const SprWriterRgbaImage& image : rgbaImages) {
            Put16(out, image.width);
            Put16(out, image.height);
            // Rows are stored bottom first while pixels holds the top row first, hence the
            // countdown. pixels must hold at least width x height entries.
            for (int row = image.height - 1; row >= 0; --row) {
                for (int col = 0; col < image.width; ++col) {
                    const std::uint32_t p = image.pixels[static_cast<std::size_t>(row) * image.width + col];
                    // The bytes go out as alpha, blue, green, red: 0xFF102030 becomes FF 30 20 10.
                    out.push_back(static_cast<std::uint8_t>(p >> 24));
                    out.push_back(static_cast<std::uint8_t>(p));
                    out.push_back(static_cast<std::uint8_t>(p >> 8));
                    out.push_back(static_cast<std::uint8_t>(p >> 16));
                }
            }
        }
    }
    if (version >= 0x101) PutPaletteEntries(out, palette);
    return out;
}

std::vector<std::uint8_t> WriteAct(const ActWriterDoc& doc) {
    const unsigned v = doc.version;
    std::vector<std::uint8_t> out = {'A', 'C'};
    Put16(out, v);
    Put16(out, static_cast<unsigned>(doc.actions.size()));
    // Ten zero bytes bring the header to 16 bytes: 2 + 2 + 2 + 10.
    out.resize(out.size() + 10, 0);
    for (const auto& action : doc.actions) {
        Put32(out, static_cast<std::uint32_t>(action.size()));
        for (const ActWriterMotion& motion : action) {
            // Each motion opens with 32 zero bytes ahead of its clip count.
            for (int i = 0; i < 8; ++i) Put32(out, 0);
            // The override changes only the number written. The clips themselves all still follow,
            // so count and data can be made to disagree.
            const int count = motion.clipCountOverride >= 0 ? motion.clipCountOverride
                                                            : static_cast<int>(motion.clips.size());
            Put32(out, static_cast<std::uint32_t>(count));
            for (const ActWriterClip& c : motion.clips) {
                Put32(out, static_cast<std::uint32_t>(c.x));
                Put32(out, static_cast<std::uint32_t>(c.y));
                Put32(out, static_cast<std::uint32_t>(c.index));
                Put32(out, c.flags);
                // Older versions end a clip here after 16 bytes. From 0x200 it takes 32 bytes,
                // from 0x204 36 and from 0x205 44.
                if (v < 0x200) continue;
                Put32(out, c.rgba);
                PutFloat(out, c.zoomX);
                // Versions 0x200 to 0x203 store a single zoom, so zoomY is dropped there.
                if (v >= 0x204) PutFloat(out, c.zoomY);
                Put32(out, static_cast<std::uint32_t>(c.angle));
                Put32(out, static_cast<std::uint32_t>(c.type));
                if (v >= 0x205) {
                    Put32(out, static_cast<std::uint32_t>(c.width));
                    Put32(out, static_cast<std::uint32_t>(c.height));
                }
            }
            if (v >= 0x200) Put32(out, static_cast<std::uint32_t>(motion.eventIndex));
            if (v >= 0x203) {
                Put32(out, static_cast<std::uint32_t>(motion.attach.size()));
                for (const auto& a : motion.attach) {
                    Put32(out, 0);
                    Put32(out, static_cast<std::uint32_t>(a.x));
                    Put32(out, static_cast<std::uint32_t>(a.y));
                    Put32(out, static_cast<std::uint32_t>(a.attr));
                }
            }
        }
    }
    if (v >= 0x201) {
        Put32(out, static_cast<std::uint32_t>(doc.events.size()));
        for (const std::string& name : doc.events) {
            // Names take a fixed 40 bytes. At most 39 are copied into the zeroed field, so longer
            // names are cut and a terminator remains.
            char field[40] = {};
            std::strncpy(field, name.c_str(), sizeof field - 1);
            out.insert(out.end(), field, field + sizeof field);
        }
    }
    if (v >= 0x202) {
        // The number of actions sets the number of delays: three actions with delays {2.0} give
        // 2.0, 4.0, 4.0, and surplus delays are ignored.
        for (std::size_t i = 0; i < doc.actions.size(); ++i)
            PutFloat(out, i < doc.delays.size() ? doc.delays[i] : 4.0f);
    }
    return out;
}

std::vector<std::uint8_t> WritePal(const std::vector<std::uint32_t>& colours) {
    std::vector<std::uint8_t> out;
    PutPaletteEntries(out, colours);
    return out;
}
