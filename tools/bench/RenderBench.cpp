// Renderer frame cost against a device that draws nothing: per frame a mix of
// quads from the pools in every list kind, vertex runs and a flush; after a
// first frame no frame may allocate. Then the decode of a 1024 x 1024 BMP and
// run-length TGA into a fresh output each time (the baseline), into one output
// reused, and through the bitmap resource as the texture manager loads and
// unloads it. Every measure runs in interleaved passes. Goals: no frame after
// the first and no decode into the reused output allocates; decoding into the
// reused output and as a resource runs at least 0.9 times the rate of the
// decode into a fresh output.
//
//   RenderBench [passes] [frames per pass]    (default 7 and 200)
#include "engine/device/BitmapRes.h"
#include "engine/device/PictureDecode.h"
#include "engine/render/Renderer.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/writers/PictureWriter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

class NullDevice : public CRenderDevice {
public:
    bool BeginScene() override { return true; }
    void EndScene() override {}
    void SetRenderState(RenderStateId, std::uint32_t) override {}
    void SetTextureStageState(unsigned, StageStateId, std::uint32_t) override {}
    void SetTexture(unsigned, TextureHandle) override {}
    void DrawPrimitive(PrimitiveKind, VertexFormat, const void*, unsigned) override { ++draws; }
    void DrawIndexedPrimitive(PrimitiveKind, VertexFormat, const void*, unsigned, const std::uint16_t*,
                              unsigned) override {
        ++draws;
    }
    void SetWorldTransform(const RenderMatrix&) override {}
    void SetViewTransform(const RenderMatrix&) override {}
    void SetProjectionTransform(const RenderMatrix&) override {}
    bool HasVertexFog() const override { return false; }
    void DrawPrimitiveVB(const CVertexBuffer&, unsigned, unsigned, const std::uint16_t*, unsigned) override {}
    void SetLight(const DirectionalLight&) override {}
    long draws = 0;
};

// One frame of 3,000 quads over seven list kinds and 200 vertex lists.
void Frame(CRenderer& renderer) {
    static const std::uint32_t flags[] = {0, 0x0001, 0x0003, 0x0005, 0x0101, 0x0201, 0x0800};
    for (int i = 0; i < 3000; ++i) {
        CRenderPrimitive* q = renderer.AllocQuad();
        for (int v = 0; v < 4; ++v) q->SetVertexPos(v, i % 800, i % 600, 0.5f, 0.001f * (i % 97 + 1));
        renderer.AddPrimitive(q, flags[i % 7]);
    }
    for (int i = 0; i < 200; ++i) {
        CRenderPrimitive* p = renderer.AllocPrimitive();
        p->SetVertexList(renderer.AllocVertices(30), 30);
        renderer.AddPrimitive(p, 0);
    }
    renderer.DrawScene();
}

constexpr int kDecodes = 10;  // pictures per pass and contender

using Decoder = PictureResult (*)(const std::uint8_t*, std::size_t, DecodedPicture&);

// The three roads for one picture file, the baseline first.
std::vector<BenchContender> PictureRoads(const char* kind, const char* name, const std::vector<std::uint8_t>& file,
                                         Decoder decode, DecodedPicture& reused, CBitmapRes& resource) {
    std::vector<BenchContender> roads(3);
    roads[0].name = std::string(kind) + " into a fresh output";
    roads[0].run = [&file, decode] {
        for (int i = 0; i < kDecodes; ++i) {
            DecodedPicture fresh;
            if (decode(file.data(), file.size(), fresh) != PictureResult::Ok) return false;
        }
        return true;
    };
    roads[1].name = std::string(kind) + " into one output reused";
    roads[1].run = [&file, decode, &reused] {
        for (int i = 0; i < kDecodes; ++i)
            if (decode(file.data(), file.size(), reused) != PictureResult::Ok) return false;
        return true;
    };
    roads[2].name = std::string(kind) + " as a bitmap resource, loaded and reset";
    roads[2].run = [&file, name, &resource] {
        for (int i = 0; i < kDecodes; ++i) {
            if (!resource.LoadFromMemory(name, file.data(), static_cast<std::uint32_t>(file.size()))) return false;
            resource.Reset();
        }
        return true;
    };
    return roads;
}

}  // namespace

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

    auto* device = new NullDevice;
    CRenderer renderer(PF_8888, device);
    renderer.SetScreenSize(800, 600);
    const long beforeFirst = g_allocations;
    Frame(renderer);  // fills the pools and lists to their working size
    const long firstFrameAllocations = g_allocations - beforeFirst;
    long frameAllocations = 0;
    std::vector<BenchContender> render(1);
    render[0].name = "renderer frames";
    render[0].run = [&] {
        const long before = g_allocations;
        for (int f = 0; f < frames; ++f) Frame(renderer);
        frameAllocations += g_allocations - before;
        return true;
    };
    if (!RunBenchPasses(render, passes)) return 1;
    std::printf("renderer: %d frames a pass of 3200 primitives, %ld draws in all\n", frames, device->draws);
    PrintBenchPasses(render, frames, "frames");
    std::printf("renderer: %ld allocations in the first frame, %ld in all later frames\n", firstFrameAllocations,
                frameAllocations);

    BenchGoals goals;
    goals.Holds("renderer: no allocation in the frames after the first", frameAllocations == 0);
    std::vector<std::uint32_t> pixels(1024 * 1024);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const auto bmp = WriteBmp24(1024, 1024, pixels);
    const auto tga = WriteTga(1024, 1024, pixels, 10, 32);
    DecodedPicture reused;
    CBitmapRes resource;
    long reusedAllocations = 0;
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<BenchContender> roads = kind == 0
            ? PictureRoads("bmp", "bench.bmp", bmp, DecodeBmp, reused, resource)
            : PictureRoads("tga run-length", "bench.tga", tga, DecodeTga, reused, resource);
        // Once each before the passes, so the reused buffers exist.
        if (!roads[1].run() || !roads[2].run()) return 1;
        auto counted = roads[1].run;
        roads[1].run = [&reusedAllocations, counted] {
            const long before = g_allocations;
            const bool ok = counted();
            reusedAllocations += g_allocations - before;
            return ok;
        };
        if (!RunBenchPasses(roads, passes)) return 1;
        std::printf("%s: %d pictures of 1024 x 1024 a pass and contender\n", kind == 0 ? "bmp" : "tga", kDecodes);
        PrintBenchPasses(roads, kDecodes, "pictures");
        for (std::size_t k = 1; k < roads.size(); ++k)
            goals.AtLeast((roads[k].name + " rate / fresh output").c_str(), MedianRateRatio(roads, k), 0.9);
    }
    std::printf("decode: %ld allocations into the reused output\n", reusedAllocations);
    goals.Holds("decode: no allocation into the reused output", reusedAllocations == 0);
    return goals.Exit();
}
