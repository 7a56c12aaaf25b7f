/*
 * Keeps windows that touch edge to edge in a graph of DockNode links and moves them together.
 * AddWindow and Relink turn exact contact into links in both directions, and group questions are
 * searches through those links. A drag starts with BeginDrag, which stores the origins that the
 * snap offsets and MoveGroup later move from. Resizing pushes neighbours along the old links and
 * only then links anew. The visited marks are shared by the group searches and the pushes, so each
 * run has to clear them first.
 */
#include "ui/DockMgr.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kSnapDistance = 10;

bool Near(int a, int b) { return std::abs(a - b) <= kSnapDistance; }

int Opposite(int side) { return (side + 2) % 4; }

// Links both ends and skips entries already there, so Relink may meet a pair as (a, b) and again
// as (b, a) without doubling it.
void Link(DockNode* a, DockNode* b, int side) {
    if (std::find(a->sides[side].begin(), a->sides[side].end(), b) == a->sides[side].end()) a->sides[side].push_back(b);
    auto& back = b->sides[Opposite(side)];
    if (std::find(back.begin(), back.end(), a) == back.end()) back.push_back(a);
}

void MoveBy(UIWindow* window, int dx, int dy) {
    window->m_x += dx;
    window->m_y += dy;
    windowMgr.UpdateSnapRect(window);
}

}  // namespace

bool RangesOverlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }

SnapEdges SnapEdges::Of(int x, int y, int w, int h) {
    return SnapEdges{{x, y, y + h}, {x + w, y, y + h}, {y, x, x + w}, {y + h, x, x + w}};
}

SnapEdges SnapEdges::Mirror() const { return SnapEdges{right, left, bottom, top}; }

void SnapEdges::GetOffsets(const SnapEdges& b, int* dx, int* dy) const {
    if (RangesOverlap(left.from, left.to, b.right.from, b.right.to)) {
        bool set = true;
        if (Near(b.right.at, left.at))
            *dx = left.at - b.right.at;
        else if (Near(b.left.at, right.at))
            *dx = right.at - b.left.at;
        else
            set = false;
        if (set) {
            if (Near(top.at, b.top.at))
                *dy = top.at - b.top.at;
            else if (Near(bottom.at, b.bottom.at))
                *dy = bottom.at - b.bottom.at;
        }
    }
    // This part runs second, so contact above or below overwrites what the side contact has set;
    // without such contact it leaves both offsets alone.
    if (RangesOverlap(top.from, top.to, b.bottom.from, b.bottom.to)) {
        if (Near(b.bottom.at, top.at))
            *dy = top.at - b.bottom.at;
        else if (Near(b.top.at, bottom.at))
            *dy = bottom.at - b.top.at;
        else
            return;
        if (Near(left.at, b.left.at))
            *dx = left.at - b.left.at;
        else if (Near(right.at, b.right.at))
            *dx = right.at - b.right.at;
    }
}

// Contact needs equal coordinates, so a window one pixel off is not docked. Left and right are
// tested before above and below, and the ranges are closed: windows meeting only at a corner, say
// one ending at (100, 100) where the other starts, count as left and right neighbours.
int DockNode::TouchSide(const DockNode& other) const {
    const UIWindow& t = *window;
    const UIWindow& o = *other.window;
    const bool vertical = RangesOverlap(t.m_y, t.m_y + t.m_h, o.m_y, o.m_y + o.m_h);
    const bool horizontal = RangesOverlap(t.m_x, t.m_x + t.m_w, o.m_x, o.m_x + o.m_w);
    if (vertical && t.m_x == o.m_x + o.m_w) return 0;
    if (vertical && t.m_x + t.m_w == o.m_x) return 2;
    if (horizontal && t.m_y == o.m_y + o.m_h) return 1;
    if (horizontal && t.m_y + t.m_h == o.m_y) return 3;
    return -1;
}

