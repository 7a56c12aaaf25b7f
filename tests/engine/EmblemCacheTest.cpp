// Emblems through the resource manager from the cache folder the session writes.
#include <cstdio>
#include <gtest/gtest.h>

#include "engine/device/EmblemRes.h"
#include "platform/win/Win.h"
#include "res/core/ResMgr.h"
#include "tools/writers/EmblemWriter.h"
#include "tools/writers/PictureWriter.h"

namespace {

// The manager takes emblems from the cache folder beside the data folder
// ("data\..\_tmpEmblem\"): the path stays inside the client folder, so the
// file layer reads it.
TEST(EmblemCache, ManagerLoadsFromTheCacheFolderBesideData) {
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("_tmpEmblem", nullptr);
    std::vector<std::uint32_t> pixels(24 * 24);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 97);
    const std::vector<std::uint8_t> file = WriteEmblem(WriteBmp24(24, 24, pixels));
    FILE* out = std::fopen("_tmpEmblem\\guild7_1.ebm", "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    CResHandle handle = CResMgr::GetInstance()->Get("guild7_1.ebm");
    const CEmblemRes* emblem = handle.As<CEmblemRes>();
    ASSERT_NE(emblem, nullptr);
    ASSERT_EQ(emblem->GetPicture().m_width, 24);
    EXPECT_EQ(emblem->GetPicture().GetPixels()[5 * 24 + 3], pixels[5 * 24 + 3]);
}

}  // namespace
