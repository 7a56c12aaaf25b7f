// A button drawn from one motion of a sprite and its action file. The window
// under it sees its moves, presses and double clicks too (the icon sits on a
// picture the window also reacts to).
#pragma once
#include <string>

#include "ui/controls/UIButton.h"

class UISpriteButton : public UIButton {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    // base ends with the dot: base + "spr" and base + "act".
    void SetSprite(const char* base);
    void SetActName(const char* name);
    // The size of the palette image the first layer of the motion names; 0 without it.
    int GetImageWidth(int action, int motion);
    int GetImageHeight(int action, int motion);
    // Takes the size of the first image of action 0, motion 0; unchanged without it.
    void SizeToFirstImage();
    int m_action = 0;
    int m_motion = 0;
    int m_isAnimated = 0;
    std::string m_sprName;
    std::string m_actName;
};
