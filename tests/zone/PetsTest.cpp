// The user's pet: its record, state changes, the egg list, feeding answers and talk.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/zone/DealingsLines.h"
#include "wnd/item/PetEggView.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// The session is one global object that outlives each test, so the fixture puts its pet fields
// back to a known start. Tests then seed just the fields they are about, and a later check can't
// pass on a value left by an earlier test.
class Pets : public DealingsFixture {
protected:
    void SetUp() override {
        DealingsFixture::SetUp();
        // Matches none of the actor ids used in these tests, so no actor counts as the user's pet
        // until a test says so.
        g_session.m_petActorId = -1;
        std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
        // Level and the renamed flag are not reset here, so a test has to feed a pet record before
        // it reads either of them.
        g_session.m_petJob = g_session.m_petHunger = g_session.m_petPrevHunger = g_session.m_petIntimacy = 0;
        g_session.m_petAccessory = 0;
        g_session.m_homunId = 0;
    }
};

// The name takes a fixed field of 24 bytes, then comes the renamed flag, fixed at 1, and five
// 16-bit values. The level also tells a pet from an egg: 12 is the user's pet at level 12, while
// 10005 is an egg of level 5.
Packet PetInfo(const std::string& name, int level, int hunger, int intimacy, int accessory, int job) {
    return Packet(0x01a2).Text(name, 24).U8(1).U16(static_cast<std::uint16_t>(level)).U16(hunger).U16(intimacy).U16(accessory).U16(job);
}
// The value is signed for the caller but travels as its 32-bit pattern, which the cast keeps
// unchanged.
std::vector<std::uint8_t> PetState(int kind, std::uint32_t id, std::int32_t value) {
    return Packet(0x01a4).U8(kind).U32(id).U32(static_cast<std::uint32_t>(value)).bytes;
}

}  // namespace

TEST_F(Pets, InformationOfTheUsersPetOrOfAnEgg) {
    // A window that turns the egg record into text while the call is still running. Recording the
    // bare argument would give just an address, which no expectation could name.
    struct EggWindow : RecWindow {
        using RecWindow::RecWindow;
        std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                              std::intptr_t d) override {
            // Only this one message carries a pointer to an egg. Every other message falls through
            // to RecWindow, which records it in the usual form, such as W88.60:0,0,0.
            if (m_windowId == 12 && message == 29) {
                const auto* egg = reinterpret_cast<const PetEggView*>(a);
                Add("egg " + egg->name + " level " + std::to_string(egg->level) + " " + std::to_string(egg->hunger) +
                    "/" + std::to_string(egg->intimacy) + " acc " + std::to_string(egg->accessory) + " renamed " +
                    std::to_string(egg->renamed));
                return 0;
            }
            return RecWindow::SendMsg(sender, message, a, b, c, d);
        }
    };
    // Set before KeepProbes, so that the windows made from here on are EggWindows.
    m_probe = [](int id) -> UIWindow* { return new EggWindow(id); };
    KeepProbes({WID_PETINFO, WID_ITEMCOLLECTION});
    // Seeded so that the move can be seen: the record brings 55, and the 40 held until then must
    // end up in m_petPrevHunger.
    g_session.m_petHunger = 40;
    // The conversions in the name would be filled or misread if the name were ever used as a
    // format.
    Feed(&CGameMode::OnPetInfo, PetInfo("Pip %d %s", 12, 55, 300, 10013, 1002).bytes);
    EXPECT_STREQ(g_session.m_petName, "Pip %d %s") << "the name is stored as it stands";
    EXPECT_EQ(g_session.m_petLevel, 12);
    EXPECT_EQ(g_session.m_petPrevHunger, 40);
    EXPECT_EQ(g_session.m_petHunger, 55);
    EXPECT_EQ(g_session.m_petIntimacy, 300);
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    EXPECT_EQ(g_session.m_petRenamed, 1);
    EXPECT_EQ(g_session.m_petJob, 1002);
    EXPECT_EQ(Take(), std::vector<std::string>{"W88.60:0,0,0"});

    // 10005 less 10000 gives the level 5 expected below. The data goes to the window as an egg,
    // and the pet window gets no refresh.
    Feed(&CGameMode::OnPetInfo, PetInfo("Egg", 10005, 20, 250, 0, 1031).bytes);
    EXPECT_EQ(Take(), std::vector<std::string>{"egg Egg level 5 20/250 acc 0 renamed 1"});
    EXPECT_STREQ(g_session.m_petName, "Pip %d %s") << "an egg leaves the user's pet alone";
    EXPECT_EQ(g_session.m_petLevel, 12);
    EXPECT_EQ(g_session.m_petHunger, 55);
    // Of the fields checked after the egg, the job is the one that changes, from 1002 to 1031.
    // Code that reads m_petJob after an egg record therefore sees the egg's job.
    EXPECT_EQ(g_session.m_petJob, 1031) << "the job is taken first";

    // A name of 24 bytes without an end.
    Feed(&CGameMode::OnPetInfo, PetInfo(std::string(24, 'N'), 1, 0, 0, 0, 1002).bytes);
    // The field has no NUL of its own, so this holds only if m_petName has room for 24 characters
    // and a terminator after them.
    EXPECT_EQ(std::string(g_session.m_petName), std::string(24, 'N'));
}

