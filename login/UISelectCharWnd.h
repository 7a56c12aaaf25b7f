// The character select window: the account's characters three slots to a
// page, the chosen one's name, job and numbers, and the requests to play,
// make, delete and rename a character. The chosen slot lives in the slot
// byte of g_pendingCharInfo; the last choice is kept as "CURSLOT".
#pragma once
#include "login/CharPreview.h"
#include "login/LoginRecords.h"
#include "ui/UIFrameWnd.h"
#include <vector>

class CMode;
class UIBitmapButton;
class UILabel;
class UIPictureButton;

class UISelectCharWnd : public UIFrameWnd {
public:
    UISelectCharWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // Headgears move with the time: the page is drawn again while one shows.
    void OnProcess() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The mode asked for records and sent the choices (the current mode
    // unless set before the window is made).
    void SetMode(CMode* mode) { m_mode = mode; }
    int ChosenSlot() const { return m_page * 3 + m_slotInPage; }
    bool IsButtonShown(int id) const;

    static constexpr int kSlotBoxId = 142;
    static constexpr int kMakeId = 141;
    static constexpr int kDeleteId = 149;
    static constexpr int kNextPageId = 154;
    static constexpr int kPrevPageId = 155;
    static constexpr int kBillingId = 222;
    static constexpr int kBilling2Id = 224;

    int m_page = 0;
    int m_slotInPage = 0;
    int m_pageCount = 1;
    int m_slotCount = 0;
    int m_slotCapacity = 3;
    int m_usedCount = 0;   // N: characters received
    int m_slotTotal = 0;   // T
    int m_premiumFirst = 0;  // P
    int m_usableLast = 0;    // U
    bool m_tooManyChars = false;
    bool m_busy = false;
    std::vector<CharSlotPreview> m_slotPreviews;
    std::vector<std::uint8_t> m_slotIsEmpty;
    std::vector<std::int16_t> m_slotHeadgear2;
    std::uint32_t m_createTime = 0;
    HairShift m_keptHairShift;  // across the slots' previews
    UILabel* m_infoLabels[12] = {};
    UIPictureButton* m_slotBoxes[3] = {};
    UIBitmapButton* m_renameButton = nullptr;

private:
    CHARACTER_INFO* Record(int slot) const;
    UIBitmapButton* Button(int id) const;
    void ShowButton(int id);
    void HideButton(int id);
    void Park(int id);
    void UpdateInfoLabels();
    void ChooseBox(UIWindow* box);
    void StepSlot(int delta);
    void RefreshButtons();
    bool RefuseTooMany();
    // The blocked date of the chosen character; false when it is not blocked.
    bool IsBlocked(const CHARACTER_INFO& record, std::string* date) const;
    void OnOk();
    void OnMake();
    void OnDelete();
    void OnRenameDone();
    std::intptr_t ToMode(int message, std::intptr_t a = 0) const;

    CMode* m_mode = nullptr;
    std::vector<UIBitmapButton*> m_buttons;
};
