// A two-bitmap check box with a caption; every click and SetCheck reports
// UM_COMMAND (id, state). A disabled box is invisible and inert.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

class UICheckBox : public UIWindow {
public:
    UICheckBox() { m_id = kDefaultId; }
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnSetCursor(int x, int y) override;

    void SetCheck(int state);
    void SetHidden(std::uint8_t hidden);
    // The box takes the checked bitmap's size.
    void SetBitmaps(const char* checked, const char* unchecked);
    void SetBitmapsAndCaption(const char* checked, const char* unchecked, const char* caption);

    static constexpr int kDefaultId = 151;
    int m_isDisabled = 0;
    std::string m_onBitmap;
    std::string m_offBitmap;
    std::string m_caption;
    std::uint8_t m_isHidden = 0;
};
