// The handler fixture with effects that exist: each launched effect is a
// recording object "E<id>" kept for the whole test program, so carriers can
// find and end it, and actors that pass AM_END_EFFECT on to their carrier.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/zone/HandlerFixture.h"

namespace zonetest {

// "E<id>.<message>:<v1>,<v2>"; the vector's first component for AM_SET_TARGET_POS.
class KeptEffect : public CSceneObject {
public:
    explicit KeptEffect(int id) : m_effectId(id) {}
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t) override {
        const std::string first = message == AM_SET_TARGET_POS
                                      ? std::to_string(static_cast<int>(reinterpret_cast<const C3dVector*>(v1)->x))
                                      : std::to_string(v1);
        Add("E" + std::to_string(m_effectId) + "." + std::to_string(message) + ":" + first + "," + std::to_string(v2));
        return 0;
    }
    int m_effectId;
};

class KeptEffectHost : public RecHost {
public:
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        RecHost::CreateEffect(owner, effectId, offset);
        Kept().push_back(std::make_unique<KeptEffect>(effectId));
        return Kept().back().get();
    }
    void AddWorldObject(CSceneObject*) override {}  // kept above: carriers may still point at them

private:
    static std::vector<std::unique_ptr<CSceneObject>>& Kept() {
        static std::vector<std::unique_ptr<CSceneObject>> kept;
        return kept;
    }
};

// An actor whose carried effects end as a real actor's do.
template <class Base>
class EndingRec : public Rec<Base> {
public:
    using Rec<Base>::Rec;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override {
        Rec<Base>::SendMsg(sender, message, v1, v2, v3);
        if (message == AM_END_EFFECT) CEffectCarrier::SendMsg(sender, message, v1, v2, v3);
        return 0;
    }
};

class LiveEffectFixture : public HandlerFixture {
public:
    void SetUp() override {
        HandlerFixture::SetUp();
        SetActorHost(&m_liveHost);
        // The user player of the base fixture, replaced by one whose effects end.
        CWorld* world = m_mode.GetWorld();
        world->m_objects.remove(m_user);
        delete m_user;
        m_liveUser = new EndingRec<CUserPlayer>("U");
        m_liveUser->m_id = kUserId;
        world->m_objects.push_back(m_liveUser);
        world->m_player = m_liveUser;
        m_user = m_liveUser;
    }
    void TearDown() override {
        HandlerFixture::TearDown();
        SetActorHost(nullptr);
    }
    // A player actor for a player job, else a plain game actor.
    CGameActor* AddLiveActor(std::uint32_t id, int job) {
        const std::string tag = "A" + std::to_string(id);
        CGameActor* actor = CGameActor::IsPlayerJob(job) ? static_cast<CGameActor*>(new EndingRec<CPlayerActor>(tag))
                                                         : new EndingRec<CGameActor>(tag);
        actor->m_id = id;
        actor->m_baseJob = job;
        m_mode.GetWorld()->m_objects.push_back(actor);
        m_mode.GetWorld()->m_actors.push_back(actor);
        return actor;
    }

    KeptEffectHost m_liveHost;
    EndingRec<CUserPlayer>* m_liveUser = nullptr;
};

}  // namespace zonetest
