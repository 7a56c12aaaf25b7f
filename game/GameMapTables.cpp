/*
 * Finds how a map is to appear from its file name alone, by exact names, numbered names and
 * instance-map names. The colour and ambience functions go through the fixed name lists first and
 * the instance rules second; for the colour the later rule replaces the earlier one, while each
 * ambience step fills its own slot. ComputeCameraStart uses no names: it clamps the carried values
 * or takes those of a view point. Nothing here keeps state, and a null map name counts as an empty
 * one.
 */
#include "game/GameMapTables.h"

#include <cstring>

namespace {

// Instance maps carry a three-character prefix: the base name starts at the fourth character.
bool HasInstanceBase(const char* name, const char* base) {
    return std::strlen(name) >= 3 && std::strncmp(name + 3, base, std::strlen(base)) == 0;
}

bool IsOneOf(const char* name, const char* const* names) {
    for (; *names; ++names)
        if (std::strcmp(name, *names) == 0) return true;
    return false;
}

// "<prefix>01.rsw" .. "<prefix>05.rsw"
bool IsNumberedOneToFive(const char* name, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    // The tests run left to right and stop at the first mismatch, so no byte past the terminator
    // is read: "que_qsch03.rsw" passes, "que_qsch06.rsw" does not.
    return std::strncmp(name, prefix, n) == 0 && name[n] == '0' && name[n + 1] >= '1' && name[n + 1] <= '5' &&
           std::strcmp(name + n + 2, ".rsw") == 0;
}

bool IsSchoolMap(const char* name) {
    return IsNumberedOneToFive(name, "que_qsch") || IsNumberedOneToFive(name, "que_qaru");
}

// Each list ends in nullptr, which is what stops IsOneOf; an entry added after it would never be
// found.
constexpr const char* kSkyBlue[] = {"ithera.rsw", "aurhall.rsw", "qwc01.rsw", "caelum.rsw", "airplane.rsw",
                                    "airplane_01.rsw", "sel_gld.rsw", "bat_fild02.rsw", "bat_b01.rsw",
                                    "bat_b02.rsw", "2009qwc_03.rsw", "2009qwc_07.rsw", nullptr};
constexpr const char* kDeepBlue[] = {"veshan.rsw", "ves_dun02.rsw", "ser_temsky.rsw", "que_temsky.rsw", "sky1.rsw",
                                     nullptr};
constexpr const char* kNight[] = {"user@example.com", "ael_dun01.rsw", nullptr};
constexpr const char* kDarkMaps[] = {"user@example.com", nullptr};

constexpr const char* kAmbience0[] = {"wyr_fild07.rsw", "thunra_01.rsw", nullptr};
constexpr const char* kAmbience1[] = {"ithera.rsw", "veshan.rsw", "ves_dun02.rsw", "ser_temsky.rsw",
                                      "que_temsky.rsw", "sel_gld.rsw", "bat_fild02.rsw", "bat_b01.rsw", "bat_b02.rsw",
                                      "2009qwc_03.rsw", "2009qwc_07.rsw", "sky1.rsw", nullptr};
constexpr const char* kAmbience2[] = {"aurhall.rsw", "qwc01.rsw", "caelum.rsw", nullptr};
constexpr const char* kAmbience4[] = {"airplane.rsw", "airplane_01.rsw", nullptr};
constexpr const char* kAmbience5[] = {"nyx_boss.rsw", "sab_fild22.rsw", "sab_fild22b.rsw", nullptr};
constexpr const char* kAmbience9[] = {"user@example.com", "ael_fild01.rsw", "ael_fild02.rsw", "ael_dun01.rsw",
                                      nullptr};

float Clamp(float v, float low, float high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
}

}  // namespace

std::uint32_t MapBackgroundColour(const char* mapName) {
    const char* name = mapName ? mapName : "";
    std::uint32_t colour = 0;
    if (IsOneOf(name, kSkyBlue) || IsSchoolMap(name)) colour = 0xFF99CCFF;
    else if (IsOneOf(name, kDeepBlue)) colour = 0xFF6699CC;
    else if (std::strcmp(name, "nyx_boss.rsw") == 0) colour = 0xFFE0D5C2;
    else if (IsOneOf(name, kNight)) colour = 0xFF290086;
    else if (std::strcmp(name, "ael_fild01.rsw") == 0) colour = 0xFF0F3A93;
    else if (std::strcmp(name, "ael_fild02.rsw") == 0) colour = 0xFF13003B;
    // A separate chain, not an else: a match here overwrites the colour found above, and no match
    // keeps it.
    if (HasInstanceBase(name, "5@spire")) colour = 0xFF330033;
    else if (HasInstanceBase(name, "1@haze")) colour = 0xFF290086;
    else if (IsOneOf(name, kDarkMaps)) colour = 0xFF330033;
    return colour;
}

void MapAmbienceTypes(const char* mapName, int types[2]) {
    const char* name = mapName ? mapName : "";
    types[0] = types[1] = -1;
    if (IsOneOf(name, kAmbience0)) types[0] = 0;
    else if (IsOneOf(name, kAmbience1)) types[0] = 1;
    else if (IsOneOf(name, kAmbience2) || IsSchoolMap(name)) types[0] = 2;
    else if (std::strcmp(name, "kaldorn.rsw") == 0) types[0] = 3;
    else if (IsOneOf(name, kAmbience4)) types[0] = 4;
    else if (IsOneOf(name, kAmbience5)) types[0] = 5;
    else if (IsOneOf(name, kAmbience9)) types[0] = 9;
    if (HasInstanceBase(name, "6@spire")) types[1] = 7;
    else if (HasInstanceBase(name, "5@spire")) types[1] = 8;
    else if (std::strcmp(name, "user@example.com") == 0) types[1] = 8;
    else if (HasInstanceBase(name, "1@haze")) types[1] = 9;
}

CameraStart ComputeCameraStart(bool indoor, float latitude, float distance, const std::int16_t* viewPoint) {
    // b is the swing to either side of -45: -55 to -35 indoors, -65 to -25 outdoors. A carried
    // distance of 500 becomes 300 indoors and stays 500 outdoors.
    const float b = indoor ? 10.0f : 20.0f;
    const float maxDistance = indoor ? 300.0f : 816.0f;
    CameraStart start{Clamp(latitude, -45.0f - b, b - 45.0f), Clamp(distance, 230.0f, maxDistance),
                      indoor ? 45.0f : 0.0f, indoor};
    if (viewPoint) {
        // View-point values replace the clamped ones as they are, without limits. The highest
        // index read is 8, so the array needs at least nine entries.
        start.distance = viewPoint[2];
        start.longitude = viewPoint[5];
        start.setLongitude = true;
        start.latitude = viewPoint[8];
    }
    return start;
}
