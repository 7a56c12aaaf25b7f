// The instance-dungeon window: the dungeon's name with the reservation's state
// (waiting with the place in the queue, enterable with the entry deadline, or
// running with the end of its time limit). It only draws g_memorialDunInfo,
// which the zone handlers keep; moving it updates the record's place.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIMemorialDunWnd : public UIFrameWnd {
public:
    UIMemorialDunWnd() = default;
    // The frame's move; the record keeps the place asked for, not the snapped one.
    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // ID_CLOSE hides the window (a running dungeon's open flag clears); UM_REDRAW redraws.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // One text of the body with colour codes, at y; centred across when centred.
    struct Line {
        std::string text;
        int x, y;
        bool centred, coloured;
    };
    // The heading: the state's text around the blue "[name]".
    static std::string HeadingText();
    // The lines below the heading for the record's state.
    std::vector<Line> BodyLines();
};

// A time (seconds since 1970) in local time by a format of the message table
// (FormatDate), at most 127 bytes. Empty when the time cannot be converted.
std::string FormatDungeonTime(const char* format, std::int32_t time);
