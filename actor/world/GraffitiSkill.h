// The ground skill that writes a player's text on the ground: the text is
// rendered once into a 384 x 384 texture from the alphabet image, and each
// frame lays that texture over the 18 x 18 cells around its centre cell,
// turned to the way the user's character faced when the text came.
#pragma once
#include <cstdint>

#include "actor/world/GroundSkill.h"

class C3dTexture;
class CTexture;

class CGraffitiSkill : public CGroundSkill {
public:
    CGraffitiSkill() = default;
    ~CGraffitiSkill() override;

    bool OnProcess() override { return true; }
    // AM_SET_KIND: the unit id; AM_MARKER_CELLS: the text (v1, kept to its field) and centre cell (v2, v3).
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override;

    virtual void BuildTextTexture();
    virtual void ReleaseTextTexture();

    // The texture corners (u, v) of decal cell (row, column) of the 18 x 18 area, at angle degrees:
    // corners (row, column), (row, column + 1), (row + 1, column), (row + 1, column + 1).
    static void CellCorners(int row, int column, float angle, float uv[8]);

    std::int32_t m_textCellX = 0, m_textCellY = 0;
    CTexture* m_textTexture = nullptr;  // owned
    C3dTexture* m_alphabet = nullptr;   // the texture manager's
    char m_text[256] = {};
    std::int32_t m_penX = 0, m_penY = 0;
    float m_textAngle = 0.0f;
};
