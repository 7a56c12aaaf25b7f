// Zipped skins unpack in-process; hostile archives are refused before
// anything is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <zlib.h>

#include "platform/file/Folder.h"
#include "tests/support/DiskFile.h"
#include "ui/SkinArchive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds zip archives in memory, byte by byte, so that a test can record sizes, checksums and
// names that disagree with the data. MakeZip lays the entries out through Put16 and Put32,
// WriteFile puts the bytes on disk, and UnpackSkinArchive is judged by its result and by the files
// found in the target folder. The refusal cases sit in one table that drives a parameterised test.
// The truncation test skips the disk and hands the bytes to ReadSkinArchive. Paths are relative to
// the current directory, and each unpacking test makes its target folder first.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    // Zip numbers are little-endian, so the low half goes first: 0x04034b50 is written as 50 4B 03
    // 04.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The tables fill this by position, so the order of the fields matters: {"big.bmp", "b",
// 0x7FFFFFFF, true} sets the declared size and deflate.
struct ZipEntry {
    std::string name;
    std::string data;
    std::uint32_t declaredSize = 0xFFFFFFFF;  // the real size unless set
    bool deflate = false;
    bool badCrc = false;  // the recorded CRC does not match the bytes
};

// A zip archive of the entries (stored or deflated).
Bytes MakeZip(const std::vector<ZipEntry>& entries) {
    // The directory records are gathered apart while the entries are written, because the
    // directory has to follow the data of the last entry.
    Bytes zip, central;
    for (const ZipEntry& e : entries) {
        Bytes packed(e.data.begin(), e.data.end());
        if (e.deflate) {
            z_stream z{};
            // Negative window bits produce raw deflate data without the zlib header and trailer,
            // the form zip method 8 holds.
            deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // deflateBound gives the worst-case size, so the single Z_FINISH call below has room
            // to finish.
            packed.assign(deflateBound(&z, static_cast<uLong>(e.data.size())), 0);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
            z.avail_in = static_cast<uInt>(e.data.size());
            z.next_out = packed.data();
            z.avail_out = static_cast<uInt>(packed.size());
            deflate(&z, Z_FINISH);
            // The headers take the packed size from this vector, so the unused tail must go before
            // they are written.
            packed.resize(z.total_out);
            deflateEnd(&z);
        }
        // Zip records the CRC of the unpacked bytes, also for a deflated entry. Flipping the
        // lowest bit guarantees a mismatch.
        const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())) ^
                                  (e.badCrc ? 1u : 0u);
        // Only the unpacked size can be falsified; the packed size written beside it stays true.
        const std::uint32_t size = e.declaredSize == 0xFFFFFFFF ? static_cast<std::uint32_t>(e.data.size()) : e.declaredSize;
        // Taken before the local header is appended, since the directory record must point at the
        // start of that header.
        const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t method = e.deflate ? 8 : 0;
        Put32(zip, 0x04034b50);
        // Version needed, flags, method, time and date.
        for (std::uint32_t v : {20u, 0u, method, 0u, 0u}) Put16(zip, v);
        Put32(zip, crc);
        Put32(zip, static_cast<std::uint32_t>(packed.size()));
        Put32(zip, size);
        Put16(zip, static_cast<std::uint32_t>(e.name.size()));
        Put16(zip, 0);
        zip.insert(zip.end(), e.name.begin(), e.name.end());
        zip.insert(zip.end(), packed.begin(), packed.end());
        Put32(central, 0x02014b50);
        for (std::uint32_t v : {20u, 20u, 0u, method, 0u, 0u}) Put16(central, v);
        Put32(central, crc);
        Put32(central, static_cast<std::uint32_t>(packed.size()));
        Put32(central, size);
        // Lengths of name, extra field and comment, then the disk number and the internal
        // attributes; the external attributes follow as 32 bits.
        for (std::uint32_t v : {static_cast<std::uint32_t>(e.name.size()), 0u, 0u, 0u, 0u}) Put16(central, v);
        Put32(central, 0);
        Put32(central, offset);
        central.insert(central.end(), e.name.begin(), e.name.end());
    }
    // Must be read before the directory is appended, or it would point past it.
    const std::uint32_t cdOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), central.begin(), central.end());
    Put32(zip, 0x06054b50);
    // This disk, the disk of the directory, and the entry count twice: on this disk and in total.
    for (std::uint32_t v : {0u, 0u, static_cast<std::uint32_t>(entries.size()), static_cast<std::uint32_t>(entries.size())})
        Put16(zip, v);
    Put32(zip, static_cast<std::uint32_t>(central.size()));
    Put32(zip, cdOffset);
    Put16(zip, 0);
    return zip;
}

