// The contents of an animated model file as the model runtime holds them:
// textures, skeletons, skinned meshes, models and animations. Plain data; the
// reader of the file format (res/format/ModelFormat.h) fills it and has checked
// every index that points from one list into another.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Texture kinds.
enum : int { MODEL_TEXTURE_COLOUR_MAP = 2, MODEL_TEXTURE_CUBE_MAP = 3 };

// Mesh vertex types: rigid meshes follow their first bone, skinned ones carry
// four bone weights per vertex.
enum : int { MODEL_VERTEX_RIGID = 0, MODEL_VERTEX_SKINNED = 1, MODEL_VERTEX_PNT332 = 100 };

// The 32-byte vertex of drawing: position, normal, texture coordinates.
struct ModelPnt332 {
    float position[3];
    float normal[3];
    float uv[2];
};
static_assert(sizeof(ModelPnt332) == 32, "the vertex of drawing is 32 bytes");

struct ModelTexture {
    std::string name;
    int type = MODEL_TEXTURE_COLOUR_MAP;
    int imageCount = 1;
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rgba;  // image 0, top row first, 4 bytes a pixel; empty once its section is freed
};

struct ModelBone {
    std::string name;
    int parent = -1;  // an earlier bone, or -1
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
    // The inverse of the bone's world matrix in the rest pose (row vectors, 4x4).
    float inverseWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct ModelSkeleton {
    std::string name;
    std::vector<ModelBone> bones;
};

struct ModelVertex {
    ModelPnt332 pnt;
    std::uint8_t bone[4] = {0, 0, 0, 0};    // into the mesh's bone names
    std::uint8_t weight[4] = {255, 0, 0, 0};  // of 255
};

struct ModelTriangleGroup {
    int material = 0;
    std::uint32_t firstTriangle = 0;
    std::uint32_t triangleCount = 0;
};

struct ModelMesh {
    std::string name;
    int vertexType = MODEL_VERTEX_RIGID;
    std::vector<std::string> boneNames;  // at least one
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle; empty once its section is freed
    std::uint32_t indexCount = 0;        // as the file gave it
    std::vector<ModelTriangleGroup> groups;
    std::vector<int> materials;  // texture index of each material's colour map, or -1
};

struct ModelDesc {
    std::string name;
    int skeleton = 0;
    std::vector<int> meshes;
};

struct ModelKey {
    float time = 0;
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
};

struct ModelTrack {
    std::string boneName;
    std::vector<ModelKey> keys;  // times not decreasing
};

struct ModelAnimation {
    std::string name;
    float duration = 0;
    std::vector<ModelTrack> tracks;
};

// Sections a caller may free once it took what it needs.
enum : int { MODEL_SECTION_TEXTURE_IMAGES = 1, MODEL_SECTION_MESH_INDICES = 2 };

struct ModelFile {
    std::vector<ModelTexture> textures;
    std::vector<ModelSkeleton> skeletons;
    std::vector<ModelMesh> meshes;
    std::vector<ModelDesc> models;
    std::vector<ModelAnimation> animations;
};
