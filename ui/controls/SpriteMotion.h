// A sprite and its action file taken together, and one motion of them drawn
// into a window's surface: for windows that draw sprite motions themselves.
#pragma once
#include <cstdint>
#include <string>

#include "res/core/ResHandle.h"

class CActRes;
class CMotion;
class CSprRes;
struct CSprClip;
class UIWindow;

// A sprite and its action file below "sprite\", taken from the resource
// manager together; either is null when it does not load.
class SpritePair {
public:
    SpritePair(const std::string& sprName, const std::string& actName);
    const CSprRes* Sprite() const;
    const CActRes* Actions() const;

private:
    CResHandle m_spr;
    CResHandle m_act;
};

// The clips of one motion drawn into the window's surface, each placed from
// (cx, cy) moved by the clip's offset to its top-left corner, as actor sprites are
// placed; with the palette given (256 entries), else with the sprite's own.
void DrawSpriteMotion(UIWindow* window, const CSprRes* spr, const CMotion& motion, int cx, int cy,
                      const std::uint32_t* palette = nullptr);
// One clip's image with its top-left corner at (x, y): a palette image with the
// palette given (256 entries), else with the sprite's own; a true-colour image
// from its own texture; either kind, when stored at reduced resolution,
// stretched back to its full size. Nothing for an image index of -1 or an
// image the sprite lacks.
void DrawSpriteClip(UIWindow* window, const CSprRes* spr, const CSprClip& clip, int x, int y,
                    const std::uint32_t* palette = nullptr);
// "sprite\" + name.
std::string SpritePath(const std::string& name);
