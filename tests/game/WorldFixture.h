// Generated maps written into the test's data folder, and a mode that names one.
#pragma once
#include <cstdio>
#include <string>

#include "app/mode/Mode.h"
#include "game/World.h"
#include "platform/file/Folder.h"
#include "session/Session.h"
#include "tests/support/NamingMode.h"
#include "tests/support/DiskFile.h"
#include "tools/writers/MapWriter.h"
#include "tools/writers/SampleMapWriter.h"

// One copy a test file: the actor fixture has its own, writing under data\sprite\.
static inline void WriteDataFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    WriteDiskFile("data\\" + name, bytes);
}

// The sample map's files under data\ (ground, attributes, models, pictures);
// the player starts on the attribute grid's centre cell.
inline SampleMapFiles WriteSampleMapFiles(const SampleMapLayout& layout) {
    MakeFolder("data");
    MakeFolder("data\\model");
    MakeFolder("data\\texture");
    MakeFolder("data\\texture\\\xbf\xf6\xc5\xcd");
    SampleMapFiles map = MakeSampleMap(layout);
    for (const auto& f : map.files) WriteDataFile(f.first, f.second);
    g_session.SetPlayerPosDir(layout.width, layout.height, 0);  // attribute cells: twice the ground cells
    return map;
}
