// The NPC say dialog: the NPC's text page by page and the row of buttons that
// moves the conversation on. The login flow's agreement screen uses it too,
// with buttons and a mode message of its own.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITextListBox;
struct WndInfo;

// The time of the last accepted "next" here or choice in the menu window.
extern std::uint32_t g_npcDialogClickTime;

class UISayDialogWnd : public UIFrameWnd {
public:
    enum {
        kNextId = 156,
        UM_NPC_SHOWNEXT = 25,
        UM_NPC_ADDTEXT = 26,  // text, NPC id, line width
        UM_NPC_HIDENEXT = 32,
        UM_NPC_SHOWCLOSE = 63,
        UM_SETPARAM = 80,
        UM_ADDBUTTON = 85,  // control id, bitmap base name
        UM_REMOVEBUTTON = 86,
    };
    static constexpr std::uint32_t kClickGuardMs = 300;

    UISayDialogWnd() = default;
    void Resize(int w, int h) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UITextListBox* m_textList = nullptr;
    std::vector<UIBitmapButton*> m_buttons;  // the row, oldest (rightmost) first
    int m_modeMsg = 0;
    int m_npcId = 0;
    WndInfo* m_wndInfo = nullptr;
    bool m_clearOnText = false;

private:
    void AddButton(int id, const char* name);
    // The button that Enter presses from now on, sending modeMsg.
    void ShowButton(int id, int modeMsg, const char* name);
    void RemoveButton(int id);
    void ToMode(int id);
};
