// The system mouse and the game's own cursor position.
#pragma once

class CMouse {
public:
    void Init();
    void Exit();
    void SetPos(int x, int y) { m_x = x; m_y = y; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }

private:
    int m_x = 320;
    int m_y = 240;
};

extern CMouse g_mouse;

// Acquires (true) or releases (false) the mouse device; 1 when there is none.
int AcquireMouse(bool acquire);
