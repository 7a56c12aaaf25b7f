// Replies to the name requests, kept in the game mode's name caches, and the
// result of the disconnect command.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr std::size_t kNameField = 24;

// A name field: up to its first NUL, never past its 24 bytes.
std::string NameAt(const char* packet, std::size_t at) { return FieldText(packet + at, kNameField); }

std::vector<std::string>& InfoRecord(std::map<std::uint32_t, std::vector<std::string>>& cache, std::uint32_t id) {
    std::vector<std::string>& record = cache[id];
    if (record.size() < 4) record.resize(4);
    return record;
}

}  // namespace

// [2..5] actor id  [6..29] name
void CGameMode::OnActorName(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    const std::string name = NameAt(packet, 6);
    m_actorNames[id] = name;
    InfoRecord(m_actorNameRecords, id)[0] = name;
    ClearActorNameRequest(id);
    if (g_session.m_petActorId == -1 || id != static_cast<std::uint32_t>(g_session.m_petActorId)) return;
    std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
    std::memcpy(g_session.m_petName, name.data(), name.size());
    // The pet window shows the session's name.
    if (UIWindow* pet = windowMgr.GetWindow(WID_PETINFO)) pet->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
}

// [2..5] character id  [6..29] name
void CGameMode::OnCharName(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    const std::string name = NameAt(packet, 6);
    m_charNames[id] = name;
    EraseCharNameRequest(id);
    ResolveNameWaiter(id, name.c_str());
}

// [2..5] actor id  [6..29] name  [30..53] party name  [54..77] guild name  [78..101] guild title
void CGameMode::OnActorNameFull(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    std::vector<std::string>& record = InfoRecord(m_actorNameRecords, id);
    for (std::size_t i = 0; i < 4; ++i) record[i] = NameAt(packet, 6 + kNameField * i);
    m_actorNames[id] = record[0];
    ClearActorNameRequest(id);
}

// [2] result: 0 failed
void CGameMode::OnKickResult(const char* packet) {
    ShowChatWindow();
    ChatMsgLine(U8At(packet, 2) == 0 ? 152 : 151, 0x32ff);
}
