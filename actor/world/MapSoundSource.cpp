#include "actor/world/MapSoundSource.h"

#include <cmath>
#include <cstdlib>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "engine/math/WholePart.h"
#include "engine/sound/SoundMgr.h"
#include "platform/time/Clock.h"
#include "res/format/RswFormat.h"

namespace {

// Beyond this ground distance from the rectangle the source does not look closer.
constexpr float kNearDistance = 130.0f;
// How far from the rectangle's near point the player still hears the source, beyond its range.
constexpr float kHearingMargin = 75.0f;

}  // namespace

CMapSoundSource::CMapSoundSource() : m_diagonal(std::sqrt(18.0f)), m_lastPlay(NowMs() - 4000) {}

std::intptr_t CMapSoundSource::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                       std::intptr_t v3) {
    (void)sender, (void)v2, (void)v3;
    if (message != AM_SET_TARGET_POS || !v1) return 0;
    const auto& source = *reinterpret_cast<const RswSoundSource*>(v1);
    m_waveName = source.waveFile;
    m_volume = source.volume;
    m_width = source.width;
    m_height = source.height;
    m_range = source.range;
    m_pos = {source.position.x, source.position.y, source.position.z};
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    m_diagonal = std::sqrt(w * w + h * h);
    m_cycle = WholePart(source.cycle * 1000.0f);
    m_lastPlay = NowMs() - static_cast<std::uint32_t>(m_cycle);
    return 0;
}

void CMapSoundSource::NearPoint(float dx, float dz, int width, int height, float& px, float& pz) {
    const float sx = dx >= 0 ? 1.0f : -1.0f, sz = dz >= 0 ? 1.0f : -1.0f;
    const float halfWidth = sx * static_cast<float>(width) / 2, halfHeight = sz * static_cast<float>(height) / 2;
    // Straight along z the slope is unbounded: the point lies on the edge the player faces.
    if (dx == 0) {
        px = 0;
        pz = dz == 0 ? 0 : halfHeight;
        return;
    }
    const float e = dz / dx;
    // A zero width makes the rectangle a segment along z: every slope meets it at the centre line.
    const bool steepLimit = width == 0 || WholePart(std::fabs(e)) <= static_cast<long long>(height) / width;
    if (steepLimit) {
        px = halfWidth;
        pz = e * halfWidth;
    } else {
        px = halfHeight / e;
        pz = halfHeight;
    }
}

bool CMapSoundSource::OnProcess() {
    const CGameActor* player = ActorHost().GetPlayer();
    if (!player) return true;
    const C3dVector& at = player->m_pos;
    if (GetDistance(at.x, at.z) - (m_diagonal + m_range) > kNearDistance) return true;
    float px = 0, pz = 0;
    NearPoint(at.x - m_pos.x, at.z - m_pos.z, m_width, m_height, px, pz);
    px += m_pos.x;
    pz += m_pos.z;
    const float ex = at.x - px, ez = at.z - pz;
    if (std::sqrt(ex * ex + ez * ez) > m_range + kHearingMargin || m_waveName.empty()) return true;
    const std::uint32_t now = NowMs();
    if (now > m_lastPlay + static_cast<std::uint32_t>(m_cycle)) {
        m_lastPlay = now;
        PlaySound({px - at.x, 0.0f, pz - at.z}, static_cast<float>(WholePart(m_range)),
                  static_cast<float>(WholePart(m_range / 6)), m_volume);
    }
    return true;
}

void CMapSoundSource::PlaySound(const C3dVector& offset, float maximum, float minimum, float volume) {
    CSoundMgr::PlayWave(m_waveName.c_str(), offset.x, offset.y, offset.z, maximum, minimum, volume);
}
