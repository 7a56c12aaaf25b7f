// Key-frame tracks of one transform component of a model node, over integer
// frames: position, rotation (quaternions) and scale. Keys are kept in the
// order they were added; they are expected in ascending frame order.
#pragma once
#include <vector>

#include "engine/math/Matrix.h"
#include "res/format/KeyFrames.h"

// a and b blended by t along the shorter arc, plus spin half-turns; not
// renormalised. The frame of the result is a's.
RotKey QuatSlerp(float t, const RotKey& a, const RotKey& b, int spin);

// Every GetMatrix writes the destination: no keys give the identity, one key
// its value at every frame, and a frame at or after the last key holds the
// last key. Between two keys of equal or falling frames the earlier one holds.
class CPosKeyTrack {
public:
    void AddKey(int frame, float x, float y, float z);
    // Appends the keys of a track record; false (nothing appended) when it runs short.
    bool Load(ByteReader& r) { return ReadPosKeys(r, m_keys); }
    void Clear() { m_keys.clear(); }
    void GetMatrix(int frame, C3dMatrix& out) const;
    const std::vector<PosKey>& Keys() const { return m_keys; }

private:
    std::vector<PosKey> m_keys;
};

class CRotKeyTrack {
public:
    // The quaternion of the axis (not normalised) and the angle in radians.
    void AddKey(int frame, float ax, float ay, float az, float angle);
    void AddKeyRecord(const RotKey& key) { m_keys.push_back(key); }
    bool Load(ByteReader& r) { return ReadRotKeys(r, m_keys); }
    void Clear() { m_keys.clear(); }
    void GetMatrix(int frame, C3dMatrix& out) const;
    const std::vector<RotKey>& Keys() const { return m_keys; }

private:
    std::vector<RotKey> m_keys;
};

// Scale is never interpolated: with two or more keys the last key at or
// before the frame holds (the first before it).
class CScaleKeyTrack {
public:
    void AddKey(int frame, float sx, float sy, float sz, float ax, float ay, float az, float angle);
    bool Load(ByteReader& r) { return ReadScaleKeys(r, m_keys); }
    void Clear() { m_keys.clear(); }
    void GetMatrix(int frame, C3dMatrix& out) const;
    const std::vector<ScaleKey>& Keys() const { return m_keys; }

private:
    std::vector<ScaleKey> m_keys;
};
