/*
 * Shows error text in a modal box after running the two hooks set at start-up.
 */
#include "platform/box/ErrorBox.h"

#include <cstdio>

#include "platform/box/ModalBox.h"
#include "platform/log/HookEntry.h"

namespace {
constexpr unsigned kOkOnly = 0;  // MB_OK
HookSlot<void* (*)()> g_ownerHook("error box", "owner");
HookSlot<void (*)()> g_beforeShowHook("error box", "display switch");
}  // namespace

void SetErrorBoxHooks(void* (*owner)(), void (*beforeShow)()) {
    g_ownerHook = owner;
    g_beforeShowHook = beforeShow;
}

bool HasErrorBoxOwnerHook() { return g_ownerHook.IsSet(); }

bool HasErrorBoxBeforeShowHook() { return g_beforeShowHook.IsSet(); }

void ErrorMsg(const char* text) {
    // Runs before the owner is asked for, and even when a sink answers in place of a real box.
    g_beforeShowHook();
    ShowModalBox(g_ownerHook(), text, "Error", kOkOnly);
}

void ErrorMsgNumber(int n) {
    // The longest int text, -2147483648 with its newline and terminator, takes 13 bytes.
    char text[32];
    snprintf(text, sizeof text, "%d\n", n);
    ErrorMsg(text);
}
