// The party-booking windows: the list settings, registration, list, job choice and help.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "ui/UIRecordFrameWnd.h"

class UIPartyBookingWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingWnd() = default;
    // The job set becomes the listed job ids, up to a negative one and at most six.
    void SetBookingJobFilter(const std::vector<std::int16_t>& jobs) {
        m_jobFilter.clear();
        for (std::size_t i = 0; i < jobs.size() && jobs[i] >= 0 && m_jobFilter.size() < kMaxJobs; ++i)
            m_jobFilter.insert(jobs[i]);
    }
    static constexpr std::size_t kMaxJobs = 6;
    std::set<int> m_jobFilter;
};

class UIPartyBookingRegWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingRegWnd() = default;
    // The jobs chosen for the advertisement, ended by a negative value.
    std::vector<std::int16_t> m_chosenJobs{-1};
};

class UIPartyBookingListWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingListWnd() = default;
};

class UIPartyBookingJobWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingJobWnd() = default;
};

class UIPartyBookingHelpWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingHelpWnd() = default;
};
