// The cache of textures made from image files.
#pragma once

class CTexMgr {
public:
    void DeleteAll() {}
};

extern CTexMgr g_texMgr;
