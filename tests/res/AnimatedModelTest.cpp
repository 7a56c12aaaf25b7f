// The animated model file, the model runtime (posing, skinning, controls)
// and the model manager's animation table.
#include "platform/model/ModelRuntime.h"
#include "res/format/GrannyMgr.h"
#include "res/format/ModelFormat.h"
#include "tests/res/TempFolder.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/ModelWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

std::string AsString(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The result code is the return value. Tests that also check where parsing stopped pass an error,
// which stays null otherwise.
ModelResult Parse(const std::vector<std::uint8_t>& b, ModelFile& out, ModelError* error = nullptr) {
    return ParseModelFile(b.data(), b.size(), out, error);
}

TEST(ModelFile, WriteThenReadKeepsEveryList) {
    ModelFile in = MakeSampleModel("skin.bmp");
    // The sample model brings no animations of its own, so one is moved in to give every list at
    // least one element to lose on the way.
    in.animations = MakeSampleAnimation(2.0f, 90).animations;
    ModelFile out;
    ASSERT_EQ(Parse(WriteModelFile(in), out), ModelResult::Ok);
    ASSERT_EQ(out.textures.size(), 1u);
    EXPECT_EQ(out.textures[0].name, "skin.bmp");
    EXPECT_EQ(out.textures[0].rgba, in.textures[0].rgba);
    ASSERT_EQ(out.skeletons.size(), 1u);
    ASSERT_EQ(out.skeletons[0].bones.size(), 2u);
    EXPECT_EQ(out.skeletons[0].bones[1].parent, 0);
    // The top bone stands at (0, -10), so its inverse matrix moves by +10 in y. Element 13 is the
    // y translation, since the translation sits in elements 12 to 14.
    EXPECT_EQ(out.skeletons[0].bones[1].inverseWorld[13], 10.0f);
    ASSERT_EQ(out.meshes.size(), 2u);
    EXPECT_EQ(out.meshes[0].vertexType, MODEL_VERTEX_SKINNED);
    EXPECT_EQ(out.meshes[0].indices, in.meshes[0].indices);
    EXPECT_EQ(out.meshes[0].vertices[2].weight[0], 128);
    // Compares raw bytes with no float tolerance: the file must carry the vertex bit for bit.
    EXPECT_EQ(std::memcmp(&out.meshes[1].vertices[3].pnt, &in.meshes[1].vertices[3].pnt, sizeof(ModelPnt332)), 0);
    ASSERT_EQ(out.models.size(), 1u);
    EXPECT_EQ(out.models[0].meshes, (std::vector<int>{0, 1}));
    ASSERT_EQ(out.animations.size(), 1u);
    EXPECT_EQ(out.animations[0].tracks[0].keys.size(), 3u);
    EXPECT_EQ(out.animations[0].duration, 2.0f);
}

TEST(ModelFile, EveryCutOfAFileIsRefusedAndLeavesNothing) {
    const std::vector<std::uint8_t> whole = WriteModelFile(MakeSampleModel("skin.bmp"));
    // Tries each proper prefix, from the empty file to one byte short. ASSERT stops at the first
    // bad length and prints it.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        ModelFile out;
        ModelError error;
        ASSERT_NE(Parse(cut, out, &error), ModelResult::Ok) << n;
        ASSERT_TRUE(out.meshes.empty() && out.textures.empty() && out.models.empty()) << n;
        // The offset may equal n, which is the end of the data, but must not point beyond it.
        ASSERT_LE(error.offset, n) << n;
    }
}

