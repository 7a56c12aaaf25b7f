// The game mode on the real device against a scripted zone server: a monster
// comes into sight and shows an emotion, the user attacks it, the server
// answers with the attack, a skill used on the monster and its damage; damage
// numbers and the skill's effect show, then the monster dies and leaves the
// world, and a fading copy of it stays. The frame with the numbers is kept as
// a screenshot.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actor/EffectCarrier.h"
#include "actor/GameActor.h"
#include "actor/world/AttachedSprite.h"
#include "actor/world/OneShotObjects.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/file/Folder.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/SpriteWriter.h"

namespace {

using namespace zonerun;

constexpr std::uint32_t kUser = 0x01020304, kMonster = 6001;
constexpr int kMonsterJob = 1002;
constexpr int kSkill = 7, kSkillEffect = 17;  // used on the monster; its effect plays on the user
constexpr std::uint32_t kTick = 5000;

// The monster's sprite: one solid picture for every action, so that its death motion plays and ends.
void WriteMonsterSprite() {
    const std::string folder = "sprite\\\xB8\xF3\xBD\xBA\xC5\xCD";  // monsters
    MakeFolder("data\\sprite");
    MakeFolder(("data\\" + folder).c_str());
    const SolidSprite sprite = WriteSolidSprite(24, 24, 0xC040C0, 72, 1, 0, -12);
    const std::string stem = folder + "\\" + g_session.GetJobResName(kMonsterJob);
    WriteDataFile(stem + ".spr", sprite.spr);
    WriteDataFile(stem + ".act", sprite.act);
}

// The emotion balloons: action 0 of four long motions, so that a balloon stays while the test looks.
void WriteEmotionSprite() {
    const std::string folder = "sprite\\\xC0\xCC\xC6\xD1\xC6\xAE";  // effects
    MakeFolder(("data\\" + folder).c_str());
    const SolidSprite sprite = WriteSolidSprite(8, 8, 0x40C040, 1, 1, 0, 0);
    ActWriterDoc act;
    for (int d = 0; d < 8; ++d) {
        std::vector<ActWriterMotion> motions(4);
        for (auto& m : motions) {
            ActWriterClip clip;
            clip.index = 0;
            m.clips.push_back(clip);
        }
        act.actions.push_back(motions);
        act.delays.push_back(100000.0f);
    }
    WriteDataFile(folder + "\\emotion.spr", sprite.spr);
    WriteDataFile(folder + "\\emotion.act", WriteAct(act));
}

template <class T>
int CountObjects(CGameMode& mode, bool (*match)(const T&)) {
    int n = 0;
    for (CSceneObject* object : mode.GetWorld()->m_objects)
        if (const auto* t = dynamic_cast<const T*>(object)) n += match(*t);
    return n;
}

bool IsMonsterEmotion(const CAttachedSprite& sprite) {
    return sprite.m_kind == 1 && sprite.m_ownerId == static_cast<std::int32_t>(kMonster);
}

bool InWorld(CGameMode& mode, std::uint32_t id) {
    const auto& actors = mode.GetWorld()->m_actors;
    return std::any_of(actors.begin(), actors.end(), [&](const CGameActor* a) {
        return a->m_id == id || a->m_id == 100000 - id;  // a dying monster takes the mirrored id
    });
}

int NumberDigits(CGameMode& mode) {
    int n = 0;
    for (CSceneObject* object : mode.GetWorld()->m_objects)
        if (auto* sprite = dynamic_cast<CAttachedSprite*>(object)) n += sprite->m_kind == 14 || sprite->m_kind == 114;
    return n;
}

bool Launched(int effectId) {
    const std::uint16_t* history = CEffectCarrier::GetLaunchHistory();
    return std::find(history, history + 8, effectId) != history + 8;
}

TEST(CombatPlay, TheUserAttacksAMonsterThatDiesAndVanishes) {
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    const int startX = layout.width, startY = layout.height;
    WriteMonsterSprite();
    WriteEmotionSprite();
    g_session.isEffectOn = 1;

    ScriptedPeer zone("zone", kPeerBuffers);
    // The monster stands one cell east of the user.
    const PeerBytes entry = StandEntry(kMonster, kMonsterJob, 0, startX + 1, startY);
    // Its emotion 2.
    PeerBytes emotion;
    PutU32(emotion, kMonster);
    emotion.push_back(2);
    // The user's attack: 25 damage, one hit.
    PeerBytes action;
    PutU32(action, kUser);
    PutU32(action, kMonster);
    PutU32(action, kTick);
    PutU32(action, 400);
    PutU32(action, 300);
    PutU16(action, 25);
    PutU16(action, 1);
    action.push_back(0);
    PutU16(action, 0);
    // The skill used on the monster with effect, and its damage.
    PeerBytes used;
    PutU16(used, kSkill);
    PutU16(used, 5);
    PutU32(used, kMonster);
    PutU32(used, kUser);
    used.push_back(1);
    PeerBytes hit;
    PutU16(hit, kSkill);
    PutU32(hit, kUser);
    PutU32(hit, kMonster);
    PutU32(hit, kTick);
    PutU32(hit, 400);
    PutU32(hit, 300);
    PutU16(hit, 60);
    PutU16(hit, 5);
    PutU16(hit, 1);
    hit.push_back(6);
    PeerBytes died;
    PutU32(died, kMonster);
    died.push_back(1);
    zone.Run(EnterZone()
                 .SendTogether({ServerTick(kTick), PeerPacket(0x01d8, entry), PeerPacket(0x00c0, emotion)})
                 .Expect(0x0437,
                         [](ByteReader& r) {
                             const std::uint32_t target = r.U32();
                             return target == kMonster && r.U8() == 7;
                         },
                         "attack request")
                 .SendTogether({PeerPacket(0x008a, action), PeerPacket(0x011a, used), PeerPacket(0x0114, hit)})
                 .WaitForGo()
                 .Send(PeerPacket(0x0080, died))
                 .WaitForClose());

    ZonePlaySetup run;
    ASSERT_TRUE(run.Start(zone.Address()));
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        // No time passes until the attack is asked for: the server expects no keep-alive before it.
        ASSERT_TRUE(FramesUntil(mode, [&] {
            return mode.GetWorld()->FindActor(kMonster) != nullptr && CountObjects(mode, IsMonsterEmotion) == 1;
        })) << zone.Error() << " packets " << zone.PacketCount() << " actors " << mode.GetWorld()->m_actors.size();
        mode.SendMsg(MM_REQ_PKT_0437, 7, kMonster, 0);
        ASSERT_TRUE(FramesUntil(mode, [&] { return zone.PacketCount() >= 3; })) << zone.Error();

        ASSERT_TRUE(run.TicksUntil(mode, [&] { return Launched(kSkillEffect) && NumberDigits(mode) >= 2; }))
            << zone.Error() << " digits " << NumberDigits(mode);
        Readback frame;
        ASSERT_TRUE(run.KeepFrame(frame, "combat_play_numbers.bmp"));

        zone.Go();
        int fadingCopies = 0;
        ASSERT_TRUE(run.TicksUntil(mode, [&] {
            fadingCopies = CountObjects<CFadingObject>(mode, [](const CFadingObject&) { return true; });
            return !InWorld(mode, kMonster);
        })) << zone.Error();
        EXPECT_EQ(mode.GetWorld()->FindActor(kMonster), nullptr);
        // The copy is made in the tick that removes the monster and lasts about six seconds.
        EXPECT_EQ(fadingCopies, 1);
        mode.OnExit();
    }
    run.Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(run.Stop(), 0);
}

}  // namespace
