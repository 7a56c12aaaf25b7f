/*
 * Turns a model file into textures and mesh records ready to draw, then poses and skins them on
 * request. LoadFromMemory does the building, and Reset undoes it before each reload and at
 * destruction. For a frame, UpdatePose samples an instance's animations into the composite
 * matrices held in m_data, and DeformMesh reads those to place rigid meshes or skin deformable
 * ones. The pose and the deformation buffer are shared by all callers, so one instance's meshes
 * must be drawn or copied before the next is posed.
 */
#include "engine/model/GrannyModelRes.h"

#include "engine/device/3dTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"
#include "res/format/ModelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kColourMap = MODEL_TEXTURE_COLOUR_MAP;

bool VersionOk() {
    if (ModelVersionsMatch(kGrannyVersion[0], kGrannyVersion[1], kGrannyVersion[2], kGrannyVersion[3])) return true;
    ErrorMsg("doesn't match the .h file used during compilation");
    return false;
}

// An edge as the screen test sees it: a negative or huge value is beyond the screen.
bool Beyond(float edge, int size) {
    // The range test comes first because converting NaN or a huge float to an integer is
    // undefined. After it, -5 wraps to 4294967291 and is beyond, -0.5 truncates to 0 and is not,
    // and an edge equal to size still counts as on the screen.
    if (!std::isfinite(edge) || edge >= 4294967296.0f || edge <= -2147483648.0f) return true;
    const auto v = static_cast<std::uint32_t>(static_cast<std::int64_t>(edge));
    return v > static_cast<std::uint32_t>(size);
}

}  // namespace

// Searches the whole string, so an underscore in a directory name would be found first.
// "mob_12.gr2" gives 12, "mob_12345.gr2" gives 1234, and "mob_ab.gr2" gives 0 and still returns
// true.
bool GrannyModelNumber(const char* name, int& number) {
    number = 0;
    const char* under = name ? std::strchr(name, '_') : nullptr;
    if (!under) return false;
    // The fifth byte stays zero and ends the digit loop when all four characters are digits.
    char part[5] = {};
    for (int i = 0; i < 4 && under[1 + i] && under[1 + i] != '.'; ++i) part[i] = under[1 + i];
    const char* p = part;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; *p >= '0' && *p <= '9'; ++p) number = number * 10 + (*p - '0');
    if (negative) number = -number;
    return true;
}

C3dGrannyModelRes::C3dGrannyModelRes() = default;

// Runs Reset instead of leaving the work to the member destructors, so the instance goes before
// the file it was built from.
C3dGrannyModelRes::~C3dGrannyModelRes() { Reset(); }

