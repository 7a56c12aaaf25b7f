// Selection lists, the NPC's text input, the server's sounds, account names,
// the friend list and the packet-encryption notice.
#include "tests/support/BoxRecorder.h"
#include "tests/zone/ExtrasFixture.h"
#include "wnd/social/UIItemListWnds.h"
#include "wnd/social/UINumberedBoxes.h"
#include "zone/handlers/SelectionLists.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Writes the request as one text line into the same log the other probes use, so a sound can be
// compared in order with whatever else a handler did. %g drops needless zeros, so a range of
// 250.0f reads 250.
int RecordWave(const char* name, float x, float y, float z, float maximum, float minimum, float factor) {
    char line[160];
    std::snprintf(line, sizeof line, "wave %s %g,%g,%g %g,%g,%g", name, x, y, z, maximum, minimum, factor);
    Add(line);
    return 1;
}

// Points the wave player at the recorder and empties the session lists these tests fill. g_session
// is global, so anything left in it would be seen by the next test.
class SelectionLists : public ExtrasFixture {
public:
    void SetUp() override {
        ExtrasFixture::SetUp();
        zone::SetWavePlayer(RecordWave);
        m_mode.m_repeatSounds.clear();
        g_session.ClearFriends();
        g_session.m_accountNames.clear();
        g_session.m_accountNameRequests.clear();
        // The log is cleared last, so lines written while the fixture is built cannot turn up in a
        // test's first comparison.
        Log().clear();
    }
    void TearDown() override {
        // The player is taken out before the base class tears down, so no later sound is sent to
        // the recorder.
        zone::SetWavePlayer(nullptr);
        g_session.ClearFriends();
        g_session.m_accountNames.clear();
        g_session.m_accountNameRequests.clear();
        ExtrasFixture::TearDown();
    }
    // Gives the kept repeats in list order as wave@source, such as rain.wav@70, because a repeat
    // is told apart by both parts.
    std::vector<std::string> RepeatNames() const {
        std::vector<std::string> names;
        for (const auto& s : m_mode.m_repeatSounds) names.push_back(s.waveName + "@" + std::to_string(s.actorId));
        return names;
    }
};

// The name goes into a fixed field of 24 bytes. Action 0 plays once, 1 plays and keeps a repeat, 2
// stops a repeat; the interval matters for action 1.
std::vector<std::uint8_t> Sound(const std::string& name, int action, std::uint32_t interval, std::uint32_t source) {
    return Packet(0x01d3).Text(name, 24).U8(static_cast<std::uint32_t>(action)).U32(interval).U32(source).bytes;
}
// Ids are 16 bits wide, so -2 goes out as 0xFFFE. With no ids the packet is 8 bytes: packet id,
// length and the 32-bit context.
std::vector<std::uint8_t> List2(std::uint32_t context, std::initializer_list<int> ids) {
    Packet p = Variable(0x0442);
    p.U32(context);
    for (int id : ids) p.U16(static_cast<std::uint32_t>(id));
    return p.Length().bytes;
}

}  // namespace

// The selection list window is closed and made anew for each list: the real
// window (a list of ids always opens one; its entries are its own).
TEST_F(SelectionLists, ListsOpenANewListWindow) {
    Packet seven(0x01cd);
    // The seven places hold three ids with zeros between them, so a handler that stopped at the
    // first zero would find nothing.
    for (std::uint32_t id : {0u, 11u, 0u, 12u, 0u, 0u, 13u}) seven.U32(id);
    const struct {
        const char* name;
        void (CGameMode::*handler)(const char*);
        std::vector<std::uint8_t> packet;
    } cases[] = {
        {"a list of ids", &CGameMode::OnSelectList, seven.bytes},
        {"a list with its context", &CGameMode::OnSelectList2, List2(0x10005, {1, -2, 3})},
        {"an odd byte after the ids is no id", &CGameMode::OnSelectList2,
         Variable(0x0442).U32(5).U16(7).U8(9).Length().bytes},
    };
    for (const auto& c : cases) {
        KeepProbes({WID_ITEMLIST99});  // an earlier list's window
        Feed(c.handler, c.packet);
        // The cast checks the class of the window found under the id, so a window of another class
        // left there from before would fail the row.
        EXPECT_NE(dynamic_cast<UIItemList99Wnd*>(windowMgr.GetWindow(WID_ITEMLIST99)), nullptr) << c.name;
    }
}

