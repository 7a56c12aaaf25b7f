// The pet information window: name (renamed once), level, fullness and
// intimacy words, the accessory, the pet's picture and its command list.
#pragma once
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UIFormEditBox;
class UIInvisibleButton;

class UIPetInfoWnd : public UIRecordFrameWnd {
public:
    UIPetInfoWnd() = default;
    static constexpr int kRename = 122, kCommands = 206;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The message texts of the fullness (0-100) and intimacy (0-1000) words.
    static int FullnessText(int fullness);
    static int IntimacyText(int intimacy, int shownJob);
    void Rename();
    void RunCommand(int choice);

    UIFormEditBox* m_nameBox = nullptr;
    UIBitmapButton* m_renameButton = nullptr;
    UIInvisibleButton* m_commandArea = nullptr;
    UIBitmapButton* m_commandButton = nullptr;

private:
    void OpenCommandList();
    void PlaceNameControls();
};
