// The party: making and leaving it, invitations, the member list, HP and map
// marks of members, guild member marks; the party's options and leader, what
// members picked up or broke, and the party-booking board.
#include <cstring>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/PartyBooking.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/community/UIPartyBookingWnd.h"
#include "wnd/social/UIYesNo35Wnd.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Turns party, guild mark and booking packets into session state, window updates and chat lines. A
// handler reads its fields at fixed offsets, writes them to g_session, and then has the window
// that displays them redraw, so storing has to come before redrawing. Members are keyed by account
// id in the session, on the map marks (through the MM_ messages to the mode) and among the world's
// actors. The booking handlers work instead on g_session.m_partyBookingList and the booking
// windows. An unknown result code mostly falls through without a message.
constexpr std::size_t kNameField = 24, kMapField = 16;
constexpr std::uint32_t kOptionColour = 0x00ffff;
enum : int { kKindParty = 11, kKindPickup = 8, kKindDamage = 12 };

// A name that fills its whole field has no terminating zero, so the scan stops at n: 24 letters in
// a 24-byte field give all 24.
std::string Field(const char* at, std::size_t n) { return std::string(at, strnlen(at, n)); }
// Unsigned, to compare directly with ids read by U32At.
std::uint32_t UserId() { return static_cast<std::uint32_t>(g_session.m_userActorId); }

void Line(const char* text, std::uint32_t colour, int kind = 0) { ChatLine(text, colour, kind); }
void ShownMsgLine(int msgId, std::uint32_t colour) {
    ShowChatWindow();
    ChatMsgLine(msgId, colour);
}
void ErrorBox(const char* text) { windowMgr.ErrorMsg(text, 0, 1, 0, 0, "message"); }
// Does nothing while the window is closed, so handlers may call it without checking first.
void RedrawWindow(int id) {
    if (UIWindow* window = windowMgr.GetWindow(id)) window->Invalidate();
}

// The map name without its last three characters, so "x.gat" and "x.rsw" agree.
std::string MapStem(const std::string& name) { return name.size() < 3 ? std::string() : name.substr(0, name.size() - 3); }

// Puts the wire values into the session's record unchanged: role 0 is the leader, state 1 is
// offline. OnPartyList and ReadMemberInfo both build their members here, so a new field needs
// setting in one place only.
GroupMemberInfo MemberRecord(std::uint32_t id, const std::string& name, const std::string& map, int role,
                             int state) {
    GroupMemberInfo member;
    member.valid = 1;
    member.accountId = static_cast<std::int32_t>(id);
    member.name = name;
    member.mapName = map;
    member.role = role;
    member.offline = state;
    return member;
}

// Takes message table numbers, not texts; OptionLine(291, 292, 287) joins those three texts as
// "group - setting : value".
std::string OptionLine(int groupText, int settingText, int valueText) {
    return FormatToString("%s - %s : %s", GetMsgString(groupText), GetMsgString(settingText), GetMsgString(valueText));
}

// The caller must make sure that PartyBookingAd::kSize bytes can be read at this address.
PartyBookingAd ReadAd(const char* at) {
    PartyBookingAd ad;
    PartyBookingAd::Read(reinterpret_cast<const std::uint8_t*>(at), PartyBookingAd::kSize, ad);
    return ad;
}

}  // namespace

// Only touches an actor that exists in the world at this moment; for a member out of sight, or
// with no world loaded, the call has no effect and is not remembered.
void CGameMode::SetActorTracked(std::uint32_t id, bool tracked) {
    if (CGameActor* actor = m_world ? m_world->FindActor(id) : nullptr) actor->SetTracked(tracked ? 1 : 0);
}

// [2] result: 0 made, 1 the name exists, 2 already in a party, 3 not on this map
void CGameMode::OnPartyMakeAck(const char* packet) {
    ShowChatWindow();
    switch (U8At(packet, 2)) {
    case 0:
        ChatMsgLine(77, 0xffff00);
        // This is the same window that ShowMemberHp sends members' HP to.
        windowMgr.MakeWindow(WID_MESSENGERGROUP);
        return;
    case 1: ChatMsgLine(78, 0xff); return;
    case 2: ChatMsgLine(79, 0xff); return;
    case 3: ChatMsgLine(1387, 0xff); return;
    default: return;
    }
}

