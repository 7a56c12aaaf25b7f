// The renderer: one frame's screen-space primitives in fifteen render lists
// chosen by a flag word, drawn once per frame in a fixed order with fixed
// states; the per-frame pools, the screen projection and the pick ray.
// Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/3dDevice.h"  // the pixel-format codes
#include "engine/math/Intersect.h"
#include "engine/math/Matrix.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPrimitive.h"
#include "engine/render/SpriteTexturePool.h"

// Render flags of AddPrimitive.
enum : std::uint32_t {
    RF_BLENDED = 0x0001,
    RF_ADDITIVE = 0x0002,
    RF_CUSTOM = 0x0004,
    RF_ZWRITE = 0x0100,
    RF_OVERLAY = 0x0200,
    RF_GROUND = 0x0800,
    RF_LIGHTMAP = 0x1000,
};

class CBitmapRes;
struct OverlayFrame;
struct OverlayPicture;

// Draws the overlay pictures for the renderer (the current mode's texture and sprite drawing).
class COverlayPainter {
public:
    virtual ~COverlayPainter() = default;
    virtual void Draw(const OverlayPicture& picture) = 0;
};

struct DepthEntry {
    float key;  // rhw: larger is nearer
    CRenderPrimitive* primitive;
};

// Effect faces: three vertices, then a texture and two blend factors.
struct RenderFace {
    TLVertex v[3];
    CTexture* texture;
    BlendFactor srcBlend;
    BlendFactor destBlend;
};

// The lists a primitive can land in, in the order they are named.
enum RenderListId {
    RL_OPAQUE, RL_GROUND, RL_LIGHTMAP_LAYER, RL_ALPHA_ZWRITE, RL_ALPHA, RL_OVERLAY_ALPHA, RL_ADD_ZWRITE, RL_ADD,
    RL_OVERLAY_ADD, RL_CUSTOM, RL_NONE
};

class CRenderer {
public:
    // Takes the device (may be null: nothing is drawn).
    CRenderer(int pixelFormat, CRenderDevice* device);
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    void SetScreenSize(int width, int height);
    void SetGuardRect(int left, int top, int right, int bottom);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetPixelFormat() const { return m_pixelFormat; }

    void AddPrimitive(CRenderPrimitive* primitive, std::uint32_t flags);
    void AddFace(RenderFace* face, std::uint32_t flags);
    void AddLightmapPrimitive(CLightmapPrimitive* primitive, int kind);
    void AddMesh(CMeshPrimitive* mesh, std::uint32_t flags);

    CRenderPrimitive* AllocPrimitive();
    CRenderPrimitive* AllocQuad();
    CLightmapPrimitive* AllocGroundQuad();
    // n fresh vertices; runs handed out earlier in the frame never move.
    TLVertex* AllocVertices(int n);
    void ClearRenderLists();

    bool DrawScene();
    void FlushRenderLists();
    void SetStatesByType(int type);
    void ShowFrame(bool waitVerticalBlank);
    void ClearBackground();
    void ClearBackBuffer(bool colourToo);
    void SaveBackBuffer();
    void RestoreBackBuffer();
    // The back buffer to a 24-bit BMP or a JPEG file of quality 95, the logo
    // (may be null) in the lower right corner; false when the buffer cannot
    // be locked or the file written (engine/render/ScreenCapture.cpp).
    bool SaveScreenShotBmp(const char* fileName, const CBitmapRes* logo);
    bool SaveScreenShotJpg(const char* fileName, const CBitmapRes* logo);

    void ProjectPoint(const C3dVector& p, const C3dMatrix& view, float& x, float& y, float& rhw) const;
    void ProjectVertex(const C3dVector& p, const C3dMatrix& view, TLVertex& out) const;
    static float DepthFromRhw(float rhw);
    static float RhwFromDepth(float z);
    float ScaleToScreen(float length) const { return length * m_hScale / 7.0f; }
    float GetWidthScale() const { return m_width / 640.0f; }
    float GetHeightScale() const { return m_height / 480.0f; }
    void BuildPickRay(float x, float y, const C3dVector& eye, const C3dMatrix& camera, C3dRay& ray) const;
    void SetDirectionalLight(const C3dVector& direction, const float diffuse[3], const float ambient[3]);
    // Fog on or off with the start, end, colour and density set before; the
    // device is given the rest at the next flush (engine/render/RenderFog.cpp).
    void SetFog(bool enable);
    // The first step of a flush: the device fog states, once per SetFog.
    void SetupFog();
    // After the 3D pass: the hourly notice, the time display and the battle
    // panel through the painter, then the requested distortion of the back
    // buffer (engine/render/ServiceOverlays.h).
    void DrawServiceOverlays(const OverlayFrame& frame, COverlayPainter& painter);
    void DistortBackBuffer();

