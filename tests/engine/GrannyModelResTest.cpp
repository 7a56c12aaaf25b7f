// The animated model resource: model numbers from names, refusals and their
// boxes, what a load builds and a reload frees, rigid and skinned meshes,
// animations from the manager, and the screen test of its bounding sphere.
#include "engine/model/GrannyModelRes.h"
#include "engine/render/Renderer.h"
#include "tests/res/TempFolder.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/ModelWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The written bytes are freed when this returns, so tests that go on using the resource depend on
// it holding no pointer into them.
bool LoadModel(C3dGrannyModelRes& res, const char* name, const ModelFile& f) {
    const std::vector<std::uint8_t> b = WriteModelFile(f);
    return res.LoadFromMemory(name, b.data(), static_cast<std::uint32_t>(b.size()));
}

TEST(GrannyModelRes, ModelNumberFromTheName) {
    // The number starts after the first underscore, so "a_b_3" tries to read "b_3" and gives 0. A
    // sign is accepted, reading stops at the first character that is no digit, and 12345 is cut to
    // 1234. Only a name without an underscore is refused.
    const struct {
        const char* name;
        bool ok;
        int number;
    } cases[] = {
        {"model\\3dmob\\flag_7.gr2", true, 7},       {"model\\3dmob\\flag_12345.gr2", true, 1234},
        {"model\\3dmob\\a_b_3.gr2", true, 0},        {"model\\3dmob\\m_-2.gr2", true, -2},
        {"model\\3dmob\\m_+42x.gr2", true, 42},      {"model\\3dmob\\plain.gr2", false, 0},
        {"model\\3dmob\\m_.gr2", true, 0},
    };
    for (const auto& c : cases) {
        // Starting at -99 shows that the number is written even on refusal: "plain.gr2" must
        // return false and still set 0.
        int number = -99;
        EXPECT_EQ(GrannyModelNumber(c.name, number), c.ok) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST(GrannyModelRes, RefusedFilesShowTheirBoxesAndKeepNothing) {
    TempFolder folder("granny_res");
    const std::vector<std::uint8_t> good = WriteModelFile(MakeSampleModel("skin.bmp"));
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 40);
    ModelFile noModel = MakeSampleModel("");
    noModel.models.clear();
    // The name is checked as well as the content: good bytes under a name without an underscore
    // are refused without a box. Only the unreadable file shows one; a readable file with no model
    // fails silently.
    const struct {
        const char* what;
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> boxes;
    } cases[] = {
        {"no '_'", "model\\3dmob\\plain.gr2", good, {}},
        {"unreadable", "model\\3dmob\\m_1.gr2", cut, {"Unable to load file .gr2 (C3dGrannyModelRes :: Load)"}},
        {"no model", "model\\3dmob\\m_1.gr2", WriteModelFile(noModel), {}},
    };
    for (const auto& c : cases) {
        // A new resource for each case, so the null checks below can't be met or spoiled by what
        // an earlier case left.
        C3dGrannyModelRes res;
        BoxRecorder boxes;
        EXPECT_FALSE(res.LoadFromMemory(c.name, c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())))
            << c.what;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        EXPECT_EQ(res.Model(), nullptr) << c.what;
        EXPECT_EQ(res.GetMeshCount(), 0) << c.what;
        EXPECT_EQ(res.File(), nullptr) << c.what;
    }
    C3dGrannyModelRes res;
    BoxRecorder boxes;
    // Load takes the name without the data folder: the file that is found below is put under
    // "data\" but asked for as "model\...".
    EXPECT_FALSE(res.Load("model\\3dmob\\gone_3.gr2"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot find File : model\\3dmob\\gone_3.gr2"});
    ASSERT_TRUE(TempFolder::Put("data\\model\\3dmob\\here_3.gr2", std::string(good.begin(), good.end())));
    EXPECT_TRUE(res.Load("model\\3dmob\\here_3.gr2"));
    EXPECT_EQ(res.GetModelNumber(), 3);
}

TEST(GrannyModelRes, LoadBuildsMeshesAndAReloadReplacesThem) {
    C3dGrannyModelRes res;
    BoxRecorder boxes;
    ModelFile f = MakeSampleModel("skin.bmp", "hair_pivot");
    // Texture 1 starts as a copy of texture 0 and is then retyped, so the type is what sets it
    // apart from a texture that loads.
    f.textures.push_back(f.textures[0]);
    f.textures[1].name = "sky.cube";
    f.textures[1].type = MODEL_TEXTURE_CUBE_MAP;
    f.meshes[1].materials = {1};  // the rigid mesh uses the cube map
    ASSERT_TRUE(LoadModel(res, "model\\3dmob\\col_4.gr2", f));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"This sample only works with single-image : ColorMapTextureType textures"});
    EXPECT_EQ(res.GetModelNumber(), 4);
    ASSERT_EQ(res.GetMeshCount(), 2);
    EXPECT_EQ(res.Data().deformableFlag, 4);
    // 192 bytes, six vertices of 32 bytes each; the deform buffer further down is sized for the
    // same six.
    EXPECT_EQ(res.Data().maxDeformableVertexSize, 6u * 32u);
    EXPECT_EQ(res.Data().maxBoneCount, 2);
    EXPECT_EQ(res.GetTriangleCount(0), 4);
    EXPECT_EQ(res.GetTriangleCount(1), 2);
    // Index 2 is one past the last mesh and must give 0 instead of reading beyond the list.
    EXPECT_EQ(res.GetTriangleCount(2), 0);
    EXPECT_EQ(res.GetRigidVertices(0), nullptr);  // skinned
    ASSERT_NE(res.GetRigidVertices(1), nullptr);
    EXPECT_EQ(res.GetRigidVertices(1)[3].position[0], 2.0f);
    EXPECT_EQ(res.m_sideRadius, 10.0f);
    EXPECT_EQ(res.m_topRadius, 10.0f);
    // The loader dropped the file's images and index lists once it took them.
    EXPECT_TRUE(res.File()->textures[0].rgba.empty());
    EXPECT_TRUE(res.File()->meshes[0].indices.empty());

    // Rigid mesh: its copy, with the root bone's matrix, and no texture for the cube map.
    res.UpdatePose(0, *res.Data().instance);
    // A pointer that is neither null nor valid: finding null afterwards proves that DeformMesh
    // wrote it. It must never be dereferenced.
    C3dTexture* texture = reinterpret_cast<C3dTexture*>(1);
    const std::uint16_t* indices = nullptr;
    int triangles = 0;
    C3dMatrix m;
    // Moves the matrix off identity, so the IsIdentity check below shows that DeformMesh replaced
    // it.
    m.t0 = 5;
    GrannyHairPivot pivot;
    // The resource keeps only this address of a local, so the pivot must outlive its use; it is
    // cleared again before the reload.
    res.m_hairPivot = &pivot;
    EXPECT_EQ(res.DeformMesh(1, &texture, &indices, &triangles, &m), res.GetRigidVertices(1));
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(triangles, 2);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices[1], 2);
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_TRUE(res.FindHairPivot());
    EXPECT_EQ(pivot.meshIndex, 1);
    EXPECT_EQ(pivot.matrix[0], 1.0f);
    // A skinned mesh needs the caller's buffer.
    EXPECT_EQ(res.DeformMesh(0, &texture, &indices, &triangles, &m), nullptr);
    // The caller owns the buffer and the resource holds a bare pointer to it, so the vector must
    // not be resized or destroyed while meshes are still being deformed.
    std::vector<ModelPnt332> buffer(6);
    res.m_deformBuffer = buffer.data();
    EXPECT_EQ(res.DeformMesh(0, &texture, &indices, &triangles, &m), buffer.data());
    EXPECT_EQ(triangles, 4);
    EXPECT_NEAR(buffer[5].position[1], -20.0f, 1e-4f);
    EXPECT_EQ(res.DeformMesh(7, &texture, &indices, &triangles, &m), nullptr);

    // A reload of a smaller file frees what the first built.
    ModelFile small = MakeSampleModel("");
    // The model's mesh list is cut along with the meshes, or it would still name mesh 1, which is
    // gone.
    small.meshes.resize(1);
    small.models[0].meshes = {0};
    res.m_hairPivot = nullptr;
    ASSERT_TRUE(LoadModel(res, "model\\3dmob\\col_6.gr2", small));
    EXPECT_EQ(res.GetModelNumber(), 6);
    EXPECT_EQ(res.GetMeshCount(), 1);
    EXPECT_TRUE(res.Textures().empty());
    EXPECT_EQ(res.Data().textureCount, 0);
    res.Reset();
    EXPECT_EQ(res.GetMeshCount(), 0);
    EXPECT_EQ(res.File(), nullptr);
    EXPECT_EQ(res.Data().instance, nullptr);
}