// [2..3] length  [4..27] party name  records of 46 bytes from 28:
// [0..3] account id  [4..27] name  [28..43] map  [44] role (0 leader)  [45] state (1 offline)
void CGameMode::OnPartyList(const char* packet) {
    // The header is 2 bytes of packet id, 2 of length and 24 of name; a record is 4 + 24 + 16 + 1
    // + 1. A packet of 120 bytes thus carries two members: 28 + 2 * 46.
    constexpr std::size_t kHeader = 28, kRecord = 46;
    // The packet carries the whole list. The loop below only adds or updates, so without this step
    // members no longer in the party would stay.
    g_session.ClearParty();
    g_session.m_partyName = Field(packet + 4, kNameField);
    const std::size_t count = RecordCount(packet, kHeader, kRecord);
    if (count == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kHeader + i * kRecord;
        const std::uint32_t id = U32At(r, 0);
        const int role = U8At(r, 44);
        if (id == UserId() && role == 0) g_session.m_isPartyLeader = 1;
        g_session.AddOrUpdatePartyMember(
            MemberRecord(id, Field(r + 4, kNameField), Field(r + 28, kMapField), role, U8At(r, 45)));
    }
    // Once after the loop, so the window is rebuilt a single time with the complete list.
    g_session.RefreshMessengerWndParty();
}

// 0x00fd: [2..25] name  [26] result;  0x02c5: [2..25] name  [26..29] result
void CGameMode::OnPartyInviteResult(const char* packet) {
    const std::string name = Field(packet + 2, kNameField);
    // One handler serves both packet ids, and the id decides the width of the result. The shorter
    // packet ends after byte 26, so reading four bytes from it would run past its end.
    const std::uint32_t result = U16At(packet, 0) == 0x02c5 ? U32At(packet, 26) : U8At(packet, 26);
    ShowChatWindow();
    switch (result) {
    case 0: ChatMsgLine(80, 0xff); return;
    case 1: ChatMsgLine(81, 0xff); return;
    case 2: ChatMsgLine(82, 0xffff00); return;
    case 3: ChatMsgLine(83, 0xff); return;
    case 4: ChatMsgLine(608, 0xff); return;
    case 5: ChatMsgLine(1324, 0xff); return;
    case 7: ChatMsgLine(71, 0xff); return;
    // The only result whose text names the invited player; 6 and anything above 8 print nothing.
    case 8: Line(FillFormat(GetMsgString(1388), {name}).c_str(), 0xff); return;
    default: return;
    }
}

// [2..5] party id  [6..29] party name
void CGameMode::OnPartyInvitation(const char* packet) {
    // Stored before the window is made, because the window is handed a pointer into this very
    // string. That pointer holds only until m_partyName is next changed.
    g_session.m_partyName = Field(packet + 6, kNameField);
    if (UIWindow* invitation = windowMgr.MakeWindow(WID_YESNO35))
        invitation->SendMsg(nullptr, UIYesNo35Wnd::UM_SETINVITER, U32At(packet, 2),
                            reinterpret_cast<std::intptr_t>(g_session.m_partyName.c_str()), 0);
}

