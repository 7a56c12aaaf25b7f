// The destination of a warp skill: the offered maps, a random place and
// cancel as rows; OK or cancel answers with the kept map name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIListBox;

class UISelectDestWnd : public UIFrameWnd {
public:
    enum { UM_ADDMENUITEM = 27, UM_SETSKILLID = 59 };
    UISelectDestWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIListBox* m_list = nullptr;
    std::vector<std::string> m_names;  // per row, the map name as it came
    int m_skillId = 0;

private:
    void Answer(const char* name);
};