    // The sprite texture pool (palette sprite images by image and palette).
    C3dTexture* FindSpriteTexture(const SprImg* image, const std::uint32_t* palette, SpriteTextureUV& out) {
        return m_spritePool->Find(image, palette, out);
    }
    C3dTexture* AddSpriteTexture(const SprImg* image, const std::uint32_t* palette, SpriteTextureUV& out) {
        return m_spritePool->Add(image, palette, out);
    }
    void PurgeSpriteTexturePool() { m_spritePool->Purge(); }
    void ClearSpriteTexturePool() { m_spritePool->Clear(); }
    CSpriteTexturePool& GetSpriteTexturePool() { return *m_spritePool; }

    // Which list the flags file a primitive into.
    static RenderListId ListForFlags(std::uint32_t flags);
    std::size_t ListSize(RenderListId list) const;
    const std::vector<DepthEntry>* DepthList(RenderListId list) const;

    std::uint32_t m_backgroundColour = 0xFF000000;
    bool m_vertexFog = false;
    bool m_fogEnabled = false;
    // Start and end as fractions of the depth range 10..1500.
    float m_fogStart = 0.0f;
    float m_fogEnd = 1.0f;
    std::uint32_t m_fogColour = 0;
    float m_fogDensity = 0.0f;
    std::uint32_t m_fogMode = 3;  // linear
    bool m_rangeFog = false;
    bool m_fogDirty = false;
    // The back buffer as noted by the last ShowFrame.
    void* m_backBufferBits = nullptr;
    long m_backBufferPitch = 0;
    int m_backBufferDepth = 0;

    // Frames shown so far (ShowFrame counts them).
    std::uint32_t m_frameCount = 0;
    float m_hScale = 0, m_vScale = 0, m_aspect = 0;
    int m_halfWidth = 0, m_halfHeight = 0;
    DeviceRect m_guard;

private:
    void SetStageTexture(int stage, CTexture* texture);
    void DrawPrimitives(std::vector<CRenderPrimitive*>& list, bool sortByTexture);
    void DrawDepthList(std::vector<DepthEntry>& list, bool sort);
    void DrawMeshes(std::vector<CMeshPrimitive*>& list);
    void RenderState(RenderStateId s, std::uint32_t v) { m_device->SetRenderState(s, v); }
    void StageState(unsigned stage, StageStateId t, std::uint32_t v) { m_device->SetTextureStageState(stage, t, v); }

    int m_pixelFormat;
    std::unique_ptr<CRenderDevice> m_device;
    int m_width = 0, m_height = 0;
    // What the device was last given on stages 0 and 1 (null: no texture).
    TextureHandle m_stageSurface[2] = {};

    std::vector<CRenderPrimitive*> m_opaque, m_ground, m_lightmapLayer, m_custom;
    std::vector<DepthEntry> m_alphaZ, m_alpha, m_overlayAlpha, m_addZ, m_add, m_overlayAdd;
    std::vector<CLightmapPrimitive*> m_lightmapGround, m_lightmapSpare;
    std::vector<CMeshPrimitive*> m_meshOpaque, m_meshBlended, m_meshSpare;

    std::vector<std::unique_ptr<CRenderPrimitive>> m_primitivePool, m_quadPool;
    std::vector<std::unique_ptr<CLightmapPrimitive>> m_groundQuadPool;
    std::size_t m_primitiveCursor = 0, m_quadCursor = 0, m_groundQuadCursor = 0;

    struct VertexBlock {
        std::unique_ptr<TLVertex[]> data;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::vector<VertexBlock> m_vertexBlocks;
    std::unique_ptr<CSpriteTexturePool> m_spritePool = std::make_unique<CSpriteTexturePool>();
};

extern CRenderer* g_renderer;
extern float g_spriteBaseScale;
extern float g_spriteScaleX;
extern float g_spriteScaleY;
extern float g_spriteDepthDivisor;