namespace {

// [2..5] account id  [6..9] role  [14] state  [15..38] party name  [39..62] name  [63..78] map
// (0x01e9: [79] item pickup  [80] item share). Gives the member's record.
GroupMemberInfo ReadMemberInfo(CGameMode& mode, const char* packet, bool untrack) {
    // Shared by both member packets, whose first 79 bytes have the same layout. Besides giving the
    // record it has side effects: it stores the party name, may set the leader flag and may remove
    // the member's map mark. Adding the record to the session is left to the caller.
    const std::uint32_t id = U32At(packet, 2);
    const int role = static_cast<int>(U32At(packet, 6));
    const int state = U8At(packet, 14);
    g_session.m_partyName = Field(packet + 15, kNameField);
    GroupMemberInfo member = MemberRecord(id, Field(packet + 39, kNameField), Field(packet + 63, kMapField), role, state);
    // The user's own record never removes a mark; it only matters for the leader flag.
    if (id == UserId()) {
        if (role == 0) g_session.m_isPartyLeader = 1;
    } else if (state == 1 || MapStem(member.mapName) != MapStem(mode.m_mapName)) {
        // An offline member, or one on another map, has no place on this map. Names are compared
        // by stem because the two sides may carry different extensions: "x.gat" against "x.rsw"
        // counts as the same map.
        mode.SendMsg(MM_DEL_PARTY_POS, static_cast<std::intptr_t>(id), 0, 0);
        if (untrack) mode.SetActorTracked(id, false);
    }
    return member;
}

}  // namespace

void CGameMode::OnPartyMemberInfo(const char* packet) {
    g_session.AddOrUpdatePartyMember(ReadMemberInfo(*this, packet, false));
    g_session.RefreshMessengerWndParty();
}

void CGameMode::OnPartyMemberInfo2(const char* packet) {
    const GroupMemberInfo member = ReadMemberInfo(*this, packet, true);
    // Both bytes are reduced to 0 or 1 here, whereas OnPartyOptionsChange stores them as they
    // arrive.
    g_session.m_partyItemShare = U8At(packet, 80) != 0;
    g_session.m_partyItemPickup = U8At(packet, 79) != 0;
    g_session.AddOrUpdatePartyMember(member);
    g_session.RefreshMessengerWndParty();
    SetActorTracked(static_cast<std::uint32_t>(member.accountId), true);
}

// [2..5] account id  [6..29] name  [30] kind (0 left, 1 put out)
void CGameMode::OnPartyMemberLeft(const char* packet) {
    const std::string name = Field(packet + 6, kNameField);
    const int kind = U8At(packet, 30);
    // Must run before RemovePartyMember: the id is found by name in the member list, and the entry
    // has to be there still.
    SendMsg(MM_DEL_PARTY_POS, g_session.GetPartyMemberIdByName(name.c_str()), 0, 0);
    if (kind == 0 || kind == 1) g_session.RemovePartyMember(name.c_str());
    // The user is recognised by name here, not by account id. When it is the user who left,
    // everything belonging to the party goes: leader flag, members, party name, all map marks, and
    // the settings and memorial dungeon windows.
    if (name == g_session.GetPlayerName()) {
        g_session.m_isPartyLeader = 0;
        g_session.ClearParty();
        g_session.m_partyName.clear();
        ShownMsgLine(84, 0xffff00);
        windowMgr.DeleteWindow(WID_PARTYSETTING);
        SendMsg(MM_CLEAR_PARTY_POS, 0, 0, 0);
        if (windowMgr.GetWindow(WID_MEMORIALDUN)) windowMgr.DeleteWindow(WID_MEMORIALDUN);
    }
    g_session.RefreshMessengerWndParty();
    // Takes the id from the packet, since the member can no longer be looked up in the list.
    SetActorTracked(U32At(packet, 2), false);
}

namespace {

// Feeds two displays that do not depend on each other: the gauge at the actor and the entry in the
// messenger window. A member out of sight has no actor but still gets the entry updated, and a
// closed window does not stop the gauge.
void ShowMemberHp(CGameMode& mode, std::uint32_t id, int hp, int maxHp) {
    if (CGameActor* actor = mode.GetWorld() ? mode.GetWorld()->FindActor(id) : nullptr)
        actor->SendMsg(nullptr, AM_SHOW_DUAL_GAUGE, hp, maxHp, 0);
    if (UIWindow* messenger = windowMgr.GetWindow(WID_MESSENGERGROUP))
        messenger->SendMsg(nullptr, 6, WID_MESSENGERGROUP, static_cast<std::intptr_t>(id), hp, maxHp);
}

}  // namespace

