// Renderer frame cost against a device that draws nothing: per frame a mix of
// quads from the pools in every list kind, vertex runs and a flush. After the
// first frame no frame may allocate. Also the decode speed of BMP and TGA.
#include "engine/device/PictureDecode.h"
#include "engine/render/Renderer.h"
#include "tools/writers/PictureWriter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

class NullDevice : public CRenderDevice {
public:
    HRESULT BeginScene() override { return S_OK; }
    HRESULT EndScene() override { return S_OK; }
    void SetRenderState(D3DRENDERSTATETYPE, DWORD) override {}
    void SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override {}
    void SetTexture(DWORD, IDirectDrawSurface7*) override {}
    void DrawPrimitive(D3DPRIMITIVETYPE, DWORD, const void*, DWORD) override { ++draws; }
    void DrawIndexedPrimitive(D3DPRIMITIVETYPE, DWORD, const void*, DWORD, const std::uint16_t*, DWORD) override {
        ++draws;
    }
    void SetWorldTransform(const D3DMATRIX&) override {}
    void DrawPrimitiveVB(IDirect3DVertexBuffer7*, DWORD, DWORD, const std::uint16_t*, DWORD) override {}
    void SetLight(const D3DLIGHT7&) override {}
    long draws = 0;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    auto* device = new NullDevice;
    CRenderer renderer(PF_8888, device);
    renderer.SetScreenSize(800, 600);
    const std::uint32_t flags[] = {0, 0x0001, 0x0003, 0x0005, 0x0101, 0x0201, 0x0800};
    long firstFrameAllocations = 0, laterAllocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        const long before = g_allocations;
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
        (f == 0 ? firstFrameAllocations : laterAllocations) += g_allocations - before;
    }
    const double s = Seconds(start);
    std::printf("renderer: %d frames of 3200 primitives, %.3f ms a frame, %ld draws\n", frames, 1000.0 * s / frames,
                device->draws);
    std::printf("renderer: %ld allocations in the first frame, %ld in all later frames\n", firstFrameAllocations,
                laterAllocations);

    std::vector<std::uint32_t> pixels(1024 * 1024);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const auto bmp = WriteBmp24(1024, 1024, pixels);
    const auto tga = WriteTga(1024, 1024, pixels, 10, 32);
    for (int kind = 0; kind < 2; ++kind) {
        const auto t = std::chrono::steady_clock::now();
        DecodedPicture pic;
        for (int i = 0; i < 20; ++i)
            kind == 0 ? DecodeBmp(bmp.data(), bmp.size(), pic) : DecodeTga(tga.data(), tga.size(), pic);
        std::printf("%s: %.2f ms per 1024 x 1024 picture\n", kind == 0 ? "bmp" : "tga run-length", 1000.0 * Seconds(t) / 20);
    }
    return laterAllocations == 0 ? 0 : 1;
}
