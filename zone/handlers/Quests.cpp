// The user's quests: the list, hunt details, additions, hunt counts, active
// flags and removal; NPC quest marks, music played once and the check of the
// server's build options.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/config/MsgStringTable.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "session/Session.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

constexpr int kKindQuest = 18;
constexpr std::size_t kNameField = 24, kTargetSize = 30;
enum : int { kMsgNewQuest = 1374, kMsgHunted = 1610, kMsgQuestDeleted = 1611 };

void RefreshWindow(int id) {
    if (UIWindow* window = windowMgr.GetWindow(id)) window->Invalidate();
}

QuestInfo* FindQuest(int id) {
    for (QuestInfo& quest : g_session.m_questList)
        if (quest.questId == id) return &quest;
    return nullptr;
}

const char* QuestTitle(int id) {
    const char* title = GetQuestDisplayEntry(id).texts[0];
    return title ? title : "";
}

// The end date in the local time zone; hour and minute 0 for no end time.
void SetEndDate(QuestInfo& quest, std::uint32_t endTime) {
    const std::time_t t = static_cast<std::time_t>(endTime);
    const std::tm* local = std::localtime(&t);
    if (!local) return;
    quest.year = static_cast<std::uint16_t>(local->tm_year + 1900);
    quest.month = static_cast<std::uint16_t>(local->tm_mon + 1);
    quest.day = static_cast<std::uint16_t>(local->tm_mday);
    quest.hour = endTime == 0 ? 0 : static_cast<std::uint16_t>(local->tm_hour);
    quest.minute = endTime == 0 ? 0 : static_cast<std::uint16_t>(local->tm_min);
}

// [0..3] end time  [4..5] hunt count  then three targets of 30 bytes:
// [0..3] monster id  [4..5] count done  [6..29] monster name
void ReadHunts(QuestInfo& quest, const char* at) {
    SetEndDate(quest, U32At(at, 0));
    const int hunts = I16At(at, 4);
    quest.huntCount = static_cast<std::uint8_t>(hunts < 0 ? 0 : hunts > 3 ? 3 : hunts);
    for (int i = 0; i < quest.huntCount; ++i) {
        const char* target = at + 6 + static_cast<std::size_t>(i) * kTargetSize;
        quest.huntMonsterIds[i] = I32At(target, 0);
        quest.huntCounts[i] = static_cast<std::uint16_t>(I16At(target, 4));
        QuestHuntEntry& entry = quest.huntEntries[i];
        std::memset(entry.monsterName, 0, sizeof entry.monsterName);
        std::memcpy(entry.monsterName, target + 6, strnlen(target + 6, kNameField));
    }
}

}  // namespace

// [2..3] length  [4..7] (not read)  records of 5 bytes from 8: [0..3] quest id  [4] active
void CGameMode::OnQuestList(const char* packet) {
    constexpr std::size_t kHeader = 8, kRecord = 5;
    g_session.m_questList.clear();
    const std::size_t count = RecordCount(packet, kHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kHeader + i * kRecord;
        QuestInfo quest;
        quest.questId = I32At(r, 0);
        quest.active = U8At(r, 4);
        g_session.AddOrUpdateQuest(quest);
    }
    RefreshWindow(WID_QUEST);
}

// Records of 104 bytes from 8: [0..3] quest id  [4..7] start time  [8..] the hunts
void CGameMode::OnQuestHuntList(const char* packet) {
    constexpr std::size_t kHeader = 8, kRecord = 104;
    const std::size_t count = RecordCount(packet, kHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kHeader + i * kRecord;
        if (QuestInfo* quest = FindQuest(I32At(r, 0))) ReadHunts(*quest, r + 8);
    }
}

// [2..5] quest id  [6] active  [7..10] start time  [11..] the hunts
void CGameMode::OnQuestAdd(const char* packet) {
    const int id = I32At(packet, 2);
    if (FindQuest(id)) return;
    QuestInfo quest;
    quest.questId = id;
    quest.active = U8At(packet, 6);
    ReadHunts(quest, packet + 11);
    g_session.AddOrUpdateQuest(quest);
    RefreshWindow(WID_QUEST);
    windowMgr.MakeWindow(WID_QUESTBUTTON);
    ChatMsgLine(kMsgNewQuest, 0xffffff, 0);
    ChatMsgLine(kMsgNewQuest, 0xffff, kKindQuest);
}

