// The one door to <windows.h>: lean, without the min/max macros.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The program's classes have TextOut members; its own text goes through
// TextOutW by name, so the ANSI/wide alias is dropped here, whatever the
// include order.
#undef TextOut