void DockNode::Unlink(DockNode* other) {
    for (auto& list : sides) list.erase(std::remove(list.begin(), list.end(), other), list.end());
    for (auto& list : other->sides) list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

DockNode* UIDockMgr::Find(const UIWindow* window) const {
    for (DockNode* node : m_nodes)
        if (node->window == window) return node;
    return nullptr;
}

UIWindow* UIDockMgr::GetLeader() const { return m_leader ? m_leader->window : nullptr; }

// A second leader is ignored, and so is a window that already has a node. The leader's node starts
// without links; they come from a later AddWindow or Relink.
void UIDockMgr::SetLeader(UIWindow* window) {
    if (m_leader || !window || Find(window)) return;
    m_leader = new DockNode{window, {}, 0};
    m_nodes.push_back(m_leader);
}

void UIDockMgr::AddWindow(UIWindow* window) {
    if (!window || Find(window)) return;
    auto* node = new DockNode{window, {}, 0};
    for (DockNode* other : m_nodes) {
        node->Unlink(other);
        const int side = node->TouchSide(*other);
        if (side >= 0) Link(node, other, side);
    }
    m_nodes.push_back(node);
}

void UIDockMgr::RemoveWindow(UIWindow* window) {
    DockNode* node = Find(window);
    if (!node) return;
    if (node == m_leader) m_leader = nullptr;
    m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), node), m_nodes.end());
    // Links are plain pointers, so they must be gone from the other nodes before this one is
    // deleted.
    for (DockNode* other : m_nodes) other->Unlink(node);
    delete node;
}

void UIDockMgr::Clear() {
    for (DockNode* node : m_nodes) delete node;
    m_nodes.clear();
    m_leader = nullptr;
}

void UIDockMgr::ClearVisited() {
    for (DockNode* node : m_nodes) node->visited = 0;
}

// Depth-first search along all four sides. Links lead both ways, so without the visited marks it
// would run in circles; the caller must clear the marks before the first call.
bool UIDockMgr::Reaches(DockNode* from, DockNode* target) {
    if (from == target) return true;
    from->visited = 1;
    for (auto& list : from->sides)
        for (DockNode* next : list)
            if (!next->visited && Reaches(next, target)) return true;
    return false;
}

bool UIDockMgr::IsAttachedToLeader(UIWindow* window) {
    DockNode* node = Find(window);
    if (!node || !m_leader || node == m_leader) return false;
    ClearVisited();
    return Reaches(node, m_leader);
}

bool UIDockMgr::IsLeader(UIWindow* window) const { return m_leader && m_leader->window == window; }

bool UIDockMgr::IsInGroup(UIWindow* window) { return IsLeader(window) || IsAttachedToLeader(window); }

bool UIDockMgr::InSameGroup(UIWindow* a, UIWindow* b) {
    DockNode* na = Find(a);
    DockNode* nb = Find(b);
    if (!na || !nb || na == nb) return false;
    ClearVisited();
    return Reaches(na, nb);
}

std::vector<DockNode*> UIDockMgr::Attached() {
    std::vector<DockNode*> attached;
    for (DockNode* node : m_nodes)
        if (node != m_leader && IsAttachedToLeader(node->window)) attached.push_back(node);
    return attached;
}

void UIDockMgr::BeginDrag(UIWindow* window) {
    if (!IsLeader(window)) return;
    for (DockNode* node : Attached()) node->window->StoreMoveOrigin();
}

void UIDockMgr::GetGroupSnapOffsets(UIWindow* window, int* dx, int* dy) {
    if (!IsLeader(window)) {
        *dx = *dy = 0;
        return;
    }
    int bestX = 0, bestY = 0;
    for (DockNode* node : Attached()) {
        // Puts the attached window at its trial place for measuring. dx and dy still hold the drag
        // offset here and get the result only after the loop.
        node->window->MoveFromOrigin(*dx, *dy);
        int sx = 0, sy = 0;
        windowMgr.GetSnapOffsets(node->window, &sx, &sy, true);
        if (std::abs(sx) > std::abs(bestX)) bestX = sx;
        if (std::abs(sy) > std::abs(bestY)) bestY = sy;
    }
    *dx = bestX;
    *dy = bestY;
}

