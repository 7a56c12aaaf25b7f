// Generated maps written into the test's data folder, and a mode that names one.
#pragma once
#include <cstdio>
#include <string>

#include "app/mode/Mode.h"
#include "game/World.h"
#include "platform/file/Folder.h"
#include "session/Session.h"
#include "tools/writers/MapWriter.h"
#include "tools/writers/SampleMapWriter.h"

// Answers the world's question for its map name.
class NamingMode : public CMode {
public:
    explicit NamingMode(std::string name) : m_name(std::move(name)) {}
    std::intptr_t SendMsg(int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3) override {
        if (message == MM_GET_MAP_NAME) return reinterpret_cast<std::intptr_t>(m_name.c_str());
        return CMode::SendMsg(message, v1, v2, v3);
    }
    std::string m_name;
};

inline void WriteDataFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (FILE* out = std::fopen(("data\\" + name).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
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
