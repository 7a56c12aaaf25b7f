// The native build's window is silent: no messages ever wait.
#include "platform/window/MessageDrain.h"

void DrainMessages() {}

QueuedMessage DispatchOneMessage() { return QueuedMessage::kNone; }
