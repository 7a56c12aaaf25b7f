// The animated model data shared by the model resource and the model
// manager, and the manager: one table of animations by model number (0..9)
// and motion kind (0..4), read from files on first use and shared by every
// resource of that number. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/model/ModelRuntime.h"

// Motion kinds: the columns of the animation table.
enum GrannyMotion : int { GM_STAND = 0, GM_MOVE = 1, GM_ATTACK = 2, GM_DEAD = 3, GM_DAMAGE = 4 };

// The version of the model runtime this program was built against.
constexpr int kGrannyVersion[4] = {2, 1, 0, 5};
constexpr int kGrannyMaxTriangles = 10000;

struct GrannyMeshRecord {
    const ModelMesh* mesh = nullptr;
    std::unique_ptr<ModelMeshBinding> binding;
    std::unique_ptr<ModelMeshDeformer> deformer;  // none for a rigid mesh
    std::vector<std::uint16_t> indices;
    std::vector<ModelPnt332> rigidVertices;  // rigid meshes of the resource only
    int materialCount = 0;
    std::vector<int> materialTexture;  // per material: index of the texture record, or -1
};

// What a loader keeps of one file: the file, its first model's instance,
// pose buffers and the mesh records.
struct GrannyModelData {
    std::unique_ptr<ModelFile> file;
    int textureCount = 0;
    int modelCount = 0;
    int maxBoneCount = 0;
    std::size_t maxDeformableVertexSize = 0;  // vertex count x 32 of the biggest deformable mesh
    int deformableFlag = 0;                   // 4 when any mesh is deformable
    std::vector<ModelMatrix> localPose;
    std::string fileName;

    // Instance data of the first model; none for a file without a model.
    std::unique_ptr<ModelInstance> instance;
    std::vector<ModelMatrix> worldPose, composite;
    std::vector<GrannyMeshRecord> meshes;

    // Builds the instance data from a model of the file (copying rigid
    // vertices when copyRigid); replaces any held before.
    void Instantiate(const ModelDesc& model, bool copyRigid);
    void FreeInstance();
    void CreateLocalPose() { localPose.assign(static_cast<std::size_t>(maxBoneCount), ModelMatrix{}); }
    void UpdateDeformableFlag();
};

// Job resource names by job id, for the stand-animation files; connected by
// start-up (unset, a call fails as a hook entry does, platform/log/HookEntry.h).
using JobResNameSource = const char* (*)(int job);
void SetJobResNameSource(JobResNameSource source);
JobResNameSource GetJobResNameSource();

class CGrannyMgr {
public:
    static constexpr int kModelNumbers = 10;
    static constexpr int kMotionKinds = 5;

    ~CGrannyMgr();

    void Init() {}
    // Loads the file as the manager's model; a file with animations gives its
    // single animation to cell [modelNumber][kind].
    bool LoadModelFile(const char* name, int modelNumber, int kind);
    // The cell's animation, loading it on first use; null when unavailable.
    const ModelAnimation* GetAnimation(int modelNumber, int kind);
    void InstantiateModel(const ModelDesc& model) { m_data.Instantiate(model, false); }
    void FreeModel() { m_data.FreeInstance(); }
    // The file "<base><suffix>.gr2" read and parsed, or null (after a box when it cannot be opened).
    std::unique_ptr<ModelFile> ReadFile(const char* base, const char* suffix);

    const GrannyModelData& Data() const { return m_data; }

private:
    GrannyModelData m_data;
    const ModelAnimation* m_animations[100][20] = {};
    // The files behind stored animations stay while the program runs.
    std::vector<std::unique_ptr<ModelFile>> m_animationFiles;
};

extern CGrannyMgr g_grannyMgr;

enum class ModelRead { Ok, Missing, Refused };
// The whole named file through CFile, parsed into out; a refusal is traced
// with the file name and offset.
ModelRead ReadModelFile(const char* name, std::unique_ptr<ModelFile>& out);