TEST(GrannyModelRes, AnimationsPlayFromTheManagerAndPoseTheMesh) {
    TempFolder folder("granny_play");
    ModelFile animated = MakeSampleModel("");
    animated.animations = MakeSampleAnimation(2.0f, 90).animations;
    const std::vector<std::uint8_t> b = WriteModelFile(animated);
    // The animation's file name joins the model number and the action: "walker_8" playing GM_MOVE
    // looks for "8_move.gr2" in the bone folder.
    ASSERT_TRUE(TempFolder::Put("data\\model\\3dmob_bone\\8_move.gr2", std::string(b.begin(), b.end())));
    C3dGrannyModelRes res;
    ASSERT_TRUE(LoadModel(res, "model\\3dmob\\walker_8.gr2", MakeSampleModel("")));
    // Built from the resource's own file and model, and declared after it, so it is destroyed
    // first.
    ModelInstance instance(*res.File(), *res.Model());
    EXPECT_EQ(res.PlayAnimation(GM_ATTACK, instance, nullptr, 1), nullptr);  // no such file
    ModelControl* control = res.PlayAnimation(GM_MOVE, instance, nullptr, 2);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->LoopCount(), 2);
    control->SetActive(false);
    // Passing an existing control switches it on again and ignores the new loop count: 1 is asked
    // for, but it stays at 2.
    EXPECT_EQ(res.PlayAnimation(GM_MOVE, instance, control, 1), control);  // only reactivated
    EXPECT_TRUE(control->IsActive());
    EXPECT_EQ(control->LoopCount(), 2);

    std::vector<ModelPnt332> buffer(6);
    res.m_deformBuffer = buffer.data();
    // UpdatePose must come before DeformMesh, which places the vertices by the pose last computed.
    // DeformMesh accepts null for the outputs the caller doesn't want.
    ASSERT_NE(res.UpdatePose(1.0f, instance), nullptr);
    res.DeformMesh(0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(std::fabs(buffer[4].position[0]), 10.0f, 1e-3f);  // the top swung aside
    // Two loops of an animation 2.0 long end at 4.0, so at 4.5 the control has switched itself off
    // and the vertex is back at -1.
    ASSERT_NE(res.UpdatePose(4.5f, instance), nullptr);  // both loops done
    EXPECT_FALSE(control->IsActive());
    res.DeformMesh(0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(buffer[4].position[0], -1.0f, 1e-4f);
    C3dGrannyModelRes::StopAnimation(control);
    C3dGrannyModelRes::StopAnimation(nullptr);
}

TEST(GrannyModelRes, OnScreenUnlessBothAxesAreOffOrTheModelIsBehind) {
    CRenderer renderer(PF_8888, nullptr);
    renderer.SetScreenSize(640, 480);
    CRenderer* previous = g_renderer;
    // The screen test works through the global renderer. It points at a local here, so the
    // previous one must be put back before this test returns.
    g_renderer = &renderer;
    C3dGrannyModelRes res;
    ASSERT_TRUE(LoadModel(res, "model\\3dmob\\col_4.gr2", MakeSampleModel("")));
    const C3dVector eye{0, 0, -100};
    // Being off the screen on one axis is not enough to be culled; both must be off. Depth decides
    // by itself: a model at or behind the eye plane is refused even when centred.
    const struct {
        const char* what;
        float x, y, z;
        bool onScreen;
    } cases[] = {
        {"in front", 0, 0, 100, true},
        {"off the left edge only", -5000, 0, 100, true},
        {"off the bottom only", 0, 5000, 100, true},
        {"off both", -5000, 5000, 100, false},
        {"behind the eye", 0, 0, -100, false},
        {"in the eye plane", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        C3dMatrix world, view;
        world.MakeTranslation(c.x, c.y, c.z);
        GrannyScreenRect rect;
        EXPECT_EQ(res.IsOnScreen(rect, view, world, eye), c.onScreen) << c.what;
        // The rectangle's w is the reciprocal of the depth, 0.01 at z = 100, so it is only checked
        // for models in front.
        if (c.z > 0) {
            EXPECT_NEAR(rect.w, 1.0f / c.z, 1e-6f) << c.what;
        }
    }
    g_renderer = previous;
}

}  // namespace
