// Feeds the input to the animated model reader; a file it keeps is instanced,
// posed and skinned, which must stay inside every list it was given.
#include "platform/model/ModelRuntime.h"
#include "res/format/ModelFormat.h"

#include <cstdint>
#include <cstdlib>

// Each model goes through one pass: animations are sampled into local matrices, those become world
// and composite matrices, and the composites skin each mesh through its binding's bone indices. A
// broken guarantee calls abort, which the fuzzer reports as a crash; rejected input is a normal
// outcome and returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ModelFile file;
    if (ParseModelFile(data, size, file) != ModelResult::Ok) {
        // A failed parse must leave these lists empty, even if it stopped partway through.
        if (!file.meshes.empty() || !file.models.empty() || !file.textures.empty()) std::abort();
        return 0;
    }
    for (const ModelDesc& model : file.models) {
        ModelInstance instance(file, model);
        const ModelSkeleton& skeleton = instance.SourceSkeleton();
        const int bones = static_cast<int>(skeleton.bones.size());
        // Declared after instance, so the controls are destroyed before the instance they were
        // built with.
        std::vector<std::unique_ptr<ModelControl>> controls;
        for (const ModelAnimation& a : file.animations) controls.push_back(std::make_unique<ModelControl>(0, a, instance));
        instance.SetClock(0.75);
        std::vector<ModelMatrix> local, world, composite;
        instance.SampleAnimations(0, bones, local);
        ModelBuildWorldPose(skeleton, 0, bones, local, nullptr, world, composite);
        for (int m : model.meshes) {
            const ModelMesh& mesh = file.meshes[static_cast<std::size_t>(m)];
            auto binding = ModelNewMeshBinding(mesh, skeleton, skeleton);
            // These indices select composite matrices during skinning, so with 3 bones only 0 to 2
            // pass.
            for (int b : binding->boneIndices)
                if (b < 0 || b >= bones) std::abort();
            std::vector<std::uint16_t> indices;
            ModelCopyMeshIndices(mesh, 2, indices);
            for (std::uint16_t i : indices)
                if (i >= mesh.vertices.size()) std::abort();
            // A null deformer means no skinning for this vertex type, and the mesh goes straight
            // to its materials.
            if (auto deformer = ModelNewMeshDeformer(mesh.vertexType, MODEL_VERTEX_PNT332)) {
                std::vector<ModelPnt332> out(mesh.vertices.size());
                ModelDeformVertices(*deformer, binding->boneIndices, composite, out.size(), mesh.vertices.data(),
                                    out.data());
            }
            // The result is dropped; the call is made only to exercise the lookup for each
            // material slot.
            for (std::size_t k = 0; k < mesh.materials.size(); ++k)
                ModelMaterialTextureByType(file, mesh, static_cast<int>(k), MODEL_TEXTURE_COLOUR_MAP);
        }
    }
    return 0;
}
