// The animated 3D model manager.
#pragma once

class CGrannyMgr {
public:
    static void Init() {}
    static bool LoadModelFile(const char*, int, int) { return false; }
};
