// A button drawn from a sprite and its action file below the "sprite\" folder:
// the first motion of action 0 at rest, its motions in turn while animating.
// It takes the size of the sprite's first image; a click sends the parent
// UM_COMMAND with the button's id.
#pragma once
#include <cstdint>
#include <string>

#include "res/core/ResHandle.h"
#include "ui/controls/UIButton.h"

class CActRes;
class CMotion;
class CSprRes;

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

class UISpriteButton : public UIButton {
public:
    UISpriteButton() = default;
    void OnDraw() override;

    // The sprite file (name with ".spr", below "sprite\"); resizes the button to its first image.
    void SetSprite(const std::string& name);
    void SetActName(const std::string& name);
    void SetAnimating(bool on);
    bool IsAnimating() const { return m_isAnimating; }
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }

    std::string m_sprName;
    std::string m_actName;

private:
    bool m_isAnimating = false;
    std::uint32_t m_animStart = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
};

// The clips of one motion drawn into the window's surface, each placed from
// (cx, cy) moved by the clip's offset to its top-left corner, as actor sprites are placed.
void DrawSpriteMotion(UIWindow* window, const CSprRes* spr, const CMotion& motion, int cx, int cy);
// "sprite\" + name.
std::string SpritePath(const std::string& name);
