// The job list of the user's own advertisement: one box per wanted job; OK
// queues the new set.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UICheckBox;

class UIPartyBookingJobWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingJobWnd() = default;
    ~UIPartyBookingJobWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The boxes made again from the recruit job set, checked where recruiting.
    void FillJobChecks();

    UICheckBox* m_jobChecks[6] = {};
    UIBitmapButton* m_okButton = nullptr;

private:
    void Apply();
};
