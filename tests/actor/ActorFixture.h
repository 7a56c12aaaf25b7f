// A host that records what scene objects ask of the game mode, a fake clock,
// and sprite files written by the format writers into the data folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/GameActor.h"
#include "actor/world/AttachedSprite.h"
#include "engine/math/Trig.h"
#include "platform/file/Folder.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "tests/support/DiskFile.h"
#include "tests/support/FakeClock.h"
#include "tools/writers/SpriteWriter.h"

// One message to the game mode. The arguments are kept as plain integers, so a pointer among them
// is recorded as an address and what it pointed to is not saved.
struct ModeMsgRecord {
    int message;
    std::intptr_t a, b, c;
};

// Needed to compare recorded messages, alone or in vectors, with EXPECT_EQ.
inline bool operator==(const ModeMsgRecord& x, const ModeMsgRecord& y) {
    return x.message == y.message && x.a == y.a && x.b == y.b && x.c == y.c;
}

// An effect that remembers what its carrier told it.
struct FakeEffect : CSceneObject {
    int id = 0;
    C3dVector offset;
    std::vector<int> received;
    // Keeps the message number only; sender and values are dropped, and the answer is 0 whatever
    // was asked.
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t, std::intptr_t, std::intptr_t) override {
        received.push_back(message);
        return 0;
    }
};

// Stands in for the game mode behind the actors. Questions are answered from public fields that a
// test sets beforehand, and orders are appended to public vectors, in the order of the calls, for
// the test to read afterwards. Nothing is drawn, played or sent. A method not overridden here
// keeps the behaviour of CNullActorHost.
class FakeActorHost : public CNullActorHost {
public:
    // Registers itself as the host for the whole program, so only one can be in use at a time, and
    // it must exist before an actor asks its host for anything.
    FakeActorHost() { SetActorHost(this); }
    // Runs before the members are destroyed, so the objects still in the world list die when no
    // host is registered any more.
    ~FakeActorHost() override { SetActorHost(nullptr); }

