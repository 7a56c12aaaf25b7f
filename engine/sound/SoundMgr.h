// Sound and music: static state over the sound layer.
#pragma once

extern int g_soundMode;  // 0 off, 1 2D, 2 3D (copied from the settings)

class CSoundMgr {
public:
    // Opens the output; false when no sound system could start.
    static bool Init();
    static void Exit();
};
