#include "res/core/ResMgr.h"

CResMgr* CResMgr::GetInstance() {
    static CResMgr mgr;
    return &mgr;
}
