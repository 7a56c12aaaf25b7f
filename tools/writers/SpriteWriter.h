// Writes SPR sprite sheets, ACT action files and PAL palettes of every version.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SprWriterPaletteImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;  // width x height, top row first
};

struct SprWriterRgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// Versions 0x100 (no palette, raw indices), 0x101 (palette), 0x200 (RGBA
// images), 0x201 (run-length encoded indices). palette: 256 0x00RRGGBB.
std::vector<std::uint8_t> WriteSpr(std::uint16_t version, const std::vector<SprWriterPaletteImage>& paletteImages,
                                   const std::vector<SprWriterRgbaImage>& rgbaImages,
                                   const std::vector<std::uint32_t>& palette);
// The run-length encoding of palette indices (0 and a count of zeros, runs up to 255).
std::vector<std::uint8_t> SprRunLength(const std::vector<std::uint8_t>& indices);

struct ActWriterClip {
    int x = 0, y = 0, index = 0;
    std::uint32_t flags = 0;
    std::uint32_t rgba = 0xFFFFFFFF;  // red in the low byte
    float zoomX = 1.0f, zoomY = 1.0f;
    int angle = 0, type = 0;
    int width = 0, height = 0;  // written by version 0x205 only
};

struct ActWriterMotion {
    std::vector<ActWriterClip> clips;
    int eventIndex = -1;
    struct Attach {
        int x, y, attr;
    };
    std::vector<Attach> attach;
    int clipCountOverride = -1;  // >= 0: written as the clip count instead of the number of clips
};

struct ActWriterDoc {
    std::uint16_t version = 0x205;
    std::vector<std::vector<ActWriterMotion>> actions;
    std::vector<std::string> events;
    std::vector<float> delays;  // one per action when the version has them (missing ones 4.0)
};

std::vector<std::uint8_t> WriteAct(const ActWriterDoc& doc);

// 1,024 bytes: 256 entries of red, green, blue, 0. colours: 0x00RRGGBB.
std::vector<std::uint8_t> WritePal(const std::vector<std::uint32_t>& colours);
