/*
 * Plays skeletal animation and skins meshes on the CPU. For each frame the instance's clock is
 * set, SampleAnimations turns the active controls into local bone matrices, ModelBuildWorldPose
 * chains those into world and composite matrices, and ModelDeformVertices moves the vertices
 * through the composites, using the bone indices of a mesh binding. Instances and controls point
 * at each other, and each destructor undoes its side of the link, so they can be freed in either
 * order. Names tie tracks and meshes to bones; they are looked up once, when a control or binding
 * is made.
 */
#include "platform/model/ModelRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kVersion[4] = {2, 1, 0, 5};

ModelMatrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// a x b, row vectors.
ModelMatrix Multiply(const ModelMatrix& a, const ModelMatrix& b) {
    ModelMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
            r[i * 4 + j] = s;
        }
    return r;
}

// Rotation by the quaternion, then the translation.
ModelMatrix FromPositionRotation(const float p[3], const float q[4]) {
    float x = q[0], y = q[1], z = q[2], w = q[3];
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    // Interpolated rotations arrive here without unit length, so they are scaled first; a zero or
    // non-finite quaternion becomes no rotation instead of spreading NaN through the pose.
    if (len > 0 && std::isfinite(len)) {
        x /= len, y /= len, z /= len, w /= len;
    } else {
        x = y = z = 0, w = 1;
    }
    // Laid out for row vectors: a quarter turn about z (z = w = 0.707) gives a first row of 0, 1,
    // 0, so the x axis turns to y.
    return {1 - 2 * (y * y + z * z), 2 * (x * y + w * z),     2 * (x * z - w * y),     0,
            2 * (x * y - w * z),     1 - 2 * (x * x + z * z), 2 * (y * z + w * x),     0,
            2 * (x * z + w * y),     2 * (y * z - w * x),     1 - 2 * (x * x + y * y), 0,
            p[0],                    p[1],                    p[2],                    1};
}

// The track must have at least one key; ModelControl's constructor never maps a bone to an empty
// one.
void SampleTrack(const ModelTrack& track, float t, float position[3], float rotation[4]) {
    const std::vector<ModelKey>& keys = track.keys;
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const ModelKey& key) { return time < key.time; });
    // No extrapolation: before the first key, or from the last one on, the nearest key holds.
    if (after == keys.begin() || after == keys.end()) {
        const ModelKey& k = after == keys.begin() ? keys.front() : keys.back();
        std::memcpy(position, k.position, sizeof k.position);
        std::memcpy(rotation, k.rotation, sizeof k.rotation);
        return;
    }
    const ModelKey& a = *(after - 1);
    const ModelKey& b = *after;
    const float span = b.time - a.time;
    // With keys at 1.0 and 3.0 and t = 1.5 this is 0.25, a quarter of the way from a to b.
    const float f = span > 0 ? (t - a.time) / span : 0.0f;
    for (int i = 0; i < 3; ++i) position[i] = a.position[i] + (b.position[i] - a.position[i]) * f;
    // A quaternion and its negative are the same rotation; a negative dot product means b must be
    // flipped, or the blend would swing the long way.
    float dot = 0;
    for (int i = 0; i < 4; ++i) dot += a.rotation[i] * b.rotation[i];
    const float sign = dot < 0 ? -1.0f : 1.0f;  // the shorter way round
    for (int i = 0; i < 4; ++i) rotation[i] = a.rotation[i] + (sign * b.rotation[i] - a.rotation[i]) * f;
}

void TransformPoint(const ModelMatrix& m, const float in[3], float out[3], bool withTranslation) {
    for (int j = 0; j < 3; ++j)
        out[j] = in[0] * m[j] + in[1] * m[4 + j] + in[2] * m[8 + j] + (withTranslation ? m[12 + j] : 0.0f);
}

}  // namespace

bool ModelVersionsMatch(int major, int minor, int customization, int build) {
    return major == kVersion[0] && minor == kVersion[1] && customization == kVersion[2] && build == kVersion[3];
}

