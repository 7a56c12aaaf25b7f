// The ten chat macros, each sent as chat by its Alt key: ten lines kept in
// the session and the registry, and a button that toggles the emotion list.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIFormEditBox;
class UILabel;

class UIChatMacroWnd : public UIRecordFrameWnd {
public:
    enum { kLines = 10, kLineBytes = 50, kEmotionButton = 221 };
    UIChatMacroWnd() = default;
    // Keeps the place, then saves the lines.
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Index -1: the line whose box has the keyboard focus (nothing without one).
    void SetLineText(const char* text, int index);
    // Every line to the registry under "<key>\ShortCutList\", the filled ones also to the session.
    void SaveLines();

    UILabel* m_labels[kLines] = {};
    UIFormEditBox* m_lineBoxes[kLines] = {};
};