// [2..3] length  [4..5] (not read)  records of 12 bytes from 6:
// [0..3] quest id  [4..7] monster id  [8..9] goal  [10..11] count done
void CGameMode::OnQuestHuntCount(const char* packet) {
    constexpr std::size_t kHeader = 6, kRecord = 12;
    const std::size_t count = RecordCount(packet, kHeader, kRecord);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = packet + kHeader + i * kRecord;
        QuestInfo* quest = FindQuest(I32At(r, 0));
        if (!quest) continue;
        const std::int32_t monster = I32At(r, 4);
        for (int t = 0; t < 3; ++t) {
            if (quest->huntMonsterIds[t] != monster) continue;
            const int done = I16At(r, 10);
            quest->huntCounts[t] = static_cast<std::uint16_t>(done);
            const std::string line = FillFormat(GetMsgString(kMsgHunted), {QuestTitle(quest->questId),
                                                quest->huntEntries[t].monsterName, done, I16At(r, 8)});
            ChatLine(line.c_str(), 0xffff, kKindQuest);
            break;
        }
    }
    // The detail window keeps copies of the counts: it takes them again.
    if (UIWindow* detail = windowMgr.GetWindow(WID_QUESTDETAIL)) detail->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
}

// [2..5] quest id  [6] active
void CGameMode::OnQuestActive(const char* packet) {
    if (QuestInfo* quest = FindQuest(I32At(packet, 2))) quest->active = U8At(packet, 6);
    RefreshWindow(WID_QUEST);
}

// [2..5] quest id
void CGameMode::OnQuestDelete(const char* packet) {
    const int id = I32At(packet, 2);
    for (auto it = g_session.m_questList.begin(); it != g_session.m_questList.end(); ++it) {
        if (it->questId != id) continue;
        g_session.m_questList.erase(it);
        ChatLine(FillFormat(GetMsgString(kMsgQuestDeleted), {QuestTitle(id)}).c_str(), 0xffff, kKindQuest);
        break;
    }
    RefreshWindow(WID_QUEST);
}

// [2..5] NPC id  [6..7] x  [8..9] y  [10..11] mark kind (0 none)  [12..13] mark state
void CGameMode::OnNpcQuestMark(const char* packet) {
    const std::int16_t kind = I16At(packet, 10);
    NpcMark& mark = m_npcMarks[U32At(packet, 2)];
    mark.values[0] = kind != 0 ? I16At(packet, 6) : -1;
    mark.values[1] = kind != 0 ? I16At(packet, 8) : -1;
    mark.values[2] = kind;
    mark.values[3] = I16At(packet, 12);
}

// [2..25] music name without folder and extension
void CGameMode::OnEventBgm(const char* packet) {
    if (!g_session.isBgmOn) return;
    const std::string file = "bgm\\" + std::string(packet + 2, strnlen(packet + 2, kNameField)) + ".mp3";
    CSoundMgr::PlayBgm(file.c_str(), 1);
    m_bgmRestartPending = 1;
}

// [2..3] length  [4..7] the server's define flags (bit 0, bit 1)
void CGameMode::OnDefineCheck(const char* packet) {
    const std::uint32_t flags = U32At(packet, 4);
    int code = 0;
    const char* name = "ok";
    if (!(flags & 1)) code = 1, name = "__BROADCASTING_SPECIAL_ITEM_OBTAIN";
    else if (!(flags & 2)) code = 2, name = "RENEWAL_ADD_2";
    if (code == 0) return;
    char text[260];
    std::snprintf(text, sizeof text, "*** define mismatch found ... (%s)(0x%08X)", name, static_cast<unsigned>(code));
    // The window manager's box: the game's frames go on while it waits.
    windowMgr.ErrorMsg(text, 0, 1, 0, 0, "DEFINE MISMATCH FOUND");
}
