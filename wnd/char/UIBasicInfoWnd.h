// The basic-information window: name, job, levels, gauges and the menu buttons,
// in a compact and an expanded layout. The manager draws it through DrawDirect.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

struct WindowMgrLink;
class UIBitmapButton;
class UILabel;
class UIStatGauge;
class UIValueBar;

class UIBasicInfoWnd : public UIRecordFrameWnd {
public:
    UIBasicInfoWnd() = default;
    // The compact and the expanded layout's heights; the window has no others.
    static constexpr int kCompactHeight = 112;
    static constexpr int kExpandedHeight = 191;
    static constexpr int kMenuButtons = 8;
    // The draw colours of the menu buttons: translucent, and opaque while one is hovered.
    static constexpr std::uint32_t kMenuColour = 0x90FFFFFF, kMenuHotColour = 0xFFFFFFFF;

    bool IsDataDependent() override { return true; }
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // Only the window's own drawing: no translucent box.
    bool GetTransBoxInfo2(TransBox*) override { return true; }

    // Lays the window out again for the height (the compact or the expanded one;
    // any other height changes nothing); callers pass its current height.
    // UM_RESIZE (direction, width, height) does the same from outside.
    void ApplyLayout(int height);
    void LayoutSideButtons();
    // The screen drawing: the body without its lower 58 rows, then the menu buttons
    // with the menu colour when they show.
    void DrawDirect();
    // "Weight %d%%" of the weight over its maximum; 0 % while the maximum is 0.
    static int WeightPercent(int weight, int maxWeight);
    // The last base level of a job (150 for the newest jobs, else 99) and its highest job level.
    static int LastBaseLevel(int job);
    static int MaxJobLevel(int job);
    bool IsExpanded() const { return m_h == kExpandedHeight; }

    int m_secondDisplayFlag = 0;  // the menu-shown flag of the compact layout; a hot key flips it
    std::uint32_t m_menuColour = kMenuColour;
    UILabel* m_nameLabel = nullptr;
    UIBitmapButton* m_menuButtons[kMenuButtons] = {};
    UIBitmapButton* m_battleFieldButton = nullptr;
    UIBitmapButton* m_bookingButton = nullptr;
    UIStatGauge* m_hpGauge = nullptr;
    UIStatGauge* m_spGauge = nullptr;
    UIValueBar* m_baseExpBar = nullptr;
    UIValueBar* m_jobExpBar = nullptr;
    static constexpr int kRowOffset = 13;

private:
    void RunCommand(UIWindow* sender, int id, std::intptr_t value);
    void SwitchLayout();
    void PlaceMenuButtons(bool shown);
    void HideAllWindows();
    void SyncValues();
    void DrawCompact();
    void DrawExpanded();
    void DrawHpSpLine();
    bool IsOwnButton(const UIWindow* window) const;
    // Copies of the session's values the bars read at each draw.
    int m_baseExp = 0, m_nextBaseExp = 0, m_jobExp = 0, m_nextJobExp = 0;
};

// The window's own screen drawing, in the window manager's link.
void ConnectBasicInfoWindow(WindowMgrLink& link);