// The version and the name are checked before the file is opened, and LoadFromMemory repeats both
// since it can be called directly. A failure up to the opening leaves the previously loaded model
// in place; later ones come after Reset and leave none.
bool C3dGrannyModelRes::Load(const char* path) {
    if (!VersionOk()) return false;
    int number = 0;
    if (!GrannyModelNumber(path, number)) return false;
    CFile file;
    if (!file.Open(path, CFile::kRead)) {
        ErrorMsg((std::string("Cannot find File : ") + (path ? path : "")).c_str());
        return false;
    }
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool C3dGrannyModelRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    // A reload frees what the last load built.
    Reset();
    if (!VersionOk()) return false;
    m_mgr = &g_grannyMgr;
    if (!GrannyModelNumber(name, m_modelNumber)) return false;
    // Parsed into a local and handed to m_data only once it is known to hold a model, so a refused
    // file never becomes the current one. Moving the pointer does not move the ModelFile, so
    // m_model and m_skeleton may point into it until Reset.
    auto file = std::make_unique<ModelFile>();
    ModelError error;
    if (ParseModelFile(static_cast<const std::uint8_t*>(data), size, *file, &error) != ModelResult::Ok) {
        Trace("model %s refused: %s\n", name ? name : "", DescribeModelError(error).c_str());
        ErrorMsg("Unable to load file .gr2 (C3dGrannyModelRes :: Load)");
        return false;
    }
    if (file->models.empty()) {
        Trace("model %s refused: no model\n", name ? name : "");
        return false;
    }
    m_data.file = std::move(file);
    m_data.fileName = name ? name : "";
    const ModelFile& f = *m_data.file;

    m_data.textureCount = static_cast<int>(f.textures.size());
    // One record per file texture, including refused ones, which keep their name but have no
    // texture.
    m_textures.resize(f.textures.size());
    for (std::size_t i = 0; i < f.textures.size(); ++i) {
        m_textures[i].name = f.textures[i].name;
        if (f.textures[i].type == kColourMap && f.textures[i].imageCount == 1)
            MakeTexture(f.textures[i], m_textures[i]);
        else
            ErrorMsg("This sample only works with single-image : ColorMapTextureType textures");
    }

    m_data.modelCount = static_cast<int>(f.models.size());
    // Only the first model is used, though modelCount records how many the file holds.
    m_model = &f.models[0];
    m_data.Instantiate(*m_model, true);
    m_skeleton = &f.skeletons[static_cast<std::size_t>(m_model->skeleton)];
    m_data.CreateLocalPose();
    m_data.UpdateDeformableFlag();
    for (GrannyMeshRecord& record : m_data.meshes) {
        // Materials take the first texture record of their colour map's name.
        record.materialTexture.assign(record.mesh->materials.size(), -1);
        // A material without a colour map, or whose map matches no record, keeps -1, which
        // DeformMesh turns into a null texture.
        for (std::size_t m = 0; m < record.mesh->materials.size(); ++m) {
            const ModelTexture* t = ModelMaterialTextureByType(f, *record.mesh, static_cast<int>(m), kColourMap);
            if (!t) continue;
            for (std::size_t r = 0; r < m_textures.size(); ++r)
                if (m_textures[r].name == t->name) {
                    record.materialTexture[m] = static_cast<int>(r);
                    break;
                }
        }
        // Only a report: the mesh is kept and the load goes on.
        if (record.indices.size() / 3 > static_cast<std::size_t>(kGrannyMaxTriangles))
            ErrorMsg("too many vertex granny model!");
    }
    // The images must last until MakeTexture has copied them; drawing takes its indices from the
    // mesh records, so the file's sections can go now.
    ModelFreeFileSection(*m_data.file, MODEL_SECTION_TEXTURE_IMAGES);
    ModelFreeFileSection(*m_data.file, MODEL_SECTION_MESH_INDICES);
    // Each successful load puts the bounds back to these defaults, so a caller with its own centre
    // and radii must set them afterwards.
    std::fill(m_center, m_center + 3, 0.0f);
    m_sideRadius = m_topRadius = 10.0f;
    return true;
}

