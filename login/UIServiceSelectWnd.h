// The list window of the connections and the servers, shown before and after
// the login window.
#pragma once
#include "ui/UIFrameWnd.h"
#include <string>
#include <vector>

class UIBitmapButton;

class UIServiceSelectWnd : public UIFrameWnd {
public:
    UIServiceSelectWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // A list line and its tool-tip text.
    void AddLine(const std::string& line, const std::string& balloon);
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Selected() const { return m_selected; }
    // Sends the chosen line's index with the mode message the mode gave and
    // remembers it under the value the mode named.
    void Choose();

    static constexpr int kExitId = 159;
    UIBitmapButton* m_exitButton = nullptr;

private:
    std::vector<std::string> m_lines;
    std::vector<std::string> m_balloons;
    int m_answerMsg = 0;
    std::string m_valueName;  // the registry value that remembers the choice
    int m_selected = 0;
};
