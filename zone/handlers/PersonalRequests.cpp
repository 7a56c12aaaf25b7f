// Marriage, adoption and emergency requests to the user, the quiz and
// mission texts of the announcement balloon, and a target's stats.
#include <cstdio>
#include <string>

#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Shows requests, quiz and mission texts and a target's stats to the user. Marriage and adoption
// requests go through AskUser, which keeps the asker's ids on the mode and opens a yes/no window.
// Quiz and mission packets are first turned into a text by their kind and then shown through
// Balloon, missions adding an effect and sometimes a sound. The stats go to the chat as five
// formatted lines.
constexpr int kBalloonFontSize = 14;
constexpr int kMissionEffect = 543, kMissionResetEffect = 432;
// The bytes outside ASCII are written as escapes, so the path does not depend on the encoding of
// the source. The dot ends the last escape, as it is no hex digit.
constexpr char kMissionSound[] = "effect\\T_\xc7\xc7\xb8\xb5.wav";

void Balloon(CGameMode& mode, const std::string& text, std::uint32_t colour) {
    // An empty text is shown first merely to bring the balloon into being, because the font size
    // can only be set on one that exists. The real text follows once the size is right.
    if (!mode.LiveBroadcastBalloon()) mode.ShowBroadcastBalloon("", colour);
    if (mode.m_broadcastBalloon) mode.m_broadcastBalloon->SetFontSize(kBalloonFontSize);
    mode.ShowBroadcastBalloon(text.c_str(), colour);
}

// [2..5] account id  [6..9] character id  [10..33] name
void AskUser(CGameMode& mode, const char* packet, int windowId, int message) {
    // There is one pair of fields for both kinds of request, so a newer request replaces the ids
    // of an earlier one. They are stored even if no window can be made.
    mode.m_requestAccountId = U32At(packet, 2);
    mode.m_requestCharId = U32At(packet, 6);
    const std::string name = FieldText(packet + 10, 24);
    // The window gets the character id and a pointer to a local string, which is valid only until
    // this function returns.
    if (UIWindow* box = windowMgr.MakeWindow(windowId))
        box->SendMsg(nullptr, message, static_cast<std::intptr_t>(mode.m_requestCharId),
                     reinterpret_cast<std::intptr_t>(name.c_str()), 0);
}

std::string QuizText(int kind, int value) {
    // Holds five names only; LUK is the fallback below. Value 2 gives VIT, while 5 and also
    // anything out of range gives LUK.
    static const char* const kStats[] = {"STR", "AGI", "VIT", "INT", "DEX"};
    switch (kind) {
    // For this kind the value is a skill number and is turned into the skill's name.
    case 1: return FillFormat(GetMsgString(1192), {GetSkillNameFromScript(value)});
    case 2: return GetMsgString(1193);
    case 3: return GetMsgString(1194);
    case 4: return FillFormat(GetMsgString(1195), {value >= 0 && value <= 4 ? kStats[value] : "LUK"});
    case 5:
        // Texts 1196 to 1205 are the values 0 to 9; the ones after them mean other things.
        if (value >= 0 && value <= 9) return GetMsgString(1196 + value);
        // The last valid value is 9, text 1205; 10 would already reach 1206, the text of kind 11.
        return "???";
    // Kinds 11, 12 and 15 have fixed texts and ignore the value, as do 2 and 3.
    case 11: return GetMsgString(1206);
    case 12: return GetMsgString(1207);
    case 15: return GetMsgString(1208);
    default: return "???";
    }
}

}  // namespace

// Both requests have the same layout and differ only in the window opened and the message that
// fills it.
void CGameMode::OnMarriageRequest(const char* packet) { AskUser(*this, packet, WID_YESNO104, 90); }
void CGameMode::OnAdoptionRequest(const char* packet) { AskUser(*this, packet, WID_YESNO105, 91); }

// [2] value
void CGameMode::OnRequest119(const char* packet) {
    // The byte is passed on as signed, so 255 arrives at the window as -1.
    if (UIWindow* box = windowMgr.MakeWindow(WID_YESNO119))
        box->SendMsg(nullptr, 91, static_cast<std::int8_t>(U8At(packet, 2)), 0, 0);
}

// [2..3] kind  [4..5] value
void CGameMode::OnQuizBalloon(const char* packet) {
    const int kind = I16At(packet, 2);
    if (kind == 100) return;
    Balloon(*this, QuizText(kind, I16At(packet, 4)), 0xc8c8ff);
}

