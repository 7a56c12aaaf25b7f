/*
 * Composes a text into one texture and spreads it over the ground as a grid of decals. The unit id
 * and the text arrive as separate messages; the text message stores the string and centre cell,
 * then BuildTextTexture copies the laid-out glyphs and records the player's angle. Render only
 * reads that state and asks CellCorners for each cell's part of the texture.
 */
#include "actor/world/GraffitiSkill.h"

#include <cmath>
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/world/GraffitiLayout.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/TexMgr.h"

namespace {

constexpr const char* kAlphabetImage = "effect\\alpabet.bmp";
constexpr int kArea = 18;  // cells on a side
constexpr int kHalfArea = 9;
constexpr std::uint32_t kDecalColour = 0xFFFFFFFF;

}  // namespace

CGraffitiSkill::~CGraffitiSkill() { ReleaseTextTexture(); }

std::intptr_t CGraffitiSkill::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                      std::intptr_t v3) {
    switch (message) {
    case AM_SET_KIND:
        m_unitId = static_cast<std::int32_t>(v1);
        // The world finds ground skills by this id.
        m_id = static_cast<std::uint32_t>(v1);
        return 0;
    case AM_MARKER_CELLS: {
        const std::string text = GraffitiText(reinterpret_cast<const char*>(v1));
        // The text has at most 80 bytes, so it and its NUL fit the 256-byte field; a null v1 gives
        // an empty text.
        std::memcpy(m_text, text.c_str(), text.size() + 1);
        m_textCellX = static_cast<std::int32_t>(v2);
        m_textCellY = static_cast<std::int32_t>(v3);
        BuildTextTexture();
        return 0;
    }
    default: return CGameActor::SendMsg(sender, message, v1, v2, v3);
    }
}

void CGraffitiSkill::ReleaseTextTexture() {
    delete m_textTexture;
    m_textTexture = nullptr;
}

void CGraffitiSkill::BuildTextTexture() {
    m_penX = 0;
    m_penY = 0;
    // The former texture goes first, so a second text on the same unit does not leak it.
    ReleaseTextTexture();
    m_alphabet = g_texMgr.GetTexture(kAlphabetImage, true);
    C3dTexture* texture = CreateTexture(kGraffitiTextureSize, kGraffitiTextureSize, m_alphabet->m_format, nullptr);
    m_textTexture = texture;
    if (texture) texture->Fill(nullptr, 0);
    const auto imageW = static_cast<int>(m_alphabet->m_imageWidth), imageH = static_cast<int>(m_alphabet->m_imageHeight);
    for (const GraffitiBlit& b : LayoutGraffiti(m_text)) {
        m_penX = b.dstX + b.width;
        m_penY = b.dstY;
        // A glyph cell the alphabet image does not hold is left out.
        if (!texture || b.srcX + b.width > imageW || b.srcY + b.height > imageH) continue;
        texture->BltFrom(m_alphabet, b.srcX, b.srcY, b.width, b.height, b.dstX, b.dstY, b.width, b.height);
    }
    const CGameActor* player = ActorHost().GetPlayer();
    m_textAngle = player ? player->m_angle : 0.0f;
}

// Rotates each grid corner about the centre, then maps -9..9 to 0..1. At angle 0 cell (0, 0)
// begins at a = b = -9, giving u = 1 and v = 0, so u falls as the column grows. At other angles
// the area's corners leave 0..1: at 45 degrees this one has a u of about 1.21.
void CGraffitiSkill::CellCorners(int row, int column, float angle, float uv[8]) {
    const float theta = angle * kPi / 180.0f;
    const float s = std::sin(theta), c = std::cos(theta);
    for (int k = 0; k < 4; ++k) {
        const auto a = static_cast<float>(row + (k >> 1) - kHalfArea);
        const auto b = static_cast<float>(column + (k & 1) - kHalfArea);
        uv[2 * k] = 1.0f - (a * s + b * c + kHalfArea) / kArea;
        uv[2 * k + 1] = (a * c - b * s + kHalfArea) / kArea;
    }
}

void CGraffitiSkill::Render(const C3dMatrix& view) {
    CActorHost& host = ActorHost();
    float uv[8];
    for (int i = 0; i < kArea; ++i)
        for (int j = 0; j < kArea; ++j) {
            CellCorners(i, j, m_textAngle, uv);
            // The cells run from nine before the centre to eight after it.
            host.DrawTextureDecal(view, m_textCellX + j - kHalfArea, m_textCellY + i - kHalfArea, kDecalColour,
                                  m_textTexture, uv);
        }
}