// [2..5] account id  [6..7] HP  [8..9] maximum HP
void CGameMode::OnPartyMemberHp(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    // An id that is the user's own mercenary is not treated as a party member; the 0x080e handler
    // below makes the wider companion check instead.
    if (g_session.IsOwnMercenary(static_cast<int>(id))) return;
    // HP is 16 bits wide in this packet; 0x080e carries the same pair in 32 bits.
    ShowMemberHp(*this, id, I16At(packet, 6), I16At(packet, 8));
}

// [2..5] account id  [6..9] HP  [10..13] maximum HP
void CGameMode::OnPartyMemberHp2(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    if (g_session.IsOwnCompanion(static_cast<int>(id))) return;
    ShowMemberHp(*this, id, I32At(packet, 6), I32At(packet, 10));
}

// [2..5] account id  [6..7] x  [8..9] y
void CGameMode::OnPartyMemberPos(const char* packet) {
    // The mark is keyed by account id, the same key with which MM_DEL_PARTY_POS takes it away
    // again.
    SendMsg(MM_SET_PARTY_POS, static_cast<std::intptr_t>(U32At(packet, 2)), I16At(packet, 6), I16At(packet, 8));
}

void CGameMode::OnGuildMemberPos(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    // The user's own position is dropped, so no guild mark is set for the user.
    if (id != UserId()) SendMsg(MM_SET_GUILD_POS, static_cast<std::intptr_t>(id), I16At(packet, 6), I16At(packet, 8));
}

// [6..9] account id  [10..25] map
void CGameMode::OnGuildMemberMap(const char* packet) {
    const std::uint32_t id = U32At(packet, 6);
    // Compares the whole name, extension included, unlike the stem comparison used for party
    // members.
    if (Field(packet + 10, kMapField) != m_mapName) {
        SendMsg(MM_DEL_GUILD_POS, static_cast<std::intptr_t>(id), 0, 0);
        SetActorTracked(id, false);
    } else {
        // Only the actor is tracked here; the mark itself comes from OnGuildMemberPos, which
        // brings the coordinates.
        SetActorTracked(id, true);
    }
}

// [2..5] experience sharing (0, 1, 2)
void CGameMode::OnGroupInfoChange(const char* packet) {
    const std::uint32_t value = U32At(packet, 2);
    g_session.m_partyExpShare = static_cast<int>(value);
    // The new value is already in the session, so an open settings window redraws with it.
    if (UIWindow* settings = windowMgr.GetWindow(WID_PARTYSETTING)) settings->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    ShowChatWindow();
    std::string text;
    if (value == 0) text = OptionLine(291, 292, 287);
    else if (value == 1) text = OptionLine(291, 292, 288);
    else if (value == 2) text = FormatToString("%s", GetMsgString(373));
    // A value above 2 has been stored but has no text, and so prints no line.
    if (!text.empty()) Line(text.c_str(), kOptionColour, kKindParty);
}

// [2..5] experience sharing  [6] item pickup  [7] item distribution
void CGameMode::OnPartyOptionsChange(const char* packet) {
    const std::uint32_t exp = U32At(packet, 2);
    const int pickup = U8At(packet, 6), share = U8At(packet, 7);
    g_session.m_partyExpShare = static_cast<int>(exp);
    // Pickup and distribution are kept as raw bytes; the checks below on 0 and 1 affect only which
    // lines are printed.
    g_session.m_partyItemPickup = pickup;
    g_session.m_partyItemShare = share;
    if (UIWindow* settings = windowMgr.GetWindow(WID_PARTYSETTING)) settings->SendMsg(nullptr, UM_REDRAW, 0, 0, 0);
    ShowChatWindow();
    // Up to three lines, one for each option whose value is known. Options 1, 0, 1 print
    // 291-292-288, 291-293-287 and 291-738-288.
    std::vector<std::string> lines;
    if (exp == 0) lines.push_back(OptionLine(291, 292, 287));
    else if (exp == 1) lines.push_back(OptionLine(291, 292, 288));
    else if (exp == 2)
        lines.push_back(FormatToString("%s - %s : %s(%s)", GetMsgString(291), GetMsgString(292), GetMsgString(287),
                                       GetMsgString(1535)));
    // The two settings share text 287 for 0 but differ for 1: 290 for pickup, 288 for
    // distribution.
    if (pickup <= 1) lines.push_back(OptionLine(291, 293, pickup == 0 ? 287 : 290));
    if (share <= 1) lines.push_back(OptionLine(291, 738, share == 0 ? 287 : 288));
    for (const std::string& line : lines) Line(line.c_str(), kOptionColour, kKindParty);
}

