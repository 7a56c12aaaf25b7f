/*
 * Moves an orbit camera and draws the world through it. Each logic tick Process takes the player's
 * position as the wanted target, eases the current values toward the wanted ones, adds any quake
 * sway and derives the eye and view matrix. Render works from the matrix of the last tick: sky
 * first, then visible leaves, then objects. The two share m_frameDrawn, which Render sets and the
 * sway consumes, so shaking follows drawn frames rather than ticks.
 */
#include "engine/scene/View.h"

#include <cmath>
#include <cstdlib>

#include "engine/CameraSettings.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/Ground.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Sky.h"
#include "platform/time/Clock.h"

float g_spriteLayerDepth = 0.0f;
float g_spriteDepthScale = 0.0f;

namespace {

// The game mode's indoor view distance, against which sprite depths scale.
constexpr float kReferenceDistance = 300.0f;
constexpr float kGlide = 0.1f;

float Radians(float degrees) { return degrees * kPi * kInv180; }

float Wrap360(float degrees) {
    while (degrees < 0.0f) degrees += 360.0f;
    while (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

// -2..2
float Sway() { return static_cast<float>(std::rand() % 5 - 2); }

}  // namespace

// Sets current and wanted values alike, so nothing glides afterwards. The eye and matrices keep
// their old values until the next Process.
void CView::Reset() {
    m_wantedDistance = m_curDistance = 300.0f;
    m_wantedLatitude = m_curLatitude = -45.0f;
    m_wantedLongitude = m_curLongitude = 0.0f;
    m_wantedTarget = m_curTarget = C3dVector{};
    m_up = {0.0f, 1.0f, 0.0f};
}

void CView::SetQuakeParams(float side, float distance, float latitude) {
    m_quakeAmplitude[0] = side;
    m_quakeAmplitude[1] = distance;
    m_quakeAmplitude[2] = latitude;
}

void CView::StartQuake(int type, int durationCode, float side, float distance, float latitude) {
    m_quakeActive = type;
    m_quakeStart = NowMs();
    SetQuakeParams(side, distance, latitude);
    m_quakeDuration = durationCode == 0 ? 650u : durationCode == 1 ? 200u : static_cast<std::uint32_t>(durationCode);
}

CView::CView() = default;

CView::~CView() { SetSky(nullptr); }

void CView::SetSky(std::unique_ptr<CSky> sky) {
    if (m_sky) m_sky->Release();
    m_sky = std::move(sky);
}

void CView::Render() {
    m_frameDrawn = true;
    SceneGraphNode* root = m_world ? m_world->GetSceneGraph() : nullptr;
    if (!root || !g_renderer) return;
    if (m_sky) {
        // The band and the flare face the way the camera looks.
        const C3dVector look = m_curTarget - m_eye;
        const float heading = std::atan2(look.x, look.z) * 180.0f / kPi;
        m_sky->Draw(m_viewMatrix, m_eye, heading, m_eye, m_curTarget);
    }
    // Cotangent of half the 15 degree vertical view angle, about 7.6; on an 800 x 600 screen a is
    // 0.75 of that, about 5.7.
    const float b = 1.0f / std::tan(7.5f * kPi * kInv180);
    const float a = static_cast<float>(g_renderer->GetHeight()) / static_cast<float>(g_renderer->GetWidth()) * b;
    m_frustum.Build(a, b, m_viewMatrix, root);
    CGround* ground = m_world->GetGround();
    // Partly visible leaves go first: a model shared with a fully visible leaf is then tested by
    // its own box, instead of being stamped as drawn and taken for wholly inside.
    DrawLeaves(m_frustum.m_partlyVisible, true, ground);
    DrawLeaves(m_frustum.m_fullyVisible, false, ground);
    m_world->DrawObjects(m_viewMatrix);
    // Build appends to these lists, so leaving them filled would bring this frame's leaves back in
    // the next.
    m_frustum.Clear();
    if (ground) ground->EndDrawing(m_viewMatrix);
}

void CView::DrawLeaves(const std::vector<SceneGraphNode*>& leaves, bool partly, CGround* ground) {
    const std::uint32_t frame = g_renderer->m_frameCount;
    for (SceneGraphNode* leaf : leaves) {
        for (C3dModelInstance* model : leaf->m_models) {
            // A model can hang in several leaves; the frame stamp lets it through once per frame.
            if (model->m_lastFrame == frame) continue;
            model->m_lastFrame = frame;
            const int side = partly ? m_frustum.ClassifyOrientedBox(model->m_box) : FRUSTUM_INSIDE;
            // Runs whatever the visibility test said, so a model culled by its own box still
            // advances its animation.
            model->UpdateAnimation();
            if (side != FRUSTUM_OUTSIDE) model->Render(m_viewMatrix, side == FRUSTUM_STRADDLES);
        }
        if (ground) ground->DrawCells(m_viewMatrix, leaf->m_groundCells, partly);
    }
}

void CView::Process() {
    if (m_world) m_wantedTarget = m_world->GetPlayerPos();
    Glide();
    if (m_quakeActive) Quake();
    BuildViewMatrix();
}

void CView::Glide() {
    m_wantedLongitude = Wrap360(m_wantedLongitude);
    // Takes the shorter way round: from 10 to 350 the difference 340 becomes -20, and this tick
    // moves to 8.
    float d = m_wantedLongitude - m_curLongitude;
    while (d >= 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    m_curLongitude = Wrap360(m_curLongitude + kGlide * d);
    m_curLatitude += kGlide * (m_wantedLatitude - m_curLatitude);
    m_curDistance += kGlide * (m_wantedDistance - m_curDistance);
    if (g_cameraSettings.isFixedCamera) m_curTarget = m_wantedTarget;
    else m_curTarget += (m_wantedTarget - m_curTarget) * kGlide;
    PublishSpriteFactors();
}

// Called from Glide, before the quake, so this tick's sway is not in the factors. At latitude -45
// and distance 300 both ratios are 1, giving a layer depth of 0.000009 and a depth scale of
// 0.000036; at distance 600 both halve.
void CView::PublishSpriteFactors() const {
    const int down = static_cast<int>(-m_curLatitude);
    const float s = GetSinByDegree(down), c = GetCosByDegree(down);
    const float heightScale = g_renderer && g_renderer->GetHeight() > 0 ? g_renderer->GetHeightScale() : 1.0f;
    g_spriteScaleX = g_spriteBaseScale * (s / c) / heightScale;
    g_spriteScaleY = g_spriteBaseScale * (c / s) / heightScale;
    g_spriteLayerDepth = (s / GetSinByDegree(45)) * (kReferenceDistance / m_curDistance) * 0.000009f;
    g_spriteDepthScale = (kReferenceDistance / m_curDistance) * 0.000036f;
}

void CView::Quake() {
    if (NowMs() - m_quakeStart >= m_quakeDuration) {
        // Drops leftover sway by jumping to the wanted values; longitude is left to glide because
        // the sway does not change it.
        m_curTarget = m_wantedTarget;
        m_curDistance = m_wantedDistance;
        m_curLatitude = m_wantedLatitude;
        m_quakeActive = 0;
        return;
    }
    // One sway per drawn frame, however many ticks fall between frames.
    if (!m_frameDrawn) return;
    m_frameDrawn = false;
    const float r1 = Sway(), r2 = Sway(), r3 = Sway(), r4 = Sway();
    const int lon = static_cast<int>(m_curLongitude);
    // Shifts the target sideways to the camera. The amplitude part changes sign with each sway, so
    // successive shifts pull back and forth; the random part adds at most 0.2 per axis.
    m_curTarget.x += GetCosByDegree(lon) * (0.1f * r1 + m_quakeSign * m_quakeAmplitude[0]);
    m_curTarget.z -= GetSinByDegree(lon) * (0.1f * r2 + m_quakeSign * m_quakeAmplitude[0]);
    m_curDistance += 0.1f * r3 + m_quakeSign * m_quakeAmplitude[1];
    m_curLatitude += 0.06666667f * r4 + m_quakeSign * m_quakeAmplitude[2];
    m_quakeSign = -m_quakeSign;
}

void CView::BuildViewMatrix() {
    C3dMatrix x, y, r;
    x.MakeRotationX(Radians(m_curLatitude));
    y.MakeRotationY(Radians(m_curLongitude));
    MatrixMultiply(r, x, y);
    // Row 2 of the rotation is the view direction; the eye sits m_curDistance behind the target
    // along it.
    m_eye = m_curTarget - C3dVector{r.m20, r.m21, r.m22} * m_curDistance;
    const C3dAttr* attr = m_world ? m_world->GetAttr() : nullptr;
    const float ground = attr ? attr->GetHeight(m_eye.x, m_eye.z) : 0.0f;
    if (ground < m_eye.y) m_eye.y = ground;  // y points down: the ground is above the eye
    m_viewMatrix.MakeLookAt(m_eye, m_curTarget, m_up);
    MatrixInverse(m_invViewMatrix, m_viewMatrix);
}
