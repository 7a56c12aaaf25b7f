/*
 * Turns a sound file into one PCM image in memory and plays it. Load sorts the file by its header,
 * keeps PCM bytes as they are and decodes the other formats it accepts; Play then hands the image
 * to CSoundMgr in the way g_soundMode selects. A file that opens but is refused leaves the image
 * empty.
 */
#include "engine/sound/WaveRes.h"

#include <string>

#include "engine/sound/SoundMgr.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "platform/sound/SoundFileHeader.h"
#include "platform/sound/SoundLayer.h"
#include "res/file/File.h"

bool CWaveRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path, CFile::kRead)) {
        ErrorMsg((std::string("Wave :: Cannot find File : ") + (path ? path : "")).c_str());
        return false;
    }
    // The old image goes only once the new file is open, so a missing file leaves the earlier
    // sound in place.
    Reset();
    const std::uint8_t* bytes = file.GetBuffer();
    const std::uint32_t size = file.GetSize();
    WaveInfo info;
    const WaveResult r = ParseWaveHeader(bytes, size, info);
    Mp3Info mp3;
    if (r == WaveResult::kOk && info.formatTag == kWaveFormatPcm) {
        m_image.assign(bytes, bytes + size);
    } else if (r == WaveResult::kOk || (r == WaveResult::kNotWave && FindMp3Frame(bytes, size, mp3))) {
        std::string error;
        if (!SoundDecodeToPcmWave(bytes, size, m_image, error)) {
            Trace("wave %s refused: %s\n", path, error.c_str());
            m_image.clear();
            return false;
        }
        m_decoded = true;
    } else {
        Trace("wave %s refused: %s\n", path, WaveResultText(r));
        return false;
    }
    return true;
}

void CWaveRes::Reset() {
    m_image.clear();
    m_image.shrink_to_fit();
    m_decoded = false;
}

bool CWaveRes::Play(float x, float y, float z, float maximum, float minimum, float factor) {
    if (g_soundMode == 1) return CSoundMgr::PlayDigital(GetImage(), GetSize(), x, y, z, maximum, minimum, factor);
    if (g_soundMode == 2) return CSoundMgr::Play3D(GetImage(), GetSize(), x, y, z, maximum, minimum, factor);
    return false;
}
