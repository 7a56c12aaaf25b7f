// An item lying on the map: its own sprite, a shadow, a short toss when it
// drops, a periodic shine and a pick box; found by its object id.
#pragma once
#include <cstdint>
#include <string>

#include "actor/RenderObject.h"

// The parameter of AM_NEW_ENTRY for a ground item.
struct GroundItemRecord {
    char m_itemId[32];  // decimal text, NUL-terminated
    std::int32_t m_objectId, m_x, m_y, m_subX, m_subY, m_toss, m_count, m_identified;
};

// The job value a ground item's pick box carries.
constexpr int kGroundItemPickJob = 25018;

class CGroundItem : public CRenderObject {
public:
    CGroundItem();
    bool OnProcess() override;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override;
    void Render(const C3dMatrix& view) override;
    void UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) override;

    std::string m_itemText;  // "name : count" once entered
    std::int32_t m_objectId = 0;
    std::int32_t m_falling = 0;
    float m_fallSpeed = 0.0f;
    float m_fallStartY = 0.0f;
};
