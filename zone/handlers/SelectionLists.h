// Where the sounds the server asks for are played: CSoundMgr::PlayWave unless
// another player is set (null sets it back).
#pragma once

namespace zone {

using WavePlayer = int (*)(const char* fileName, float x, float y, float z, float maximum, float minimum,
                           float factor);
void SetWavePlayer(WavePlayer player);

}  // namespace zone
