// The sky around the eye: a sky model (or a turning textured box), a white
// haze band fading in toward the horizon, and a lens flare of twelve sprites
// along the line from the eye toward the sun. Main thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Matrix.h"
#include "engine/render/RenderPrimitive.h"
#include "res/core/ResHandle.h"

class C3dModelInstance;

class CLensFlare {
public:
    struct Element {
        int texture;     // the sprite is "effect\flare<texture>.bmp"
        float distance;  // along the sun line from the point in front of the eye
        float size;
        float red, green, blue;  // 0..1
        C3dVector position;      // each frame
        float scaledSize;        // each frame
    };
    static constexpr int kElements = 12;

    // Fills the element table and their colour words.
    CLensFlare();
    // Each element along the line from just in front of the eye toward the sun.
    void Place(const C3dVector& eye, const C3dVector& target);
    // Every element that lies on the far side of the origin from the view direction, as an additive screen quad.
    void Draw(const C3dMatrix& view, const C3dVector& eye, const C3dVector& target);

    Element m_elements[kElements];
    std::uint32_t m_colours[kElements];  // ARGB, alpha 255
    char m_textureName[32] = {};
    // The sun relative to the eye: the light direction of the weather, whose
    // owner sets it each frame; (0, -1000, 0) is the weather's first light.
    C3dVector m_sunDirection{0.0f, -1000.0f, 0.0f};
    C3dVector m_sun;  // each frame
};

class CSky {
public:
    // The instance of "skybox.rsm" scaled by 30, lit once from above and posed at frame 0;
    // without the model only the haze band and the flare are drawn.
    CSky();
    ~CSky();
    CSky(const CSky&) = delete;
    CSky& operator=(const CSky&) = delete;

    // heading: degrees about the vertical axis.
    void Draw(const C3dMatrix& view, const C3dVector& eye, float heading, const C3dVector& flareEye,
              const C3dVector& flareTarget);
    // Frees the instance; the model stays with the resource manager.
    void Release();

    CResHandle m_model;
    std::unique_ptr<C3dModelInstance> m_instance;
    std::int32_t m_unused = 0;
    CLensFlare m_flare;
};

// The sky drawn from five textured faces of a box that turns by itself.
class CSkyBox {
public:
    CSkyBox();
    void Draw(const C3dMatrix& view, const C3dVector& eye, float heading, float pitch, const C3dVector& flareEye,
              const C3dVector& flareTarget);

    enum Face : unsigned { kBack = 1, kFront = 2, kLeft = 4, kRight = 8, kTop = 16 };
    // The faces seen at the heading relative to the box (0..360) and the pitch.
    static unsigned VisibleFaces(float relativeHeading, float pitch);

    TLVertex m_points[10];  // eight corners (bit 0 x, bit 1 y, bit 2 z), then the two haze points
    float m_angle = 0.0f;   // degrees
    CLensFlare m_flare;
};

// Whether point + offset lies inside the view volume of the slopes (near 10,
// far 1500), its planes carried through the matrix.
bool IsPointInViewVolume(float xSlope, float ySlope, const float offset[3], const C3dMatrix& matrix,
                         const float point[3]);
