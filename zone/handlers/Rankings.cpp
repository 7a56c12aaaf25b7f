// The top-ten ranking lists, the user's ranking points, the MVP notices and
// the number of users online: chat lines only, but for the MVP effect.
#include <cstdio>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "login/LoginMode.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

constexpr char kRankFooter[] = "===========================================";
constexpr std::uint32_t kMvpColour = 0xffff00;

struct RankList {
    const char* header;
    std::uint32_t headerColour, rowColour;
};

// Ten names of 24 bytes from offset 2, then ten u32 points from offset 242.
void RankingLines(const char* packet, const RankList& list) {
    ChatLine(list.header, list.headerColour, 0);
    for (int rank = 1; rank <= 10; ++rank) {
        const std::string name = FieldText(packet + 2 + 24 * (rank - 1), 24);
        char line[96];
        // Rank 10 loses the leading blank so the columns line up.
        std::snprintf(line, sizeof line, rank < 10 ? " [ %d ] %16s  :  %4d POINT" : "[ %d ] %16s  :  %4d POINT", rank,
                      name.c_str(), static_cast<int>(I32At(packet, 242 + 4 * (rank - 1))));
        ChatLine(line, list.rowColour, 0);
    }
    ChatLine(kRankFooter, list.headerColour, 0);
}

// [2..5] points gained  [6..9] points now
void RankPointLine(const char* packet, int msgId, std::uint32_t colour) {
    const std::string line = FillFormat(GetMsgString(msgId), {U32At(packet, 2), U32At(packet, 6)});
    ChatLine(line.c_str(), colour, 0);
}

// Each component of the header colour raised by the step, kept in 8 bits.
std::uint32_t RaisedColour(std::uint32_t colour, std::uint32_t step) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) out |= (((colour >> shift) + step) & 0xff) << shift;
    return out;
}

}  // namespace

void CGameMode::OnRankBlacksmith(const char* packet) {
    RankingLines(packet, {"========== BLACKSMITH RANK ============", 0x9b9b9b, 0xcdcdcd});
}

void CGameMode::OnRankAlchemist(const char* packet) {
    RankingLines(packet, {"=========== ALCHEMIST RANK =============", 0x9bcd9b, 0xcdffcd});
}

void CGameMode::OnRankKickfist(const char* packet) {
    RankingLines(packet, {"============ KICKFIST RANK =============", 0xcd9b9b, 0xffcdcd});
}

// [2..281] as the lists above  [282..283] ranking type
void CGameMode::OnRankByType(const char* packet) {
    RankList list{};
    std::uint32_t step = 50;
    switch (I16At(packet, 282)) {
    case 4050: list = {"============ TAIMING RANK ===============", 0x9b9bcd, 0}; break;
    case 4051:
        list = {"========== DEATHKNIGHT RANK ===========", 0x050505, 0};
        step = 150;
        break;
    case 4052: list = {"========== COLLECTOR RANK ===========", 0x9bcdcd, 0}; break;
    default: return;  // no header or colours for other types
    }
    list.rowColour = RaisedColour(list.headerColour, step);
    RankingLines(packet, list);
}

void CGameMode::OnRankPointBlacksmith(const char* packet) { RankPointLine(packet, 901, 0xcdcdcd); }
void CGameMode::OnRankPointAlchemist(const char* packet) { RankPointLine(packet, 902, 0xcdffcd); }
void CGameMode::OnRankPointKickfist(const char* packet) { RankPointLine(packet, 926, 0xffcdcd); }

// [2..9] as above  [10..11] ranking type
void CGameMode::OnRankPointByType(const char* packet) {
    switch (I16At(packet, 10)) {
    case 4050: RankPointLine(packet, 1189, 0xffcdcd); return;
    case 4051: RankPointLine(packet, 1209, 0xffcdcd); return;
    case 4052: RankPointLine(packet, 1264, 0xffcdcd); return;
    default: return;
    }
}

// [2..3] item id
void CGameMode::OnMvpItem(const char* packet) {
    ItemInfo item;
    item.SetItemId(U16At(packet, 2));
    const std::string line = std::string(GetMsgString(143)) + item.GetDisplayName() + GetMsgString(144);
    ShowChatWindow();
    ChatLine(line.c_str(), kMvpColour, 0);
}

// [2..5] experience
void CGameMode::OnMvpExp(const char* packet) {
    const std::string line = std::string(GetMsgString(145)) + std::to_string(U32At(packet, 2)) + GetMsgString(146);
    ShowChatWindow();
    ChatLine(line.c_str(), kMvpColour, 0);
}

// [2..5] actor id
void CGameMode::OnMvpEffect(const char* packet) {
    if (CGameActor* actor = FindNoticeActor(U32At(packet, 2))) actor->SendMsg(nullptr, AM_EFFECT_68, 0, 0, 0);
}

void CGameMode::OnMvpItemTooHeavy(const char*) {
    ShowChatWindow();
    ChatMsgLine(147, 0xff);
}

// [2..5] number of users; on service 3 only administrators see the number itself.
void CGameMode::OnUserCount(const char* packet) {
    const std::uint32_t users = U32At(packet, 2);
    const bool wordOnly = g_serviceType == 3 && !IsAdminAccount(static_cast<std::uint32_t>(g_session.m_userActorId));
    const std::string line =
        wordOnly ? std::string(PickMessageByThreshold(static_cast<int>(users))) : FillFormat(GetMsgString(178), {users});
    ShowChatWindow();
    ChatLine(line.c_str(), 0xffff, 0);
}
