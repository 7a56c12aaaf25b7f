// Files by name from the data folder and the archives: the read-folder order,
// the later archive first, a failing entry falling through, name checks and
// the buffer reads and seeks.
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "res/file/File.h"
#include "res/file/FileSystem.h"
#include "res/file/MemoryMappedFile.h"
#include "res/file/RegKey.h"
#include "res/file/SafePath.h"
#include "tests/res/TempFolder.h"
#include "tools/writers/ArchiveWriter.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::string ReadAll(const char* name) {
    CFile f;
    if (!f.Open(name, CFile::kRead)) return "<none>";
    return std::string(reinterpret_cast<const char*>(f.GetBuffer()), f.GetSize());
}

class FileSystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<TempFolder>("res_files");
        TempFolder::Put("data\\fs\\both.txt", "disk");
        TempFolder::Put("data\\fs\\diskonly.txt", "disk only");
        TempFolder::Put("data\\fs\\empty.txt", "");
        TempFolder::Put("outside.txt", "beside data");
        ArchiveWriter older(0x101);
        older.Add("data\\fs\\both.txt", "v1", ArchiveWriter::kCompress);
        older.Add("data\\fs\\v1only.txt", "v1 only", 0);
        older.Add("data\\fs\\dup.txt", "older archive", ArchiveWriter::kCompress);
        older.Add("data\\fs\\\xB0\x41\xC7\x5A.txt", "double-byte", ArchiveWriter::kCompress);
        // Named in code page 949, as the data files are; the sources ask in literals.
        older.Add("data\\fs\\\xB8\xF3\xBD\xBA\xC5\xCD\\\xB8\xF3.txt", "code page", ArchiveWriter::kCompress);
        TempFolder::Put("data\\fs\\\xB8\xF3\xBD\xBA\xC5\xCD.txt", "disk code page");
        ASSERT_TRUE(older.WriteFile("older.dpk"));
        ArchiveWriter newer(0x200);
        newer.Add("data\\fs\\dup.txt", std::string(3000, 'd'), ArchiveWriter::kCompress);
        newer.Add("data\\fs\\both.txt", "v2", ArchiveWriter::kCompress | ArchiveWriter::kMixed);
        std::string bytes = newer.Write();
        bytes[46 + 4] ^= 0x5A;  // dup.txt's zlib data no longer unpacks
        ASSERT_TRUE(TempFolder::Put("newer.dpk", bytes));
        ASSERT_TRUE(g_fileSystem.AddArchive("older.dpk"));
        ASSERT_TRUE(g_fileSystem.AddArchive("newer.dpk"));
        EXPECT_FALSE(g_fileSystem.AddArchive("missing.dpk"));
    }
    static void TearDownTestSuite() { s_folder.reset(); }
    void TearDown() override { g_fileSystem.m_readFolder = false; }

    static std::unique_ptr<TempFolder> s_folder;
};
std::unique_ptr<TempFolder> FileSystemTest::s_folder;

TEST_F(FileSystemTest, ReadFolderOrderAndTheLaterArchiveFirst) {
    struct Case { bool readFolder; const char* name; const char* want; };
    const Case cases[] = {
        {true, "fs\\both.txt", "disk"},
        {false, "fs\\both.txt", "v2"},
        {false, "FS\\Both.TXT", "v2"},
        {false, "fs\\diskonly.txt", "disk only"},
        {true, "fs\\v1only.txt", "v1 only"},
        {false, "fs\\dup.txt", "older archive"},  // the newer entry fails to unpack
        {false, "fs\\\xB0\x61\xC7\x7A.txt", "double-byte"},
        {false, "fs\\몬스터\\\xB8\xF3.txt", "code page"},  // a literal joined to a name read from data
        {true, "fs\\몬스터.txt", "disk code page"},
        {false, "fs\\nothing.txt", "<none>"},
        {true, "FS\\DiskOnly.TXT", "disk only"},     // folder and file found whatever their case
        {true, "nofolder\\fs\\diskonly.txt", "<none>"},  // nothing under a folder that is not there
        {true, "fs\\empty.txt", "<none>"},  // an empty loose file is not read
    };
    for (const Case& c : cases) {
        g_fileSystem.m_readFolder = c.readFolder;
        EXPECT_EQ(ReadAll(c.name), c.want) << c.name << " readFolder " << c.readFolder;
    }
    EXPECT_TRUE(FileExists("fs\\empty.txt"));
    EXPECT_TRUE(FileExists("fs\\v1only.txt"));
    EXPECT_FALSE(FileExists("fs\\nothing.txt"));
    g_fileSystem.m_readFolder = false;
    std::uint32_t size = 0;
    std::uint8_t* block = g_fileSystem.LoadFile("data\\fs\\both.txt", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size), "v2");
    EXPECT_EQ(block[size], 0);  // archive blocks end in 8 zero bytes
    CFileSystem::FreeFile(block);
}