void UIDockMgr::MoveGroup(UIWindow* window, int dx, int dy) {
    if (!IsLeader(window)) return;
    for (DockNode* node : Attached()) {
        node->window->MoveFromOrigin(dx, dy);
        windowMgr.UpdateSnapRect(node->window);
    }
}

void UIDockMgr::Relink() {
    for (DockNode* node : m_nodes)
        for (auto& list : node->sides) list.clear();
    for (DockNode* a : m_nodes)
        for (DockNode* b : m_nodes) {
            if (a == b) continue;
            const int side = a->TouchSide(*b);
            if (side >= 0) Link(a, b, side);
        }
}

void UIDockMgr::RebuildLinks(UIWindow* window) {
    if (Find(window)) Relink();
}

void UIDockMgr::MoveAlongSide(DockNode* node, int side, int dx, int dy) {
    // A window reached along two paths, such as one lying below two neighbours, must move only
    // once.
    if (node->visited) return;
    node->visited = 1;
    MoveBy(node->window, dx, dy);
    for (DockNode* next : std::vector<DockNode*>(node->sides[side])) MoveAlongSide(next, side, dx, dy);
}

bool UIDockMgr::StandsAboveLeader(DockNode* node) {
    if (!m_leader) return false;
    // A set of its own, because the visited marks are in use by the resize that calls this.
    std::set<DockNode*> seen;
    std::vector<DockNode*> todo(m_leader->sides[1]);
    while (!todo.empty()) {
        DockNode* n = todo.back();
        todo.pop_back();
        if (!seen.insert(n).second) continue;
        if (n == node) return true;
        todo.insert(todo.end(), n->sides[1].begin(), n->sides[1].end());
    }
    return false;
}

void UIDockMgr::OnWindowResized(UIWindow* window, int dx, int dy, int side) {
    ClearVisited();
    DockNode* node = Find(window);
    if (!node || side < 0 || side > 3) return;
    node->visited = 1;
    // The heights of the columns above and below, along the last neighbour with a height.
    auto column = [this](DockNode* from, int s) {
        int total = from->window->m_h;
        std::set<DockNode*> seen{from};
        for (DockNode* cur = from; cur;) {
            DockNode* next = nullptr;
            for (DockNode* n : cur->sides[s])
                if (n->window->m_h >= 1) next = n;
            if (!next || !seen.insert(next).second) break;
            total += next->window->m_h;
            cur = next;
        }
        (void)this;
        return total;
    };
    const UIWindow& w = *window;
    const bool topAligned = w.m_y + w.m_h == column(node, 1);
    // Taking dy off gives the end of the column before the growth. On a screen 600 high, a window
    // at 540 grown from 60 to 100 (dy 40) with nothing below gives 540 - 40 + 100 = 600.
    const bool bottomAligned = w.m_y - dy + column(node, 3) == windowMgr.GetScreenHeight();
    const bool leader = node == m_leader;
    if (!topAligned && !(leader && !bottomAligned) && side == 3 &&
        ((!leader && StandsAboveLeader(node)) || bottomAligned)) {
        // The column grows upwards instead: in that example the window moves to 500, its bottom is
        // at 600 again, and the windows docked above go up by 40.
        side = 1;
        dy = -dy;
        MoveBy(window, dx, dy);
    }
    // Uses the links from before the growth. The grown edge no longer equals the neighbour's, so
    // relinking any earlier would lose the windows to push.
    for (DockNode* next : std::vector<DockNode*>(node->sides[side])) MoveAlongSide(next, side, dx, dy);
    Relink();
}
