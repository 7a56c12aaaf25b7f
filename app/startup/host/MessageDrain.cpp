// The native build's window is silent: no messages ever wait.
#include "app/startup/MessageDrain.h"

void DrainMessages() {}

QueuedMessage DispatchOneMessage() { return QueuedMessage::kNone; }