TEST_F(SelectionLists, ListsAndTextInputOpenTheirWindows) {
    Packet seven(0x01cd);
    for (std::uint32_t id : {0u, 11u, 0u, 12u, 0u, 0u, 13u}) seven.U32(id);
    // A row gives its name, the handler, the packet, an optional preparation and the exact log
    // expected. In W100.28:70,0,0 the window id comes first, then the message and its values, here
    // the NPC's id. An id other than 0 needs its actor in sight, while 0 opens the input without
    // one.
    RunRows({
        {"an empty list opens nothing", &CGameMode::OnSelectList, Packet(0x01cd).Text("", 28).bytes, nullptr, {}},
        {"a list of 8 bytes opens nothing", &CGameMode::OnSelectList2, List2(5, {}), nullptr, {}},
        {"text input for an NPC in sight", &CGameMode::OnNpcInputText, Packet(0x01d4).U32(70).bytes,
         [](Fx& f) { f.AddActor(70, 50); }, {"W100.28:70,0,0"}},
        {"text input for an NPC out of sight", &CGameMode::OnNpcInputText, Packet(0x01d4).U32(70).bytes, nullptr, {}},
        {"text input without an NPC", &CGameMode::OnNpcInputText, Packet(0x01d4).U32(0).bytes, nullptr,
         {"W100.28:0,0,0"}},
    });
}

TEST_F(SelectionLists, SoundsPlayFromTheirSourceOrRepeat) {
    RunRows({
        {"once from a source in sight", &CGameMode::OnSound, Sound("bell.wav", 0, 0, 70),
         [](Fx& f) {
             // The position played is the user's less the source's: 4 - 10 = -6 and 25 - 20 = 5.
             // The height difference is left out, so y stays 0 although the source stands at 3.
             // Without an actor to measure from, the sound plays at 0,0,0.
             f.AddActor(70)->m_pos = C3dVector{10.0f, 3.0f, 20.0f};
             f.m_user->m_pos = C3dVector{4.0f, 0.0f, 25.0f};
         },
         {"wave bell.wav -6,0,5 250,40,1"}},
        {"once from a source out of sight", &CGameMode::OnSound, Sound("bell.wav", 0, 0, 70), nullptr,
         {"wave bell.wav 0,0,0 250,40,1"}},
        {"a repeat plays at once", &CGameMode::OnSound, Sound("rain.wav", 1, 3000, 0), nullptr,
         {"wave rain.wav 0,0,0 250,40,1"}},
        {"a name filling its whole field", &CGameMode::OnSound, Sound(std::string(24, 'w'), 0, 0, 0), nullptr,
         {"wave " + std::string(24, 'w') + " 0,0,0 250,40,1"}},
        {"an unknown action", &CGameMode::OnSound, Sound("bell.wav", 3, 0, 0), nullptr, {}},
    });
    // Names with folder, drive or parent parts stay silent and are not kept.
    for (const char* name : {"..\\..\\secret.wav", "../x.wav", "c:x.wav", "sub/x.wav", "..", ""}) {
        // Both actions are tried for each name, since a refused repeat must be neither heard now
        // nor kept to be played later.
        Feed(&CGameMode::OnSound, Sound(name, 0, 0, 0));
        Feed(&CGameMode::OnSound, Sound(name, 1, 100, 0));
        EXPECT_TRUE(Take().empty()) << name;
        EXPECT_TRUE(m_mode.m_repeatSounds.empty()) << name;
    }
}

