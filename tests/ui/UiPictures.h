// Interface pictures written where the picture types look (data\texture\ of
// the test's working folder), for controls that size or draw themselves by them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "tools/writers/PictureWriter.h"

// The bytes under one of the program's paths, written as the program writes files
// (a backslash separates folders on either system).
inline void PutTestFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    CSystemFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CSystemFile::kCreate)) << path;
    ASSERT_TRUE(f.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) << path;
}

// A w x h picture of one colour (ARGB) under the name ("유저인터페이스\\..." and so on).
inline void PutInterfacePicture(const std::string& name, int w, int h, std::uint32_t argb) {
    std::string path = "data\\texture\\";
    MakeFolder("data");
    MakeFolder("data\\texture");
    for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
        MakeFolder((path + name.substr(0, at)).c_str());
    PutTestFile(path + name, WriteBmp24(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb)));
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
    PutTestFile("data\\texture\\유저인터페이스\\colorchip.bmp", WriteBmp24(32, 8, pixels));
}