// [2..5] former leader  [6..9] new leader
void CGameMode::OnPartyLeaderChanged(const char* packet) {
    const std::uint32_t former = U32At(packet, 2), leader = U32At(packet, 6);
    const GroupMemberInfo member = g_session.GetPartyMemberById(static_cast<int>(leader));
    // An account id of 0 marks a leader who is not in the member list; the flags and the leader
    // state then stay as they were.
    if (member.accountId == 0) return;
    // The flag has the meaning of a role: 1 ordinary member, 0 leader. The former leader is
    // written first, so if both ids were the same the member would end up as leader.
    g_session.SetPartyMemberFlag(static_cast<int>(former), 1);
    g_session.SetPartyMemberFlag(static_cast<int>(leader), 0);
    // Assigned both ways, so a user who hands over the lead loses the flag as well as a new leader
    // gaining it.
    g_session.m_isPartyLeader = leader == UserId() ? 1 : 0;
    Line(FillFormat(GetMsgString(1552), {member.name}).c_str(), kOptionColour, kKindParty);
    g_session.RefreshMessengerWndParty();
}

// [2..5] member  [6..7] item id  [8] identified  [9] damaged  [10] refine  [11..18] cards
// [19..20] location  [21] type
void CGameMode::OnPartyItemPickupNotice(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    const GroupMemberInfo member = g_session.GetPartyMemberById(static_cast<int>(id));
    // The user's own pickups are not announced here, and neither are those of an id that is not in
    // the member list.
    if (id == UserId() || member.accountId == 0) return;
    ItemInfo item;
    item.m_itemType = U8At(packet, 21);
    item.m_location = U16At(packet, 19);
    item.SetItemId(U16At(packet, 6));
    // Four card words of two bytes each, at 11, 13, 15 and 17.
    for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(packet, 11 + 2 * c);
    item.m_isIdentified = U8At(packet, 8);
    item.m_isDamaged = U8At(packet, 9);
    item.m_refiningLevel = U8At(packet, 10);
    // Asked for last, once refine level, cards and the other fields are filled in.
    const std::string name = item.GetDisplayName();
    Line(FillFormat(GetMsgString(1276), {member.name, name}).c_str(), 0xffff00, kKindPickup);
}

// [2..3] location bits  [4..7] owner
void CGameMode::OnEquipDamagedNotice(const char* packet) {
    const std::uint32_t location = U16At(packet, 2), owner = U32At(packet, 4);
    if (location == 0) return;
    std::string text;
    if (owner == UserId()) {
        int first = -1, second = -1, third = -1;
        // The location bits may cover several slots; only the first index is used. It stays -1
        // when no slot matches, which gives the blank item below and no message.
        CSession::GetEquipSlotIndices(location, &first, &second, &third);
        const ItemInfo item = first >= 0 ? g_session.GetEquipSlotItem(first) : ItemInfo();
        if (!item.m_itemName.empty() && item.GetItemId() != 0)
            text = FillFormat(GetMsgString(1300), {item.GetDisplayName()});
    } else {
        // Compares the whole word and does not test single bits: exactly 2 or 32 gives text 1302,
        // exactly 16 gives 1303, and any other value fills the part with nothing.
        const char* part = location == 2 || location == 32 ? GetMsgString(1302) : location == 16 ? GetMsgString(1303) : "";
        const GroupMemberInfo member = g_session.GetPartyMemberById(static_cast<int>(owner));
        if (member.accountId != 0) text = FillFormat(GetMsgString(1301), {member.name, part});
    }
    // Reached with no text when the user's slot is empty or the owner is not a known member; the
    // chat window is then not opened either.
    if (text.empty()) return;
    ShowChatWindow();
    Line(text.c_str(), 0x0000ff, kKindDamage);
}

