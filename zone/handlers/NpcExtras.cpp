// What accompanies NPC talk and choosing skills: the warp destination list,
// the number input, compass marks on the mini-map, the NPC illustration, the
// monster information window and an actor's coloured talk.
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "wnd/char/UIMonInfoWnd.h"
#include "wnd/social/UISelectDestWnd.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Handles packets that add to NPC talk or open small information windows. Names and texts are
// copied out of fixed or length-bound fields and handed to windows, actors or the game mode as
// pointers inside a message. Compass marks are the state kept here: a map by mark number, in which
// a packet sets or removes one entry. The other handlers pass their data straight on.
constexpr int kRemoveMark = 2;
constexpr int kIllustRemoved = 255;

std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

// Copies up to the first NUL or the field's end, since a full field has no terminator.
std::string Field(const char* at, std::size_t n) {
    std::size_t used = 0;
    while (used < n && at[used]) ++used;
    return std::string(at, used);
}

}  // namespace

// [2..3] skill id  [4..67] four map names of 16 bytes (empty: no entry)
void CGameMode::OnWarpList(const char* packet) {
    // A fresh window is made for each list, so entries of an earlier one cannot remain.
    windowMgr.DeleteWindow(WID_SELECTDEST);
    UIWindow* list = windowMgr.MakeWindow(WID_SELECTDEST);
    if (!list) return;
    list->SendMsg(nullptr, UISelectDestWnd::UM_SETSKILLID, U16At(packet, 2), 0, 0);
    for (int i = 0; i < 4; ++i) {
        const std::string name = Field(packet + 4 + 16 * i, 16);
        // Empty names add no entry. With two names filled, the window gets those two and then
        // "cancel".
        if (!name.empty()) list->SendMsg(nullptr, UISelectDestWnd::UM_ADDMENUITEM, Arg(name.c_str()), 0, 0);
    }
    list->SendMsg(nullptr, UISelectDestWnd::UM_ADDMENUITEM, Arg("cancel"), 0, 0);
}

// [2..5] the NPC's account id
void CGameMode::OnNpcInputNumber(const char* packet) {
    const std::uint32_t npc = U32At(packet, 2);
    // The input window opens only for an NPC present in the world, so a packet for an unknown id
    // has no effect.
    if (!m_world || !m_world->FindActor(npc)) return;
    if (UIWindow* input = windowMgr.MakeWindow(WID_NPCINPUTNUM)) input->SendMsg(nullptr, UM_SETNAID, npc, 0, 0);
}

// [2..5] NPC id  [6..9] mark type (2 removes)  [10..13] x  [14..17] y  [18] mark number  [19..22] colour RRGGBB
void CGameMode::OnCompass(const char* packet) {
    const std::int32_t type = I32At(packet, 6);
    const std::int32_t x = I32At(packet, 10), y = I32At(packet, 14);
    const int number = U8At(packet, 18);
    const std::uint32_t colour = U32At(packet, 19);
    Trace("PACKET_ZC_COMPASS");
    Trace("id(%d) x(%d) y(%d) color(%x) type(%d)", I32At(packet, 2), x, y, colour, type);
    if (type == kRemoveMark) {
        RemoveCompassMark(number);
        return;
    }
    // The index operator creates the mark or reuses the one with that number, so a second packet
    // moves a mark instead of adding one.
    CompassMark& mark = m_compassMarks[number];
    mark.x = x;
    mark.y = y;
    // The packet colour has only RRGGBB; the top byte is set to make it opaque, so 0x00ff0000
    // becomes 0xffff0000.
    mark.colour = colour | 0xff000000u;
    mark.type = type;
    mark.setTime = NowMs();
}

// Erasing a number that is not in the map does nothing, so a repeated removal is harmless.
void CGameMode::RemoveCompassMark(int markNumber) { m_compassMarks.erase(markNumber); }

namespace {

void ShowIllust(CGameMode& mode, const char* name, std::size_t field, int position) {
    const std::string image = Field(name, field);
    // Position 255 in the packet is passed on as -1; other values go through unchanged. The image
    // pointer is valid only until this function returns.
    mode.SendMsg(MM_ID_100, Arg(image.c_str()), position == kIllustRemoved ? -1 : position, 0);
}

}  // namespace

// [2..17] image name  [18] position
void CGameMode::OnNpcIllust(const char* packet) { ShowIllust(*this, packet + 2, 16, U8At(packet, 18)); }
// [2..65] image name  [66] position
void CGameMode::OnNpcIllust2(const char* packet) { ShowIllust(*this, packet + 2, 64, U8At(packet, 66)); }

// [2..3] monster job  [4..28] figures the window draws
void CGameMode::OnMonsterInfo(const char* packet) {
    switch (U16At(packet, 2)) {
    // For these job numbers no window is opened.
    case 1285: case 1286: case 1287: case 1829: case 1830: return;
    default: break;
    }
    // The window gets the whole packet, not a copy, so it must read the figures at packet offsets,
    // and during this call.
    if (UIWindow* info = windowMgr.MakeWindow(WID_MONINFO))
        info->SendMsg(nullptr, UIMonInfoWnd::kSetMonsterInfo, Arg(packet), 0, 0);
}

// [2..3] length  [4..7] speaker id  [8..11] colour  [12..] text
void CGameMode::OnColorTalk(const char* packet) {
    const std::uint32_t id = U32At(packet, 4);
    // Tested before anything is shown, so an ignored speaker appears neither in the chat, nor
    // above the actor, nor in the log.
    if (g_session.IsIgnoredActor(static_cast<int>(id))) return;
    const std::uint32_t colour = U32At(packet, 8);
    const std::string text = Field(packet + 12, StatedLength(packet, 12) - 12);
    ChatLine(text.c_str(), colour, 0);
    // The chat line above needs no actor; only the speech of the actor itself depends on the
    // speaker being in the world.
    if (CGameActor* speaker = m_world ? m_world->FindActor(id) : nullptr)
        speaker->SendMsg(nullptr, AM_SAY, Arg(text.c_str()), colour, 0);
    if (m_isChatLogOn) WriteChatLog(text.c_str());
}
