// The sample data set written by makedata for a test, as scripts/run writes it.
#pragma once
#include <cstdio>
#include <string>

#include "app/text/DirectoryUtil.h"
#include "platform/file/Folder.h"
#include "res/file/FileSystem.h"
#include "tests/support/ProgramRunner.h"

// makedata into "<current folder>\<name>" (emptied first); the folder, or ""
// when makedata did not start or failed.
inline std::string MakeSampleDataFolder(const char* name) {
    const std::string folder = CurrentFolder() + "\\" + name;
    DeleteDirectoryTree(folder.c_str());
    ProgramRunOptions options;
    options.program = "makedata.exe";
    options.arguments = "\"" + folder + "\"";
    options.folder = CurrentFolder();
    const ProgramRunResult run = RunProgramForTest(options);
    if (run.started && run.exitCode == 0) return folder;
    std::fprintf(stderr, "makedata into %s: %s, exit code %lu%s\n", folder.c_str(),
                 run.started ? "started" : "not started", static_cast<unsigned long>(run.exitCode),
                 run.timedOut ? ", timed out" : "");
    return std::string();
}

// makedata into "<current folder>\<name>" and its archive added to the file
// system, so that the sample's tables load from it; false when either failed.
inline bool AddSampleDataArchive(const char* name) {
    const std::string folder = MakeSampleDataFolder(name);
    return !folder.empty() && g_fileSystem.AddArchive((folder + "\\data.dpk").c_str());
}
