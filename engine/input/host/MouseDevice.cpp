// The native build's mouse has no device: it reads nothing and follows only
// the window's messages and the tests' reading sources.
#include "engine/input/Mouse.h"

void CMouse::OpenDevice() { m_swapped = false; }

void CMouse::CloseDevice() { m_device = nullptr; }

bool CMouse::ReadDevice(MouseReading&) { return false; }

void CMouse::AcquireDevice(bool) {}