// [2..3] result (0 registered)
void CGameMode::OnBookingRegisterResult(const char* packet) {
    if (U16At(packet, 2) != 0) {
        ErrorBox("파티등록실패");
        return;
    }
    // Recorded on success only, in milliseconds of the system tick.
    g_session.m_partyBookingRegTime = SystemTickMs();
    auto* recruit = dynamic_cast<UIPartyBookingWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKING));
    auto* reg = dynamic_cast<UIPartyBookingRegWnd*>(windowMgr.GetWindow(WID_PARTYBOOKINGREG));
    // The casts give null when a window is missing. If the registration window has been closed
    // meanwhile, the wanted jobs are not carried over.
    if (!recruit || !reg) return;
    // Has to come before DeleteWindow, because the jobs live in the registration window's own
    // record.
    UIPartyBookingWnd::SetRecruitJobs(reg->m_regRecord.jobs);
    windowMgr.DeleteWindow(WID_PARTYBOOKINGREG);
}

// [2..3] length  [4] more results  advertisements of 48 bytes from 5
void CGameMode::OnBookingSearchResult(const char* packet) {
    constexpr std::size_t kHeader = 5;
    // Set even if the list window has been closed; the results themselves are then dropped.
    g_session.m_partyBookingList.m_searched = 1;
    if (!windowMgr.GetWindow(WID_PARTYBOOKINGLIST)) return;
    const std::size_t count = RecordCount(packet, kHeader, PartyBookingAd::kSize);
    if (count == 0) {
        ErrorBox("검색된 조건의 리스트가 없습니다.");
        // SetSearchResults is not called on this branch, so the flag for further results has to be
        // cleared by hand.
        g_session.m_partyBookingList.m_moreResults = 0;
    } else {
        std::vector<PartyBookingAd> ads;
        // Advertisements follow each other without gaps: the first starts at byte 5, the second at
        // 53, the third at 101.
        for (std::size_t i = 0; i < count; ++i) ads.push_back(ReadAd(packet + kHeader + i * PartyBookingAd::kSize));
        g_session.m_partyBookingList.SetSearchResults(ads, U8At(packet, 4));
    }
    RedrawWindow(WID_PARTYBOOKINGLIST);
}

// [2..3] result: 0 and 1 deleted, 2 failed, 3 no such advertisement
void CGameMode::OnBookingDeleteResult(const char* packet) {
    switch (U16At(packet, 2)) {
    case 0:
    case 1: windowMgr.DeleteWindow(WID_PARTYBOOKING); return;
    // The advertisement still stands after this failure, so its window stays open; with result 3
    // there is none left and the window is closed.
    case 2: ErrorBox("광고삭제에 실패했습니다."); return;
    case 3:
        ErrorBox("조건에 맞는 광고가 없어 실패했습니다.");
        windowMgr.DeleteWindow(WID_PARTYBOOKING);
        return;
    default: return;
    }
}

void CGameMode::OnBookingNewAd(const char* packet) {
    // One advertisement right after the packet id: 2 + 48 bytes make the 50 given in the dispatch
    // row.
    g_session.m_partyBookingList.OnNewAd(ReadAd(packet + 2));
    RedrawWindow(WID_PARTYBOOKINGLIST);
}

// [2..5] advertisement id  [6..17] six wanted job words
void CGameMode::OnBookingAdJobs(const char* packet) {
    std::int16_t words[6];
    // The words lie at 6, 8, 10, 12, 14 and 16, which ends the packet at 18 bytes.
    for (int i = 0; i < 6; ++i) words[i] = I16At(packet, 6 + 2 * static_cast<std::size_t>(i));
    g_session.m_partyBookingList.UpdateAdJobs(static_cast<int>(U32At(packet, 2)), words);
    RedrawWindow(WID_PARTYBOOKINGLIST);
}

void CGameMode::OnBookingAdDeleted(const char* packet) {
    g_session.m_partyBookingList.RemoveAd(static_cast<int>(U32At(packet, 2)));
    RedrawWindow(WID_PARTYBOOKINGLIST);
}
