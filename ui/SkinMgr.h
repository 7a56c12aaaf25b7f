// The installed skins and the current one.
#pragma once

class CSkinMgr {
public:
    void LoadSkinList() {}
};

extern CSkinMgr g_skinMgr;
