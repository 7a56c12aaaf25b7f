// The main window's message queue. The Windows build dispatches the queued
// messages (MessageDrain.cpp); the native build's window is silent and has none.
#pragma once

// Translates and dispatches every queued message without waiting. A key the
// input method took goes first, as its real virtual key, to the IME key sink.
void DrainMessages();

// Set once by start-up: the language object's key handling (unset, a key
// fails as a hook entry does, platform/log/HookEntry.h).
using ImeKeySink = void (*)(unsigned virtualKey);
void SetImeKeySink(ImeKeySink sink);
bool HasImeKeySink();
// Hands a key the input method took to the sink, as the drain does.
void ForwardImeKey(unsigned virtualKey);

enum class QueuedMessage { kNone, kDispatched, kQuit };
// Takes one message without waiting: none queued, one dispatched, or the quit
// message (taken, not dispatched).
QueuedMessage DispatchOneMessage();
