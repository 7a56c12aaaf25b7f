// What a map change gives back: after the large generated map, loading the
// sample map holds little more than loading it after itself does (the large
// map's kept model blocks, ground storage and attribute grid are not held on).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/scene/ModelBlocks.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "tests/game/WorldFixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_TEST_HEAP_FIGURES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_TEST_HEAP_FIGURES 1
#endif
#if defined(QV_TEST_HEAP_FIGURES)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

#if defined(QV_TEST_HEAP_FIGURES)

// The heap's bytes in use with the map loaded, every model built, but for the file layer's cache of read
// buffers (bounded on its own).
std::size_t HeldWithMap(const SampleMapLayout& layout) {
    NamingMode mode(layout.name + ".rsw");
    CWorld world;
    world.m_owner = &mode;
    g_session.SetPlayerPosDir(layout.width, layout.height, 0);
    world.LoadMap();
    EXPECT_NE(world.GetGround(), nullptr) << layout.name;
    world.WaitForModelThread();
    // The scenic layout places models of its own.
    if (!layout.scenic) EXPECT_EQ(world.m_models.size(), static_cast<std::size_t>(layout.models));
    EXPECT_FALSE(world.m_models.empty()) << layout.name;
    const std::size_t held = __sanitizer_get_current_allocated_bytes() - CFileSystem::CachedBytes();
    world.Unload();
    // The files the load read stay cached until their time-out: gone now, as they would be by then.
    CResMgr::GetInstance()->UnloadUnlocked();
    return held;
}

#endif

TEST(WorldMemory, TheNextMapGivesBackWhatALargeMapLeft) {
#if !defined(QV_TEST_HEAP_FIGURES)
    GTEST_SKIP() << "needs a sanitizer's allocator figures";
#else
    g_session.InitJobSpriteTables();  // the user's character is made with the map
    SampleMapLayout sample;
    sample.scenic = true;
    SampleMapLayout large;
    large.width = large.height = 300;
    large.models = 1000;
    large.name = "large";
    WriteSampleMapFiles(large);
    WriteSampleMapFiles(sample);

    HeldWithMap(sample);  // the caches and tables that stay
    const std::size_t alone = HeldWithMap(sample);
    const std::size_t largeHeld = HeldWithMap(large);
    const std::size_t after = HeldWithMap(sample);
    // The large map holds tens of megabytes: its ground storage and its models' blocks.
    EXPECT_GT(largeHeld, alone + (16u << 20));
    // Held beyond the sample map's own need: at most 256 KB.
    EXPECT_LE(after, alone + (256u << 10)) << "alone " << alone << ", after the large map " << after;
#endif
}

}  // namespace
