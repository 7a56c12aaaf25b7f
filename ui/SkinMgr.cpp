#include "ui/SkinMgr.h"

CSkinMgr g_skinMgr;