// Leaves record.texture null when the image cannot be copied out.
void C3dGrannyModelRes::MakeTexture(const ModelTexture& source, GrannyTextureRecord& record) {
    const auto w = static_cast<unsigned>(source.width), h = static_cast<unsigned>(source.height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (!ModelCopyTextureImage(source, static_cast<int>(w * 4), reinterpret_cast<std::uint8_t*>(pixels.data())))
        return;
    // Bytes 11 22 33 44 (hex) are read as 0x44332211 and become 0x44112233. Without an alpha
    // channel the top byte is forced to FF, making the pixel opaque.
    for (std::uint32_t& p : pixels) {
        // Bytes R, G, B, A read little-endian: swap red and blue into 0xAARRGGBB.
        p = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        if (!source.hasAlpha) p |= 0xFF000000u;
    }
    record.texture.reset(CreateTextureFromPixels(w, h, pixels.data(), source.hasAlpha ? 1 : 0, false));
}

// The instance is freed first, while the file it refers to still exists, and the pointers into the
// file are cleared last. The model number, the bounds, m_deformBuffer and m_hairPivot are left as
// they were.
void C3dGrannyModelRes::Reset() {
    m_data.FreeInstance();
    m_textures.clear();
    m_data.localPose.clear();
    m_data.file.reset();
    m_data.textureCount = m_data.modelCount = m_data.maxBoneCount = m_data.deformableFlag = 0;
    m_data.maxDeformableVertexSize = 0;
    m_model = nullptr;
    m_skeleton = nullptr;
}

// A control passed in is only switched on again: kind and loopCount are ignored, so changing the
// motion means stopping the old control and passing null. A new control is allocated here and
// StopAnimation deletes it.
ModelControl* C3dGrannyModelRes::PlayAnimation(int kind, ModelInstance& instance, ModelControl* control,
                                               int loopCount) {
    if (control) {
        control->SetActive(true);
        return control;
    }
    // Before the first load m_mgr is null and the global manager is used.
    CGrannyMgr* mgr = m_mgr ? m_mgr : &g_grannyMgr;
    const ModelAnimation* animation = mgr->GetAnimation(m_modelNumber, kind);
    if (!animation) return nullptr;
    auto* started = new ModelControl(0.0, *animation, instance);
    started->SetLoopCount(loopCount);
    return started;
}

void C3dGrannyModelRes::StopAnimation(ModelControl* control) {
    if (!control) return;
    control->SetActive(false);
    // The caller's pointer is dead after this and must not be passed back to PlayAnimation.
    delete control;
}

// The clock must be set before sampling, and the local pose sampled before the world pose is built
// from it. The returned pointer is to the resource's own composite, which the next call overwrites
// even for another instance.
const std::vector<ModelMatrix>* C3dGrannyModelRes::UpdatePose(float clock, ModelInstance& instance) {
    if (!m_data.instance) return nullptr;
    const ModelSkeleton& skeleton = instance.SourceSkeleton();
    const int bones = static_cast<int>(skeleton.bones.size());
    instance.SetClock(clock);
    instance.SampleAnimations(0, bones, m_data.localPose);
    ModelBuildWorldPose(skeleton, 0, bones, m_data.localPose, nullptr, m_data.worldPose, m_data.composite);
    instance.RetireCompletedControls();
    return &m_data.composite;
}

// An index outside the model returns before any output is written, so the caller must test the
// result first. Skinned meshes share m_deformBuffer, which needs room for the mesh's whole vertex
// count and is overwritten by the next skinned mesh.
const ModelPnt332* C3dGrannyModelRes::DeformMesh(int mesh, C3dTexture** texture, const std::uint16_t** indices,
                                                 int* triangles, C3dMatrix* matrix,
                                                 const std::vector<ModelMatrix>* composite) {
    if (mesh < 0 || mesh >= GetMeshCount()) return nullptr;
    const GrannyMeshRecord& record = m_data.meshes[static_cast<std::size_t>(mesh)];
    const std::vector<ModelMatrix>& poses = composite ? *composite : m_data.composite;
    if (texture) {
        *texture = nullptr;
        // The first group's material stands for the whole mesh, so a mesh is drawn with one
        // texture.
        const int material = record.mesh->groups.empty() ? -1 : record.mesh->groups[0].material;
        if (material >= 0 && material < record.materialCount) {
            const int r = record.materialTexture[static_cast<std::size_t>(material)];
            if (r >= 0) *texture = m_textures[static_cast<std::size_t>(r)].texture.get();
        }
    }
    if (ModelMeshIsRigid(*record.mesh)) {
        // One bone places the whole mesh, always from the resource's own pose.
        const std::size_t bone = static_cast<std::size_t>(record.binding->boneIndices[0]);
        // Starts as the identity and stays so if no pose reaches this bone. The composite has four
        // floats a row and C3dMatrix three, so the fourth column is dropped: c[12] becomes out[9],
        // which is t0.
        C3dMatrix m;
        if (bone < m_data.composite.size()) {
            const ModelMatrix& c = m_data.composite[bone];
            float* out = m.Data();
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 3; ++col) out[row * 3 + col] = c[static_cast<std::size_t>(row * 4 + col)];
        }
        if (matrix) *matrix = m;
        if (indices) *indices = record.indices.data();
        if (triangles) *triangles = static_cast<int>(record.indices.size() / 3);
        // FindHairPivot records only the index; the matrix is refreshed here each time a mesh with
        // this in its name is fetched.
        if (m_hairPivot && record.mesh->name.find("hair_pivot") != std::string::npos)
            std::memcpy(m_hairPivot->matrix, m.Data(), sizeof m_hairPivot->matrix);
        return record.rigidVertices.data();
    }
    if (!record.deformer || !m_deformBuffer) return nullptr;
    ModelDeformVertices(*record.deformer, record.binding->boneIndices, poses, record.mesh->vertices.size(),
                        record.mesh->vertices.data(), m_deformBuffer);
    if (indices) *indices = record.indices.data();
    if (triangles) *triangles = static_cast<int>(record.indices.size() / 3);
    // Skinning has already placed the vertices through the composites, so a further placement
    // would move them twice.
    if (matrix) matrix->MakeIdentity();
    return m_deformBuffer;
}

