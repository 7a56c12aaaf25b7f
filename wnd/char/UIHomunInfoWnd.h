// The homunculus information window: name (changed once), level, combat
// values, HP, SP, experience and fullness bars, accessory and intimacy, with
// its skill list, feeding and deletion.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UIFormEditBox;

class UIHomunInfoWnd : public UIRecordFrameWnd {
public:
    UIHomunInfoWnd() = default;
    static constexpr int kRename = 122, kSkills = 227, kFeed = 228, kDelete = 229;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    static int IntimacyText(int intimacy);
    void Rename();

    UIFormEditBox* m_nameBox = nullptr;
    UIBitmapButton* m_renameButton = nullptr;
    // The fullness bar's maximum.
    int m_fullnessMax = 100;
};