    float GetViewHeading() override { return heading; }
    float GetViewLatitude() override { return latitude; }
    std::intptr_t SendModeMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        modeMsgs.push_back({message, a, b, c});
        return 0;
    }
    // An id that was not entered gives null. The map does not own the actors; a test keeps them
    // alive as long as they are listed.
    CGameActor* FindActor(std::uint32_t id) override {
        const auto it = actors.find(id);
        return it == actors.end() ? nullptr : it->second;
    }
    CGameActor* GetPlayer() override { return player; }
    // The ground is flat: one height for every position.
    float GetGroundHeight(float, float) override { return ground; }
    // Takes ownership, so the object has to come from new and may not be deleted elsewhere.
    void AddWorldObject(CSceneObject* object) override { objects.emplace_back(object); }
    // The id is recorded at once, but the effect is not yet in the world list. Until it is handed
    // to AddWorldObject it belongs to whoever asked for it.
    CSceneObject* CreateEffect(CEffectCarrier*, int effectId, const C3dVector& at) override {
        auto* effect = new FakeEffect;
        effect->id = effectId;
        effect->offset = at;
        launched.push_back(effectId);
        return effect;
    }
    bool ShowEffects() override { return showEffects; }
    // The name is copied into a string and so must not be null.
    void PlayWave(const char* fileName, const C3dVector&) override { waves.push_back(fileName); }
    void ClearUseItemPending() override { ++useItemCleared; }
    bool IsFreeAttackMap() override { return freeAttack; }
    bool PickOrderFlagsEqual() override { return flagsEqual; }
    int GetUserGuildId() override { return userGuild; }
    void LeaveFadingCopy(const CGameActor&) override { ++fadingCopies; }
    std::string GetActorName(std::uint32_t id) override {
        const auto it = names.find(id);
        return it == names.end() ? std::string() : it->second;
    }
    void AddChatLine(const char* text, std::uint32_t colour, int type) override {
        chatLines.push_back({text, colour, type});
    }
    bool HidesNumbers() override { return hidesNumbers; }
    bool ShowsPartyMarks() override { return partyMarks; }
    void OnActorDies(std::uint32_t id) override { dying.push_back(id); }
    // The game mode's attached sprites, kind set as its creators do.
    CAttachedSprite* CreateAttachedSprite(int request, const C3dVector&, std::uint32_t ownerId) override {
        spriteKinds.push_back(request);
        return MakeSprite(GetAttachedSpriteRequest(request).kind, ownerId);
    }
    CAttachedSprite* CreateMsgBalloon(const C3dVector&, std::uint32_t colour, std::uint32_t ownerId) override {
        balloonColours.push_back(colour);
        return MakeSprite(13, ownerId);
    }
    CAttachedSprite* CreateEmotion(const C3dVector&, int number, std::uint32_t ownerId) override {
        emotions.push_back(number);
        return MakeSprite(1, ownerId);
    }
    // Erasing the entry destroys the object. The loop has to end right there, as the iterator is
    // no longer valid; an object that is not listed is ignored.
    void DeleteWorldObject(CSceneObject* object) override {
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it->get() == object) {
                objects.erase(it);
                return;
            }
    }
    void SetScreenOverlay(int amount, int mode) override { overlay = {amount, mode}; }
    // Copies the bytes, so a packet can be examined after the sender's buffer is gone.
    void SendPacket(const void* data, int length) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        packets.emplace_back(bytes, bytes + length);
    }
    CGameActor* FindGroundSkill(std::uint32_t id) override {
        const auto it = groundSkills.find(id);
        return it == groundSkills.end() ? nullptr : it->second;
    }
    // The position is written only when the item is found, and pos must then not be null.
    bool FindGroundItem(std::uint32_t id, C3dVector* pos) override {
        const auto it = groundItems.find(id);
        if (it == groundItems.end()) return false;
        *pos = it->second;
        return true;
    }
    // Shares its list with the variant below; without a value the entry keeps the default 0.
    void LaunchEffectAtPos(const C3dVector& pos, int effectId, int frames) override {
        anchored.push_back({effectId, frames, pos});
    }
    void LaunchEffectAtPosWithValue(const C3dVector& pos, int effectId, int frames, float value) override {
        anchored.push_back({effectId, frames, pos, value});
    }
    int LogicTicks() override { return logicTicks; }
    // Any simple rule will do, so long as tests can work out the result: effect 30 lives 60.
    int GetEffectLife(int effectId) override { return effectId * 2; }
    bool IsPickupPending(std::uint32_t id) override {
        for (std::uint32_t p : pickups)
            if (p == id) return true;
        return false;
    }
    // Does not look for duplicates: an id added twice is listed twice, which lets a test see the
    // second call.
    void AddPickupPending(std::uint32_t id) override { pickups.push_back(id); }
    int GetAimedSkillRange() override { return aimedRange; }
    void DrawCellDecal(const C3dMatrix&, int x, int y, std::uint32_t colour, const char* texture,
                       const float uv[8]) override {
        Decal d{x, y, colour, texture, {}};
        // The array parameter is really a pointer, so its eight values are copied one by one.
        for (int i = 0; i < 8; ++i) d.uv[i] = uv[i];
        decals.push_back(d);
    }
    void MakeWindowAndSend(int windowId, int message, std::intptr_t) override { windows.push_back({windowId, message}); }
    void LaunchBullet(const CGameActor& from, std::uint32_t targetId, float value, int job) override {
        bullets.push_back({from.m_id, targetId, value, job});
    }
    // A sprite of that internal kind in the world's list.
    CAttachedSprite* MakeSprite(int kind, std::uint32_t ownerId) {
        auto* sprite = new CAttachedSprite;
        sprite->SendMsg(nullptr, AM_SET_KIND, static_cast<std::intptr_t>(ownerId), kind, 0);
        objects.emplace_back(sprite);
        return sprite;
    }

    // The entry must be an effect made by CreateEffect, since the cast does not check the type. An
    // index beyond the list throws.
    FakeEffect* Effect(std::size_t i) const { return static_cast<FakeEffect*>(objects.at(i).get()); }

    float heading = 0.0f;
    float latitude = -45.0f;
    float ground = 0.0f;
    bool showEffects = true;
    bool freeAttack = false;
    bool flagsEqual = true;
    int userGuild = 0;
    int useItemCleared = 0;
    int fadingCopies = 0;
    CGameActor* player = nullptr;
    std::map<std::uint32_t, CGameActor*> actors;
    std::vector<ModeMsgRecord> modeMsgs;
    std::vector<int> launched;
    std::vector<std::string> waves;
    std::vector<std::unique_ptr<CSceneObject>> objects;  // the world's object list
    struct ChatLine {
        std::string text;
        std::uint32_t colour;
        int type;
    };
    std::map<std::uint32_t, std::string> names;
    std::vector<ChatLine> chatLines;
    std::vector<std::uint32_t> dying;
    std::vector<std::uint32_t> balloonColours;
    std::vector<int> emotions;
    std::vector<int> spriteKinds;  // request kinds
    // -1 in both marks that no overlay has been set yet.
    std::pair<int, int> overlay{-1, -1};
    bool hidesNumbers = false;
    // The default value lets a launch without a value be written with three members.
    struct Anchored {
        int effect, frames;
        C3dVector pos;
        float value = 0.0f;
    };
    int logicTicks = 1;  // of the current pass
    std::vector<Anchored> anchored;
    std::vector<std::vector<std::uint8_t>> packets;
    std::map<std::uint32_t, CGameActor*> groundSkills;
    std::map<std::uint32_t, C3dVector> groundItems;
    std::vector<std::uint32_t> pickups;
    std::vector<std::pair<int, int>> windows;
    int aimedRange = 1;
    struct Decal {
        int x, y;
        std::uint32_t colour;
        std::string texture;
        float uv[8];
    };
    std::vector<Decal> decals;
    bool partyMarks = false;
    struct Bullet {
        std::uint32_t fromId, targetId;
        float value;
        int job;
    };
    std::vector<Bullet> bullets;
};

