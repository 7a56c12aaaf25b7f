#include "engine/render/TexMgr.h"

CTexMgr g_texMgr;
