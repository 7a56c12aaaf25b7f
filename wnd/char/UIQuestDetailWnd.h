// The quest detail window: one quest of the user's quest list with its
// picture, title, description and summary from the quest display table, its
// time limit and, for hunting quests, a drop-down of the targets with the
// count hunted so far. The quest list names the quest; the hunt-count handler
// refreshes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UILabel;
struct QuestInfo;
class UITextListBox;

class UIQuestDetailWnd : public UIFrameWnd {
public:
    // kShowInfo (UM_SHOWINFO) shows the quest of the id.
    enum : int { kShowInfo = 61, kTargetCommand = 167, kMaxTargets = 3, kTargetRow = 16 };

    UIQuestDetailWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    void ShowQuest(int questId);
    // The hunt counts and the time limit again from the quest list (names unchanged).
    void Refresh();
    // Opens the drop-down of the target names (window 26) with this window as its owner.
    void OpenTargetList();
    // The texts drawn for the count and the time limit; empty when not drawn.
    std::string CountText() const;
    std::string TimeText() const;

    UITextListBox* m_descriptionList = nullptr;
    UITextListBox* m_summaryList = nullptr;
    std::int32_t m_questId = 0;
    std::uint8_t m_targetCount = 0;
    std::uint8_t m_selectedTarget = 0;
    std::int32_t m_targetMonsterIds[kMaxTargets] = {};
    std::int16_t m_huntCounts[kMaxTargets] = {};
    std::int16_t m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0;
    UILabel* m_targetLabel = nullptr;
    std::vector<std::string> m_targetNames{" "};

private:
    // The time limit, the target count and the targets' monster ids and counts.
    void TakeCounts(const QuestInfo& quest);
};