struct ShownNumber {
    int value;
    std::uint32_t colour;
    int kind;
};

// Lets a test compare the whole list of shown numbers at once.
inline bool operator==(const ShownNumber& x, const ShownNumber& y) {
    return x.value == y.value && x.colour == y.colour && x.kind == y.kind;
}

// Records the messages an actor sends itself, then handles them as usual.
struct RecordingActor : CGameActor {
    std::vector<ShownNumber> numbers;
    // Does not call the base class, so no digit sprites are made. A test of the digits themselves
    // needs a plain CGameActor.
    void ShowNumber(CSceneObject*, int value, std::uint32_t colour, int kind) override {
        numbers.push_back({value, colour, kind});
    }
    std::vector<int> sent;
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2,
                          std::intptr_t v3) override {
        // Messages from others are handled but not listed. The entry is made before the handling,
        // so a message the actor sends itself while handling this one comes after it.
        if (sender == this) sent.push_back(message);
        return CGameActor::SendMsg(sender, message, v1, v2, v3);
    }
};

// Into data\sprite\, with the folders the name gives. One copy a test file: the world
// fixture has its own of this name, writing under data\.
static inline void WriteDataFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // A failed assertion leaves only this helper; the calling test goes on without the file.
    ASSERT_TRUE(WriteDiskFile("data\\sprite\\" + name, bytes)) << name;
}

// An ACT of `actions` groups of 8 direction actions; group g has counts[g] motions and delay delays[g].
inline ActWriterDoc ActionGroups(const std::vector<int>& counts, const std::vector<float>& delays) {
    ActWriterDoc doc;
    for (std::size_t g = 0; g < counts.size(); ++g)
        for (int d = 0; d < 8; ++d) {
            std::vector<ActWriterMotion> motions(static_cast<std::size_t>(counts[g]));
            for (auto& m : motions) {
                ActWriterClip clip;
                clip.index = 0;
                m.clips.push_back(clip);
            }
            doc.actions.push_back(motions);
            doc.delays.push_back(delays[g]);
        }
    return doc;
}

// The base of the actor tests. Clock and host are members, so both are in place before the
// constructor body runs, and they outlive the members of derived fixtures: an actor held there is
// destroyed while its host is still registered.
class ActorTest : public ::testing::Test {
protected:
    // Before the members of derived fixtures: actors read the clocks when they are made.
    ActorTest() {
        CResMgr::GetInstance()->UnloadAll();  // a case sees the files it wrote, not what earlier cases loaded
        InitTrigTables();
        // A fixed seed makes the random choices of the actors the same in every run.
        SeedActorRandom(1);
        // The session is shared by the whole program, so what an earlier case left in it is reset
        // here.
        g_session.m_userActorId = 0;
        g_session.SetServerTime(50000);
    }
    void SetUp() override {}
    std::uint32_t ServerNow() const { return g_session.GetServerTime(); }

    // Declared before the host, and so created first and destroyed last. The local time starts at
    // 100000 while the server time is set to 50000, which makes a mix-up of the two visible.
    FakeClock clock{100000};
    FakeActorHost host;
};
