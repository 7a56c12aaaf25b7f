/*
 * Answers the AI hosts' questions from the live game and carries out their requests. Reads come
 * from the session or from actors looked up by id; writes go to the actor, the session or the
 * actor host. Actor calls go through Find, and an id it cannot resolve makes them return false or
 * do nothing. The object has no fields, so the hosts that use it share state only through the game
 * itself.
 */
#include "actor/npc/ActorAiWorld.h"

#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "app/script/Scheduler.h"
#include "platform/log/Trace.h"
#include "platform/file/Folder.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"

#include <algorithm>
#include <cstring>

namespace {

class CActorAiWorld : public CAiWorld {
public:
    std::uint32_t TickCount() override { return SystemTickMs(); }

    int Value(AiValue which) override {
        const CSession& s = g_session;
        switch (which) {
        case AiValue::kUserHp: return s.m_hp;
        case AiValue::kUserSp: return s.m_sp;
        case AiValue::kUserMaxHp: return s.m_maxHp;
        case AiValue::kUserMaxSp: return s.m_maxSp;
        case AiValue::kHomunHp: return s.m_homunHp;
        case AiValue::kHomunSp: return s.m_homunSp;
        case AiValue::kHomunMaxHp: return s.m_homunMaxHp;
        case AiValue::kHomunMaxSp: return s.m_homunMaxSp;
        case AiValue::kMercHp: return s.m_mercHp;
        case AiValue::kMercSp: return s.m_mercSp;
        case AiValue::kMercMaxHp: return s.m_mercMaxHp;
        case AiValue::kMercMaxSp: return s.m_mercMaxSp;
        case AiValue::kHomunValue69: return s.m_homunValue69;
        case AiValue::kMercValueE: return s.m_mercValueE;
        // The attack delay is element 7 of the stats array, for both kinds of companion.
        case AiValue::kHomunAttackDelay: return s.m_homunStats[7];
        case AiValue::kMercAttackDelay: return s.m_mercStats[7];
        case AiValue::kHomunPause: return s.m_homunHungerState;
        case AiValue::kMercPause: return s.m_mercPauseValue;
        case AiValue::kHomunId: return s.m_homunId;
        case AiValue::kMercId: return s.m_merId;
        case AiValue::kUserId: return s.m_userActorId;
        case AiValue::kTraceOn: return s.m_isTraceAI;
        }
        // Reached by a value that has no case above.
        return 0;
    }
    // The conditional yields the session field itself, so the 0 is stored there. Kind 0 is the
    // homunculus, and each other kind clears the mercenary's field.
    void ClearPause(int kind) override { (kind == 0 ? g_session.m_homunHungerState : g_session.m_mercPauseValue) = 0; }

    std::vector<std::uint32_t> ActorIds() override { return ActorHost().GetActorIds(); }

    bool GetActor(std::uint32_t id, AiActorInfo* out) override {
        CGameActor* actor = Find(id);
        // Returns before anything is written, so out keeps what the caller had in it.
        if (!actor) return false;
        out->id = id;
        out->job = actor->GetJob();
        out->state = actor->m_state;
        int subX = 0, subY = 0;
        // The position inside the cell is computed too, but only the cell is passed on.
        ActorHost().WorldToCellSub(actor->m_pos.x, actor->m_pos.z, &out->cellX, &out->cellY, &subX, &subY);
        out->targetId = actor->m_targetId;
        out->petMark = actor->m_petMark;
        out->objectType = actor->m_objectType;
        out->guildId = actor->GetGuildId();
        // One of the three options is enough to count as hidden, which the script functions use to
        // refuse targets.
        out->hidden = IsOptionHide(actor->m_option) || IsOptionHide2(actor->m_option) || IsOptionCloak(actor->m_option);
        out->motionFinished = actor->m_motionFinished != 0;
        out->isUser = actor == ActorHost().GetPlayer();
        return true;
    }
    void SetActorState(std::uint32_t id, int state) override {
        if (CGameActor* actor = Find(id)) actor->SetState(state);
    }
    void SetActorAction(std::uint32_t id, int action, int playMode) override {
        if (CGameActor* actor = Find(id)) actor->SetAction(action, 0, playMode);
    }
    bool TakeCommand(std::uint32_t id, int kind, bool reserved, std::int32_t out[6]) override {
        CGameActor* actor = Find(id);
        // Reserved and ordinary commands lie in separate records, and a missing actor is treated
        // like a missing record.
        std::int32_t* record = actor ? (reserved ? actor->GetAiResMsg(kind) : actor->GetAiMsg(kind)) : nullptr;
        if (!record) return false;
        std::copy(record, record + 6, out);
        // Clearing word 0 after the copy hands each command out once. The other five words stay as
        // they were. A later call still returns true, with command 0, until a new command is
        // stored.
        record[0] = 0;
        return true;
    }
    int SkillRange(int kind, int skillId) override {
        const auto& list = kind == 0 ? g_session.m_homunSkillList : g_session.m_merSkillList;
        for (const SkillInfo& skill : list)
            if (skill.m_skillId == skillId) return skill.m_attackRange;
        // A skill missing from the companion's list gets range 1 instead of an error.
        return 1;
    }
    bool IsPlayerJob(int job) override { return CSession::IsPlayerJobId(job); }
    // The leading :: is needed: without it the name would mean this method, which would call
    // itself without end.
    bool IsListedTargetSkill(int skillId) override { return ::IsListedTargetSkill(skillId); }
    bool IsPartyMember(std::uint32_t id) override { return g_session.IsPartyMember(static_cast<int>(id), true); }
    bool IsPvpMap() override { return ActorHost().IsPvpMap(); }
    bool IsFreeAttackMap() override { return ActorHost().IsFreeAttackMap(); }
    void SendPacket(const std::uint8_t* data, int length) override { ActorHost().SendPacket(data, length); }
    void SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        ActorHost().SendModeMsg(message, a, b, c);
    }
    // The text is passed as an argument and not as the format, so a percent sign in a script's
    // message is printed as it is.
    void DebugTrace(const char* text) override { Trace("%s", text); }
    void DebugOutput(const char* text) override { DebugText(text); }
    // The box runs frames in its loop, so it must not open inside the world's tick: the scheduler
    // opens it (the frames and keep-alives go on meanwhile).
    void ReportError(const char* caption, const char* text) override {
        // Both texts are copied into the job, because the caller's buffers can be gone when it
        // runs: the AI host passes a local string.
        CScheduler::GetInstance()->Add(0, CScheduler::kOnce, [title = std::string(caption), body = std::string(text)] {
            windowMgr.ErrorMsg(body.c_str(), 0, 1, 0, 0, title.c_str());
        });
    }
    std::string CurrentDirectory() override { return CurrentFolder(); }
    void LocalTime(int out[6]) override {
        LocalCivilTime(out);
    }

private:
    static CGameActor* Find(std::uint32_t id) {
        // The user's own id is answered with the player object, and other ids are looked up among
        // the actors. The session's id is cast first so that both sides compare as unsigned.
        if (id == static_cast<std::uint32_t>(g_session.m_userActorId)) return ActorHost().GetPlayer();
        return ActorHost().FindActor(id);
    }
};

CActorAiWorld g_gameAiWorld;

}  // namespace

CAiWorld& AiWorld() { return g_gameAiWorld; }
