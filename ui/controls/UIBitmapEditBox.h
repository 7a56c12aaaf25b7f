// An edit box drawn on a background picture and sized to it.
#pragma once
#include <string>

#include "ui/controls/UIEditBox.h"

class UIBitmapEditBox : public UIEditBox {
public:
    void OnDraw() override;
    // Takes the bitmap's size (looked up through the skin); an unknown bitmap leaves the size.
    void SetBackBitmap(const char* name);

    std::string m_backBitmap;
};
