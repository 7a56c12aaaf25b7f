// Chat rooms: the answer to making one, title boxes over owners, changes and
// removal of rooms, joining, and members coming, going and changing role.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Keeps the client's picture of chat rooms in step with the server and passes each change to the
// room window or to the owner's actor. m_chatRoomOwners leads from a room id to its owner,
// m_chatRoomSigns from an owner to the room shown over them, and m_chatRoomInfo holds the user's
// own room. Joining depends on an earlier sign message, since the entry message brings only the
// room id and the members. The answers to making or joining a room clear m_chatRoomJoinPending
// before anything else.
enum : int { kSetRoom = 34, kClearMembers = 43, kAddMember = 44, kRemoveMember = 45, kSetRole = 46 };
constexpr std::size_t kNameField = 24;

// A name that fills all 24 bytes has no ending zero, so the length is bounded by the field.
std::string Name(const char* at) { return std::string(at, strnlen(at, kNameField)); }
std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

UIWindow* RoomWindow() { return windowMgr.MakeWindow(WID_CHATROOM); }
// A null window is skipped, so callers can pass on a lookup result unchecked.
void Send(UIWindow* window, int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    if (window) window->SendMsg(nullptr, message, a, b, 0);
}
void RoomLine(const std::string& text, std::uint32_t colour) {
    windowMgr.SendMsg(5, Arg(text.c_str()), colour, 0);
}
void ErrorLine(int msgId) {
    ShowChatWindow();
    ChatMsgLine(msgId, 0xff);
}

// [4..7] owner  [8..11] room id  [12..13] maximum  [14..15] current  [16] type  [17..] title
ChatRoomInfo ReadRoom(const char* packet) {
    constexpr std::size_t kHeader = 17;
    ChatRoomInfo room;
    room.roomId = U32At(packet, 8);
    room.maxCount = I16At(packet, 12);
    room.currentCount = I16At(packet, 14);
    room.type = U8At(packet, 16);
    // With a stated length of 29 the title has at most 12 bytes. It ends at the first zero, at the
    // packet's end or at kTitleBytes, whichever comes first. The owner id is not part of the
    // result; callers read it themselves.
    const std::size_t n = StatedLength(packet, kHeader) - kHeader;
    const std::size_t title = strnlen(packet + kHeader, n);
    room.title.assign(packet + kHeader, title < ChatRoomInfo::kTitleBytes ? title : ChatRoomInfo::kTitleBytes);
    return room;
}

CGameActor* FindInWorld(CGameMode& mode, std::uint32_t id) {
    return mode.GetWorld() ? mode.GetWorld()->FindActor(id) : nullptr;
}

std::uint32_t OwnerOf(const CGameMode& mode, std::uint32_t roomId) {
    // find is used because operator[] would add an entry for an unknown room. Such a room yields
    // 0.
    const auto it = mode.m_chatRoomOwners.find(roomId);
    return it == mode.m_chatRoomOwners.end() ? 0 : it->second;
}

}  // namespace

// [2] result: 0 made, 1 too many rooms, 2 the title exists
void CGameMode::OnChatRoomCreateAck(const char* packet) {
    m_chatRoomJoinPending = 0;
    switch (U8At(packet, 2)) {
    case 0: {
        ShowChatWindow();
        ChatMsgLine(64, 0xffff00);
        UIWindow* room = RoomWindow();
        // The message carries only a result, so title, type and maximum must already be in
        // m_chatRoomInfo. Only the count is set here.
        m_chatRoomInfo.currentCount = 1;
        Send(room, kSetRoom, Arg(&m_chatRoomInfo));
        Send(room, kClearMembers);
        // The maker enters the list with role 0, while OnChatRoomMemberIn adds later arrivals with
        // 1.
        Send(room, kAddMember, Arg(g_session.GetPlayerName()), 0);
        return;
    }
    case 1: ErrorLine(65); return;
    case 2: ErrorLine(66); return;
    default: return;
    }
}

void CGameMode::OnChatRoomSign(const char* packet) {
    const std::uint32_t owner = U32At(packet, 4);
    const ChatRoomInfo room = ReadRoom(packet);
    // The owner is recorded before the actor is looked up, so the room id can be resolved even if
    // the owner is not in the world. The sign itself is stored only when the actor is found.
    m_chatRoomOwners[room.roomId] = owner;
    CGameActor* actor = FindInWorld(*this, owner);
    if (!actor) return;
    m_chatRoomSigns[owner] = room;
    // The address is that of the stored entry, which outlives this call, not that of the local
    // copy.
    actor->SendMsg(nullptr, AM_SHOW_CHATROOM, Arg(&m_chatRoomSigns[owner]), 0, 0);
}

// The changed room is the user's own: later arrivals and departures show it
// with their counts. The server's record carries no password; the owner's stays.
void CGameMode::OnChatRoomChanged(const char* packet) {
    const ChatRoomInfo room = ReadRoom(packet);
    m_chatRoomOwners[room.roomId] = U32At(packet, 4);
    // The password has to be saved before m_chatRoomInfo is overwritten below. A different room id
    // gets an empty one, so no password carries over from another room.
    const std::string password = room.roomId == m_chatRoomInfo.roomId ? m_chatRoomInfo.secondText : std::string();
    m_chatRoomInfo = room;
    m_chatRoomInfo.secondText = password;
    Send(RoomWindow(), kSetRoom, Arg(&room));
}

