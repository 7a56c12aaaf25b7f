// Interface pictures written where the picture types look (data\texture\ of
// the test's working folder), for controls that size or draw themselves by them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file/Folder.h"
#include "tools/writers/PictureWriter.h"

// A w x h picture of one colour (ARGB) under the name ("유저인터페이스\\..." and so on).
inline void PutInterfacePicture(const std::string& name, int w, int h, std::uint32_t argb) {
    std::string path = "data\\texture\\";
    MakeFolder("data");
    MakeFolder("data\\texture");
    for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
        MakeFolder((path + name.substr(0, at)).c_str());
    const auto bytes = WriteBmp24(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb));
    std::FILE* f = std::fopen((path + name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The colour chips (32 x 8, one pixel a chip) in light grey, with some chips set (column, row, ARGB).
struct ChipColour {
    int column, row;
    std::uint32_t argb;
};
inline void PutColorChips(const std::vector<ChipColour>& chips) {
    std::vector<std::uint32_t> pixels(32 * 8, 0xFFE8E8E8);
    for (const ChipColour& c : chips) pixels[static_cast<std::size_t>(c.row) * 32 + c.column] = c.argb;
    MakeFolder("data");
    MakeFolder("data\\texture");
    MakeFolder("data\\texture\\유저인터페이스");
    const auto bytes = WriteBmp24(32, 8, pixels);
    std::FILE* f = std::fopen("data\\texture\\유저인터페이스\\colorchip.bmp", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
