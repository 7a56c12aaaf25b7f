// The embedded-font loader over the system's font-embedding library.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/font/EmbeddedFontLoader.h"

namespace {

void WriteFile(const char* path, const std::string& bytes) {
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(EmbeddedFontLoader, FilesThatAreMissingOrNoFontsAreRefused) {
    CEmbeddedFontLoader* loader = CEmbeddedFontLoader::Create();
    ASSERT_EQ(loader, g_embeddedFontLoader);
    ASSERT_EQ(CEmbeddedFontLoader::Create(), loader);  // one loader for the run
    ASSERT_TRUE(loader->HasLibrary());
    void* reference = &reference;
    EXPECT_EQ(loader->LoadEmbeddedFont(&reference, "Absent_10.eot", nullptr), CEmbeddedFontLoader::kNotOpened);
    EXPECT_EQ(reference, nullptr);

    // Not a font: whatever the library answers, nothing is loaded, and a
    // null path names the file by the family name.
    WriteFile("Plain_10.eot", std::string(64, 'x'));
    reference = &reference;
    const int plain = loader->LoadEmbeddedFont(&reference, "Plain_10.eot", nullptr);
    EXPECT_NE(plain, CEmbeddedFontLoader::kLoaded);
    EXPECT_NE(plain, CEmbeddedFontLoader::kAlreadyLoaded);
    EXPECT_NE(plain, CEmbeddedFontLoader::kNotOpened) << "the file was not opened";
}

}  // namespace
