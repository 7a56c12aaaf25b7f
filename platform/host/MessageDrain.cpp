// The native build's window is silent: no messages ever wait.
#include "platform/window/MessageDrain.h"

#include "platform/log/HookEntry.h"

namespace {

ImeKeySink g_imeKeySink = nullptr;

}  // namespace

void SetImeKeySink(ImeKeySink sink) { g_imeKeySink = sink; }

bool HasImeKeySink() { return g_imeKeySink != nullptr; }

void ForwardImeKey(unsigned virtualKey) {
    CallHookEntry(g_imeKeySink, "message drain", "keys the input method takes", virtualKey);
}

void DrainMessages() {}

QueuedMessage DispatchOneMessage() { return QueuedMessage::kNone; }
