// The drawable ground of a map: per cell a top and two walls as quads whose
// vertex colours carry the baked map light, lightmaps packed into 256 x 256
// atlases, the colour grid sprites are tinted with, height ranges for the
// scene graph, the cover test, the water plane and the cell decals.
// Built once per map load; drawn cell rectangle by cell rectangle.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Floor.h"
#include "engine/math/Matrix.h"

class C3dAttr;
class C3dTexture;
class CGndRes;
class CTexture;
struct C3dRay;

struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // first column, first row, last column, last row
};

struct GroundVertex {
    C3dVector pos;
    std::uint32_t colour = 0;  // ARGB
    float u = 0, v = 0;
};

struct GroundLightmapInfo {
    std::uint8_t centre[3] = {};  // red, green, blue of texel (4, 4)
    C3dTexture* atlas = nullptr;
    float lu[4] = {}, lv[4] = {};  // corners 0..3
    std::uint32_t corners[4] = {};  // intensity << 24 | RGB of texels (1,1), (1,5), (5,1), (5,5) by row, column
};

struct GroundSurface {
    GroundVertex v[4];
    CTexture* texture = nullptr;
    const GroundLightmapInfo* lightmap = nullptr;  // its atlas and the corners' places there
    std::uint32_t gndColour = 0;  // bytes blue, green, red, alpha
    int covered = 0;
};

struct GroundCell {
    float height[4] = {};
    GroundSurface* top = nullptr;
    GroundSurface* front = nullptr;  // wall toward z + 1
    GroundSurface* right = nullptr;  // wall toward x + 1
    std::uint32_t lastFrame = 0xFFFFFFFF;
    std::uint8_t colour[3] = {255, 255, 255};
    // 1 while the top holds this cell's own corners (no other cell's surface named the same index): its
    // vertices' heights are then those above, read without going to the surface.
    std::uint8_t ownTop = 0;

    // The heights of the top's four vertices (the cell has a top): its own corners', or else those of the
    // surface it names, filled into scratch.
    const float* TopHeights(float (&scratch)[4]) const {
        if (ownTop) return height;
        for (int i = 0; i < 4; ++i) scratch[i] = top->v[i].pos.y;
        return scratch;
    }
};

class GroundLightmapSet {
public:
    // Atlases of 1,024 tiles, 8 x 8 texels each; an atlas that cannot be made is null.
    void Build(const CGndRes& ground);
    void Clear();
    ~GroundLightmapSet() { Clear(); }

    std::vector<GroundLightmapInfo> infos;
    std::vector<C3dTexture*> atlases;  // owned
};

// The water settings and animation (heights grow downward).
struct GroundWater {
    float level = 0;
    int animSpeed = 3;  // ticks per frame; below 1 counts as 1
    int wavePitch = 50;
    int waveSpeed = 2;  // degrees per tick, kept within -359..359
    int type = 0;
    float waveHeight = 1.0f;
    CTexture* texture = nullptr;
    int frameCounter = 0;
    int wavePhase = 0;  // kept within -180..180
};

class CGroundBase {
public:
    virtual ~CGroundBase() = default;
    virtual void Resize(int, int) {}
    virtual void Create(const CGndRes&, const C3dVector&, const float*, const float*) {}
    virtual void Clear() {}
    virtual void EndDrawing(const C3dMatrix&) {}
    virtual void DrawCellsPlain(const C3dMatrix&, const CellRect&, bool) {}
    virtual void DrawCells(const C3dMatrix&, const CellRect&, bool) {}
    virtual void GetCellTopRange(int, int, float& lowest, float& highest) const { lowest = highest = 0; }
    virtual void GetHeightRange(const CellRect&, float& lowest, float& highest) const { lowest = highest = 0; }
    virtual void CoverTest(const C3dRay&, int, int, float) {}
    virtual bool HasColourGrid() const { return false; }
    virtual void BuildColourGrid() {}
    virtual void GetColourAt(int, int, float& r, float& g, float& b) const { r = g = b = 1.0f; }
    virtual void DrawGrid(const C3dMatrix&, int, int, std::uint32_t) {}
    virtual void SetObjectValues(int, int, int) {}
    // The four corner heights of attribute cell (a, b); false outside the attributes.
    virtual bool GetCellGeometry(C3dVector out[4], int a, int b) const;

    void SetAttr(const C3dAttr* attr) { m_attr = attr; }
    // Stores the water; the wave speed as its remainder modulo 360.
    void SetWater(float level, int type, int animSpeed, int wavePitch, int waveSpeed, float waveHeight);
    // One logic tick of the water animation.
    void UpdateWater();
    // The current water texture, loading the first one when there is none yet.
    CTexture* GetWaterTexture();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    float GetZoom() const { return m_zoom; }
    const GroundWater& Water() const { return m_water; }

protected:
    bool GetCellHeights(C3dVector out[4], int a, int b) const;

