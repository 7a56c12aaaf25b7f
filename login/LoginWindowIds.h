// The window ids the login flow makes (window kinds of the window manager).
#pragma once

enum LoginWindowId : int {
    WID_SERVICESELECTWND = 2,
    WID_LOGINWND = 3,
    WID_MAKECHARWND = 4,
    WID_SELECTCHARWND = 5,
    WID_WAITWND = 6,
    WID_LOADINGWND = 7,
    WID_SAYDIALOGWND = 16,
    WID_OKCANCEL20WND = 20,
    WID_NOTICEWND = 93,
    WID_SELECTCHARINTEGRATIONWND = 127,
    WID_CHANGENAMEWND = 128,
};