void ModelFreeFileSection(ModelFile& file, int section) {
    if (section == MODEL_SECTION_TEXTURE_IMAGES) {
        // Swapping with an empty vector releases the memory, which clear() would keep. Width,
        // height and the mesh's indexCount stay readable afterwards.
        for (ModelTexture& t : file.textures) std::vector<std::uint8_t>().swap(t.rgba);
    } else if (section == MODEL_SECTION_MESH_INDICES) {
        for (ModelMesh& m : file.meshes) std::vector<std::uint32_t>().swap(m.indices);
    }
}

// Keeps pointers into the file's lists, so those lists must not grow or move while the instance
// lives. A skeleton index out of range throws from at().
ModelInstance::ModelInstance(const ModelFile& file, const ModelDesc& model)
    : m_model(&model), m_skeleton(&file.skeletons.at(static_cast<std::size_t>(model.skeleton))) {}

ModelInstance::~ModelInstance() {
    // A control that outlives its instance sees null here: its times read 0, it never completes,
    // and its destructor leaves the freed list alone.
    for (ModelControl* c : m_controls) c->m_instance = nullptr;
}

void ModelInstance::SampleAnimations(int first, int count, std::vector<ModelMatrix>& localPose) const {
    const int bones = static_cast<int>(m_skeleton->bones.size());
    // The buffer only grows. New entries start as zero matrices, so bones outside the requested
    // range are not usable until they are sampled too.
    if (static_cast<int>(localPose.size()) < bones) localPose.resize(static_cast<std::size_t>(bones));
    // Clamps the range to the skeleton: with 10 bones, first 8 and count 5 fill bones 8 and 9.
    const int end = std::min(bones, first + count);
    for (int b = std::max(0, first); b < end; ++b) {
        const ModelBone& bone = m_skeleton->bones[static_cast<std::size_t>(b)];
        float position[3], rotation[4];
        std::memcpy(position, bone.position, sizeof position);
        std::memcpy(rotation, bone.rotation, sizeof rotation);
        // Controls are visited in the order they were made, and each one overwrites position and
        // rotation whole, so the newest active control wins and nothing is blended.
        for (const ModelControl* c : m_controls) {
            if (!c->m_active) continue;
            const int track = c->m_trackOfBone[static_cast<std::size_t>(b)];
            if (track < 0) continue;
            SampleTrack(c->m_animation->tracks[static_cast<std::size_t>(track)], c->LocalTime(), position, rotation);
        }
        localPose[static_cast<std::size_t>(b)] = FromPositionRotation(position, rotation);
    }
}

void ModelInstance::RetireCompletedControls() {
    // The control stays in the list because its owner still holds it and its destructor removes
    // it.
    for (ModelControl* c : m_controls)
        if (c->IsComplete()) c->m_active = false;
}

ModelControl::ModelControl(double startTime, const ModelAnimation& animation, ModelInstance& instance)
    : m_instance(&instance), m_animation(&animation), m_start(startTime) {
    const std::vector<ModelBone>& bones = instance.SourceSkeleton().bones;
    // One entry for each bone, so sampling needs no string comparisons. When several tracks name
    // the same bone, the first one with keys is taken.
    m_trackOfBone.assign(bones.size(), -1);
    for (std::size_t b = 0; b < bones.size(); ++b)
        for (std::size_t t = 0; t < animation.tracks.size(); ++t)
            if (!animation.tracks[t].keys.empty() && animation.tracks[t].boneName == bones[b].name) {
                m_trackOfBone[b] = static_cast<int>(t);
                break;
            }
    instance.m_controls.push_back(this);
}

