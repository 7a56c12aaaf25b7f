// Writes the sample data set into a folder: makedata <folder>. The data files
// go into the main archive data.dpk; add new sample files in AddSampleEntries
// (tools/writers/SampleArchive.cpp).
#include "engine/font/FontTable.h"
#include "platform/win/Win.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/EotWriter.h"
#include "tools/writers/LexiconWriter.h"
#include "tools/writers/SampleArchive.h"
#include "tools/writers/WaveWriter.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Music is read from the disk, not the archives: two seconds of MPEG layer 3.
bool WriteSampleMusic(const std::string& root) {
    CreateDirectoryA((root + "\\bgm").c_str(), nullptr);
    return WriteBytes(root + "\\bgm\\01.mp3", WriteSilentMp3(77));
}

// The Thai word-break lexicon lies beside the data folder ("..\ftwrk.lex"
// from it): a few common words in code page 874.
bool WriteSampleLexicon(const std::string& root) {
    const std::vector<std::uint8_t> lex = WriteLexicon({
        "\xA1\xD4\xB9", "\xA2\xE9\xD2\xC7", "\xB9\xE9\xD3", "\xE4\xBB", "\xC1\xD2",
        "\xBA\xE9\xD2\xB9", "\xE0\xC1\xD7\xCD\xA7", "\xB5\xC5\xD2\xB4", "\xC3\xE9\xD2\xB9",
        "\xA4\xE9\xD2", "\xC3\xE9\xD2\xB9\xA4\xE9\xD2", "\xB5\xD2", "\xB5\xD2\xA1", "\xC5\xC1",
        "\xA1\xC5\xC1",
    });
    return WriteBytes(root + "\\ftwrk.lex", lex);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    std::uint8_t chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

// The embedded faces the Korean service loads at start-up ("data\<name>.eot"
// on the disk), each made from a free Korean face of the machine's own font
// packages (Debian's fonts-nanum, reached through Wine's drive Z:, or the
// folder QV_FONT_DIR names). Without the fonts only that service cannot start.
bool WriteSampleFonts(const std::string& root) {
    const char* const faces[] = {"NanumGothic",      "NanumMyeongjo",     "NanumGothicBold",
                                 "NanumMyeongjoBold", "NanumSquareB",      "NanumBarunGothic",
                                 "NanumBarunGothicBold", "NanumGothicCoding", "NanumGothicCodingBold"};
    const char* folder = std::getenv("QV_FONT_DIR");
    const std::string fonts = folder && *folder ? folder : "Z:\\usr\\share\\fonts\\truetype\\nanum";
    bool all = true;
    for (int i = 0; const char* file = EmbeddedFontFile(i); ++i) {
        const std::string source = fonts + "\\" + faces[i % 9] + ".ttf";
        const std::vector<std::uint8_t> eot = WrapEmbeddedFont(ReadBytes(source));
        if (eot.empty()) {
            std::fprintf(stderr, "makedata: no TrueType font %s for %s\n", source.c_str(), file);
            all = false;
            continue;
        }
        if (!WriteBytes(root + "\\data\\" + file, eot)) return false;
    }
    if (!all) std::fprintf(stderr, "makedata: the Korean service will not start without its embedded fonts\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedata <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\data").c_str(), nullptr);

    ArchiveWriter archive(0x200);
    AddSampleEntries(archive);
    const std::string path = root + "\\data.dpk";
    if (!archive.WriteFile(path)) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
        return 1;
    }
    if (!WriteSampleMusic(root)) {
        std::fprintf(stderr, "makedata: cannot write the sample music\n");
        return 1;
    }
    if (!WriteSampleLexicon(root)) {
        std::fprintf(stderr, "makedata: cannot write the word-break lexicon\n");
        return 1;
    }
    if (!WriteSampleFonts(root)) {
        std::fprintf(stderr, "makedata: cannot write the embedded fonts\n");
        return 1;
    }
    std::printf("makedata: %u sample files in %s\n", static_cast<unsigned>(archive.Count()), path.c_str());
    return 0;
}