TEST_F(Pets, StateChangesOfThePetInSight) {
    // The usual case: the id is known and an actor with that id exists, so changes can reach both
    // the session and the actor.
    const auto pet = [](Fx& f) {
        f.KeepProbes({1, 88});
        f.AddActor(7, 1031);
        g_session.m_petActorId = 7;
    };
    // The id is known but no actor has it. The accessory is seeded so that a wrongly applied
    // change to 0 would show.
    const auto petOutOfSight = [](Fx& f) {
        f.KeepProbes({1, 88});
        g_session.m_petActorId = 7;
        g_session.m_petAccessory = 10013;
    };
    // Hunger 29 and job 4051 together make the warning possible. Intimacy then decides: 99 brings
    // message 1188, 100 brings the window refresh alone.
    const auto hungryRider = [](Fx& f) {
        f.KeepProbes({1, 88});
        g_session.m_job = 4051;
        g_session.m_petHunger = 29;
    };
    // Each row gives a name, handler, packet, preparation and the expected records in order. Kinds
    // 1 to 3 refresh window 88 when the pet is in sight. Kind 4 leaves no record here, so its
    // effect is checked on the actor's fields further down.
    RunRows({
        {"intimacy", &CGameMode::OnPetState, PetState(1, 7, 500), pet, {"W88.60:0,0,0"}},
        {"intimacy low for a hungry pet of a 4051", &CGameMode::OnPetState, PetState(1, 7, 99), hungryRider,
         {"W88.60:0,0,0", MsgRec(1188, 0x3232ff)}},
        {"intimacy 100 for a hungry pet of a 4051", &CGameMode::OnPetState, PetState(1, 7, 100), hungryRider,
         {"W88.60:0,0,0"}},
        {"hunger", &CGameMode::OnPetState, PetState(2, 7, 80), pet, {"W88.60:0,0,0"}},
        {"accessory off", &CGameMode::OnPetState, PetState(3, 7, 0), pet, {"A7.job=1031", "W88.60:0,0,0"}},
        {"accessory off, out of sight", &CGameMode::OnPetState, PetState(3, 7, 0), petOutOfSight, {}},
        {"a performance", &CGameMode::OnPetState, PetState(4, 7, 2), pet, {}},
        {"the pet mark", &CGameMode::OnPetState, PetState(5, 7, 0), pet, {"A7.head=100"}},
        {"another kind", &CGameMode::OnPetState, PetState(6, 7, 0), pet, {}},
    });
    // A fresh start by hand in the middle of a test. The two calls must stay paired, because the
    // framework runs TearDown once more at the end and expects a fixture that is set up.
    TearDown();  // the last row's pet is still in sight
    SetUp();
    petOutOfSight(*this);
    Feed(&CGameMode::OnPetState, PetState(3, 7, 0));
    EXPECT_EQ(g_session.m_petAccessory, 10013) << "a pet out of sight keeps its accessory";

    // Kind 0 makes actor 8 the user's pet. The packet's value is 0, so the 1002 expected in
    // m_petJob can only come from the actor itself.
    RecActor* actor = AddActor(8, 1002);
    Feed(&CGameMode::OnPetState, PetState(0, 8, 0));
    EXPECT_EQ(g_session.m_petActorId, 8);
    EXPECT_EQ(g_session.m_petJob, 1002);
    // Two changes are needed to see the shift: the first stores 70, the second stores 60 and moves
    // the 70 to m_petPrevHunger.
    Feed(&CGameMode::OnPetState, PetState(2, 8, 70));
    Feed(&CGameMode::OnPetState, PetState(2, 8, 60));
    EXPECT_EQ(g_session.m_petPrevHunger, 70);
    EXPECT_EQ(g_session.m_petHunger, 60);
    Feed(&CGameMode::OnPetState, PetState(3, 8, 10013));
    EXPECT_EQ(g_session.m_petAccessory, 10013);
    // A state other than 0 is set first, so that the reset by the performance can be seen. The
    // performance's number, 3, lands in m_pickTag.
    actor->m_state = 5;
    Feed(&CGameMode::OnPetState, PetState(4, 8, 3));
    EXPECT_EQ(actor->m_pickTag, 3);
    EXPECT_EQ(actor->m_state, 0);
}

