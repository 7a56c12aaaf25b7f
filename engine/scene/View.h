// The orbit camera of the game mode: looks at a target point (the player)
// from a latitude, longitude and distance, moving a tenth of the way toward
// the wanted values each logic tick, shaking during a screen quake and
// keeping the eye above the ground. Main thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/scene/ViewFrustum.h"

class C3dAttr;
class CGround;
class CSky;
class SceneGraphNode;

// What the camera reads from the map each tick.
class CViewWorld {
public:
    virtual ~CViewWorld() = default;
    virtual C3dVector GetPlayerPos() const = 0;
    // The cell-attribute grid for the ground height under the eye (null: 0 everywhere).
    virtual const C3dAttr* GetAttr() const = 0;
    // What Render draws: the scene graph (null: no map), the ground, then the objects.
    virtual SceneGraphNode* GetSceneGraph() { return nullptr; }
    virtual CGround* GetGround() { return nullptr; }
    virtual void DrawObjects(const C3dMatrix& view) { (void)view; }
};

// Sprite depth factors the camera publishes each tick.
extern float g_spriteLayerDepth;
extern float g_spriteDepthScale;

class CView {
public:
    CView();
    // Releases and deletes the sky it owns.
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Distance 300, latitude -45, longitude 0, both targets at the origin;
    // a running quake goes on.
    virtual void Reset();
    // Once per drawn frame: allows the next tick's quake sway, culls the
    // world's scene graph and submits its models, ground and objects.
    virtual void Render();
    // One logic tick: follow the player, glide, shake, build the view matrix.
    virtual void Process();

    void SetWorld(CViewWorld* world) { m_world = world; }
    // Takes the sky (null: none), drawn first in each frame around the eye; the one owned before is deleted.
    void SetSky(std::unique_ptr<CSky> sky);
    CSky* GetSky() const { return m_sky.get(); }
    void AddLongitude(float v) { m_wantedLongitude += v; }
    void AddLatitude(float v) { m_wantedLatitude += v; }
    void AddDistance(float v) { m_wantedDistance += v; }
    void SetQuakeParams(float side, float distance, float latitude);
    // Duration code 0: 650 ms, 1: 200 ms, any other: that many ms.
    void StartQuake(int type, int durationCode, float side, float distance, float latitude);
    void GetEyeDirection(C3dVector& out) const { out = (m_curTarget - m_eye).Normalized(); }
    bool IsQuaking() const { return m_quakeActive != 0; }

    const C3dVector& GetEye() const { return m_eye; }
    const C3dMatrix& GetViewMatrix() const { return m_viewMatrix; }
    const C3dMatrix& GetInverseViewMatrix() const { return m_invViewMatrix; }
    const CViewFrustum& GetFrustum() const { return m_frustum; }

    // The game mode writes the wanted values (with its own limits) and, after
    // a map move, the current target.
    float m_quakeAmplitude[3] = {};  // side, distance, latitude sway
    int m_quakeActive = 0;
    std::uint32_t m_quakeStart = 0;
    std::uint32_t m_quakeDuration = 0;
    C3dVector m_curTarget;
    float m_curLatitude = 0.0f, m_curLongitude = 0.0f, m_curDistance = 0.0f;
    C3dVector m_wantedTarget;
    float m_wantedLatitude = 0.0f, m_wantedLongitude = 0.0f, m_wantedDistance = 0.0f;

private:
    void Glide();
    void Quake();
    void BuildViewMatrix();
    void PublishSpriteFactors() const;

    C3dVector m_eye;
    C3dVector m_up{0.0f, 1.0f, 0.0f};
    C3dMatrix m_viewMatrix, m_invViewMatrix;
    void DrawLeaves(const std::vector<SceneGraphNode*>& leaves, bool partly, CGround* ground);

    CViewWorld* m_world = nullptr;
    std::unique_ptr<CSky> m_sky;
    CViewFrustum m_frustum;
    bool m_frameDrawn = false;  // set by Render, taken by the quake sway
    float m_quakeSign = 1.0f;   // alternates per sway, kept across quakes
};
