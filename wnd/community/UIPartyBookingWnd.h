// The recruit window shown while the user's own advertisement is registered:
// a looping picture, the time since the registration, the withdraw request
// and the job list of the advertisement.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UILabel;

class UIPartyBookingWnd : public UIRecordFrameWnd {
public:
    enum : int { kRewrite = 222 };
    UIPartyBookingWnd();
    ~UIPartyBookingWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The wanted jobs of the own advertisement (each recruiting), up to a negative word, at most six.
    static void SetRecruitJobs(const std::int16_t (&jobs)[6]);
    // The picture of the current frame.
    const char* PicturePath();

    UILabel* m_titleLabel = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_rewriteButton = nullptr;
    int m_frame = 1;
    int m_type = 0;
    std::uint32_t m_interval = 1000;
    std::uint32_t m_elapsed = 0;
    std::uint32_t m_sinceStep = 0;
    std::uint32_t m_lastStepTick = 0;
    char m_picturePath[260] = {};
    int m_savedHeight = 0;
    std::uint8_t m_isMinimized = 0;
};
