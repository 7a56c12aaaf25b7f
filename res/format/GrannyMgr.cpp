/*
 * Reads model files, builds the instance data of the manager's current model and fills the
 * animation table on demand. GetAnimation turns an empty cell into a file name and passes it to
 * LoadModelFile, which first makes that file the current model. If the file has animations, it is
 * read again into a separate ModelFile that the manager keeps, and the cell points into that one.
 * Asking for an animation can therefore replace the model in m_data, while animations stored
 * earlier stay valid.
 */
#include "res/format/GrannyMgr.h"

#include "platform/box/ErrorBox.h"
#include "platform/log/HookEntry.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"
#include "res/format/ModelFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CGrannyMgr g_grannyMgr;

namespace {

HookSlot<JobResNameSource> g_jobResNames("animated models", "job resource names");

// Stand animations come from the file of this job's resource name.
constexpr int kStandJob[CGrannyMgr::kModelNumbers] = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};
const char* const kMotionNames[CGrannyMgr::kMotionKinds] = {"stand", "move", "attack", "dead", "damage"};

}  // namespace

void SetJobResNameSource(JobResNameSource source) { g_jobResNames = source; }

JobResNameSource GetJobResNameSource() { return g_jobResNames.Get(); }

// Parses into a local object and hands it over only on success, so out is null after both Missing
// and Refused.
ModelRead ReadModelFile(const char* name, std::unique_ptr<ModelFile>& out) {
    out.reset();
    CFile file;
    if (!file.Open(name, CFile::kRead)) return ModelRead::Missing;
    auto parsed = std::make_unique<ModelFile>();
    ModelError error;
    if (ParseModelFile(file.GetBuffer(), file.GetSize(), *parsed, &error) != ModelResult::Ok) {
        Trace("model %s refused: %s\n", name, DescribeModelError(error).c_str());
        return ModelRead::Refused;
    }
    out = std::move(parsed);
    return ModelRead::Ok;
}

// The model must belong to the file held here, since its skeleton and mesh numbers index that
// file's lists without a check; ParseModelFile has already refused numbers out of range. The mesh
// records keep pointers into the file, so it must not be replaced while they exist.
void GrannyModelData::Instantiate(const ModelDesc& model, bool copyRigid) {
    FreeInstance();
    const ModelSkeleton& skeleton = file->skeletons[static_cast<std::size_t>(model.skeleton)];
    // Only ever raised here, so a caller starting on a new file has to zero it first, as
    // LoadModelFile does.
    maxBoneCount = std::max(maxBoneCount, static_cast<int>(skeleton.bones.size()));
    instance = std::make_unique<ModelInstance>(*file, model);
    worldPose.assign(skeleton.bones.size(), ModelMatrix{});
    composite.assign(skeleton.bones.size(), ModelMatrix{});
    meshes.resize(model.meshes.size());
    for (std::size_t i = 0; i < model.meshes.size(); ++i) {
        const ModelMesh& mesh = file->meshes[static_cast<std::size_t>(model.meshes[i])];
        GrannyMeshRecord& record = meshes[i];
        record.mesh = &mesh;
        record.binding = ModelNewMeshBinding(mesh, skeleton, skeleton);
        ModelCopyMeshIndices(mesh, 2, record.indices);
        // A rigid mesh gets no deformer, and its vertices are copied only on request; a deformable
        // one gets a deformer that outputs the PNT332 layout.
        if (ModelMeshIsRigid(mesh)) {
            if (copyRigid) ModelCopyMeshVertices(mesh, record.rigidVertices);
        } else {
            maxDeformableVertexSize = std::max(maxDeformableVertexSize, mesh.vertices.size() * sizeof(ModelPnt332));
            record.deformer = ModelNewMeshDeformer(mesh.vertexType, MODEL_VERTEX_PNT332);
            if (!record.deformer) ErrorMsg("Granny didn't find a matching deformer for the vertex format used by mesh");
        }
        record.materialCount = static_cast<int>(mesh.materials.size());
    }
}

// Drops what refers to the file but keeps the file itself, its name and localPose, so Instantiate
// can be called again.
void GrannyModelData::FreeInstance() {
    meshes.clear();
    instance.reset();
    worldPose.clear();
    composite.clear();
}

// Worked out afresh from the mesh records, so Instantiate has to run first; with no records the
// flag is 0.
void GrannyModelData::UpdateDeformableFlag() {
    deformableFlag = 0;
    for (const GrannyMeshRecord& record : meshes)
        if (!ModelMeshIsRigid(*record.mesh)) deformableFlag = 4;
}

