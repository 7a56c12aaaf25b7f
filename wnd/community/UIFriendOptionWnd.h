// The friend options: three boxes that decide how whisper windows open
// (for strangers, for friends, with a sound), written straight into the
// session's options.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UICheckBox;

class UIFriendOptionWnd : public UIRecordFrameWnd {
public:
    UIFriendOptionWnd() = default;
    ~UIFriendOptionWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UICheckBox* m_soundCheck = nullptr;
    UICheckBox* m_friendCheck = nullptr;
    UICheckBox* m_strangerCheck = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
};
