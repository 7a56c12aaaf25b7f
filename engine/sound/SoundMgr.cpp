#include "engine/sound/SoundMgr.h"

int g_soundMode = 2;

bool CSoundMgr::Init() { return true; }

void CSoundMgr::Exit() {}
