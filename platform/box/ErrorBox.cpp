#include "platform/box/ErrorBox.h"

#include <cstdio>

#include "platform/box/ModalBox.h"
#include "platform/log/HookEntry.h"

namespace {
constexpr unsigned kOkOnly = 0;  // MB_OK
void* (*g_ownerHook)() = nullptr;
void (*g_beforeShowHook)() = nullptr;
}  // namespace

void SetErrorBoxHooks(void* (*owner)(), void (*beforeShow)()) {
    g_ownerHook = owner;
    g_beforeShowHook = beforeShow;
}

bool HasErrorBoxOwnerHook() { return g_ownerHook != nullptr; }

bool HasErrorBoxBeforeShowHook() { return g_beforeShowHook != nullptr; }

void ErrorMsg(const char* text) {
    CallHookEntry(g_beforeShowHook, "error box", "display switch");
    ShowModalBox(CallHookEntry(g_ownerHook, "error box", "owner"), text, "Error", kOkOnly);
}

void ErrorMsgNumber(int n) {
    char text[32];
    snprintf(text, sizeof text, "%d\n", n);
    ErrorMsg(text);
}
