// The native build's window is silent: no messages ever wait.
#include "platform/window/MessageDrain.h"

#include "platform/log/HookEntry.h"

namespace {

HookSlot<ImeKeySink> g_imeKeySink("message drain", "keys the input method takes");

}  // namespace

void SetImeKeySink(ImeKeySink sink) { g_imeKeySink = sink; }

bool HasImeKeySink() { return g_imeKeySink.IsSet(); }

void ForwardImeKey(unsigned virtualKey) { g_imeKeySink(virtualKey); }

void DrainMessages() {}

QueuedMessage DispatchOneMessage() { return QueuedMessage::kNone; }