// Returns void because ASSERT_NE leaves the function with a plain return.
void WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::size_t FilesBelow(const char* folder) {
    std::size_t n = 0;
    // Each regular file adds one; a folder adds nothing, so an empty folder still counts as zero
    // files.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

TEST(SkinArchive, UnpacksStoredAndDeflatedEntriesWithFolders) {
    std::filesystem::create_directory("out");
    // The name ending in a slash with no data is a folder entry. The explicit 0xFFFFFFFF keeps the
    // real size and is there just to reach the deflate field.
    WriteFile("good.zip", MakeZip({{"basic_interface/", ""},
                                   {"basic_interface/sys_close_off.bmp", std::string(300, 'x'), 0xFFFFFFFF, true},
                                   {"colorchip.bmp", "chips"}}));
    const SkinArchiveResult r = UnpackSkinArchive("good.zip", "out");
    ASSERT_TRUE(r.ok) << r.error;
    // 300 is the unpacked length, so the entry was inflated and not copied in its packed form.
    EXPECT_EQ(std::filesystem::file_size("out/basic_interface/sys_close_off.bmp"), 300u);
    EXPECT_EQ(std::filesystem::file_size("out/colorchip.bmp"), 5u);
}

TEST(SkinArchive, ArchiveAndFolderAreNamedAsTheProgramNamesThem) {
    // The backslash paths go through the program's own file helpers on both sides, not through
    // std::filesystem as in the test above.
    ASSERT_TRUE(WriteDiskFile("skin\\named.zip", MakeZip({{"basic_interface/a.bmp", "abc"}, {"b.bmp", "de"}})));
    ASSERT_TRUE(MakeFolder("_tmpskin_") && MakeFolder("_tmpskin_\\named"));
    const SkinArchiveResult r = UnpackSkinArchive("skin\\named.zip", "_tmpskin_\\named");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ReadDiskFile("_tmpskin_\\named\\basic_interface\\a.bmp"), "abc");
    EXPECT_EQ(ReadDiskFile("_tmpskin_\\named\\b.bmp"), "de");
}

struct HostileCase {
    const char* name;
    std::vector<ZipEntry> entries;
};

// Where a good entry comes first, as in ParentComponent and BadCrcAfterAGoodEntry, an unpacker
// that wrote entries as it met them would leave ok.bmp behind. HugeDeclaredSize claims 0x7FFFFFFF
// bytes for one byte of data, and SizeBeyondData claims 2000 for two.
const HostileCase kHostile[] = {
    {"ParentComponent", {{"ok.bmp", "a"}, {"../evil.bmp", "b"}}},
    {"ParentInside", {{"a/../../evil.bmp", "b"}}},
    {"BackslashParent", {{"..\\evil.bmp", "b"}}},
    {"AbsoluteSlash", {{"/evil.bmp", "b"}}},
    {"AbsoluteBackslash", {{"\\evil.bmp", "b"}}},
    {"DriveLetter", {{"C:evil.bmp", "b"}}},
    {"Stream", {{"ok.bmp:evil", "b"}}},
    {"ParentWithTrailingBlank", {{".. /evil.bmp", "b"}}},
    {"ThreeDots", {{".../evil.bmp", "b"}}},
    {"DotsAndBlanksTwiceUp", {{"a\\.. .\\. .\\..  \\evil.bmp", "b"}}},
    {"HugeDeclaredSize", {{"big.bmp", "b", 0x7FFFFFFF, true}}},
    {"SizeBeyondData", {{"short.bmp", "bb", 2000, true}}},
    {"BadCrcAfterAGoodEntry", {{"ok.bmp", "a"}, {"later.bmp", "bbbb", 0xFFFFFFFF, true, true}}},
};

class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, RefusedWithoutWritingAnything) {
    // The target lies one level down so that an escape can be seen: "../evil.bmp" from skin/out
    // would land at skin/evil.bmp, which is checked below.
    std::filesystem::create_directories("skin/out");
    WriteFile("skin/hostile.zip", MakeZip(GetParam().entries));
    const SkinArchiveResult r = UnpackSkinArchive("skin/hostile.zip", "skin/out");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(FilesBelow("skin/out"), 0u);
    EXPECT_FALSE(std::filesystem::exists("skin/evil.bmp"));
    EXPECT_FALSE(std::filesystem::exists("evil.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Hostile, ::testing::ValuesIn(kHostile),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SkinArchive, TruncatedArchivesAreRefused) {
    const Bytes zip = MakeZip({{"a.bmp", "abc"}, {"b.bmp", "defg", 0xFFFFFFFF, true}});
    std::vector<SkinArchiveEntry> entries;
    std::string error;
    // The whole archive has to be readable first, otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE(ReadSkinArchive(zip, &entries, &error)) << error;
    // Tries each proper prefix, from no bytes up to one byte short. The end record closes the
    // archive, so even the longest cut damages it.
    for (std::size_t n = 0; n < zip.size(); ++n) {
        const Bytes cut(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReadSkinArchive(cut, &entries, &error)) << n;
    }
}

}  // namespace
