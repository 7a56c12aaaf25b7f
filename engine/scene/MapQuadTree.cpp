/*
 * Sorts screen boxes into a quadtree and answers which box lies under a point. Build lays out the
 * tree first and fixes its depth; Insert then walks from the root to one leaf, and FindAt walks
 * the same way before it tries the other branches. Boxes sit only in leaves, and a node owns both
 * its boxes and its children, so rebuilding or clearing the root drops the whole tree.
 */
#include "engine/scene/MapQuadTree.h"

CMapQuadTree g_pickTree;

bool PickBoxContains(const PickBox& box, float x, float y) {
    return box.left < x && x < box.right && box.top < y && y < box.bottom;
}

CMapQuadTree::~CMapQuadTree() { Clear(); }

PickRect CMapQuadTree::GetChildRect(const PickRect& r, int child) {
    // Edges are inclusive, so the right and lower halves start one past the middle: 0..799 splits
    // into 0..399 and 400..799. GetChildIndex must use the same middle, or boxes would land in the
    // wrong child.
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    switch (child) {
    case 0: return {r.left, r.top, midX, midY};
    case 1: return {midX + 1, r.top, r.right, midY};
    case 2: return {midX + 1, midY + 1, r.right, r.bottom};
    default: return {r.left, midY + 1, midX, r.bottom};
    }
}

int CMapQuadTree::GetChildIndex(int x, int y) const {
    const bool right = x > (m_rect.left + m_rect.right) / 2;
    const bool below = y > (m_rect.top + m_rect.bottom) / 2;
    if (right) return below ? 2 : 1;
    return below ? 3 : 0;
}

int CMapQuadTree::Build(int depth, int left, int top, int right, int bottom) {
    Clear();
    m_rect = {left, top, right, bottom};
    if (depth <= 0) return 0;
    for (int i = 0; i < 4; ++i) {
        const PickRect r = GetChildRect(m_rect, i);
        m_children[i] = std::make_unique<CMapQuadTree>();
        m_children[i]->Build(depth - 1, r.left, r.top, r.right, r.bottom);
    }
    return 4;
}

void CMapQuadTree::Insert(PickBox* box) {
    if (!box) return;
    CMapQuadTree* node = this;
    // Build makes four children or none, so the first one alone tells a leaf. Positions outside
    // the rectangle still reach an edge leaf, as only the middles are compared.
    while (node->m_children[0])
        node = node->m_children[node->GetChildIndex(static_cast<int>(box->left), static_cast<int>(box->top))].get();
    node->m_boxes.emplace_back(box);
}

void CMapQuadTree::Clear() {
    m_boxes.clear();
    for (auto& c : m_children) c.reset();
}

const PickBox* CMapQuadTree::FindInList(float x, float y) const {
    const PickBox* best = nullptr;
    float bestSum = 0;
    for (const auto& box : m_boxes) {
        if (!PickBoxContains(*box, x, y)) continue;
        const float sum = box->score1 + box->score2;
        if (sum > bestSum) {
            bestSum = sum;
            best = box.get();
        }
    }
    return best;
}

const PickBox* CMapQuadTree::FindAt(float x, float y) const {
    if (!m_children[0]) return FindInList(x, y);
    const int first = GetChildIndex(static_cast<int>(x), static_cast<int>(y));
    if (const PickBox* hit = m_children[first]->FindAt(x, y)) return hit;
    // A box is stored by its top-left corner alone, so one that crosses a middle line can cover a
    // point of a neighbouring child. With the middle at 399, a box from 390 to 420 lies in the
    // left child, yet a point at 410 descends to the right one.
    for (int i = 0; i < 4; ++i)
        if (i != first)
            if (const PickBox* hit = m_children[i]->FindAt(x, y)) return hit;
    return nullptr;
}
