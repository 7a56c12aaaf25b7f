// The resource of a map's attribute file (".gat"): a grid of cells with the
// heights of their four corners and a cell type; answers what kind of cell
// lies at a world position and how high the ground is there.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/Res.h"
#include "res/format/GatFormat.h"

struct C3dRay;
struct CellRect;

class C3dAttr : public CRes {
public:
    C3dAttr() = default;
    // The grid's storage goes back to the pool the next grid is read into.
    ~C3dAttr() override { Reset(); }
    C3dAttr(const C3dAttr&) = delete;
    C3dAttr& operator=(const C3dAttr&) = delete;
    CRes* Clone() override { return new C3dAttr; }
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    // The type of the cell under (x, z); outside the grid two numeric error
    // boxes (the truncated x and z) and 1.
    int GetCellType(float x, float z) const;
    // Bilinear in the cell's corner heights; 0 outside the grid.
    float GetHeight(float x, float z) const;
    // Distance along the ray to the cell's two triangles; 999999 on a miss or
    // outside the grid.
    float RayCellDistance(const C3dRay& ray, int cellX, int cellY) const;
    // Lowest and highest corner height over the cells of the inclusive
    // rectangle inside the grid; starts from 999999 and -999999.
    void GetHeightRange(int left, int top, int right, int bottom, float& lowest, float& highest) const;
    // GetHeightRange of each rectangle; the rectangles that share their columns read each row once.
    void GetHeightRanges(const std::vector<CellRect>& rects, std::vector<float>& lowest,
                         std::vector<float>& highest) const;
    void CellToWorld(float cellX, float cellY, float& x, float& z) const;

    const GatCell* GetCell(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height
                   ? &m_cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)]
                   : nullptr;
    }

    int m_width = 0;
    int m_height = 0;
    int m_cellSize = 5;
    std::vector<GatCell> m_cells;

private:
    // The cell under (x, z) and the offsets inside it; false outside the grid.
    bool Locate(float x, float z, int& column, int& row, float& fx, float& fz) const;
};
