// The name label with its lines turned into vertical columns of characters,
// for the vertical name layouts of the game mode.
#pragma once
#include "ui/controls/UINameLabel.h"

class UIVerticalNameLabel : public UINameLabel {
public:
    ~UIVerticalNameLabel() override = default;
    void OnDraw() override;
    void SetEmblem(const char* name) override;
    // Always "name (party)" and "guild [position]".
    void SetNames(const std::vector<std::string>& record, bool cut) override;
    void SetName(const char* text) override;

    // The sum of the heights of the characters after a leading charset switch.
    int VerticalLength(const char* text);

    std::int32_t m_labelLength = 0;

protected:
    int LineLength(const std::string& line) override { return VerticalLength(line.c_str()); }

private:
    // One character under the other from y down, each outlined.
    void DrawColumn(int x, int y, const std::string& line);
};