TEST(ModelFile, RefusesLyingFieldsAndSaysWhere) {
    const ModelFile good = MakeSampleModel("skin.bmp");
    // Each row spoils one field of a good model, so just one check can answer. Most bad values are
    // the first one past the limit: index 6 with vertices 0 to 5, bone 2 with bones 0 and 1, 5
    // triangles where 12 indices make 4. This relies on the writer putting out the lies as given.
    const struct {
        const char* what;
        void (*edit)(ModelFile&);
        ModelResult result;
        const char* where;
    } cases[] = {
        {"bone parent after itself", [](ModelFile& f) { f.skeletons[0].bones[0].parent = 1; }, ModelResult::BadIndex,
         "skeleton 0 bone 0 parent"},
        {"index past the vertices", [](ModelFile& f) { f.meshes[0].indices[4] = 6; }, ModelResult::BadIndex,
         "mesh 0 index"},
        {"index count not of triangles", [](ModelFile& f) { f.meshes[1].indices.pop_back(); },
         ModelResult::BadCount, "mesh 1 index count"},
        {"vertex weight on a missing bone", [](ModelFile& f) { f.meshes[0].vertices[0].bone[0] = 2; },
         ModelResult::BadIndex, "mesh 0 vertex 0 bone"},
        {"group past the triangles", [](ModelFile& f) { f.meshes[0].groups[0].triangleCount = 5; },
         ModelResult::BadIndex, "mesh 0 group"},
        {"material of no texture", [](ModelFile& f) { f.meshes[1].materials[0] = 1; }, ModelResult::BadIndex,
         "mesh 1 material texture"},
        {"model of no skeleton", [](ModelFile& f) { f.models[0].skeleton = 1; }, ModelResult::BadIndex,
         "model 0 skeleton"},
        {"model of no mesh", [](ModelFile& f) { f.models[0].meshes[1] = 2; }, ModelResult::BadIndex,
         "model 0 mesh"},
        {"unknown vertex type", [](ModelFile& f) { f.meshes[1].vertexType = 7; }, ModelResult::BadValue,
         "mesh 1 vertex type"},
        {"texture of no pixels", [](ModelFile& f) { f.textures[0].width = 0; }, ModelResult::BadValue,
         "texture 0 size"},
        {"skeleton of no bones", [](ModelFile& f) { f.skeletons[0].bones.clear(); }, ModelResult::BadCount,
         "skeleton 0 bone count"},
        {"keys back in time",
         [](ModelFile& f) {
             // The good model has no animation to spoil, so this row brings one and then moves the
             // last of its three keys to before the one in front of it.
             f.animations = MakeSampleAnimation(1, 10).animations;
             f.animations[0].tracks[0].keys[2].time = 0.1f;
         },
         ModelResult::BadValue, "animation 0 track 0 key time"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps one edit from showing up in the next.
        ModelFile f = good;
        c.edit(f);
        const std::vector<std::uint8_t> bytes = WriteModelFile(f);
        ModelFile out;
        ModelError error;
        EXPECT_EQ(Parse(bytes, out, &error), c.result) << c.what;
        EXPECT_EQ(error.what, c.where) << c.what;
        EXPECT_TRUE(out.meshes.empty()) << c.what;
        // The " at " after the place makes the whole place match: "mesh 0 index at " is not found
        // in a message about "mesh 0 index count".
        EXPECT_NE(DescribeModelError(error).find(c.where + std::string(" at ")), std::string::npos) << c.what;
    }
    // Images the file has no room for: the image count after the first texture's name and type.
    std::vector<std::uint8_t> bytes = WriteModelFile(good);
    const std::uint32_t images = 0x00FFFFFF;
    // The file opens with 12 bytes: magic at 0, version at 4, texture count at 8. The first
    // texture follows with its name field and a 4-byte type, then the image count. memcpy is used
    // because a byte vector position can't be written as a 32-bit value directly.
    std::memcpy(&bytes[12 + kModelTextureNameField + 4], &images, 4);
    ModelFile out;
    ModelError error;
    EXPECT_EQ(Parse(bytes, out, &error), ModelResult::BadCount);
    EXPECT_EQ(error.what, "texture 0 image count");
    bytes = WriteModelFile(good);
    bytes[2] = 'X';
    EXPECT_EQ(Parse(bytes, out), ModelResult::BadMagic);
    bytes = WriteModelFile(good);
    bytes[4] = 2;
    EXPECT_EQ(Parse(bytes, out), ModelResult::BadVersion);
    // A count as large as the file can lie is refused before anything is reserved.
    bytes = WriteModelFile(good);
    // So close to the top of 32 bits that the count times a record size would wrap to a smaller
    // number in 32-bit arithmetic, and could then seem to fit.
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(&bytes[8], &huge, 4);
    EXPECT_EQ(Parse(bytes, out), ModelResult::BadCount);
}

TEST(ModelRuntime, VersionCheckAcceptsOnlyItsOwnVersion) {
    EXPECT_TRUE(ModelVersionsMatch(2, 1, 0, 5));
    // Each row differs from the accepted version in one number, two of them lower and two higher,
    // so all four numbers must be equal and a newer version is no better than an older one.
    const int others[][4] = {{2, 1, 0, 4}, {2, 1, 1, 5}, {2, 0, 0, 5}, {3, 1, 0, 5}};
    for (const auto& v : others) EXPECT_FALSE(ModelVersionsMatch(v[0], v[1], v[2], v[3]));
}

// The sample column: the top bone swings by 90 degrees at half time.
struct Posed {
    ModelFile model = MakeSampleModel("");
    ModelFile anim = MakeSampleAnimation(2.0f, 90);
    // Built from model, so it must stay declared below it: members are initialised in the order of
    // declaration.
    ModelInstance instance{model, model.models[0]};
    // Pose fills these and Skin reads composite, so Skin shows the latest Pose and needs one
    // before it.
    std::vector<ModelMatrix> local, world, composite;

    void Pose(double clock) {
        // The clock goes first because sampling takes no time of its own and uses the one set on
        // the instance.
        instance.SetClock(clock);
        const int bones = static_cast<int>(instance.SourceSkeleton().bones.size());
        instance.SampleAnimations(0, bones, local);
        ModelBuildWorldPose(instance.SourceSkeleton(), 0, bones, local, nullptr, world, composite);
    }
    std::vector<ModelPnt332> Skin() {
        const ModelMesh& mesh = model.meshes[0];
        // The same skeleton is given on both sides, so the mesh is bound to the very bones that
        // Pose has posed.
        auto binding = ModelNewMeshBinding(mesh, instance.SourceSkeleton(), instance.SourceSkeleton());
        auto deformer = ModelNewMeshDeformer(mesh.vertexType, MODEL_VERTEX_PNT332);
        // Sized up front, because the deformer writes through a bare pointer and can't grow it.
        std::vector<ModelPnt332> out(mesh.vertices.size());
        ModelDeformVertices(*deformer, binding->boneIndices, composite, out.size(), mesh.vertices.data(),
                            out.data());
        return out;
    }
};

TEST(ModelRuntime, RestPoseLeavesVerticesWhereTheFileHasThem) {
    Posed p;
    // With no control attached, sampling gives the rest pose. Each composite matrix then undoes
    // and redoes the same bone placement, which leaves vertices unmoved apart from rounding.
    p.Pose(0);
    const std::vector<ModelPnt332> skinned = p.Skin();
    for (std::size_t i = 0; i < skinned.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(skinned[i].position[k], p.model.meshes[0].vertices[i].pnt.position[k], 1e-4f) << i;
}

TEST(ModelRuntime, AControlSwingsTheTopBoneAndItsVertices) {
    Posed p;
    // Constructing the control attaches it to the instance, so the next Pose picks it up. It is
    // declared after p and so is destroyed before the animation and the instance it uses.
    ModelControl control(0.0, p.anim.animations[0], p.instance);
    control.SetLoopCount(1);
    p.Pose(1.0);  // half way: the top bone turned by 90 degrees about z
    const std::vector<ModelPnt332> skinned = p.Skin();
    // Top vertex (-1, -20) is 10 above the top bone at (0, -10): turned by 90
    // degrees it lies 10 to the side.
    EXPECT_NEAR(std::fabs(skinned[4].position[1] + 10), 1, 1e-3f);
    // From the bone the vertex lies at (-1, -10). A quarter turn makes that (10, -1) or (-10, 1),
    // so x is 10 or -10 and y is -11 or -9. fabs accepts either direction of turn.
    EXPECT_NEAR(std::fabs(skinned[4].position[0]), 10, 1e-3f);
    // The bottom row stays on the root.
    EXPECT_NEAR(skinned[0].position[0], -1, 1e-4f);
    EXPECT_NEAR(skinned[0].position[1], 0, 1e-4f);
    // One loop of 2 seconds less the 1 second played.
    EXPECT_NEAR(control.DurationLeft(), 1.0f, 1e-5f);
    EXPECT_FALSE(control.IsComplete());

    // After its one loop the control is done and the pose stays at its end.
    p.Pose(2.5);
    EXPECT_TRUE(control.IsComplete());
    // Half a second past the end the rest is held at 0, not -0.5.
    EXPECT_EQ(control.DurationLeft(), 0.0f);
    // Retiring takes the finished control off the instance but doesn't free it: the test still
    // owns it and can ask about its state.
    p.instance.RetireCompletedControls();
    EXPECT_FALSE(control.IsActive());
    // At this clock the bone was swung earlier. Turning the clock back doesn't revive a retired
    // control, so the vertex is at its rest x of -1.
    p.Pose(1.0);
    EXPECT_NEAR(p.Skin()[4].position[0], -1, 1e-4f);  // an inactive control poses nothing
}

TEST(ModelRuntime, ControlsOutliveNeitherSideBadly) {
    ModelFile model = MakeSampleModel("");
    ModelFile anim = MakeSampleAnimation(1.0f, 30);
    // The instance belongs to a temporary unique_ptr, which dies at the end of this full
    // statement. The control is therefore left without its instance as soon as it has been made.
    auto control = std::make_unique<ModelControl>(0.0, anim.animations[0], *std::make_unique<ModelInstance>(
                                                                               model, model.models[0]));
    // The instance is gone: the control is idle and can still be freed.
    EXPECT_EQ(control->DurationLeft(), 0.0f);
    // No time left is not the same as complete: an orphaned control reports 0 and still isn't
    // complete.
    EXPECT_FALSE(control->IsComplete());
    // Freed here on purpose, since the destructor must not reach for the instance that is gone.
    control.reset();
    ModelInstance instance(model, model.models[0]);
    { ModelControl shortLived(0.0, anim.animations[0], instance); }
    std::vector<ModelMatrix> local;
    instance.SampleAnimations(0, 2, local);  // the freed control left the instance
    EXPECT_EQ(local.size(), 2u);
}

TEST(ModelRuntime, OnlySkinnedToDrawingVerticesHasADeformer) {
    EXPECT_NE(ModelNewMeshDeformer(MODEL_VERTEX_SKINNED, MODEL_VERTEX_PNT332), nullptr);
    EXPECT_EQ(ModelNewMeshDeformer(MODEL_VERTEX_RIGID, MODEL_VERTEX_PNT332), nullptr);
    // Equal types get no copying deformer either. Callers must be ready for null; Skin can
    // dereference at once because mesh 0 of the sample is skinned.
    EXPECT_EQ(ModelNewMeshDeformer(MODEL_VERTEX_SKINNED, MODEL_VERTEX_SKINNED), nullptr);
}

TEST(ModelRuntime, FreedSectionsDropOnlyTheirBulk) {
    ModelFile f = MakeSampleModel("skin.bmp");
    ModelFreeFileSection(f, MODEL_SECTION_TEXTURE_IMAGES);
    EXPECT_TRUE(f.textures[0].rgba.empty());
    EXPECT_FALSE(f.meshes[0].indices.empty());
    std::uint8_t pixel[64];
    // With the pixels dropped the copy must report failure instead of reading from the empty list.
    // The buffer has room for four rows of 16 bytes.
    EXPECT_FALSE(ModelCopyTextureImage(f.textures[0], 16, pixel));
    ModelFreeFileSection(f, MODEL_SECTION_MESH_INDICES);
    EXPECT_TRUE(f.meshes[0].indices.empty());
    // The count is held apart from the index list, so the size of the mesh, 12 indices or four
    // triangles, is still known after the list is dropped.
    EXPECT_EQ(f.meshes[0].indexCount, 12u);
    EXPECT_EQ(f.meshes[0].vertices.size(), 6u);  // skinning still needs them
}

// The manager reads animations from the data folder.
class GrannyMgrFiles : public ::testing::Test {
protected:
    TempFolder folder{"granny"};
    static void PutModel(const std::string& name, const ModelFile& f) {
        // The manager is given names without "data\", so the prefix is added here. ASSERT leaves
        // only this helper on failure, and the calling test goes on.
        ASSERT_TRUE(TempFolder::Put("data\\" + name, AsString(WriteModelFile(f))));
    }
    // Puts the animation into a file that also holds a model, because the manager refuses a file
    // with no model.
    static ModelFile Animated(float duration) {
        ModelFile f = MakeSampleModel("");
        f.animations = MakeSampleAnimation(duration, 45).animations;
        return f;
    }
};

TEST_F(GrannyMgrFiles, AnimationsLoadOnceByNumberAndKind) {
    PutModel("model\\3dmob_bone\\3_attack.gr2", Animated(1.5f));
    CGrannyMgr mgr;
    const ModelAnimation* attack = mgr.GetAnimation(3, GM_ATTACK);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->duration, 1.5f);
    // The same pointer shows that the second request is answered from the table and not by a new
    // load.
    EXPECT_EQ(mgr.GetAnimation(3, GM_ATTACK), attack);
    // The manager's own model is the file it read last.
    EXPECT_EQ(mgr.Data().modelCount, 1);
    EXPECT_NE(mgr.Data().instance, nullptr);
    EXPECT_EQ(mgr.Data().deformableFlag, 4);
    // Loading another file replaces the model; the stored animation stays.
    PutModel("model\\3dmob_bone\\4_move.gr2", Animated(0.5f));
    ASSERT_NE(mgr.GetAnimation(4, GM_MOVE), nullptr);
    // The file that held this animation is no longer the current model, so what the table keeps
    // must not die with the model it came with.
    EXPECT_EQ(mgr.GetAnimation(3, GM_ATTACK)->duration, 1.5f);
}

TEST_F(GrannyMgrFiles, UnavailableCellsGiveNothing) {
    // The file does exist, so the null for number 1 comes from the rule and not from a failed
    // read.
    PutModel("model\\3dmob_bone\\1_attack.gr2", Animated(1));
    CGrannyMgr mgr;
    BoxRecorder boxes;
    EXPECT_EQ(mgr.GetAnimation(1, GM_ATTACK), nullptr);  // model number 1 never loads this way
    EXPECT_EQ(mgr.GetAnimation(10, GM_STAND), nullptr);
    EXPECT_EQ(mgr.GetAnimation(0, 5), nullptr);
    // A negative number needs its own check before it is used as an index, as a test against the
    // upper limit would let it through.
    EXPECT_EQ(mgr.GetAnimation(-1, 0), nullptr);
    // Missing: nothing now, found once the file is there.
    EXPECT_EQ(mgr.GetAnimation(3, GM_DEAD), nullptr);
    PutModel("model\\3dmob_bone\\3_dead.gr2", Animated(1));
    // A miss is not remembered: the empty cell is tried again on the next request.
    EXPECT_NE(mgr.GetAnimation(3, GM_DEAD), nullptr);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(GrannyMgrFiles, StandAnimationsComeFromTheJobFile) {
    const JobResNameSource startUp = GetJobResNameSource();
    // Number 5 asks for the name under job 1000. Other jobs get null here, so a lookup with the
    // wrong job finds no file.
    SetJobResNameSource([](int job) -> const char* { return job == 1000 ? "flag_5.gr2" : nullptr; });
    PutModel("model\\3dmob\\flag_5.gr2", Animated(3));
    CGrannyMgr mgr;
    const ModelAnimation* stand = mgr.GetAnimation(5, GM_STAND);
    // Restored before the ASSERT below, which would leave the test on failure and hand this source
    // on to later tests.
    SetJobResNameSource(startUp);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->duration, 3.0f);
}

TEST_F(GrannyMgrFiles, FilesWithOtherThanOneAnimationOrNoModelAreRefused) {
    ModelFile two = Animated(1);
    // The standard lets push_back take an element of the same vector, even when the vector has to
    // grow.
    two.animations.push_back(two.animations[0]);
    PutModel("model\\3dmob_bone\\2_damage.gr2", two);
    ModelFile none = Animated(1);
    // The single animation stays, so the missing model is the only reason left to refuse this
    // file.
    none.models.clear();
    PutModel("model\\3dmob_bone\\2_move.gr2", none);
    CGrannyMgr mgr;
    BoxRecorder boxes;
    EXPECT_EQ(mgr.GetAnimation(2, GM_DAMAGE), nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"This sample only supports single-animation files"});
    EXPECT_FALSE(mgr.LoadModelFile("model\\3dmob_bone\\2_move.gr2", 2, GM_MOVE));
    // A refused file leaves no instance behind, neither its own nor one from the file before.
    EXPECT_EQ(mgr.Data().instance, nullptr);
    EXPECT_EQ(mgr.GetAnimation(2, GM_MOVE), nullptr);
    // A file without animations loads as the model only.
    PutModel("model\\3dmob\\still_3.gr2", MakeSampleModel(""));
    EXPECT_TRUE(mgr.LoadModelFile("model\\3dmob\\still_3.gr2", 3, GM_STAND));
    // Both sizes come from the sample skeleton of two bones: the local pose needs one entry for
    // each.
    EXPECT_EQ(mgr.Data().maxBoneCount, 2);
    EXPECT_EQ(mgr.Data().localPose.size(), 2u);
}

}  // namespace