// The vertices are as copied at load, without their bone's placement, which DeformMesh returns as
// a matrix.
const ModelPnt332* C3dGrannyModelRes::GetRigidVertices(int mesh) const {
    if (mesh < 0 || mesh >= GetMeshCount()) return nullptr;
    const GrannyMeshRecord& record = m_data.meshes[static_cast<std::size_t>(mesh)];
    return ModelMeshIsRigid(*record.mesh) ? record.rigidVertices.data() : nullptr;
}

int C3dGrannyModelRes::GetTriangleCount(int mesh) const {
    if (mesh < 0 || mesh >= GetMeshCount()) return 0;
    return static_cast<int>(m_data.meshes[static_cast<std::size_t>(mesh)].indices.size() / 3);
}

bool C3dGrannyModelRes::IsOnScreen(GrannyScreenRect& rect, const C3dMatrix& view, const C3dMatrix& world,
                                   const C3dVector& eye) const {
    C3dMatrix turn;
    turn.MakeRotationZ(3.141592f);
    const C3dVector c = turn.TransformPoint({m_center[0], m_center[1], m_center[2]});
    C3dMatrix m;
    MatrixMultiply(m, world, view);
    const C3dVector p = m.TransformPoint(c);
    const float dx = eye.x - c.x, dy = eye.y - c.y, dz = eye.z - c.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // s is 0 with the eye level with the centre in y and 1 with it straight above or below, moving
    // r from the top radius to the side radius: 20 and 10 at s = 0.5 give 15. An eye at the centre
    // takes 1 and avoids dividing by zero.
    const float s = d > 0 ? std::min(1.0f, std::fabs(dy / d)) : 1.0f;
    const float r = m_topRadius - s * (m_topRadius - m_sideRadius);
    // Half the side of the square inscribed in the circle: a radius of 10 gives about 7.07.
    const float hx = std::sqrt(m_sideRadius * m_sideRadius / 2), hy = std::sqrt(r * r / 2);
    // A centre on or behind the eye plane projects nowhere.
    if (!(p.z > 0) || !g_renderer) return false;
    const float w = 1.0f / p.z;
    const float sx = g_renderer->m_hScale, sy = g_renderer->m_vScale;
    const auto cx = static_cast<float>(g_renderer->m_halfWidth), cy = static_cast<float>(g_renderer->m_halfHeight);
    rect.left = w * (p.x - hx) * sx + cx;
    rect.top = w * (p.y - hy) * sy + cy;
    rect.right = w * (p.x + hx) * sx + cx;
    rect.bottom = w * (p.y + hy) * sy + cy;
    rect.w = w;
    const int width = g_renderer->GetWidth(), height = g_renderer->GetHeight();
    // On a screen 800 wide, edges at -50 and -10 are off in x, yet the result is still true if top
    // or bottom falls within the height.
    const bool offX = Beyond(rect.left, width) && Beyond(rect.right, width);
    const bool offY = Beyond(rect.top, height) && Beyond(rect.bottom, height);
    return !(offX && offY);
}

// Needs m_hairPivot set by the caller. The first matching mesh wins, and without a match meshIndex
// keeps its old value.
bool C3dGrannyModelRes::FindHairPivot() {
    if (!m_hairPivot) return false;
    for (std::size_t i = 0; i < m_data.meshes.size(); ++i)
        if (m_data.meshes[i].mesh->name.find("hair_pivot") != std::string::npos) {
            m_hairPivot->meshIndex = static_cast<int>(i);
            return true;
        }
    return false;
}

// Replaces the bindings made at load, so skinned meshes then need composites posed on the other
// skeleton passed to DeformMesh. Nothing happens unless both resources hold a model.
void C3dGrannyModelRes::BindToSkeleton(const C3dGrannyModelRes& other) {
    if (!m_skeleton || !other.m_skeleton) return;
    for (GrannyMeshRecord& record : m_data.meshes)
        record.binding = ModelNewMeshBinding(*record.mesh, *m_skeleton, *other.m_skeleton);
}
