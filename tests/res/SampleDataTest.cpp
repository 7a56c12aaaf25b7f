// The sample data set: makedata writes data.dpk, and its files read back
// through the archive reader.
#include "res/file/Archive.h"
#include "res/file/MemoryMappedFile.h"
#include "tests/res/TempFolder.h"
#include "tests/support/ProgramRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleData, ArchiveHoldsTheClientInformation) {
    const std::string here = CurrentFolder();
    const std::string folder = here + "\\res_sample";
    DeleteDirectoryTree(folder.c_str());
    ProgramRunOptions options;
    options.program = "makedata.exe";
    options.arguments = "\"" + folder + "\"";
    options.folder = here;
    const ProgramRunResult run = RunProgramForTest(options);
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.exitCode, 0u);
    {
        CMemoryMappedFile source;
        CArchive archive;
        ASSERT_TRUE(source.Open((folder + "\\data.dpk").c_str()));
        ASSERT_TRUE(archive.Open(&source));
        ArchiveEntry entry;
        ASSERT_TRUE(archive.Find(CFileNameKey("data\\clientinfo.xml"), &entry));
        std::string text(entry.realSize + 8, '\0');
        ASSERT_TRUE(archive.ReadEntry(entry, &text[0], text.size()));
        EXPECT_NE(text.find("<clientinfo>"), std::string::npos);
        // The pictures and sounds of the effect scripts, the families and the late effects.
        for (const char* name : {"data\\texture\\effect\\elec1.tga", "data\\wav\\effect\\EF_BeginSpell.wav",
                                 "data\\texture\\effect\\W_bubble27.tga", "data\\wav\\effect\\INFRAREDSCAN.wav",
                                 "data\\sprite\\이팩트\\남_로켓트펀치.act"})
            EXPECT_TRUE(archive.Find(CFileNameKey(name), &entry)) << name;
    }
    DeleteDirectoryTree(folder.c_str());
}

}  // namespace