// A repeat is known by its wave and source together. Four requests therefore leave three entries:
// the second rain.wav from source 0 renews the first, while the one from source 70 stands beside
// it.
TEST_F(SelectionLists, RepeatsAreKeptOncePerWaveAndSourceAndStopByName) {
    Feed(&CGameMode::OnSound, Sound("rain.wav", 1, 3000, 0));
    Feed(&CGameMode::OnSound, Sound("rain.wav", 1, 500, 0));
    Feed(&CGameMode::OnSound, Sound("rain.wav", 1, 700, 70));
    Feed(&CGameMode::OnSound, Sound("wind.wav", 1, 900, 0));
    EXPECT_EQ(RepeatNames(), (std::vector<std::string>{"rain.wav@0", "rain.wav@70", "wind.wav@0"}));
    EXPECT_EQ(m_mode.m_repeatSounds.front().interval, 500) << "asked again: restarted with the new interval";
    // The fixture's clock stands at 100000, and the next play is due one new interval later, at
    // 100500.
    EXPECT_EQ(m_mode.m_repeatSounds.front().nextTime, 100000u + 500);
    Feed(&CGameMode::OnSound, Sound("rain.wav", 2, 0, 0));
    EXPECT_EQ(RepeatNames(), (std::vector<std::string>{"rain.wav@70", "wind.wav@0"})) << "the first of the name";
    // Stopping a wave that is not being repeated must leave the two other entries alone.
    Feed(&CGameMode::OnSound, Sound("thunder.wav", 2, 0, 0));
    EXPECT_EQ(RepeatNames().size(), 2u);
}

TEST_F(SelectionLists, AccountNamesAndTheFriendList) {
    g_session.m_accountNameRequests = {{5, 1}, {6, 2}};
    // A name of 24 characters leaves no room for a closing zero, so the reader has to stop at the
    // end of the field. The answer for account 5 also takes its request off the waiting list and
    // leaves that for 6.
    Feed(&CGameMode::OnAccountName, Packet(0x01e0).U32(5).Text(std::string(24, 'n'), 24).bytes);
    ASSERT_EQ(g_session.m_accountNames.size(), 1u);
    EXPECT_EQ(g_session.m_accountNames[0], (std::pair<std::int32_t, std::string>{5, std::string(24, 'n')}));
    EXPECT_EQ(g_session.m_accountNameRequests, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{6, 2}}));

    KeepProbes({34});
    // An earlier friend is put in first to show that a new list replaces the old one instead of
    // adding to it.
    GroupMemberInfo old;
    old.valid = 1;
    old.name = "Gone";
    g_session.AddOrUpdateFriend(old);
    Packet list = Variable(0x0201);
    // A record takes 32 bytes: two 32-bit ids and a name of 24. The packet is 4 + 64 + 7 = 75
    // bytes long, so two whole records fit and the 7 bytes of "partial" must not become a third
    // friend.
    list.U32(70).U32(71).Text("Pal", 24).U32(80).U32(81).Text(std::string(24, 'f'), 24).Raw("partial");
    Feed(&CGameMode::OnFriendList, list.Length().bytes);
    ASSERT_EQ(g_session.GetFriendCount(), 2);
    const GroupMemberInfo& first = g_session.GetFriendAt(0);
    // The packet says nothing of who is online, so a listed friend starts as offline.
    EXPECT_EQ((std::vector<int>{first.valid, first.accountId, first.charId, first.offline}),
              (std::vector<int>{1, 70, 71, 1}));
    EXPECT_EQ(first.name, "Pal");
    EXPECT_EQ(g_session.GetFriendAt(1).name, std::string(24, 'f'));
    EXPECT_EQ(Take(), std::vector<std::string>{"W34.23:0,0,0"});
    // A list of the header only empties the friends and still refreshes.
    Feed(&CGameMode::OnFriendList, Variable(0x0201).Length().bytes);
    EXPECT_EQ(g_session.GetFriendCount(), 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"W34.23:0,0,0"});
}

TEST_F(SelectionLists, TheEncryptionNoticeShowsTheErrorBox) {
    // The recorder has to exist before the packet is fed, or the box would be opened without being
    // recorded.
    BoxRecorder boxes;
    Feed(&CGameMode::OnNoPacketEncryption, Packet(0x01c7).bytes);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "No Packet Encryption !!!");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    // This packet is read without any recorded action, so the log must stay empty.
    Feed(&CGameMode::OnIgnoredLooks, Packet(0x01cc).U32(1).U16(2).U8(3).bytes);
    EXPECT_TRUE(Take().empty());
}
