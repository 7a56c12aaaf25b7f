// A sound source of the map: plays its wave file again and again, one cycle
// apart, while the player stands near the rectangle around it. Made by the
// world from the world file's sound sources; lives until the map goes.
#pragma once
#include <cstdint>
#include <string>

#include "actor/RenderObject.h"

class CMapSoundSource : public CRenderObject {
public:
    CMapSoundSource();
    // Always alive.
    bool OnProcess() override;
    // AM_SET_TARGET_POS with a world file's sound-source record (RswSoundSource) as v1.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override { (void)view; }

    // The point of the rectangle (width x height, centred on the source) toward
    // (dx, dz), relative to the source. A zero width or height, or the player
    // straight along z, gives a point on the rectangle all the same.
    static void NearPoint(float dx, float dz, int width, int height, float& px, float& pz);

    std::string m_waveName;
    float m_volume = 100.0f;
    std::int32_t m_width = 3;
    std::int32_t m_height = 3;
    float m_range = 1.0f;
    float m_diagonal;
    std::uint32_t m_lastPlay;
    std::int32_t m_cycle = 4000;  // ms

protected:
    // offset: from the player to the sound.
    virtual void PlaySound(const C3dVector& offset, float maximum, float minimum, float volume);
};
