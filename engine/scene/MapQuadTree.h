// The pick tree: a screen-space quadtree of the boxes that the drawn actors,
// ground items and ground skills leave each frame, so that the mouse finds the
// object under the cursor. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// Allocated by the inserter (a subclass may add its own fields), owned by the tree.
struct PickBox {
    virtual ~PickBox() = default;
    float left = 0, top = 0, score1 = 0;
    float right = 0, bottom = 0, score2 = 0;
};

// True when left < x < right and top < y < bottom.
bool PickBoxContains(const PickBox& box, float x, float y);

struct PickRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CMapQuadTree {
public:
    CMapQuadTree() = default;
    virtual ~CMapQuadTree();
    CMapQuadTree(const CMapQuadTree&) = delete;
    CMapQuadTree& operator=(const CMapQuadTree&) = delete;

    // Clears the node and sets its rectangle; with depth > 0 makes four
    // children of depth - 1. The number of children made.
    int Build(int depth, int left, int top, int right, int bottom);
    // Takes the box; it goes to the list of the node reached by its top-left corner.
    void Insert(PickBox* box);
    // Deletes the boxes and the children: a single leaf with the old rectangle.
    void Clear();
    // The box under the point with the greatest score sum above 0 (the first
    // inserted of equal sums), the descent child searched first; null if none.
    const PickBox* FindAt(float x, float y) const;

    // Child 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    static PickRect GetChildRect(const PickRect& rect, int child);
    int GetChildIndex(int x, int y) const;

    const PickRect& Rect() const { return m_rect; }
    const CMapQuadTree* Child(int i) const { return m_children[i].get(); }
    std::size_t BoxCount() const { return m_boxes.size(); }

private:
    const PickBox* FindInList(float x, float y) const;

    PickRect m_rect;
    std::unique_ptr<CMapQuadTree> m_children[4];
    std::vector<std::unique_ptr<PickBox>> m_boxes;
};

extern CMapQuadTree g_pickTree;