ModelControl::~ModelControl() {
    if (!m_instance) return;
    auto& list = m_instance->m_controls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float ModelControl::LocalTime() const {
    const double d = m_animation->duration;
    // Written as !(d > 0) so that a NaN duration is caught as well as zero, before fmod divides by
    // it.
    if (!m_instance || !(d > 0)) return 0;
    const double t = std::max(0.0, m_instance->Clock() - m_start);
    // Holds the last frame once all loops are done, where fmod would jump back to the start. With
    // a duration of 2 and 3 loops, t = 5 gives 1 but t = 6 gives 2, not 0.
    if (m_loopCount > 0 && t >= d * m_loopCount) return static_cast<float>(d);
    return static_cast<float>(std::fmod(t, d));
}

bool ModelControl::IsComplete() const {
    if (!m_instance || m_loopCount == 0) return false;
    // An animation without length completes as soon as the clock reaches its start time.
    const double d = m_animation->duration > 0 ? m_animation->duration : 0.0;
    return m_instance->Clock() - m_start >= d * m_loopCount;
}

float ModelControl::DurationLeft() const {
    const double d = m_animation->duration;
    if (!m_instance || !(d > 0)) return 0;
    const double t = std::max(0.0, m_instance->Clock() - m_start);
    // With a duration of 2 and t = 3, an endless control has 1 second left in its loop, while one
    // with 3 loops has 3 seconds left in all.
    if (m_loopCount == 0) return static_cast<float>(d - std::fmod(t, d));
    return static_cast<float>(std::max(0.0, d * m_loopCount - t));
}

void ModelBuildWorldPose(const ModelSkeleton& skeleton, int first, int count,
                         const std::vector<ModelMatrix>& localPose, const ModelMatrix* offset,
                         std::vector<ModelMatrix>& world, std::vector<ModelMatrix>& composite) {
    const std::size_t bones = skeleton.bones.size();
    // Resizing fills only new entries with identity. Bones outside the range keep their earlier
    // matrices, and a child inside the range reads its parent's from there, so a partial update
    // relies on the parents being current.
    world.resize(bones, Identity());
    composite.resize(bones, Identity());
    // The offset is applied to root bones only; the others inherit it through their parents, so it
    // counts once.
    const ModelMatrix base = offset ? *offset : Identity();
    const int end = std::min(static_cast<int>(std::min(bones, localPose.size())), first + count);
    for (int b = std::max(0, first); b < end; ++b) {
        const ModelBone& bone = skeleton.bones[static_cast<std::size_t>(b)];
        const ModelMatrix& local = localPose[static_cast<std::size_t>(b)];
        // The reader keeps parents before their children.
        world[static_cast<std::size_t>(b)] =
            Multiply(local, bone.parent >= 0 ? world[static_cast<std::size_t>(bone.parent)] : base);
        ModelMatrix inverse;
        std::memcpy(inverse.data(), bone.inverseWorld, sizeof bone.inverseWorld);
        // Row vectors apply the left matrix first: the vertex goes from rest pose into the bone's
        // own space, then out to where the bone is now.
        composite[static_cast<std::size_t>(b)] = Multiply(inverse, world[static_cast<std::size_t>(b)]);
    }
}

std::unique_ptr<ModelMeshBinding> ModelNewMeshBinding(const ModelMesh& mesh, const ModelSkeleton& source,
                                                      const ModelSkeleton& target) {
    (void)source;  // names tie the mesh to either skeleton
    auto binding = std::make_unique<ModelMeshBinding>();
    binding->mesh = &mesh;
    // Indices follow the order of the mesh's bone names, because a vertex's bone numbers count
    // into that list and not into the skeleton.
    for (const std::string& name : mesh.boneNames) {
        int index = 0;
        for (std::size_t b = 0; b < target.bones.size(); ++b)
            if (target.bones[b].name == name) {
                index = static_cast<int>(b);
                break;
            }
        binding->boneIndices.push_back(index);
    }
    return binding;
}

bool ModelMeshIsRigid(const ModelMesh& mesh) { return mesh.vertexType == MODEL_VERTEX_RIGID; }

bool ModelCopyMeshIndices(const ModelMesh& mesh, int bytesPerIndex, std::vector<std::uint16_t>& out) {
    if (bytesPerIndex != 2) return false;
    out.resize(mesh.indices.size());
    // The reader keeps vertex counts within 16 bits.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) out[i] = static_cast<std::uint16_t>(mesh.indices[i]);
    return true;
}

// Takes the vertices as stored, without bone numbers and weights; no bone matrix is applied.
void ModelCopyMeshVertices(const ModelMesh& mesh, std::vector<ModelPnt332>& out) {
    out.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) out[i] = mesh.vertices[i].pnt;
}

