// Box makers for tests that want no box: each makes nothing, so every modal,
// counting-down and text-input box answers as one never made does (123). The
// test programs connect them at their start, and a test that connected makers
// of its own connects these again when it is done.
#pragma once
#include <cstdint>

#include "ui/UIWindowMgr.h"

inline void ConnectNoBoxMakers() {
    windowMgr.SetModalBoxMaker([](const char*, int, int, std::uint32_t, const char*) -> UIWindow* { return nullptr; });
    windowMgr.SetCountdownBoxMaker([](const char*, std::uint32_t) -> UIWindow* { return nullptr; });
    windowMgr.SetInputBoxMaker([]() -> UIWindow* { return nullptr; });
}