TEST_F(Pets, EggListNamesTheEggsHeld) {
    // The list packet names eggs by inventory index alone, so the items at 3 and 4 must be held
    // before it arrives.
    g_session.m_inventory = {Held(3, 9001, 1, 7), Held(4, 9002, 1, 7)};
    // Index 99 is not held and must be skipped without ending the list, since 4 comes after it.
    Packet p = Variable(0x01a6).U16(3).U16(99).U16(4);
    p.U8(0);  // half an index
    KeepProbes({WID_ITEMLIST90});
    // Length() comes last because it has to count the odd byte too. The handler must then read
    // whole indexes only.
    Feed(&CGameMode::OnPetEggList, p.Length().bytes);
    const std::vector<std::string> lines = Take();
    // One record that opens the list, one for each of the two eggs held, and one that closes it.
    // The test stops here on any other count, as the lines below index into the vector.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "W90.75:0,0,0");
    // The part before the first comma is left out of the comparison, which leaves the index and
    // the last value.
    EXPECT_EQ(lines[1].substr(lines[1].find(',')), ",3,0");
    EXPECT_EQ(lines[2].substr(lines[2].find(',')), ",4,0");
    EXPECT_EQ(lines.back(), "W90.60:0,0,0");
}

TEST_F(Pets, FoodThatIsMissing) {
    // Built from the same message and item name that the handler uses, so the test doesn't depend
    // on their wording.
    const std::string missing = FormatMsgText(GetMsgString(591), {NameOf(537)});
    const auto chat = [](Fx& f) {
        f.KeepProbes({1});
        g_session.m_homunId = 9;
        f.AddActor(9, 6001);
    };
    // Both packets go to one handler, which has to tell them apart by their id: the bodies are
    // equal, yet only 0x022f makes the homunculus, actor 9, receive message 21 with 4.
    RunRows({
        {"pet food missing", &CGameMode::OnFoodResult, Packet(0x01a3).U8(0).U16(537).bytes, chat,
         {ChatRec(missing, 0x1e1ef5), "W1.115:" + missing + "," + std::to_string(0x1e1ef5) + ",0"}},
        {"homunculus food missing", &CGameMode::OnFoodResult, Packet(0x022f).U8(0).U16(537).bytes, chat,
         {ChatRec(missing, 0x1e1ef5), "W1.115:" + missing + "," + std::to_string(0x1e1ef5) + ",0", "A9.21:4,0"}},
        {"homunculus fed", &CGameMode::OnFoodResult, Packet(0x022f).U8(1).U16(537).bytes, chat, {}},
    });
    // A successful feeding shows nothing in the rows above, so its one checked effect, the hunger
    // state, is read here.
    Feed(&CGameMode::OnFoodResult, Packet(0x022f).U8(1).U16(537).bytes);
    EXPECT_EQ(g_session.m_homunHungerState, 29);
}

TEST_F(Pets, EmotionsAndTalkByNumber) {
    std::filesystem::create_directories("data");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadTalkTables reads it. The path is relative to the working directory.
    std::ofstream("data/PetTalkTable.xml", std::ios::binary)
        << "<monster_talk_table><jellop><hungry><feeding>yum</feeding><hunting>go %s</hunting></hungry></jellop>"
           "</monster_talk_table>";
    g_session.LoadTalkTables();
    // Job 1002 has to lead to the table's jellop entry, or the talk rows would find no line. The
    // copy of 4 bytes takes the NUL after Pip along.
    const auto pet = [](Fx& f) {
        f.KeepProbes({1});
        f.AddActor(7, 1002);
        g_session.m_petActorId = 7;
        std::memcpy(g_session.m_petName, "Pip", 4);
    };
    // With the flag set, the pet still says its line over its head through message 7, but the chat
    // gets no copy.
    const auto hidden = [pet](Fx& f) {
        pet(f);
        g_session.m_isHideTalkMsg2 = 1;
    };
    const auto emotion = [](std::uint32_t id, std::uint32_t value) { return Packet(0x01aa).U32(id).U32(value).bytes; };
    // Values up to 49999 go to the actor as an emotion, and 50000 is the first talk: 50000 less
    // 50000 is talk 0, 90010 less 90000 is talk 10. Talk 11 and the largest 32-bit value have no
    // line and must do nothing. The %s in the table's text comes out unchanged.
    RunRows({
        {"an emotion", &CGameMode::OnPetEmotion, emotion(7, 49999), pet, {"A7.21:49999,0"}},
        {"talk 0, first form", &CGameMode::OnPetEmotion, emotion(7, 50000), pet,
         {"A7.7:Pip : yum,0", ChatRec("Pip : yum", 0xfafafa)}},
        {"talk 10, second form", &CGameMode::OnPetEmotion, emotion(7, 90010), pet,
         {"A7.7:Pip : go %s,0", ChatRec("Pip : go %s", 0xfafafa)}},
        {"talk while talk is hidden", &CGameMode::OnPetEmotion, emotion(7, 50000), hidden, {"A7.7:Pip : yum,0"}},
        {"no such talk", &CGameMode::OnPetEmotion, emotion(7, 50011), pet, {}},
        {"the largest value", &CGameMode::OnPetEmotion, emotion(7, 0xffffffffu), pet, {}},
        {"a pet out of sight", &CGameMode::OnPetEmotion, emotion(8, 1), pet, {}},
    });
}
