// Windows a test puts into the manager under their ids before the code under
// test asks for them: MakeWindow then reuses them by the id's own rule, so the
// test sees what reaches them. Ids the manager never reuses (made anew each
// call) get the manager's own window.
#pragma once
#include <initializer_list>
#include <utility>

#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

// A window made 20 x 20 and kept under the id.
template <class Window, class... Args>
Window* KeepWindow(int id, Args&&... args) {
    auto* window = new Window(std::forward<Args>(args)...);
    window->Create(20, 20);
    windowMgr.KeepWindow(id, window);
    return window;
}

// A window made by make(id) (20 x 20 unless it made its own size) and kept under each id.
template <class Make>
void KeepWindows(std::initializer_list<int> ids, Make make) {
    for (int id : ids) {
        UIWindow* window = make(id);
        if (window->m_w == 0 && window->m_h == 0) window->Create(20, 20);
        windowMgr.KeepWindow(id, window);
    }
}
