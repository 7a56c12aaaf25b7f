// The resource manager: resources by name, cached.
#pragma once

class CResMgr {
public:
    static CResMgr* GetInstance();
    void ReadResNameTable() {}
    void UnloadAll() {}
};