// Blocks of closed files are handed out again, so a block may hold an earlier
// file's bytes: an archive entry's block must still end in 8 zero bytes.
TEST_F(FileSystemTest, ReusedBlocksStillEndInZeroBytes) {
    g_fileSystem.m_readFolder = false;
    std::uint32_t size = 0;
    std::uint8_t* first = g_fileSystem.LoadFile("data\\fs\\v1only.txt", &size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xEE, size + 8);
    CFileSystem::FreeFile(first);
    std::uint8_t* again = g_fileSystem.LoadFile("data\\fs\\both.txt", &size);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, first);  // the block given back
    ASSERT_EQ(size, 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(again), size + 8), std::string("v2") + std::string(8, '\0'));
    std::memset(again, 0xEE, size + 8);
    CFileSystem::FreeFile(again);
    // A file of the data folder the same way.
    std::uint8_t* disk = g_fileSystem.LoadFile("data\\fs\\diskonly.txt", &size);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk, first);
    ASSERT_EQ(size, 9u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(disk), size + 8), std::string("disk only") + std::string(8, '\0'));
    CFileSystem::FreeFile(disk);
}

// A file's bytes start a cache line past a page start, fresh or reused: a
// system read into bytes a few past the page start copies several times slower.
TEST(FileSystemBlocks, BytesStartACacheLinePastAPage) {
    std::vector<std::uint8_t*> blocks;
    for (const std::uint64_t n : {std::uint64_t{1}, std::uint64_t{70000}, std::uint64_t{5} << 20}) {
        blocks.push_back(CFileSystem::AllocBuffer(n));
        ASSERT_NE(blocks.back(), nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 4096, 64u) << n;
    }
    for (std::uint8_t* block : blocks) CFileSystem::FreeFile(block);
    std::uint8_t* again = CFileSystem::AllocBuffer(70000);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % 4096, 64u);
    CFileSystem::FreeFile(again);
}

// Threads that take and give back blocks at once never share one.
TEST(FileSystemBlocks, NoBlockIsHandedOutTwice) {
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &clashes] {
            for (int i = 0; i < 400; ++i) {
                const std::uint64_t n = 1000 + 70000 * ((i + t) % 5);
                std::uint8_t* block = CFileSystem::AllocBuffer(n);
                if (!block) {
                    ++clashes;
                    return;
                }
                std::memset(block, t + 1, n);
                std::this_thread::yield();
                for (std::uint64_t k = 0; k < n; k += 4093)
                    if (block[k] != t + 1) ++clashes;
                if (block[n - 1] != t + 1) ++clashes;
                CFileSystem::FreeFile(block);
            }
        });
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(clashes.load(), 0);
}

