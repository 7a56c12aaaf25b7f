// The renderer: render lists over the 3D device.
#pragma once

class CRenderer {
public:
    CRenderer(int width, int height) : m_width(width), m_height(height) {}
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    int m_width;
    int m_height;
};
