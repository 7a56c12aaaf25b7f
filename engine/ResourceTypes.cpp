/*
 * Tells the resource manager which class loads which file extension and from which folder. One
 * function does it all: it creates one prototype object per extension and passes its address to
 * the manager along with the extension and a folder prefix. The prototypes are function-local
 * statics, so they stay alive after the function returns and the registered addresses remain
 * valid.
 */
#include "engine/ResourceTypes.h"

#include "engine/device/ActRes.h"
#include "engine/device/BitmapRes.h"
#include "engine/device/EmblemRes.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "engine/model/GrannyModelRes.h"
#include "engine/render/StrRes.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/RmaRes.h"
#include "engine/scene/RsmRes.h"
#include "engine/scene/RsxRes.h"
#include "engine/sound/WaveRes.h"
#include "res/core/ResMgr.h"
#include "res/format/ImfRes.h"

void RegisterResourceTypes() {
    // The flag is set before the first registration, so a repeated call returns before it touches
    // the manager.
    static bool registered = false;
    if (registered) return;
    registered = true;
    CResMgr* mgr = CResMgr::GetInstance();
    // The pictures: one prototype per extension, all in the texture folder.
    static CBitmapRes bmp, tga, jpg;
    // The three pictures share a class but not an object, so each extension has a prototype of its
    // own.
    mgr->RegisterType("bmp", "texture\\", &bmp);
    mgr->RegisterType("tga", "texture\\", &tga);
    mgr->RegisterType("jpg", "texture\\", &jpg);
    static CWaveRes wav;
    mgr->RegisterType("wav", "wav\\", &wav);
    static CSprRes spr;
    static CActRes act;
    static CPaletteRes pal;
    mgr->RegisterType("spr", "sprite\\", &spr);
    mgr->RegisterType("act", "sprite\\", &act);
    mgr->RegisterType("pal", "palette\\", &pal);
    static CImfRes imf;
    mgr->RegisterType("imf", "imf\\", &imf);
    // Guild emblems live in the cache folder beside the data folder.
    static CEmblemRes ebm;
    // The prefix climbs one level with "..", unlike the other folders here.
    mgr->RegisterType("ebm", "..\\_tmpEmblem\\", &ebm);
    // The map and model files.
    static CRsmRes rsm;
    static C3dAttr gat;
    static CGndRes gnd;
    static C3dWorldRes rsw;
    mgr->RegisterType("rsm", "model\\", &rsm);
    mgr->RegisterType("gat", "", &gat);
    mgr->RegisterType("gnd", "", &gnd);
    mgr->RegisterType("rsw", "", &rsw);
    static CRsxRes rsx;
    static CRmaRes rma;
    static CStrRes str;
    mgr->RegisterType("rsx", "model\\", &rsx);
    mgr->RegisterType("rma", "model\\", &rma);
    mgr->RegisterType("str", "texture\\effect\\", &str);
    static C3dGrannyModelRes gr2;
    mgr->RegisterType("gr2", "model\\3dmob\\", &gr2);
}
