/*
 * Finds icon textures for states and class numbers for item ids in constant tables walked from the
 * top until a row fits. The item lookups share one range search and depend on the id alone, while
 * the texture lookup also reads the mounted job from g_session.
 */
#include "session/Session.h"
#include "session/tables/EquipClasses.h"
#include "session/tables/StateIconRows.h"

namespace {

bool IsKickfistJob(int job) { return job >= 4046 && job <= 4049; }

struct IdRange {
    int first;
    int last;
    int value;
};

// Both ends of a range belong to it. The ranges do not overlap, so their order is free: 1471 gives
// 5, 1472 gives 10 and 1474 gives 5 again.
constexpr IdRange kWeaponClasses[] = {
    {0, 0, 0},           {1100, 1149, 2},   {13400, 13499, 2}, {1150, 1199, 3},    {1200, 1249, 1},
    {13000, 13099, 1},   {1250, 1299, 16},  {1300, 1349, 6},   {1350, 1399, 7},    {1400, 1449, 4},
    {1450, 1471, 5},     {1474, 1499, 5},   {1472, 1473, 10},  {1500, 1549, 8},    {16000, 16099, 8},
    {1550, 1599, 15},    {1600, 1699, 10},  {1700, 1749, 11},  {18100, 18499, 11}, {1800, 1899, 12},
    {1900, 1949, 13},    {1950, 1999, 14},  {2000, 2099, 23},  {13100, 13149, 17}, {13150, 13199, 18},
    {13300, 13399, 22},
};

constexpr IdRange kShieldClasses[] = {
    {2101, 2102, 1}, {2112, 2112, 1}, {2116, 2120, 1}, {2146, 2146, 1}, {2103, 2104, 2}, {2114, 2114, 2},
    {2124, 2124, 2}, {2132, 2132, 2}, {2134, 2136, 2}, {2147, 2147, 2}, {2105, 2106, 3}, {2113, 2113, 3},
    {2145, 2145, 3}, {2148, 2148, 3}, {2107, 2108, 4}, {2110, 2111, 4}, {2115, 2115, 4}, {2122, 2123, 4},
    {2125, 2125, 4}, {2128, 2128, 4}, {2130, 2130, 4}, {2133, 2133, 4}, {2137, 2137, 4}, {2140, 2140, 4},
};

template <std::size_t N>
int FindRange(const IdRange (&ranges)[N], int id, int missing) {
    for (const IdRange& range : ranges)
        if (id >= range.first && id <= range.last) return range.value;
    return missing;
}

}  // namespace

const char* GetStateIconTexture(int statusId, int kind) {
    for (const iconrows::IconRow& row : iconrows::kIcons) {
        if (row.group != kind || statusId < row.first || statusId > row.last) continue;
        // The job is asked for only when the row has a second texture; jobs 4046 to 4049 get it,
        // others the plain one.
        if (row.kickfistTexture && IsKickfistJob(g_session.GetMountedJob())) return row.kickfistTexture;
        return row.texture;
    }
    return nullptr;
}

// An unlisted id gives -1 here because 0 is a real result, that of id 0.
int GetWeaponClass(int itemId) { return FindRange(kWeaponClasses, itemId, -1); }
int GetShieldClass(int itemId) { return FindRange(kShieldClasses, itemId, 0); }
