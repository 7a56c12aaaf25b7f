// Every effect id of the late script families launched once and stepped
// through its first frames (with passes without logic ticks among them) and
// drawn on a recording renderer each frame: no crash, no value that is not
// finite, no id the dispatch does not know, and a bounded number of
// primitives.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/render/Renderer.h"
#include "tests/effect/scripts/LateEffectFixture.h"
#include "tests/engine/RecordingDevice.h"
#include "tools/writers/SampleEffectFamilies.h"
#include "tools/writers/SampleLateEffects.h"
#include "tools/writers/SampleScriptEffects.h"

namespace {

std::vector<int> LateEffectIds() {
    std::vector<int> ids = {
        // rings, cylinders and bursts
        12, 58, 222, 252, 342, 564, 343, 224, 223, 225, 236, 237, 238, 263, 773, 886, 934, 936, 937, 938, 261, 522,
        239, 240, 241, 620, 939, 318, 319, 405, 757,
        // marks, twirls and torches
        374, 715, 716, 802, 280, 285, 783, 784, 277, 287, 290, 292, 294, 278, 279, 281, 282, 284, 286, 288, 289, 291,
        293, 370, 674, 787, 791, 928, 689, 690, 691, 696,
        // auras, footprints and crosses
        348, 381, 554, 610, 611, 676, 681, 700, 693, 694, 701, 702, 710, 712, 755, 786, 788, 789, 790, 940, 902, 411,
        462, 463, 283, 242, 404, 671, 672, 822, 825, 828, 517, 326, 327, 447, 448, 226, 450,
        // sparks, slashes and waves
        227, 798, 807, 810, 274, 495, 770, 820, 869, 627, 907, 262, 266, 889, 276, 300, 303, 513, 514, 439, 512, 835,
        623, 340, 334, 335, 669, 673, 304,
        // wind, bolts and bursts
        361, 720, 733, 264, 275, 409, 547, 624, 553, 769, 621, 551, 555, 552, 310, 543, 546, 572, 556,
        // heal, guard and ivy
        312, 320, 314, 336, 675, 496, 782, 436, 437, 438, 345, 346, 394, 518, 408,
        // magic circles, portals, domes and walls
        313, 325, 253, 316, 754, 883, 389, 402, 435, 459, 460, 461, 464, 465, 317, 341, 561, 562, 344, 321, 487, 315,
        // lines, clouds, sprites and spheres
        265, 412, 329, 388, 393, 267, 607, 606, 723, 302, 453, 604, 228, 504, 629, 735, 736, 737, 738,
        // sprite effects
        570, 571, 583, 584, 612, 637, 647, 648, 666, 707, 729, 730, 797, 912, 919, 921, 363, 364, 509, 519, 545,
        // small scripts and afterimages
        244, 295, 296, 339, 665, 617, 752};
    for (int id = 523; id <= 536; ++id) ids.push_back(id);
    for (int id : {576, 577, 578, 579, 580, 585, 586, 587, 588, 589, 630, 631, 632, 633, 634, 638, 639, 640, 641, 642,
                   643, 644, 645, 682, 683, 684, 685, 686, 739, 740, 741, 742, 743})
        ids.push_back(id);
    for (int id = 947; id <= 958; ++id) ids.push_back(id);
    for (int id = 475; id <= 484; ++id) ids.push_back(id);
    return ids;
}

bool Finite(float v) { return std::isfinite(v); }

// Every float a script writes into a primitive: the common fields and the ring records.
std::string FirstNotFinite(const CEffectPrimitive& p) {
    const float fields[] = {p.m_size, p.m_alpha, p.m_alphaSpeed, p.m_radius, p.m_radiusSpeed, p.m_heightSize,
                            p.m_speed, p.m_accel, p.m_heading, p.m_turnSpeed, p.m_pitch, p.m_fallSpeed,
                            p.m_fallAccel, p.m_offset.x, p.m_offset.y, p.m_offset.z, p.m_ownerOffset.x,
                            p.m_ownerOffset.y, p.m_ownerOffset.z};
    for (float v : fields)
        if (!Finite(v)) return "a field";
    for (float v : p.m_matrix)
        if (!Finite(v)) return "the matrix";
    for (const EffectRing& ring : p.m_ring) {
        if (!Finite(ring.height) || !Finite(ring.radius)) return "a ring";
        for (float v : ring.segValue)
            if (!Finite(v)) return "a segment";
        for (const C3dVector* point : {&ring.pointA, &ring.pos, &ring.pointC})
            if (!Finite(point->x) || !Finite(point->y) || !Finite(point->z)) return "a ring point";
        if (!Finite(ring.pointB.x) || !Finite(ring.pointB.y) || !Finite(ring.pointB.z)) return "a ring value";
    }
    return "";
}

TEST_F(LateEffects, EveryIdLaunchesStepsAndDrawsWithFiniteValues) {
    auto* device = new RecordingDevice;
    CRenderer renderer(PF_8888, device);
    renderer.SetScreenSize(640, 480);
    CRenderer* const saved = g_renderer;
    g_renderer = &renderer;
    C3dMatrix view;
    view.MakeRotationY(0.0f);
    std::set<int> seen;
    std::set<std::string> loaded;
    for (int id : LateEffectIds()) {
        ASSERT_TRUE(seen.insert(id).second) << "listed twice: " << id;
        // The target on the effect's own spot gives every distance and direction its zero case.
        for (const C3dVector& target : {C3dVector{30.0f, -5.0f, 60.0f}, C3dVector{10.0f, 0.0f, 20.0f}}) {
            auto effect = Make(id, -1, target);
            effect->m_level = 3;
            effect->m_param[0] = 0.0f;
            for (int pass = 0; pass < 130; ++pass) {
                host.ticks = pass % 5 == 4 ? 0 : 1;
                if (!effect->OnProcess()) break;
                for (CEffectPrimitive* p : Spawned()) {
                    if (host.ticks) p->OnProcess();
                    p->Render(view);
                }
                effect->Render(view);
                renderer.ClearRenderLists();
            }
            host.ticks = 1;
            ASSERT_LT(Spawned().size(), 400u) << "effect " << id;
            for (const std::string& wave : Waves()) loaded.insert(wave);
            for (CEffectPrimitive* p : Spawned()) {
                for (int k = 0; k < p->m_texCount; ++k) loaded.insert(TextureName(*p, k));
                EXPECT_EQ(FirstNotFinite(*p), "") << "effect " << id << " kind " << p->m_kind;
                EXPECT_TRUE(p->m_kind >= 0 && p->m_kind < kPrimitiveKindCount) << id;
                EXPECT_EQ(p->m_owner, effect.get()) << id;
            }
            EXPECT_TRUE(Finite(effect->m_pos.x) && Finite(effect->m_pos.y) && Finite(effect->m_pos.z)) << id;
        }
    }
    g_renderer = saved;
    // The sample data holds every texture and sound they load ("?": a build without texture names), the
    // scripts of other families they call bringing theirs; sounds are kept under "wav\\", textures under
    // "texture\\".
    std::set<std::string> sample(LateEffectFileNames().begin(), LateEffectFileNames().end());
    for (const auto& files : {MakeSampleScriptEffectFiles(), MakeSampleEffectFamilyFiles()})
        for (const auto& file : files) {
            const std::size_t slash = file.first.find('\\');
            sample.insert(file.first.substr(slash == std::string::npos ? 0 : slash + 1));
        }
    for (const std::string& name : loaded)
        if (!name.empty() && name != "?") {
            EXPECT_TRUE(sample.count(name)) << "not in the sample data: " << name;
        }
    for (const std::string& line : trace) EXPECT_EQ(line.find("Invalid Effect Id"), std::string::npos) << line;
    for (const std::string& line : trace) EXPECT_EQ(line.find("Illegal Effect PrimitiveId"), std::string::npos) << line;
}

}  // namespace
