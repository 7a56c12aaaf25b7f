// Records of the map data tables and two helpers that stand beside them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A record of "ViewPointTable.txt" or "fogParameterTable.txt".
struct MapParamEntry {
    std::string m_key;  // the map name as the file writes it
    std::vector<std::string> m_values;
};

// A rectangle laid out for a 1280 x 1024 screen until it is scaled.
struct MapPosInfo {
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_right = 0;
    std::int32_t m_bottom = 0;
    std::int32_t m_isValid = 0;  // 1 in every stored rectangle
};

struct NamedIntList {
    std::string m_name;
    std::vector<std::int32_t> m_values;
};

// 1 when value is 0, else 0.
inline int IsZeroFlag(std::int32_t value) { return value == 0 ? 1 : 0; }

// Records of "name#n#n#...@" lines, sorted by name; false when the file
// cannot be opened.
bool ReadNamedIntListFile(std::vector<NamedIntList>& out, const char* fileName);
