// The form that asks the server for a new chat room: title, password,
// public or private, and the member limit from a drop-down list. OK checks
// the form and sends the room to the current mode.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"
#include "session/WindowId.h"

class UIBitmapButton;
class UIEditBox;
class UILabel;
class UIRadioButton;
struct ChatRoomInfo;

class UIChatRoomMakeWnd : public UIFrameWnd {
public:
    enum { kLimitButton = 166, kKindButton = 167, kRadioId = 153 };
    enum { kTitleBytes = 36, kPasswordBytes = 8, kMinPasswordBytes = 4 };

    UIChatRoomMakeWnd() : UIChatRoomMakeWnd(WID_CHATROOMMAKE, 125) {}
    ~UIChatRoomMakeWnd() override = default;
    void OnCreate(int w, int h) override;
    // A form refused while status 29 lasts closes here.
    void OnProcess() override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::string m_caption;
    UIEditBox* m_titleBox = nullptr;
    UIEditBox* m_passwordBox = nullptr;
    UIRadioButton* m_radios[2] = {};
    UILabel* m_limitLabel = nullptr;
    UILabel* m_kindLabel = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_kindIndex = 0;  // 0 public, 1 private
    int m_openDropDown = 0;  // 0 the limit list, 1 the room-kind list
    int m_memberLimit = 20;
    int m_roomKind = 0;
    int m_isRefused = 0;
    std::vector<std::string> m_limitTexts, m_kindTexts;
    std::vector<int> m_limitValues, m_kindValues;

protected:
    UIChatRoomMakeWnd(int windowId, int captionText);
    // The checks of OK; false (a box shown) when the form is not sendable.
    bool Validate();
    // The room the form describes.
    ChatRoomInfo BuildRoom() const;
    void SelectKind(int index);
    void OpenDropDown(int which);
    // Checks the form; when it passes, sends the room with the mode message and closes.
    void SendRoom(int message);
    void Close();
    int m_windowId;
};
