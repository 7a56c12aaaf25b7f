// The instance dungeon's reservation, entry and end, kept in its record and
// shown by its window; and whether other players may view the equipment window.
#include <cstdint>
#include <string>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "net/Connection.h"
#include "session/MemorialDunInfo.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr std::uint32_t kNoticeColour = 0x64ffff;
constexpr std::size_t kNameField = 61;
constexpr int kBoxAnswerKeep = 207;
enum : int { kWaiting = 0, kEnterable = 1, kRunning = 2 };
enum : int { kMsgCancelled = 1345, kMsgDurationEnd = 1346, kMsgEntryEnd = 1347, kMsgDeleted = 1348 };
enum : int { kMsgDungeonError = 1349, kMsgEquipHidden = 1358, kMsgEquipShown = 1359 };

std::string NameAt(const char* packet) {
    const char* at = packet + 2;
    std::size_t n = 0;
    while (n < kNameField && at[n]) ++n;
    return std::string(at, n);
}

void Redraw() {
    if (UIWindow* window = windowMgr.MakeWindow(WID_MEMORIALDUN)) window->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}

// Stores the progress the entry limit gives; redraws unless a running dungeon
// stays running while its window is closed.
void TakeEntryLimit(std::int32_t entryLimit) {
    MemorialDunInfo& dun = g_memorialDunInfo;
    const std::int32_t old = dun.progress;
    dun.entryLimitTime = entryLimit;
    dun.progress = entryLimit != 0 ? kEnterable : kRunning;
    if (old == kRunning && dun.progress == kRunning && dun.state == 0) return;
    Redraw();
}

void SetEquipPublic(std::int32_t value) {
    g_isEquipWndPublic = value;
    ChatMsgLine(value != 0 ? kMsgEquipShown : kMsgEquipHidden, kNoticeColour);
    if (UIWindow* equip = windowMgr.GetWindow(WID_EQUIP)) equip->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}

}  // namespace

// [2..62] dungeon name  [63..64] waiting rank
void CGameMode::OnMemorialDunWaiting(const char* packet) {
    g_memorialDunInfo.name = NameAt(packet);
    g_memorialDunInfo.waitingRank = I16At(packet, 63);
    g_memorialDunInfo.progress = kWaiting;
    Redraw();
}

// [2..3] waiting rank (negative: the reservation was cancelled)
void CGameMode::OnMemorialDunRank(const char* packet) {
    g_memorialDunInfo.waitingRank = I16At(packet, 2);
    UIWindow* window = windowMgr.MakeWindow(WID_MEMORIALDUN);
    if (!window) return;
    if (g_memorialDunInfo.waitingRank < 0) {
        windowMgr.DeleteWindow(WID_MEMORIALDUN);
        ChatMsgLine(kMsgCancelled, kNoticeColour);
        return;
    }
    g_memorialDunInfo.progress = kWaiting;
    window->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}

// [2..62] dungeon name  [63..66] destroy time  [67..70] entry limit time (0: none)
void CGameMode::OnMemorialDunInfo(const char* packet) {
    g_memorialDunInfo.name = NameAt(packet);
    g_memorialDunInfo.destroyTime = I32At(packet, 63);
    TakeEntryLimit(I32At(packet, 67));
}

// [2..5] notice (0 update, 1 duration ended, 2 entry limit ended, 3 deleted)  [6..9] entry limit time
void CGameMode::OnMemorialDunNotice(const char* packet) {
    const std::int32_t notice = I32At(packet, 2), entryLimit = I32At(packet, 6);
    if (notice == 0) {
        TakeEntryLimit(entryLimit);
        return;
    }
    g_memorialDunInfo.entryLimitTime = entryLimit;
    g_memorialDunInfo.progress = entryLimit != 0 ? kEnterable : kRunning;
    windowMgr.DeleteWindow(WID_MEMORIALDUN);
    switch (notice) {
    case 1: ChatMsgLine(kMsgDurationEnd, kNoticeColour); return;
    case 2: ChatMsgLine(kMsgEntryEnd, kNoticeColour); return;
    case 3: ChatMsgLine(kMsgDeleted, kNoticeColour); return;
    default: return;
    }
}

void CGameMode::OnMemorialDunError(const char*) {
    if (!windowMgr.GetWindow(WID_MEMORIALDUN)) return;
    windowMgr.DeleteWindow(WID_MEMORIALDUN);
    CConnection::GetInstance()->Disconnect();
    if (windowMgr.ErrorMsg(GetMsgString(kMsgDungeonError), 0, 1, 1, 0, "message") != kBoxAnswerKeep)
        SendMsg(MM_RESTART, 0, 0, 0);
}

// [2..5] not read  [6..9] value
void CGameMode::OnConfigValue(const char* packet) { SetEquipPublic(I32At(packet, 6)); }

// [2] value
void CGameMode::OnEquipWndPublic(const char* packet) { SetEquipPublic(U8At(packet, 2)); }
