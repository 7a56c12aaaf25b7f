// The party-booking windows: the list settings, registration, list, job choice and help.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIPartyBookingWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingWnd() = default;
};

class UIPartyBookingRegWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingRegWnd() = default;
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