std::unique_ptr<ModelMeshDeformer> ModelNewMeshDeformer(int fromType, int toType) {
    if (fromType != MODEL_VERTEX_SKINNED || toType != MODEL_VERTEX_PNT332) return nullptr;
    auto deformer = std::make_unique<ModelMeshDeformer>();
    deformer->from = fromType;
    deformer->to = toType;
    return deformer;
}

void ModelDeformVertices(const ModelMeshDeformer& deformer, const std::vector<int>& boneIndices,
                         const std::vector<ModelMatrix>& composite, std::size_t count, const ModelVertex* vertices,
                         ModelPnt332* out) {
    (void)deformer;
    for (std::size_t i = 0; i < count; ++i) {
        const ModelVertex& v = vertices[i];
        ModelPnt332 r{};
        r.uv[0] = v.pnt.uv[0];
        r.uv[1] = v.pnt.uv[1];
        for (int k = 0; k < 4; ++k) {
            // Unused influences have weight 0, so whatever bone number they carry is not looked
            // up.
            if (v.weight[k] == 0) continue;
            const std::size_t slot = v.bone[k];
            // Two steps lead to the matrix: with boneIndices {4, 7}, a vertex's bone 1 uses
            // composite[7]. A slot beyond the list falls back to bone 0.
            const std::size_t bone = slot < boneIndices.size() ? static_cast<std::size_t>(boneIndices[slot]) : 0;
            // Skipping drops this bone's share; the remaining weights are not scaled up to make
            // good for it.
            if (bone >= composite.size()) continue;
            float p[3], n[3];
            TransformPoint(composite[bone], v.pnt.position, p, true);
            // A normal is a direction, so the bone's translation must not shift it.
            TransformPoint(composite[bone], v.pnt.normal, n, false);
            // Weights 204 and 51 become 0.8 and 0.2, so bones that put x at 10 and 20 give 12. The
            // blended normal is not scaled back to unit length.
            const float w = v.weight[k] / 255.0f;
            for (int j = 0; j < 3; ++j) {
                r.position[j] += p[j] * w;
                r.normal[j] += n[j] * w;
            }
        }
        out[i] = r;
    }
}

const ModelTexture* ModelMaterialTextureByType(const ModelFile& file, const ModelMesh& mesh, int material, int type) {
    // Null covers a material number out of range, a material without a colour map (-1) and a
    // texture of another kind, so callers need a single test.
    if (material < 0 || static_cast<std::size_t>(material) >= mesh.materials.size()) return nullptr;
    const int t = mesh.materials[static_cast<std::size_t>(material)];
    if (t < 0 || static_cast<std::size_t>(t) >= file.textures.size()) return nullptr;
    const ModelTexture& texture = file.textures[static_cast<std::size_t>(t)];
    return texture.type == type ? &texture : nullptr;
}

bool ModelCopyTextureImage(const ModelTexture& texture, int stride, std::uint8_t* out) {
    const std::size_t row = static_cast<std::size_t>(texture.width) * 4;
    // The size test also turns away an image whose pixels were freed, since its width and height
    // outlive them.
    if (texture.rgba.size() != row * static_cast<std::size_t>(texture.height) || stride < static_cast<int>(row))
        return false;
    // Copies row by row because the target may pad: a width of 3 with stride 16 writes 12 bytes
    // and leaves 4 untouched in each row.
    for (int y = 0; y < texture.height; ++y)
        std::memcpy(out + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                    texture.rgba.data() + static_cast<std::size_t>(y) * row, row);
    return true;
}