TEST_F(FileSystemTest, DataPathsAndUnsafeNames) {
    struct Case { const char* name; const char* path; };
    const Case paths[] = {
        {"sprite\\x.spr", "data\\sprite\\x.spr"},
        {"a//b.txt", "data\\a/b.txt"},
        {"a////b", "data\\a/b"},
        {"C:\\x\\y.txt", "C:\\x\\y.txt"},
    };
    for (const Case& c : paths) {
        char out[CFile::kNameField];
        ASSERT_TRUE(MakeDataPath(out, sizeof out, c.name));
        EXPECT_STREQ(out, c.path);
    }
    char small[CFile::kNameField];
    EXPECT_FALSE(MakeDataPath(small, sizeof small, std::string(123, 'x').c_str()));  // 5 + 123 bytes do not fit

    // A ".." that stays inside the client folder is allowed (the emblem folder
    // lies beside data); anything that leaves it, or is no plain file name, is not.
    EXPECT_EQ(ReadAll("..\\outside.txt"), "beside data");
    const char* const unsafe[] = {"..\\..\\outside.txt", "C:\\windows\\win.ini", "fs\\..\\..\\..\\x", "con",
                                  "fs\\nul.txt", "fs\\COM1", "fs\\both.txt:stream", "fs\\*.txt", "fs\\b?th.txt",
                                  "fs\\...\\x", "fs\\\x01"};
    g_fileSystem.m_readFolder = true;
    for (const char* name : unsafe) {
        CFile f;
        EXPECT_FALSE(f.Open(name, CFile::kRead)) << name;
        EXPECT_FALSE(FileExists(name)) << name;
        EXPECT_FALSE(f.Open((std::string("..\\") + name).c_str(), CFile::kWrite)) << name;
    }
    EXPECT_FALSE(CFile().Open(std::string(123, 'x').c_str(), CFile::kRead));

    struct Check { const char* path; bool safe; };
    const Check checks[] = {
        {"data\\a.txt", true}, {"data/a/./b.txt", true}, {"data\\..\\_tmpEmblem\\1.ebm", true},
        {"\\data\\a.txt", false}, {"/etc/passwd", false}, {"..", false}, {"", false},
        {"data\\lpt9.log", false}, {"data\\conin$", false}, {"data\\console.txt", true},
        {"data\\\xB0\x5C.txt", true},  // a trail byte of 0x5C is no separator
        {"data\\\xB0", false}, {"data\\a<b", false}, {"data\\a|b", false},
    };
    for (const Check& c : checks) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST_F(FileSystemTest, BufferReadsAndSeeks) {
    CFile f;
    ASSERT_TRUE(f.Open("fs\\diskonly.txt", CFile::kRead));  // "disk only", 9 bytes
    char out[16] = {};
    EXPECT_TRUE(f.Read(out, 4));
    EXPECT_FALSE(f.Read(out, 6));
    EXPECT_EQ(f.GetPosition(), 4u);
    EXPECT_TRUE(f.Read(out, 5));
    EXPECT_STREQ(out, " only");
    struct Case { std::uint32_t offset; int origin; bool ok; std::uint32_t position; };
    const Case seeks[] = {
        {0, CFile::kEnd, true, 9},       {10, CFile::kBegin, false, 9}, {2, CFile::kBegin, true, 2},
        {3, CFile::kCurrent, true, 5},   {0xFFFFFFFF, CFile::kCurrent, true, 4},
        {0xFFFFFFFF, CFile::kBegin, false, 9}, {1, 7, true, 9},
    };
    for (const Case& c : seeks) {
        EXPECT_EQ(f.Seek(c.offset, c.origin), c.ok) << c.offset << "/" << c.origin;
        EXPECT_EQ(f.GetPosition(), c.position) << c.offset << "/" << c.origin;
    }
    EXPECT_FALSE(f.Write("x", 1));
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.Close());
    EXPECT_FALSE(f.Read(out, 1));
    EXPECT_FALSE(f.Open("fs\\never.txt", 2));
    EXPECT_FALSE(SystemPathExists("fs\\never.txt"));
}

TEST_F(FileSystemTest, WrittenFilesLandWhereNamed) {
    {
        CFile f;
        ASSERT_TRUE(f.Open("written.txt", CFile::kWrite));
        EXPECT_TRUE(f.Write("new text", 8));
        char out[4];
        EXPECT_TRUE(f.Seek(0, CFile::kBegin));
        EXPECT_TRUE(f.Read(out, 3));  // a written file reads through the system
        EXPECT_EQ(std::string(out, 3), "new");
    }
    g_fileSystem.m_readFolder = true;
    EXPECT_EQ(ReadAll("..\\written.txt"), "new text");
    {
        CFile f;  // a name in another case writes over the file that is there
        ASSERT_TRUE(f.Open("WRITTEN.TXT", CFile::kWrite));
        EXPECT_TRUE(f.Write("other", 5));
    }
    EXPECT_EQ(ReadAll("..\\written.txt"), "other");
    {
        // The size of a file being written follows the writes; a file opened to read keeps its size.
        CSystemFile file;
        std::uint64_t size = 0;
        ASSERT_TRUE(file.Open("grown.txt", CSystemFile::kCreate));
        EXPECT_TRUE(file.Write("abc", 3));
        EXPECT_TRUE(file.GetSize(&size));
        EXPECT_EQ(size, 3u);
        EXPECT_TRUE(file.Write("de", 2));
        EXPECT_TRUE(file.GetSize(&size));
        EXPECT_EQ(size, 5u);
        ASSERT_TRUE(file.Open("GROWN.txt", CSystemFile::kReadShared));
        EXPECT_TRUE(file.GetSize(&size));
        EXPECT_EQ(size, 5u);
    }
    // A folder a literal names holds the files its code page 949 name opens.
    ASSERT_TRUE(MakeFolder("data\\몬스터"));
    {
        CFile f;
        ASSERT_TRUE(f.Open("data\\몬스터\\made.txt", CFile::kWrite));
        EXPECT_TRUE(f.Write("in folder", 9));
    }
    EXPECT_EQ(ReadAll("\xB8\xF3\xBD\xBA\xC5\xCD\\made.txt"), "in folder");
}

