// Edge snapping rectangles and the docking groups: windows whose edges touch
// exactly are linked around one leader; dragging the leader drags the group.
// One global object, g_dockMgr; main thread only.
#pragma once
#include <vector>

class UIWindow;

// The four edges of a rectangle: left (x, top, bottom), right, top (y, left, right), bottom.
struct SnapEdges {
    struct Edge {
        int at, from, to;
    };
    Edge left, right, top, bottom;

    static SnapEdges Of(int x, int y, int w, int h);
    // Left and right swapped, top and bottom swapped (the screen's rectangle).
    SnapEdges Mirror() const;
    // Offsets that move the other rectangle onto this one's edges within 10 pixels;
    // dx and dy are left as they are where nothing snaps.
    void GetOffsets(const SnapEdges& other, int* dx, int* dy) const;
};

// Closed ranges, touching ends overlap.
bool RangesOverlap(int a1, int a2, int b1, int b2);

struct DockNode {
    UIWindow* window;
    std::vector<DockNode*> sides[4];  // left, top, right, bottom
    int visited = 0;

    // 0 other to the left, 2 to the right, 1 above, 3 below; -1 not touching.
    int TouchSide(const DockNode& other) const;
    void Unlink(DockNode* other);
};

class UIDockMgr {
public:
    UIDockMgr() = default;
    ~UIDockMgr() { Clear(); }
    UIDockMgr(const UIDockMgr&) = delete;
    UIDockMgr& operator=(const UIDockMgr&) = delete;

    void SetLeader(UIWindow* window);
    void AddWindow(UIWindow* window);
    void RemoveWindow(UIWindow* window);
    void Clear();
    bool IsInGroup(UIWindow* window);
    bool IsLeader(UIWindow* window) const;
    bool IsAttachedToLeader(UIWindow* window);
    bool InSameGroup(UIWindow* a, UIWindow* b);
    UIWindow* GetLeader() const;

    void BeginDrag(UIWindow* window);
    void MoveGroup(UIWindow* window, int dx, int dy);
    // Per axis the group's largest snap offset with the leader moved by (dx, dy).
    void GetGroupSnapOffsets(UIWindow* window, int* dx, int* dy);
    void RebuildLinks(UIWindow* window);
    // The window grew by dy at side 3 (bottom): push the windows docked below it.
    void OnWindowResized(UIWindow* window, int dx, int dy, int side);

private:
    DockNode* Find(const UIWindow* window) const;
    void ClearVisited();
    bool Reaches(DockNode* from, DockNode* target);
    std::vector<DockNode*> Attached();
    void Relink();
    void MoveAlongSide(DockNode* node, int side, int dx, int dy);
    bool StandsAboveLeader(DockNode* node);

    DockNode* m_leader = nullptr;
    std::vector<DockNode*> m_nodes;
};

extern UIDockMgr g_dockMgr;
