#include "engine/scene/KeyTrack.h"

#include <cmath>
#include <cstring>

namespace {

// The bracketing pair of a track of two or more keys: the first key whose
// frame is above the asked one and the key before it (the first two keys for
// a frame before the second key). False when no key lies above the frame.
template <class Key>
bool Bracket(const std::vector<Key>& keys, int frame, std::size_t& next, float& t) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].frame <= frame) continue;
        next = i;
        const long long span = static_cast<long long>(keys[i].frame) - keys[i - 1].frame;
        t = span > 0 ? static_cast<float>(static_cast<long long>(frame) - keys[i - 1].frame) / static_cast<float>(span)
                     : 0.0f;
        return true;
    }
    return false;
}

bool IsExactlyOne(float f) {
    std::uint32_t bits, one;
    const float kOne = 1.0f;
    std::memcpy(&bits, &f, 4);
    std::memcpy(&one, &kOne, 4);
    return bits == one;
}

void RotationOf(const RotKey& k, C3dMatrix& out) { out.SetFromQuaternion(k.qx, k.qy, k.qz, k.qw); }

}  // namespace

RotKey QuatSlerp(float t, const RotKey& a, const RotKey& b, int spin) {
    float c = a.qx * b.qx + a.qy * b.qy + a.qz * b.qz + a.qw * b.qw;
    const bool flip = c < 0.0f;
    if (flip) c = -c;
    float k0, k1;
    if (1.0f - c < 0.000001f) {
        k0 = 1.0f - t;
        k1 = t;
    } else {
        const float theta = std::acos(c);
        const float phi = t * (static_cast<float>(spin) * 3.141592f + theta);
        const float s = std::sin(theta);
        k0 = std::sin(theta - phi) / s;
        k1 = std::sin(phi) / s;
    }
    if (flip) k1 = -k1;
    RotKey r;
    r.frame = a.frame;
    r.qx = k0 * a.qx + k1 * b.qx;
    r.qy = k0 * a.qy + k1 * b.qy;
    r.qz = k0 * a.qz + k1 * b.qz;
    r.qw = k0 * a.qw + k1 * b.qw;
    return r;
}

void CPosKeyTrack::AddKey(int frame, float x, float y, float z) { m_keys.push_back({frame, x, y, z}); }

void CPosKeyTrack::GetMatrix(int frame, C3dMatrix& out) const {
    if (m_keys.empty()) return out.MakeIdentity();
    std::size_t next = 0;
    float t = 0;
    if (m_keys.size() == 1 || !Bracket(m_keys, frame, next, t)) {
        const PosKey& k = m_keys.back();
        return out.MakeTranslation(k.x, k.y, k.z);
    }
    const PosKey& a = m_keys[next - 1];
    const PosKey& b = m_keys[next];
    out.MakeTranslation((1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y, (1 - t) * a.z + t * b.z);
}

void CRotKeyTrack::AddKey(int frame, float ax, float ay, float az, float angle) {
    const float s = std::sin(angle / 2);
    m_keys.push_back({frame, ax * s, ay * s, az * s, std::cos(angle / 2)});
}

void CRotKeyTrack::GetMatrix(int frame, C3dMatrix& out) const {
    if (m_keys.empty()) return out.MakeIdentity();
    std::size_t next = 0;
    float t = 0;
    if (m_keys.size() == 1 || !Bracket(m_keys, frame, next, t)) return RotationOf(m_keys.back(), out);
    const RotKey& a = m_keys[next - 1];
    const RotKey& b = m_keys[next];
    if (IsExactlyOne(a.qw) && IsExactlyOne(b.qw)) return out.MakeIdentity();
    RotationOf(QuatSlerp(t, a, b, 0), out);
}

void CScaleKeyTrack::AddKey(int frame, float sx, float sy, float sz, float ax, float ay, float az, float angle) {
    const float s = std::sin(angle / 2);
    m_keys.push_back({frame, sx, sy, sz, ax * s, ay * s, az * s, std::cos(angle / 2)});
}

void CScaleKeyTrack::GetMatrix(int frame, C3dMatrix& out) const {
    if (m_keys.empty()) return out.MakeIdentity();
    // Our choice for several keys (the models never have them: instances add
    // one): the key at or before the frame holds, never blended, so the
    // matrix is always written rather than left as the caller had it.
    std::size_t held = 0;
    for (std::size_t i = 1; i < m_keys.size() && m_keys[i].frame <= frame; ++i) held = i;
    const ScaleKey& k = m_keys[held];
    out.MakeScale(k.sx, k.sy, k.sz);
}