// [2..25] name  [26..29] value  [30] which (sun, moon, star; a percentage for kind 20)  [31] kind
void CGameMode::OnMissionBalloon(const char* packet) {
    std::string name = FieldText(packet + 2, 24);
    const std::uint32_t value = U32At(packet, 26);
    const int which = U8At(packet, 30), kind = U8At(packet, 31);
    CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    const auto effect = [player](int id) {
        if (player) player->LaunchEffect(id);
    };
    // Captures by reference, so it sees the job name put into name below, provided it is called
    // after that step.
    const auto placeText = [&](int firstMsg) {
        // Each group has three consecutive texts: from 837, which 2 gives 839. A 3 would already
        // be 840, the first text of the next kind, so it gives an empty string instead.
        if (which > 2) return std::string();
        return FillFormat(GetMsgString(firstMsg + which), {g_session.GetPlayerName(), name});
    };
    // For these two kinds an empty name means that the value is a job number, and the job's name
    // takes its place. With no name for the job the text is filled with an empty one.
    if ((kind == 10 || kind == 11) && name.empty()) {
        const char* jobName = g_session.GetJobResName(static_cast<int>(value));
        name = jobName ? jobName : "";
    }
    std::string text;
    switch (kind) {
    case 0: text = placeText(837); break;
    case 1: text = placeText(840); break;
    case 10: text = placeText(843); break;
    case 11: text = placeText(846); break;
    // Here which is a percentage and goes into the text as a number; the limit of 2 in placeText
    // does not apply.
    case 20: text = FillFormat(GetMsgString(927), {name, which}); break;
    case 21: text = FillFormat(GetMsgString(1190), {name}); break;
    case 22: {
        // A temporary item, needed only to turn the id into a name.
        ItemInfo item;
        item.SetItemId(static_cast<int>(value));
        text = FillFormat(GetMsgString(1265), {item.GetIdentifiedName()});
        break;
    }
    case 30: text = GetMsgString(1033); break;
    case 40: text = "Target HP : " + std::to_string(static_cast<std::int32_t>(value)); break;
    default: break;
    }
    // Called for unknown kinds too, with an empty text.
    Balloon(*this, text, 0xffc8c8);
    // Kinds 1 and 11 get effect and sound, 20 to 22 the effect alone and 30 its own effect; 0, 10
    // and 40 show only the text.
    if (kind == 1 || kind == 11) {
        effect(kMissionEffect);
        CSoundMgr::PlayWave(kMissionSound, 0.0f, -250.0f, 0.0f, 250.0f, 40.0f, 1.0f);
    } else if (kind == 20 || kind == 21 || kind == 22) {
        effect(kMissionEffect);
    } else if (kind == 30) {
        effect(kMissionResetEffect);
    }
}

// [2..13] STR, base STR, AGI, base AGI, VIT, base VIT, INT, base INT, DEX, base DEX, LUK, base LUK (u8)
// [14..40] i16: attack, refining, max and min magic attack, item and plus defence, magic and plus
// magic defence, hit, flee, perfect flee, (not read), attack speed, plus attack speed
void CGameMode::OnTargetStats(const char* packet) {
    // The twelve stat bytes are unsigned, the values from 14 on are signed 16-bit words; at is a
    // byte offset into the packet, not an index.
    const auto s = [packet](int at) { return static_cast<int>(U8At(packet, at)); };
    const auto v = [packet](int at) { return static_cast<int>(I16At(packet, at)); };
    // snprintf cuts a line off at 159 characters and never writes past its row.
    char lines[5][160];
    // Current values stand at the even offsets 2 to 12 and their base values one byte after each,
    // which the next line prints.
    std::snprintf(lines[0], sizeof lines[0],
                  "             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", s(2), s(4),
                  s(6), s(8), s(10), s(12));
    std::snprintf(lines[1], sizeof lines[1],
                  "standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", s(3), s(5), s(7),
                  s(9), s(11), s(13));
    // Not in packet order: attack speed is taken from 38 to join this line, and its plus value
    // from 40 joins the next. The word at 36 is skipped.
    std::snprintf(lines[2], sizeof lines[2],
                  "    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d", v(14), v(16),
                  v(18), v(20), v(38));
    std::snprintf(lines[3], sizeof lines[3],
                  "itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d", v(22), v(24),
                  v(26), v(28), v(40));
    std::snprintf(lines[4], sizeof lines[4], "hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d",
                  v(30), v(32), v(34));
    for (int i = 0; i < 5; ++i) ChatLine(lines[i], i % 2 == 0 ? 0xffff : 0xff37, 0);
}
