#include "platform/window/MessageDrain.h"

#include "app/text/LanguageSupport.h"
#include "platform/ime/ImeSystem.h"
#include "platform/win/Win.h"

void DrainMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_PROCESSKEY)
            g_languageSupport->OnImeKey(GetImeSystem().GetImeVirtualKey(msg.hwnd));
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

QueuedMessage DispatchOneMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return QueuedMessage::kNone;
    if (msg.message == WM_QUIT) return QueuedMessage::kQuit;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return QueuedMessage::kDispatched;
}
