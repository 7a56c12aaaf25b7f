#include "engine/ResourceTypes.h"

#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"

void RegisterResourceTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    CResMgr* mgr = CResMgr::GetInstance();
    // The pictures: one prototype per extension, all in the texture folder.
    static CBitmapRes bmp, tga, jpg;
    mgr->RegisterType("bmp", "texture\\", &bmp);
    mgr->RegisterType("tga", "texture\\", &tga);
    mgr->RegisterType("jpg", "texture\\", &jpg);
}
