/*
 * Encodes pixels held top row first as BMP, TGA or JPEG bytes in memory. The BMP and TGA writers
 * append to a vector, low byte first, and walk the rows from last to first because their headers
 * announce a bottom-up picture; the JPEG writer hands the rows to libjpeg from the top down. The
 * vectors have to hold width x height pixels, as their length is not checked.
 */
#include "tools/writers/PictureWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

void Put16(std::vector<std::uint8_t>& o, std::uint32_t v) {
    o.push_back(v & 0xFF);
    o.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}

std::vector<std::uint8_t> BmpHeader(int width, int height, int bits, std::uint32_t paletteEntries,
                                    std::uint32_t coloursUsed, std::uint32_t rowBytes) {
    std::vector<std::uint8_t> o;
    // Offset of the first pixel row: 14 bytes of file header, 40 of info header and 4 for each
    // palette entry. With 256 entries it is 54 + 1024 = 1078.
    const std::uint32_t rows = 54 + paletteEntries * 4;
    o.push_back('B');
    o.push_back('M');
    Put32(o, rows + rowBytes * height);
    Put32(o, 0);
    Put32(o, rows);
    Put32(o, 40);
    Put32(o, static_cast<std::uint32_t>(width));
    Put32(o, static_cast<std::uint32_t>(height));
    Put16(o, 1);
    Put16(o, bits);
    Put32(o, 0);
    Put32(o, rowBytes * height);
    Put32(o, 2835);
    Put32(o, 2835);
    Put32(o, coloursUsed);
    Put32(o, 0);
    return o;
}

void PutBgr(std::vector<std::uint8_t>& o, std::uint32_t p) {
    o.push_back(p & 0xFF);
    o.push_back((p >> 8) & 0xFF);
    o.push_back((p >> 16) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> WriteBmp24(int width, int height, const std::vector<std::uint32_t>& pixels) {
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, so each row ends with
    // one zero.
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    std::vector<std::uint8_t> o = BmpHeader(width, height, 24, 0, 0, rowBytes);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) PutBgr(o, pixels[static_cast<std::size_t>(row) * width + x]);
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) o.push_back(0);
    }
    return o;
}

std::vector<std::uint8_t> WriteBmp8(int width, int height, const std::vector<std::uint8_t>& indices,
                                    const std::vector<std::uint32_t>& palette, bool storeColoursUsed) {
    const std::uint32_t rowBytes = (width + 3) & ~3u;
    // A stored count of 0 means the full 256 colours in an 8-bit BMP, so the table then has 256
    // entries whatever the palette's size: missing ones are black, those beyond 256 are left out.
    const std::uint32_t entries = storeColoursUsed ? static_cast<std::uint32_t>(palette.size()) : 256;
    std::vector<std::uint8_t> o = BmpHeader(width, height, 8, entries, storeColoursUsed ? entries : 0, rowBytes);
    for (std::uint32_t i = 0; i < entries; ++i) {
        PutBgr(o, i < palette.size() ? palette[i] : 0);
        o.push_back(0);
    }
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) o.push_back(indices[static_cast<std::size_t>(row) * width + x]);
        for (std::uint32_t pad = width; pad < rowBytes; ++pad) o.push_back(0);
    }
    return o;
}

std::vector<std::uint8_t> WriteTga(int width, int height, const std::vector<std::uint32_t>& pixels, int type,
                                   int bits) {
    // The first byte is the length of the ID text after the 18-byte header, so it has to match the
    // three letters added below.
    std::vector<std::uint8_t> o = {3, 0, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(o, width);
    Put16(o, height);
    o.push_back(static_cast<std::uint8_t>(bits));
    // The number of alpha bits. The origin bits of this byte stay clear, which means bottom left.
    o.push_back(bits == 32 ? 8 : 0);
    o.insert(o.end(), {'Q', 'V', '!'});
    auto put = [&](std::uint32_t p) {
        PutBgr(o, p);
        if (bits == 32) o.push_back(p >> 24);
    };
    for (int row = height - 1; row >= 0; --row) {
        const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(row) * width;
        if (type == 2) {
            for (int x = 0; x < width; ++x) put(line[x]);
            continue;
        }
        for (int x = 0; x < width;) {
            // A packet holds at most 128 pixels, as its count less one takes seven bits. Alpha is
            // compared even when only 24 bits are written. The row A A A B C C becomes 0x82 A,
            // 0x01 B C, 0x00 C: a raw packet stops at the second of two equal pixels and keeps the
            // first.
            int run = 1;
            while (x + run < width && run < 128 && line[x + run] == line[x]) ++run;
            if (run > 1) {
                o.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
                put(line[x]);
                x += run;
                continue;
            }
            int raw = 1;
            while (x + raw < width && raw < 128 && line[x + raw] != line[x + raw - 1]) ++raw;
            o.push_back(static_cast<std::uint8_t>(raw - 1));
            for (int i = 0; i < raw; ++i) put(line[x + i]);
            x += raw;
        }
    }
    return o;
}

std::vector<std::uint8_t> WriteJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // With the standard handler a fatal libjpeg error ends the program; the caller gets no failure
    // result.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before; they also set a quality, so
    // the caller's comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* src = pixels.data() + static_cast<std::size_t>(info.next_scanline) * width;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = (src[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
            row[x * 3 + 2] = src[x] & 0xFF;
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The final address and length are set by jpeg_finish_compress, so the copy has to come after
    // it. Destroying the compressor does not release this buffer, hence the free.
    std::vector<std::uint8_t> out(buffer, buffer + length);
    std::free(buffer);
    return out;
}