TEST_F(FileSystemTest, AppendedFilesKeepWhatTheyHeld) {
    {
        CSystemFile file;  // a missing file is made
        ASSERT_TRUE(file.Open("appended.txt", CSystemFile::kAppend));
        EXPECT_TRUE(file.Write("one", 3));
    }
    {
        CSystemFile file;  // the file that is there, whatever the case of its name; writes go to its end
        ASSERT_TRUE(file.Open("APPENDED.txt", CSystemFile::kAppend));
        EXPECT_TRUE(file.Seek(0, CSystemFile::kBegin));
        EXPECT_TRUE(file.Write("two", 3));
        char c = 0;
        std::uint32_t got = 0;
        EXPECT_FALSE(file.Read(&c, 1, &got) && got == 1);  // for writing only
    }
    CSystemFile file;
    std::uint64_t size = 0;
    ASSERT_TRUE(file.Open("appended.txt", CSystemFile::kReadShared));
    ASSERT_TRUE(file.GetSize(&size));
    ASSERT_EQ(size, 6u);
    char text[6] = {};
    ASSERT_TRUE(file.ReadAt(0, 6, text));
    EXPECT_EQ(std::string(text, 6), "onetwo");
}

}  // namespace

namespace {

TEST(RegKey, ValuesRoundTripAndSizesMustMatch) {
    const char* const kKey = "Software\\QuorvaleTest\\RegKey";
    CRegKey none;
    std::uint32_t value = 0, size = 0;
    EXPECT_FALSE(none.GetValue("v", &value, 4));
    EXPECT_FALSE(none.SetValue("v", kRegistryDword, &value, 4));
    CRegKey key;
    ASSERT_TRUE(key.Create(RegistryRoot::kCurrentUser, kKey));
    value = 0x12345678;
    ASSERT_TRUE(key.SetValue("v", kRegistryDword, &value, 4));
    key.Close();
    ASSERT_TRUE(key.Open(RegistryRoot::kCurrentUser, kKey));
    EXPECT_TRUE(key.GetValueSize("v", &size));
    EXPECT_EQ(size, 4u);
    std::uint32_t back = 0;
    EXPECT_TRUE(key.GetValue("v", &back, 4));
    EXPECT_EQ(back, value);
    std::uint8_t wide[8] = {};
    EXPECT_FALSE(key.GetValue("v", wide, 8));  // 4 bytes read where 8 were expected
    EXPECT_FALSE(key.GetValue("absent", &back, 4));
    key.Close();
    EXPECT_TRUE(DeleteRegistryKey(RegistryRoot::kCurrentUser, kKey));
    EXPECT_FALSE(key.Open(RegistryRoot::kCurrentUser, kKey));
}

}  // namespace

namespace {

TEST(MemoryMappedFile, RangesInsideTheFileOnly) {
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + (i >> 8));
    ASSERT_TRUE(TempFolder::Put("mapped.bin", bytes));
    {
        CMemoryMappedFile file;
        EXPECT_FALSE(file.Open("no such file.bin"));
        EXPECT_EQ(file.GetData(0, 1), nullptr);
        ASSERT_TRUE(file.Open("mapped.bin"));
        EXPECT_EQ(file.GetSize(), bytes.size());
        const std::pair<std::uint64_t, std::uint64_t> inside[] = {{0, 46}, {150001, 1000}, {299999, 1}, {65536, 70000}};
        std::string copy(70000, '\0');
        for (const auto& r : inside) {
            const std::uint8_t* p = file.GetData(r.first, r.second);
            ASSERT_NE(p, nullptr) << r.first;
            EXPECT_EQ(0, std::memcmp(p, bytes.data() + r.first, r.second)) << r.first;
            ASSERT_TRUE(file.Read(r.first, r.second, &copy[0])) << r.first;
            EXPECT_EQ(copy.substr(0, r.second), bytes.substr(r.first, r.second)) << r.first;
        }
        EXPECT_EQ(file.GetData(299999, 2), nullptr);
        EXPECT_EQ(file.GetData(0xFFFFFFFFFFFFFFF0ull, 0x20), nullptr);  // the end wraps
        EXPECT_FALSE(file.Read(299999, 2, &copy[0]));
        EXPECT_FALSE(file.Read(0xFFFFFFFFFFFFFFF0ull, 0x20, &copy[0]));
        EXPECT_TRUE(file.Read(300000, 0, &copy[0]));
    }
    EXPECT_TRUE(DeleteSystemFile("mapped.bin"));
}

}  // namespace