    const C3dAttr* m_attr = nullptr;
    int m_width = 0, m_height = 0;
    float m_zoom = 10.0f;
    GroundLightmapSet m_lightmaps;
    GroundWater m_water;
    int m_newFormat = 0;
};

class CGround : public CGroundBase {
public:
    CGround() = default;
    // Hands the storage to the next ground (engine/scene/Ground.cpp).
    ~CGround() override;
    CGround(const CGround&) = delete;
    CGround& operator=(const CGround&) = delete;
    void Resize(int width, int height) override;
    // Bakes the light (direction, diffuse and ambient colours) into the vertex colours.
    void Create(const CGndRes& ground, const C3dVector& lightDir, const float* diffuse, const float* ambient) override;
    void Clear() override;
    void DrawCellsPlain(const C3dMatrix& view, const CellRect& rect, bool clip) override;
    void DrawCells(const C3dMatrix& view, const CellRect& rect, bool clip) override;
    // Outside the grid 0 and 0; a cell without a top 999999 and -999999.
    void GetCellTopRange(int x, int z, float& lowest, float& highest) const override;
    // 0 and 0 for a rectangle outside the grid or less than two cells wide or high.
    void GetHeightRange(const CellRect& rect, float& lowest, float& highest) const override;
    // GetHeightRange of each rectangle, the cells read in one pass from the first row to the last.
    void GetHeightRanges(const std::vector<CellRect>& rects, std::vector<float>& lowest,
                         std::vector<float>& highest) const;
    void CoverTest(const C3dRay& ray, int x, int z, float maxDistance) override;
    bool HasColourGrid() const override { return true; }
    void BuildColourGrid() override;
    void GetColourAt(int a, int b, float& r, float& g, float& bl) const override;
    void SetColourAt(int a, int b, float r, float g, float bl);
    void DrawGrid(const C3dMatrix& view, int a, int b, std::uint32_t colour) override;
    bool GetCellGeometry(C3dVector out[4], int a, int b) const override;

    void WorldToCell(float x, float z, int& cx, int& cz) const {
        cx = FloorAnyToInt(x / m_zoom) + m_width / 2;
        cz = FloorAnyToInt(z / m_zoom) + m_height / 2;
    }
    // The cell colour under a world point; 255, 255, 255 outside the grid.
    void GetCellColour(float x, float z, std::uint8_t rgb[3]) const;
    // Has the processor fetch the cell colours of the three rows and columns about a world point, for
    // GetCellColour lookups there soon (a model's vertices about its position); changes nothing.
    void PrefetchCellColours(float x, float z) const;
    // Intensity, red, green, blue of the lightmap corner of attribute cell (a, b); 255s without one.
    void GetLightmapCorner(int a, int b, std::uint8_t out[4]) const;
    // Draws a texture on attribute cell (a, b) at its corner heights; uv: four (u, v) pairs.
    void DrawCellDecal(const C3dMatrix& view, int a, int b, std::uint32_t colour, CTexture* texture, const float uv[8]);

    const GroundCell* Cell(int x, int z) const {
        return x >= 0 && z >= 0 && x < m_width && z < m_height ? &m_cells[Index(x, z)] : nullptr;
    }
    const std::vector<GroundSurface>& Surfaces() const { return m_surfaces; }
    const GroundLightmapSet& Lightmaps() const { return m_lightmaps; }

private:
    std::size_t Index(int x, int z) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * static_cast<std::size_t>(m_width);
    }
    // Frees the storage and takes the size, the water clock restarted.
    void Restart(int width, int height);
    // The world x and z of corner 0 of cell (x, z).
    void CellOrigin(int x, int z, float& x0, float& z0) const;
    // Water (unless plain), then the top and the walls toward z + 1 and x + 1 of each cell not yet drawn this frame.
    void DrawCellRect(const C3dMatrix& view, const CellRect& rect, bool clip, bool plain);
    void DrawSurface(const C3dMatrix& view, GroundSurface& s, bool clip, bool plain);
    void DrawWater(const C3dMatrix& view, const GroundCell& cell, int x, int z);

    std::vector<GroundSurface> m_surfaces;
    std::vector<float> m_colourGrid;  // r, g, b per attribute cell, row by row; none (all white) until built or set
    std::vector<GroundCell> m_cells;
    // Each cell's colour again, three bytes a cell in the cells' order: the models' lighting looks it up at
    // scattered places, and these few hundred kilobytes stay in the caches where the cells would not.
    std::vector<std::uint8_t> m_cellColours;
};
