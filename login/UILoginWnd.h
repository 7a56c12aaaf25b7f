// The account and password window: remembers the account name under the
// settings key when asked to, starts the login, offers the registration page
// and the opening movie.
#pragma once
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditBox;

class UILoginWnd : public UIFrameWnd {
public:
    UILoginWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // Hands the typed texts to the mode and asks for the login.
    void RequestLogin();
    void LoadLoginInfo();
    void SaveLoginInfo();

    static constexpr int kConnectId = 124;
    static constexpr int kExitId = 159;
    static constexpr int kRequestId = 205;
    static constexpr int kIntroId = 223;

    UIEditBox* m_idBox = nullptr;
    UIEditBox* m_passwordBox = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UICheckBox* m_saveCheck = nullptr;
    int m_saveId = 0;

private:
    void RequestAccount();
};
