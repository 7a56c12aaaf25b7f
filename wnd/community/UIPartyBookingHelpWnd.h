// The party-booking help: the booking script's help text, wrapped.
#pragma once
#include "ui/UIFrameWnd.h"

class UITextListBox;

// The text is loaded by OnCreate alone, so showing a changed script text takes a new window.
class UIPartyBookingHelpWnd : public UIFrameWnd {
public:
    UIPartyBookingHelpWnd() = default;
    ~UIPartyBookingHelpWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Null until OnCreate, which fills it when the script has text.
    UITextListBox* m_textList = nullptr;
};
