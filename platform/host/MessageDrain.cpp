// The native build's window is silent: no messages ever wait.
#include "platform/window/MessageDrain.h"

namespace {

ImeKeySink g_imeKeySink = nullptr;

}  // namespace

void SetImeKeySink(ImeKeySink sink) { g_imeKeySink = sink; }

bool HasImeKeySink() { return g_imeKeySink != nullptr; }

void DrainMessages() {}

QueuedMessage DispatchOneMessage() { return QueuedMessage::kNone; }
