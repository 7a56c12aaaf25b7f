/*
 * Draws one slot by its kind: an item is looked up in the inventory and left to the window's
 * DrawItem, while a skill gets its icon, delay mark and level here. The skill path reads the
 * session's list of timed delays and also removes an ended entry from it, so drawing changes
 * session state.
 */
#include "wnd/char/ShortcutSlotDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/config/MsgStringTable.h"
#include "engine/device/BitmapRes.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIFrameWnd.h"

namespace charwnd {

namespace {

enum : int { kItemSlot = 0 };
constexpr int kAllSkillsDelay = 577;  // a delay entry of this id greys every skill
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
const char kDelayMark[] = "유저인터페이스\\item\\고양이발머리핀.bmp";

// Existence is tested first, so that a missing picture gives null and the caller can turn to its
// substitute.
CBitmapRes* LoadBitmap(const char* name) {
    const std::string path = ResolveSkinPath(name);
    if (!CResMgr::GetInstance()->Exists(path.c_str())) return nullptr;
    return CResMgr::GetInstance()->Get(path.c_str()).As<CBitmapRes>();
}

}  // namespace

void DrawShortcutSlot(UIFrameWnd* window, const ShortcutSlot& slot, int x, int y, const char* missingIcon) {
    const int id = static_cast<std::int32_t>(slot.id);
    if (id == 0) return;
    if (slot.kind == kItemSlot) {
        const ItemInfo item = g_session.GetInventoryItemById(id);
        // An index of 0 means the inventory has no such item, and the slot stays empty.
        if (item.m_itemIndex != 0) window->DrawItem(x, y, item, item.m_isIdentified != 0, true);
        return;
    }
    const SkillInfo skill = GetAnySkill(id);
    if (!skill.m_isValid) return;
    auto& delays = g_session.m_timedDelays;
    const auto delay = std::find_if(delays.begin(), delays.end(), [id](const auto& entry) {
        return entry.first == id || entry.first == kAllSkillsDelay;
    });
    // The end time is compared as a signed difference: the clock wraps.
    const bool delayed = delay != delays.end() && static_cast<std::int32_t>(NowMs() - delay->second) < 0;
    // With the clock at 0xFFFFFFF0 and the end at 0x10 the difference is -32, so the delay still
    // runs. The result is already kept in delayed, because erasing makes the iterator unusable.
    if (!delayed && delay != delays.end()) delays.erase(delay);
    char path[CSession::kPathSize];
    MakeItemIconPath(skill.m_skillName.c_str(), path);
    CBitmapRes* icon = LoadBitmap(path);
    if (!icon && missingIcon) icon = LoadBitmap(missingIcon);
    if (!icon) return;
    if (delayed) {
        window->DrawBitmapTinted(0, x, y, icon, true, true);
        window->DrawBitmapByName(x, y, kDelayMark, true);
    } else {
        window->DrawBitmap(x, y, icon, true);
    }
    const int level = static_cast<std::int16_t>(slot.level);
    if (level == 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", level);
    // White copies one pixel to the right, left, below and above form an outline; the black number
    // goes last, on top of them.
    const int outline[4][2] = {{x + 15, y + 15}, {x + 13, y + 15}, {x + 14, y + 16}, {x + 14, y + 14}};
    for (const auto& at : outline) window->TextOut(at[0], at[1], text, 0, 0, 11, kWhite);
    window->TextOut(x + 14, y + 15, text, 0, 0, 11, kBlack);
}

}  // namespace charwnd
