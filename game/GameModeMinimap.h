// The minimap's geometry: the part of the map picture shown around the
// user's cell at a zoom, and where a cell lands in the 128 x 128 window at
// the upper right corner of the screen.
#pragma once

struct MinimapFrame {
    int screenWidth = 0;
    int gridWidth = 1, gridHeight = 1;  // cells
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    bool zoomOne = true;
    // The drawn map's size (exact and zoom-1 forms) and the drawn area.
    float fullWidth = 128, fullHeight = 128;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The frame for the user's cell (px, py) on a W x H grid at zoom z (1 to 4).
MinimapFrame ComputeMinimapFrame(int screenWidth, int gridWidth, int gridHeight, int px, int py, float zoom);
// The screen point of a cell; exact uses the map's own proportions at any zoom
// (the arrow and the compass marks), else only at zoom 1.
void MinimapPoint(const MinimapFrame& frame, int cx, int cy, bool exact, float* x, float* y);
