// A picture: state 0 shows it, state 1 hides it (transparent).
#pragma once
#include <string>

#include "ui/UIWindow.h"

class UIBitmapWnd : public UIWindow {
public:
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnMouseMove(int, int) override {}
    void OnLBtnUp(int, int) override {}
    // Stores the name and takes the bitmap's size (no surface yet; the caller
    // creates the window with it). A bitmap that does not load leaves the size.
    void SetBitmap(const char* name);

    std::string m_bitmapName;
};
