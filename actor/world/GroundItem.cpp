/*
 * Places a dropped item from its record, lets it fall, flashes it and offers it for picking.
 * AM_NEW_ENTRY has to come first, since it sets the position, sprite files, text and start time.
 * OnProcess derives both the fall and the flash from the time since that start, and
 * UpdateScreenRect reports the pick box.
 */
#include "actor/world/GroundItem.h"

#include <cstring>
#include <string>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"

CGroundItem::CGroundItem() {
    m_pickable = 1;
    m_hasShadow = 1;
    m_zoom = 1.0f;
    m_hitColor = 0xFFFFFF00;
}

std::intptr_t CGroundItem::SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                                   std::intptr_t v3) {
    if (message != AM_NEW_ENTRY || !v1) return CRenderObject::SendMsg(sender, message, v1, v2, v3);
    const auto& r = *reinterpret_cast<const GroundItemRecord*>(v1);
    CActorHost& host = ActorHost();
    m_objectId = r.m_objectId;
    // The length is bounded by the field, so an id that fills all 32 bytes without a NUL is not
    // read past its end.
    const std::string id(r.m_itemId, strnlen(r.m_itemId, sizeof r.m_itemId));
    m_itemText = id;
    host.CellSubToWorld(r.m_x, r.m_y, r.m_subX, r.m_subY, &m_pos.x, &m_pos.z);
    m_pos.y = host.GetGroundHeight(m_pos.x, m_pos.z);
    m_falling = r.m_toss ? 1 : 0;
    if (m_falling) {
        // Smaller y is higher: the item starts 15 units above the ground and first rises a little.
        m_fallSpeed = -0.6f;
        m_pos.y -= 15.0f;
    }
    m_fallStartY = m_pos.y;
    const char* resPath = g_session.GetItemResPath(id.c_str(), r.m_identified);
    const std::string path = resPath ? resPath : "";
    SetSprRes((path + ".spr").c_str());
    SetActRes((path + ".act").c_str());
    ItemInfo item;
    item.m_itemName = id;
    item.m_isIdentified = static_cast<std::uint8_t>(r.m_identified ? 1 : 0);
    m_itemText = FillFormat(GetMsgString(183), {item.GetDisplayName(), r.m_count});
    m_motionStartTime = NowMs();
    return 0;
}

bool CGroundItem::OnProcess() {
    const float t = static_cast<float>(NowMs() - m_motionStartTime) / 24.0f;
    // One cycle is 92 frames of 24 ms, about 2.2 s; its last two frames set the flash for 48 ms.
    const int frame = static_cast<int>(t) % 92;
    m_hitFlash = frame == 90 || frame == 91 ? 1 : 0;
    if (m_falling) {
        // The height follows elapsed time, not the number of calls. The item passes its start
        // height again at t = 0.6 / 0.083, about 7, and lands near t = 17.5, some 0.4 s after
        // entry.
        m_pos.y = t * (t * 0.083f + m_fallSpeed) + m_fallStartY;
        const float ground = ActorHost().GetGroundHeight(m_pos.x, m_pos.z);
        if (ground < m_pos.y) {
            m_pos.y = ground;
            m_falling = 0;
        }
    }
    return true;
}

void CGroundItem::Render(const C3dMatrix& view) {
    if (!m_visible) return;
    DrawShadow(view, m_zoom * 0.4f);
    DrawFrame(view, 0);
}

void CGroundItem::UpdateScreenRect(const SpriteScreenRect& rect, float screenX, float screenY) {
    if (m_pickable) {
        ActorPickBox box;
        // The two x values may come in either order; the box needs the smaller one on the left.
        box.left = rect.minX < rect.maxX ? rect.minX : rect.maxX;
        box.right = rect.minX < rect.maxX ? rect.maxX : rect.minX;
        box.top = rect.minY;
        box.bottom = rect.maxY;
        // Behind the actors standing at the same place.
        box.score1 = box.score2 = rect.rhw + 300.0f;
        box.id = static_cast<std::uint32_t>(m_objectId);
        box.job = kGroundItemPickJob;
        box.kind = 1;
        box.tag = 0;
        PadPickBox(box, 34.0f * (g_renderer ? g_renderer->GetWidthScale() : 1.0f), false);
        EmitPickBox(box);
    }
    SetScreenPos(screenX, screenY);
}