CGrannyMgr::~CGrannyMgr() {
    // Instances refer to their files: free them first.
    m_data.FreeInstance();
}

bool CGrannyMgr::LoadModelFile(const char* name, int modelNumber, int kind) {
    if (!ModelVersionsMatch(kGrannyVersion[0], kGrannyVersion[1], kGrannyVersion[2], kGrannyVersion[3])) {
        ErrorMsg("doesn't match the .h file used during compilation");
        return false;
    }
    m_data.textureCount = m_data.modelCount = m_data.maxBoneCount = m_data.deformableFlag = 0;
    std::unique_ptr<ModelFile> file;
    // Reading into a local first means that a missing or refused file leaves the model already
    // held in place.
    if (ReadModelFile(name, file) != ModelRead::Ok) return false;
    // The new file replaces the old one: what was made from the old goes first.
    m_data.FreeInstance();
    m_data.file = std::move(file);
    m_data.fileName = name;
    m_data.textureCount = static_cast<int>(m_data.file->textures.size());
    m_data.modelCount = static_cast<int>(m_data.file->models.size());
    if (m_data.file->models.empty()) {
        Trace("model %s refused: no model\n", name);
        return false;
    }
    m_data.Instantiate(m_data.file->models[0], false);
    if (!m_data.file->animations.empty()) {
        // The name is cut at its first dot and ReadFile adds ".gr2" again. This second copy
        // belongs to the table, because the one in m_data goes away with the next load.
        std::string base = m_data.fileName.substr(0, m_data.fileName.find('.'));
        std::unique_ptr<ModelFile> animations = ReadFile(base.c_str(), "");
        // These limits are the dimensions of m_animations, wider than the 10 by 5 cells
        // GetAnimation serves. They are tested before either branch writes to a cell.
        const bool inRange = modelNumber >= 0 && modelNumber < 100 && kind >= 0 && kind < 20;
        if (!animations || animations->animations.size() != 1 || !m_data.instance || !inRange) {
            ErrorMsg("This sample only supports single-animation files");
            if (inRange) m_animations[modelNumber][kind] = nullptr;
            return false;
        }
        // The cell points into a ModelFile owned through a unique_ptr, so neither the move below
        // nor later growth of the vector shifts the animation.
        m_animations[modelNumber][kind] = &animations->animations[0];
        m_animationFiles.push_back(std::move(animations));
    }
    // Sized by maxBoneCount, which Instantiate has just set, so it cannot come earlier.
    m_data.CreateLocalPose();
    m_data.UpdateDeformableFlag();
    ModelFreeFileSection(*m_data.file, MODEL_SECTION_TEXTURE_IMAGES);
    // Instantiate has already copied the indices into the mesh records, so this section is
    // released only after it.
    ModelFreeFileSection(*m_data.file, MODEL_SECTION_MESH_INDICES);
    return true;
}

// The range is that of kStandJob and kMotionNames, which are indexed below. A cell still null
// after a failed attempt is not remembered as failed, so the next call looks for the file again.
const ModelAnimation* CGrannyMgr::GetAnimation(int modelNumber, int kind) {
    if (modelNumber < 0 || modelNumber >= kModelNumbers || kind < 0 || kind >= kMotionKinds) return nullptr;
    if (m_animations[modelNumber][kind]) return m_animations[modelNumber][kind];
    std::string name;
    // Model 2 standing uses the resource name of job 1324, while model 2 attacking uses
    // "2_attack.gr2" in the bone folder.
    if (kind == GM_STAND) {
        const char* job = g_jobResNames(kStandJob[modelNumber]);
        name = std::string("model\\3dmob\\") + (job ? job : "");
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "model\\3dmob_bone\\%d_%s.gr2", modelNumber, kMotionNames[kind]);
        name = buffer;
    }
    if (!FileExists(name.c_str())) return nullptr;
    // Model number 1 never loads its animations this way.
    if (modelNumber != 1) LoadModelFile(name.c_str(), modelNumber, kind);
    // The cell, not the result of the load, is the answer: a file without animations loads well
    // and still leaves it null.
    return m_animations[modelNumber][kind];
}

std::unique_ptr<ModelFile> CGrannyMgr::ReadFile(const char* base, const char* suffix) {
    const std::string name = std::string(base) + suffix + ".gr2";
    std::unique_ptr<ModelFile> file;
    const ModelRead read = ReadModelFile(name.c_str(), file);
    // Only a missing file raises the box; a refused one has been traced by ReadModelFile, and both
    // return null.
    if (read == ModelRead::Missing) ErrorMsg(("Cannot find File : " + name).c_str());
    return file;
}
