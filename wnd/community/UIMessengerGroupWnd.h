// The messenger: the user's friends or party members, one line each, with a
// mail, whisper, settings and remove action on the selected line, a lock of
// the mouse actions, a pop-up menu, and in the party list each member's HP
// gauge while the member is in view.
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "session/GroupMemberInfo.h"
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UIDualBarGauge;
class UILabel;
class UIRadioButton;
class UIResizer;
class UIScrollBar;

class UIMessengerGroupWnd : public UIRecordFrameWnd {
public:
    enum : int {
        kMemberHp = 34, kMail = 169, kWhisper = 170, kInfo = 171, kSettings = 172, kRemove = 173, kLeave = 174,
        kLock = 315, kRadio = 153, UM_MENUSELECTED = 48, UM_OPENMENU = 49
    };
    static constexpr int kGauges = 40, kRowHeight = 23, kOutside = -2;
    struct MenuItem {
        std::string text;
        int command;
    };

    UIMessengerGroupWnd() = default;
    ~UIMessengerGroupWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The line under a point: sets m_curItem inside the list area; true when it changed.
    // The list position of the line under (x, y): -1 for a miss inside the list, kOutside outside it.
    int LineAt(int x, int y);
    bool HitTest(int x, int y);
    // The selected line, or null.
    const GroupMemberInfo* Selected() const;
    std::string TitleText() const;
    void ResizeOnGrid(int w, int h);
    void UpdateScrollBar();
    void LayoutGauges();
    void Rebuild();

    UIScrollBar* m_scrollBar = nullptr;
    UIRadioButton* m_listRadio[2] = {};
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_buttons[7] = {};
    UIResizer* m_resizer = nullptr;
    UILabel* m_titleLabel = nullptr;
    std::list<GroupMemberInfo> m_members;
    std::vector<MenuItem> m_menuItems;
    int m_isScrollShown = 0;
    int m_firstRow = 0;
    int m_columns = 1;
    int m_visibleRows = 5;
    int m_curItem = -1;
    int m_rowHeight = kRowHeight;
    UIDualBarGauge* m_hpGauges[kGauges] = {};
    int m_mode = 1;

private:
    int Scroll(int rows);
    void SwitchList(UIWindow* sender, int value);
    void ToggleSettings();
    void Remove();
    void Leave();
    void Whisper();
    void Mail();
    void SetLock(UIWindow* sender);
    void OpenMenu();
    void RunMenuCommand(int command);
    void MemberHp(int actorId, int hp, int maxHp);
    void PlaceSettingsWindow();
    void ParkGauge(int position);
    bool IsParked(int position) const;
};
