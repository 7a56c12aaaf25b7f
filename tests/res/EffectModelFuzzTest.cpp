// Mutated STR, RSX and animated model files (cut, flipped bytes, lying 32-bit values) are read
// or refused: no crash, no hang, and what was read stays inside the file.
#include "platform/model/ModelRuntime.h"
#include "res/format/ModelFormat.h"
#include "res/format/RsxFormat.h"
#include "res/format/StrFormat.h"
#include "tools/writers/EffectWriter.h"
#include "tools/writers/ModelWriter.h"
#include "tools/writers/RsxWriter.h"

#include "tests/support/ByteMutator.h"

#include <gtest/gtest.h>

namespace {

// Feeds mutated copies of small sound files to the binary readers and checks what they hand back.
// Seeds and ModelSeeds build the starting files, ForEachMutatedFile passes altered ones to a
// callback, and Read or ReadModel checks the counts, pointers and indexes that later code would
// use unchecked. ReadModel goes on to run an accepted model through posing and skinning, so a bad
// index that slipped past the reader is actually used.
std::vector<std::vector<std::uint8_t>> Seeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    StrWriteLayer layer;
    layer.textures = {"a", "b.bmp", "c"};
    layer.keys.resize(3);
    StrWriteClip clip;
    clip.layers = {layer, StrWriteLayer(), layer};
    seeds.push_back(WriteStr(clip));
    for (std::uint8_t minor : {1, 2, 3}) {
        for (bool shared : {false, true}) {
            RsxWriteModel m = MakeSquareRsx(minor, 2, "t.bmp", shared);
            RsxWriteNode child = m.nodes[0];
            child.name = "child";
            child.parent = "square";
            m.nodes.push_back(child);
            seeds.push_back(WriteRsx(m));
        }
    }
    return seeds;
}

void Read(const std::vector<std::uint8_t>& b) {
    const std::uint8_t* p = b.data();
    const std::uint8_t* end = p + b.size();
    StrFileView str;
    // Both parsers get the same bytes whatever kind of seed they came from, so each also meets
    // files of the other format.
    if (ParseStr(p, b.size(), str) == StrResult::Ok) {
        ASSERT_LE(str.layerCount, kStrMaxLayers);
        for (int i = 0; i < str.layerCount; ++i) {
            const StrLayerView& l = str.layers[static_cast<std::size_t>(i)];
            ASSERT_LE(l.textureCount, kStrMaxTextures);
            // end is one past the last byte, so equality is allowed: a field may finish exactly
            // where the file does.
            ASSERT_LE(l.names + static_cast<std::size_t>(l.textureCount) * kStrNameField, end);
            ASSERT_LE(l.keys + static_cast<std::size_t>(l.keyCount) * kStrKeySize, end);
            if (l.textureCount) {
                ASSERT_LE(l.TextureName(0).size(), kStrNameField);
            }
            // Reads the last key because it reaches furthest into the buffer; the value itself
            // does not matter.
            if (l.keyCount) l.Key(static_cast<std::size_t>(l.keyCount) - 1);
        }
    } else {
        ASSERT_EQ(str.layerCount, 0);
    }
    RsxFileData rsx;
    // The result is ignored on purpose: a refused file keeps the nodes read before the fault, and
    // those must obey the same bounds.
    ParseRsx(p, b.size(), rsx);
    for (const RsxNodeRecord& n : rsx.nodes) {
        ASSERT_EQ(n.vertices.size(), static_cast<std::size_t>(rsx.frameCount) * n.vertexCount);
        for (const RsmFace& f : n.faces) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_LT(f.vertex[c], n.vertexCount);
                ASSERT_LT(f.texVertex[c], n.texVertexCount);
            }
        }
        // The cast turns a negative index into a huge one, so a single comparison catches both
        // ends of the range.
        for (std::int32_t t : n.textures) ASSERT_LT(static_cast<std::size_t>(t), rsx.textureNames.size());
    }
}

std::vector<std::vector<std::uint8_t>> ModelSeeds() {
    ModelFile animated = MakeSampleModel("t.bmp");
    animated.animations = MakeSampleAnimation(1.0f, 45).animations;
    return {WriteModelFile(animated), WriteModelFile(MakeSampleModel("")), WriteModelFile(MakeSampleAnimation(2, 30))};
}

// A model file kept by the reader is instanced, posed and skinned.
void ReadModel(const std::vector<std::uint8_t>& b) {
    ModelFile model;
    if (ParseModelFile(b.data(), b.size(), model) != ModelResult::Ok) {
        // A refusal must not leave a half-read model behind.
        ASSERT_TRUE(model.meshes.empty() && model.models.empty());
        return;
    }
    for (const ModelDesc& desc : model.models) {
        ModelInstance instance(model, desc);
        const int bones = static_cast<int>(instance.SourceSkeleton().bones.size());
        // Keeps the controls alive until the pose has been sampled. Declared after instance, they
        // are also destroyed before it.
        std::vector<std::unique_ptr<ModelControl>> controls;
        for (const ModelAnimation& a : model.animations)
            controls.push_back(std::make_unique<ModelControl>(0.0, a, instance));
        instance.SetClock(0.4);
        std::vector<ModelMatrix> local, world, composite;
        // The order matters: sampling fills local, and the world pose is then built from it,
        // giving the composite matrices that skinning needs.
        instance.SampleAnimations(0, bones, local);
        ModelBuildWorldPose(instance.SourceSkeleton(), 0, bones, local, nullptr, world, composite);
        for (int m : desc.meshes) {
            // The mesh number is used without a check here, so the parser must already have
            // refused one out of range.
            const ModelMesh& mesh = model.meshes[static_cast<std::size_t>(m)];
            for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
            auto binding = ModelNewMeshBinding(mesh, instance.SourceSkeleton(), instance.SourceSkeleton());
            // Not every vertex type has a deformer to this output format; a null result skips the
            // mesh.
            if (auto deformer = ModelNewMeshDeformer(mesh.vertexType, MODEL_VERTEX_PNT332)) {
                std::vector<ModelPnt332> out(mesh.vertices.size());
                ModelDeformVertices(*deformer, binding->boneIndices, composite, out.size(), mesh.vertices.data(),
                                    out.data());
            }
        }
    }
}

TEST(EffectModelFuzz, HundredThousandMutatedFiles) {
    ForEachMutatedFile(Seeds(), 20261216, 100000, {60, 110, 0x94}, [](const FileBytes& b, int i) {
        // A failed ASSERT returns only from Read itself. This macro notices it and ends the
        // callback too, naming the file by its number so the case can be found.
        ASSERT_NO_FATAL_FAILURE(Read(b)) << "file " << i;
    });
}

TEST(EffectModelFuzz, HundredThousandMutatedAnimatedModelFiles) {
    // 65535 and 65536 lie on either side of the largest 16-bit value, where a narrowed count would
    // wrap to 0.
    ForEachMutatedFile(ModelSeeds(), 20261215, 100000, {256, 4096, 65535, 65536}, [](const FileBytes& b, int i) {
        ASSERT_NO_FATAL_FAILURE(ReadModel(b)) << "file " << i;
    });
}

}  // namespace
