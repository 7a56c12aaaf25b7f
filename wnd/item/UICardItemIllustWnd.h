// The illustration of a card with its name; asked again for the card it
// shows, or for an item that is no card, it closes.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UICardItemIllustWnd : public UIRecordFrameWnd {
public:
    enum { UM_SETCARDILLUST = 62 };

    UICardItemIllustWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_SETCARDILLUST (item id text, identified flag).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::string m_pictureName;
    std::string m_cardIdText;
    std::uint8_t m_isIdentified = 0;

private:
    void SwitchCard(const char* idText, bool identified);
};
