// The quest list: the user's quests filtered by a tab (active, inactive, all)
// in rows of 40 pixels. A right click switches a quest between active and
// inactive by sending the request straight to the connection; a double click
// or the view button opens the quest detail window for the selected quest.
#pragma once
#include <cstdint>

#include "wnd/item/UIItemGridWnd.h"

class UIBitmapButton;
class UITabCtrl;
struct QuestInfo;

class UIQuestWnd : public UIItemGridWnd {
public:
    static constexpr int kRowHeight = 40;

    UIQuestWnd() = default;
    bool IsDataDependent() override { return true; }
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDestroy() override {}
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int, int) override {}
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Whether a quest of the state shows under the filter (0 active, 1 inactive, 2 all).
    static bool Passes(int state, int filter);
    // The quest at a window point by the row walk, or null.
    const QuestInfo* QuestAt(int y) const;

    UITabCtrl* m_tabCtrl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_titleCloseButton = nullptr;
    UIWindow* m_viewButton = nullptr;
    UIWindow* m_closeButton = nullptr;
    std::int32_t m_filter = 0;
    std::int32_t m_restoreHeight = 0;
    std::int32_t m_selectedQuest = 0;

private:
    void SetUp(std::intptr_t record);
    int ScrollQuests(int rows);
    void UpdateQuestScroll();
    bool ResizeRule(int w, int h);
    void OpenDetail();
    int PassingCount() const;
};