// [2..5] room id
void CGameMode::OnChatRoomGone(const char* packet) {
    const std::uint32_t roomId = U32At(packet, 2);
    const std::uint32_t owner = OwnerOf(*this, roomId);
    if (CGameActor* actor = FindInWorld(*this, owner)) actor->SendMsg(nullptr, AM_HIDE_CHATROOM, 0, 0, 0);
    // The title box goes for any room, but the windows close only if the removed room is the one
    // the user is in.
    if (windowMgr.GetWindow(WID_CHATROOM) && m_chatRoomInfo.roomId == roomId) {
        windowMgr.DeleteWindow(WID_CHATROOM);
        windowMgr.DeleteWindow(WID_CHATROOMCHANGE);
    }
}

// [2] reason
void CGameMode::OnChatRoomJoinFailed(const char* packet) {
    // Indexed by reason: 5 gives message 432. The 0 at reason 3 means no message, and reasons from
    // 8 up are silent too.
    static const int kTexts[] = {67, 7, 68, 0, 55, 432, 433, 434};
    m_chatRoomJoinPending = 0;
    const int reason = U8At(packet, 2);
    if (reason < 8 && kTexts[reason]) ErrorLine(kTexts[reason]);
}

// [2..3] length  [4..7] room id  members of 28 bytes from 8: [0..3] role  [4..27] name
void CGameMode::OnChatRoomEntered(const char* packet) {
    constexpr std::size_t kHeader = 8, kRecord = 28;
    m_chatRoomJoinPending = 0;
    const std::uint32_t roomId = U32At(packet, 4);
    const std::uint32_t owner = OwnerOf(*this, roomId);
    CGameActor* actor = FindInWorld(*this, owner);
    if (!actor) return;
    const auto sign = m_chatRoomSigns.find(owner);
    // The owner may have a sign for a different room by now. The title box is hidden in either
    // case, but the window opens only if the ids match.
    const bool isTarget = sign != m_chatRoomSigns.end() && sign->second.roomId == roomId;
    actor->SendMsg(nullptr, AM_HIDE_CHATROOM, 0, 0, 0);
    if (!isTarget) return;
    ChatRoomInfo room = sign->second;
    std::vector<std::pair<std::string, int>> members;
    const std::size_t count = RecordCount(packet, kHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kHeader + i * kRecord;
        // Each name is copied into a string, which gives it the ending zero that the raw field may
        // lack.
        members.emplace_back(Name(r + 4), static_cast<int>(U32At(r, 0)));
    }
    // The count comes from the members received, as the one in the sign may be older. Two members
    // make a packet of 8 + 2 * 28 = 64 bytes.
    room.currentCount = static_cast<int>(members.size());
    UIWindow* window = RoomWindow();
    // The list is cleared before members are added, or names from an earlier room would remain.
    Send(window, kClearMembers);
    Send(window, kSetRoom, Arg(&room));
    for (const auto& member : members) Send(window, kAddMember, Arg(member.first.c_str()), member.second);
    // Stored so that later arrivals and departures change the count of this room.
    m_chatRoomInfo = room;
}

// [2..3] current count  [4..27] name
void CGameMode::OnChatRoomMemberIn(const char* packet) {
    const std::string name = Name(packet + 4);
    UIWindow* window = RoomWindow();
    // The server's count replaces the old one instead of being added to, so a missed message does
    // not leave it wrong.
    m_chatRoomInfo.currentCount = I16At(packet, 2);
    Send(window, kSetRoom, Arg(&m_chatRoomInfo));
    Send(window, kAddMember, Arg(name.c_str()), 1);
    RoomLine(FillFormat(GetMsgString(179), {name}), 0x808000);
}

// [2..3] current count  [4..27] name  [28] reason (0 left, 1 put out)
void CGameMode::OnChatRoomMemberOut(const char* packet) {
    const std::string name = Name(packet + 4);
    // The user's own name means that the user is out, whatever the reason. The windows close and
    // no line is printed.
    if (name == g_session.GetPlayerName()) {
        windowMgr.DeleteWindow(WID_CHATROOM);
        windowMgr.DeleteWindow(WID_CHATROOMCHANGE);
        return;
    }
    // GetWindow may return null here, and Send then does nothing. The count is updated all the
    // same.
    UIWindow* window = windowMgr.GetWindow(WID_CHATROOM);
    m_chatRoomInfo.currentCount = I16At(packet, 2);
    Send(window, kSetRoom, Arg(&m_chatRoomInfo));
    Send(window, kRemoveMember, Arg(name.c_str()));
    const int reason = U8At(packet, 28);
    // Any other reason still removes the member but prints no line.
    if (reason <= 1) RoomLine(FillFormat(GetMsgString(reason == 0 ? 180 : 181), {name}), 0x80);
}

// [2..5] role  [6..29] name
void CGameMode::OnChatRoomMemberKind(const char* packet) {
    const std::string name = Name(packet + 6);
    // The role is handed to the window as received, and m_chatRoomInfo does not change.
    Send(RoomWindow(), kSetRole, Arg(name.c_str()), static_cast<std::intptr_t>(U32At(packet, 2)));
}
