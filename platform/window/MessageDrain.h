// The main window's message queue. The Windows build dispatches the queued
// messages (MessageDrain.cpp); the native build's window is silent and has none.
#pragma once

// Translates and dispatches every queued message without waiting.
void DrainMessages();

enum class QueuedMessage { kNone, kDispatched, kQuit };
// Takes one message without waiting: none queued, one dispatched, or the quit
// message (taken, not dispatched).
QueuedMessage DispatchOneMessage();
