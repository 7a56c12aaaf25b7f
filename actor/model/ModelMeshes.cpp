/*
 * Loads a model by name, keeps one record per mesh, and turns each posed mesh into a lit triangle
 * list for the renderer. Load must succeed before Draw or PlayModelAnimation has any effect. Draw
 * poses the instance, deforms each mesh into its record's buffer and projects the triangles into
 * the record's primitive; DrawnVertices then reads those same buffers until the next Draw or Free.
 * The free functions at the end supply the animation slots, lights, shades and placement that
 * callers feed into Draw.
 */
#include "actor/model/ModelMeshes.h"

#include <algorithm>
#include <cstring>

#include "engine/device/3dTexture.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"

namespace {

constexpr float kPi = 3.14159265f;

// The grey fills all three colour channels: alpha 255 with grey 155 gives 0xFF9B9B9B.
std::uint32_t Argb(std::uint32_t a, std::uint32_t grey) { return a << 24 | grey << 16 | grey << 8 | grey; }

}  // namespace

void CModelClock::Start() { m_last = NowMs(); }

float CModelClock::Step() {
    const std::uint32_t now = NowMs();
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms, or 0.032 s.
    const float seconds = static_cast<float>(now - m_last) / 1000.0f;
    m_last = now;
    return seconds;
}

bool CModelMeshes::Load(const char* modelName) {
    // Freeing first means a failed load leaves the object empty, not holding the earlier model.
    Free();
    CResHandle handle = CResMgr::GetInstance()->Get(modelName ? modelName : "");
    auto* res = handle.As<C3dGrannyModelRes>();
    if (!res || !res->Model() || !res->File()) return false;
    // The handle is kept as long as m_res, which is a plain pointer into what the handle holds.
    m_handle = std::move(handle);
    m_res = res;
    m_instance = std::make_unique<ModelInstance>(*res->File(), *res->Model());
    const int meshes = std::min(res->GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < meshes; ++i) {
        auto record = std::make_unique<MeshRecord>();
        const int triangles = res->GetTriangleCount(i);
        record->prim.AllocTriangles(triangles);
        record->prim.m_vertexCount = 0;
        // Skinning writes every vertex of the mesh, which may be more than three a triangle.
        const std::size_t vertices = res->Data().meshes[static_cast<std::size_t>(i)].mesh->vertices.size();
        // The larger need wins: 12 triangles and 40 vertices give room for 40, since 3 * 12 is
        // only 36.
        record->buffer.assign(std::max(static_cast<std::size_t>(triangles) * 3, vertices), ModelPnt332{});
        m_meshes.push_back(std::move(record));
    }
    return true;
}

void CModelMeshes::Free() {
    // Controls and instance go before the resource they were made from.
    m_meshes.clear();
    m_instance.reset();
    m_res = nullptr;
    m_handle.Reset();
}

