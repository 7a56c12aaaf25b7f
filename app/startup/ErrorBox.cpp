/*
 * Shows failures in a blocking box; the number form formats into 32 bytes, ample for an int, and
 * goes through the text form.
 */
#include <cstring>
#include <cstdio>
#include "app/startup/ErrorBox.h"

#include "app/startup/MainWindow.h"
#include "engine/device/3dDevice.h"
#include "platform/box/ModalBox.h"
#include "platform/win/Win.h"

void ErrorMsg(const char* text) {
    g_3dDevice.FlipToGdiSurface();
    ShowModalBox(g_hWnd, text, "Error", MB_OK);
}

void ErrorMsgNumber(int n) {
    char text[32];
    snprintf(text, sizeof text, "%d\n", n);
    ErrorMsg(text);
}
