/*
 * Pumps the calling thread's window messages, either until the queue is empty or one at a time.
 * The drain also passes keys held by the input method to a sink set beforehand.
 */
#include "platform/window/MessageDrain.h"

#include "platform/ime/ImeSystem.h"
#include "platform/log/HookEntry.h"
#include "platform/win/Win.h"

namespace {

HookSlot<ImeKeySink> g_imeKeySink("message drain", "keys the input method takes");

}  // namespace

void SetImeKeySink(ImeKeySink sink) { g_imeKeySink = sink; }

bool HasImeKeySink() { return g_imeKeySink.IsSet(); }

void ForwardImeKey(unsigned virtualKey) { g_imeKeySink(virtualKey); }

void DrainMessages() {
    MSG msg;
    // The null window takes messages for every window of this thread, including those posted while
    // an earlier one is dispatched.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Asked before the message is translated, which ends the input method's hold on the key.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_PROCESSKEY)
            ForwardImeKey(GetImeSystem().GetImeVirtualKey(msg.hwnd));
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

QueuedMessage DispatchOneMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return QueuedMessage::kNone;
    // Returned before dispatching, so the caller decides how to end.
    if (msg.message == WM_QUIT) return QueuedMessage::kQuit;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return QueuedMessage::kDispatched;
}
