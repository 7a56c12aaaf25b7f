// The RSW world file: bytes to records. Platform-free.
//
// "VZSW", major, minor, name[40] (skipped), ground file[40], [>= 1.4:
// attribute file[40]], source file[40], [>= 1.3: f32 water level],
// [>= 1.8: i32 water type, f32 wave height, speed, pitch], [>= 1.9: i32
// water animation speed], [>= 1.5: i32 longitude, i32 latitude, 3 x f32
// diffuse, 3 x f32 ambient], [>= 1.7: 4 skipped], [>= 1.6: 4 x i32 ground
// bounds], i32 object count, objects (i32 type + record), [2.1: 1365 x 48
// scene-graph boxes in pre-order].
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RswVec3 {
    float x = 0, y = 0, z = 0;
};

struct RswModelObject {
    std::string name, modelFile, nodeName;
    RswVec3 position, rotation, scale;  // rotation in degrees about x, y, z
    std::int32_t animType = 0;
    std::int32_t blockType = 0;
    float animSpeed = 1.0f;  // in (0, 100]
};

struct RswEffectSource {
    std::string name;
    RswVec3 position;
    std::int32_t effectId = 0;
    float period = 0;
    float params[4] = {};
};

struct RswSoundSource {
    std::string name, waveFile;
    RswVec3 position;
    float volume = 0;
    std::int32_t width = 0, height = 0;
    float range = 0;
    float cycle = 4.0f;  // seconds
};

// A scene-graph node's box as stored.
struct RswSceneNodeRecord {
    float max[3] = {}, min[3] = {}, halfSize[3] = {}, centre[3] = {};
};

constexpr std::size_t kRswSceneNodes = 1365;  // a full tree of depth 5
constexpr std::size_t kRswSceneNodeSize = 48;

struct RswFileData {
    std::uint8_t major = 0, minor = 0;
    std::string groundFile, attrFile, sourceFile;
    float waterLevel = 0;
    std::int32_t waterType = 0;
    float waveHeight = 1.0f, waveSpeed = 2.0f, wavePitch = 50.0f;
    std::int32_t waterAnimSpeed = 3;
    std::int32_t lightLongitude = 45, lightLatitude = 45;
    RswVec3 lightDir;  // from the two angles
    RswVec3 diffuse{1.0f, 1.0f, 1.0f};
    RswVec3 ambient{0.3f, 0.3f, 0.3f};
    std::int32_t groundBounds[4] = {-500, 500, -500, 500};
    std::vector<RswModelObject> models;
    std::vector<RswEffectSource> effects;
    std::vector<RswSoundSource> sounds;
    std::vector<RswSceneNodeRecord> sceneNodes;  // version 2.1 only, all 1365 or none
    // Why the object list (or the stored boxes) ended early; empty when whole.
    std::string cutShort;
};

enum class RswResult { Ok, BadMagic, BadVersion, Truncated };

// Reads the file into out (emptied first). The header must be whole. The
// objects are read until the count is reached or a record runs past the end
// (it is dropped; out.cutShort then says where, and the result is still Ok).
// An unknown type is traced and skipped alone: the next 4 bytes are the next
// object's type. A refused file leaves out empty.
RswResult ParseRsw(const std::uint8_t* data, std::size_t size, RswFileData& out);

// Version at least major.minor as the header gates read it (major 0 never).
bool RswVersionAtLeast(std::uint8_t major, std::uint8_t minor, int wantMajor, int wantMinor);
