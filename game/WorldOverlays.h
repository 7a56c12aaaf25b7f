// The service overlays drawn with a mode's texture and sprite drawing: the
// painter the game mode (and the map view) give CRenderer::DrawServiceOverlays.
#pragma once
#include <map>
#include <string>

#include "engine/render/Renderer.h"
#include "res/core/ResHandle.h"

class CMode;
struct OverlayFrame;

class CModeOverlayPainter : public COverlayPainter {
public:
    explicit CModeOverlayPainter(CMode& mode) : m_mode(mode) {}
    // Textures through the texture cache (black not transparent); sprites
    // whose act or spr cannot be had are skipped.
    void Draw(const OverlayPicture& picture) override;

private:
    const CResHandle& Resource(const std::string& name);

    CMode& m_mode;
    std::map<std::string, CResHandle> m_resources;  // the sprite files drawn so far, kept while the painter lives
};

// The frame's overlays at the current local time with the session's effect option, through the painter.
void DrawServiceOverlays(CModeOverlayPainter& painter, int mapFlag2, bool timeDisplay);