void CModelMeshes::Draw(float clock, const DrawArgs& args) {
    if (!m_res || !m_instance || !g_renderer) return;
    CRenderer& r = *g_renderer;
    // With a pose from another model, the own instance is left unposed and the clock has no
    // effect.
    if (!args.pose) m_res->UpdatePose(clock, *m_instance);
    for (int i = 0; i < MeshCount(); ++i) {
        MeshRecord& record = *m_meshes[static_cast<std::size_t>(i)];
        // Cleared before anything can skip the mesh, so DrawnVertices does not hand out vertices
        // of an earlier draw.
        record.drawn = false;
        C3dTexture* texture = nullptr;
        const std::uint16_t* indices = nullptr;
        int triangles = 0;
        C3dMatrix meshMatrix;
        // The resource is lent this record's buffer for one call only, and the pointer is taken
        // back right after.
        m_res->m_deformBuffer = record.buffer.data();
        const ModelPnt332* vertices = m_res->DeformMesh(i, &texture, &indices, &triangles, &meshMatrix, args.pose);
        m_res->m_deformBuffer = nullptr;
        if (!vertices || !indices) continue;
        const std::size_t count = m_res->Data().meshes[static_cast<std::size_t>(i)].mesh->vertices.size();
        // Load reserved primitive room for GetTriangleCount triangles, so a larger count would
        // write past its end.
        triangles = std::min(triangles, m_res->GetTriangleCount(i));
        // A rigid mesh's copy is placed by its bone: bring it into the buffer placed.
        if (vertices != record.buffer.data()) {
            for (std::size_t v = 0; v < count && v < record.buffer.size(); ++v) {
                const ModelPnt332& from = vertices[v];
                ModelPnt332& to = record.buffer[v];
                const C3dVector p = meshMatrix.TransformPoint({from.position[0], from.position[1], from.position[2]});
                const C3dVector n = meshMatrix.TransformVector({from.normal[0], from.normal[1], from.normal[2]});
                to = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {from.uv[0], from.uv[1]}};
            }
        }
        record.drawn = true;
        // Replaced before the scales below are worked out, so they fit the texture that is really
        // drawn.
        if (i == 1 && args.mesh1Texture) texture = args.mesh1Texture;
        // The image may fill only part of its texture: 24 pixels in a width of 32 scale u by 0.75.
        // Without a texture or a width the scale is 1.
        const float fu = texture && texture->m_width ? static_cast<float>(texture->m_imageWidth) / texture->m_width : 1;
        const float fv =
            texture && texture->m_height ? static_cast<float>(texture->m_imageHeight) / texture->m_height : 1;
        C3dMatrix toView;
        MatrixMultiply(toView, *args.model, *args.view);
        TLVertex* out = record.prim.m_vertices;
        int used = 0;
        for (int t = 0; t < triangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const std::uint16_t index = indices[t * 3 + k];
                // A skipped corner leaves used off a multiple of three, and the cut after the
                // corner loop takes it back: 8 becomes 6, and the next triangle overwrites the
                // leftovers.
                if (index >= count) continue;
                const ModelPnt332& v = record.buffer[index];
                TLVertex& o = out[used++];
                r.ProjectVertex({v.position[0], v.position[1], v.position[2]}, toView, o);
                o.tu = v.uv[0] * fu;
                o.tv = v.uv[1] * fv;
                C3dVector normal = toView.TransformVector({v.normal[0], v.normal[1], v.normal[2]});
                if (normal.Length() > 0) normal.Normalize();
                // No shade function means full brightness, and the clamp keeps the value within
                // one colour byte.
                const int grey = std::clamp(args.shade ? args.shade(normal, args.light) : 255, 0, 255);
                o.diffuse = Argb(args.alpha, static_cast<std::uint32_t>(grey));
                o.specular = kNoFogSpecular;
            }
            // An index outside the mesh drops its triangle.
            used -= used % 3;
        }
        if (used == 0) continue;
        record.prim.m_vertexCount = used;
        record.prim.m_texture = texture;
        record.prim.m_primitiveType = PRIM_TRIANGLELIST;
        r.AddPrimitive(&record.prim, args.alpha != 255 ? static_cast<std::uint32_t>(RF_BLENDED) : 0u);
    }
}

const ModelPnt332* CModelMeshes::DrawnVertices(int mesh, int* count) const {
    if (mesh < 0 || mesh >= MeshCount() || !m_meshes[static_cast<std::size_t>(mesh)]->drawn) return nullptr;
    const MeshRecord& record = *m_meshes[static_cast<std::size_t>(mesh)];
    // The count is the mesh's own vertex number. The buffer can be longer, so callers must go by
    // the count. It is left untouched when null is returned.
    if (count) *count = static_cast<int>(m_res->Data().meshes[static_cast<std::size_t>(mesh)].mesh->vertices.size());
    return record.buffer.data();
}

void StopModelAnimations(ModelAnimControls& controls) {
    for (ModelControl*& control : controls) {
        C3dGrannyModelRes::StopAnimation(control);
        // Emptied so that the next play in this slot does not pass on a stopped control.
        control = nullptr;
    }
}

void PlayModelAnimation(CModelMeshes& meshes, ModelAnimControls& controls, int number, bool once) {
    C3dGrannyModelRes* res = meshes.Res();
    ModelInstance* instance = meshes.Instance();
    if (!res || !instance || number < 0 || number >= kModelAnimSlots) return;
    // The slot's present control is passed in and replaced by the one returned, so each number has
    // at most one control here.
    controls[number] = res->PlayAnimation(number, *instance, controls[number], once ? 1 : 0);
}

C3dVector ViewLight(const C3dVector& direction, const C3dMatrix& view) {
    const C3dVector v = view.TransformVector(direction);
    return v.Length() > 0 ? v.Normalized() : v;
}

// The sun straight overhead (y points down).
C3dVector WeatherLight(const C3dMatrix& view) { return ViewLight({0.0f, -1000.0f, 0.0f}, view); }

// Light colour 200, strength 128: (200 + i + 56) mod 256 is i itself.
int WeatherShade(const C3dVector& normal, const C3dVector& light) {
    // Share 0 gives 127 and share 1 gives 255. At 0.5, i is 191, and 447 mod 256 is 191 again.
    const int i = static_cast<int>(128.0f * CModelMeshes::LightShare(normal, light) + 127.0f);
    return (200 + i + 56) % 256;
}

C3dMatrix ModelPlacement(const char* modelName, float facing, const C3dVector& position) {
    C3dMatrix m;
    // The "90" may stand anywhere in the name, and a null name takes the half turn. The move comes
    // last, so the model turns about its own origin and not the world's.
    m.MakeRotationX(modelName && std::strstr(modelName, "90") ? kPi / 2 : kPi);
    m.RotateY((facing + 180.0f) * kPi / 180.0f);
    m.Translate(position);
    return m;
}
