// The entry handlers on rows of {packet, set-up, expected recorder lines}:
// which actor is made, which entry message it gets with which record, and
// what the optional steps leave on the actor, the session and the game mode.
#include <functional>
#include <string>

#include "tests/zone/ZoneEntryFixture.h"
#include "tests/zone/ZoneEntryWire.h"

namespace {

using Values = std::map<std::string, std::uint32_t>;
using Packet = std::vector<std::uint8_t>;

// The one id serves as both the first and second argument of BuildEntry. The flag is true for
// seven ids, among them the three whose rows pass a name as tail (0x07f7, 0x07f8 and 0x07f9). A
// row names just the fields it cares about; the ones it omits show up as 0 in the expected lines.
Packet Entry(int version, Values values, const WireCells& cells = {}, const std::string& tail = {}) {
    const bool variable = version == 0x0301 || version == 0x0389 || version == 0x035f || version == 0x02fa ||
                          version == 0x07f7 || version == 0x07f8 || version == 0x07f9;
    return BuildEntry(version, version, values, cells, tail, variable);
}

// One case for EntryRows::Run. The packet is built when the table is, before any row's set-up
// runs, so it cannot depend on state the set-up creates.
struct Row {
    const char* name;
    Packet packet;
    // May be null. It takes the base fixture because EntryRows is declared later; a callback that
    // needs KnownPlayer or KnownNpc casts down to EntryRows, which is valid because Run passes
    // itself.
    std::function<void(ZoneEntryTest&)> setUp;
    // The complete output in order: lines from the handler, then one line per actor in the world,
    // then whatever the after callback adds.
    std::vector<std::string> expected;
    // Lines the row adds after the handler (session and game-mode state).
    std::function<void(ZoneEntryTest&)> after;
};

// All rows of a test share one fixture object, so nothing is renewed between them unless Run does
// it.
class EntryRows : public ZoneEntryTest {
public:
    void Run(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            World().ClearObjects();
            // SetUp does not touch the names, the two position maps or the two flags, so they are
            // reset here. Otherwise a cached name or a party position for id 7 would leak into the
            // next row, as the rows reuse that id.
            m_mode.m_actorNames.clear();
            m_mode.m_partyPositions.clear();
            m_mode.m_guildPositions.clear();
            m_host.freeAttack = false;
            m_services.factoryFails = false;
            // Has to come before the row's own set-up: it replaces the world and resets the
            // session, which would wipe out a known actor or a companion id the row had just put
            // there.
            SetUp();
            if (row.setUp) row.setUp(*this);
            // Drops anything written during set-up, so the comparison starts with the handler's
            // first line.
            RecorderLines().clear();
            Dispatch(row.packet);
            RecordActors();
            if (row.after) row.after(*this);
            // Compares whole vectors, so an extra line, a missing line or a changed order fails
            // the row. The check is not fatal; the remaining rows still run.
            EXPECT_EQ(RecorderLines(), row.expected);
        }
    }
    void KnownPlayer(std::uint32_t id, int job) { AddKnown<CPlayerActor>(id, job, "player"); }
    // The guild is written straight to the field, which lets a row tell a guild the handler kept
    // (55) from one it took from the packet.
    void KnownNpc(std::uint32_t id, int job, int guild = 0) { AddKnown(id, job)->m_guildId = guild; }
};

// The unused parameter gives it the signature of Row::after. Rows about the user's pet, homunculus
// or mercenary share it.
const auto kSessionLine = [](ZoneEntryTest&) {
    Record("session pet accessory %d homunculus %d mercenary %d", g_session.m_petAccessory,
           g_session.m_isHomunculusPresent, g_session.m_isMercenaryPresent);
};

// An actor's message shows which path was taken: "appear" is 0 for actors already known, and a
// "factory" line comes first when a non-player is made. The level in the "effects" line comes from
// the packet, while the one in the "#7" line is what was stored on the actor. For 0x01d9 with
// level 12 they are 12 and 0, for 0x02ed both are 12.
TEST_F(EntryRows, StandSpawnAndMoveEntries) {
    // The guild of a new non-player is accessory2 as the high half and accessory3 as the low half:
    // 0x0001 and 0x8002 give 65536 + 32770 = 98306. A sign-extended low half would give another
    // number. When the factory returns null there is no "#7" line, yet the "effects" line remains,
    // because that service is called with an id and not an actor.
    const std::vector<Row> rows = {
        {"stand 6, new player job",
         Entry(0x0389, {{"id", 7}, {"job", 5}, {"sex", 1}, {"shield", 9}, {"style", 4}}),
         nullptr,
         {"player#7 AM_NEW_ENTRY2 appear 0 job 5 sex 1 shield 9", "effects #7 option 0 level 0 bits 0",
          "#7 type 0 guild 0/0 level 0 style 4 tracked 0"}},
        {"stand 6, new monster: the factory, sex cleared, the older message",
         Entry(0x0389, {{"id", 7}, {"job", 1002}, {"sex", 1}, {"shield", 9}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 0 job 1002 sex 0 shield 9",
          "effects #7 option 0 level 0 bits 0", "#7 type 0 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 6, object type 9 is never a player",
         Entry(0x0389, {{"id", 7}, {"job", 5}, {"objectType", 9}}),
         nullptr,
         {"factory job 5", "npc#7 AM_NEW_ENTRY appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 9 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 6, known player: the newer message",
         Entry(0x0389, {{"id", 7}, {"job", 5}}),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownPlayer(7, 5); },
         {"player#7 AM_STAND_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 5, known player: never the newer messages",
         Entry(0x0301, {{"id", 7}, {"job", 5}}),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownPlayer(7, 5); },
         {"player#7 AM_STAND_ENTRY appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 5, new player",
         Entry(0x0301, {{"id", 7}, {"job", 5}, {"level", 30}}),
         nullptr,
         {"player#7 AM_NEW_ENTRY appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 30 bits 0",
          "#7 type 0 guild 0/0 level 0 style 0 tracked 0"}},
        {"spawn, new player not an admin: the appear effect",
         Entry(0x0079, {{"id", 7}, {"job", 5}, {"option", 0}}),
         nullptr,
         {"player#7 AM_NEW_ENTRY appear 2 job 5 sex 0 shield 0", "effect 344 on #7",
          "effects #7 option 0 level 0 bits 0", "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"spawn, hidden by option bit 6: no appear effect",
         Entry(0x0079, {{"id", 7}, {"job", 5}, {"option", 0x40}}),
         nullptr,
         {"player#7 AM_NEW_ENTRY appear 2 job 5 sex 0 shield 0", "effects #7 option 64 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"spawn 4: level and style words on the new actor",
         Entry(0x02ed, {{"id", 7}, {"job", 1002}, {"level", 12}, {"style", 3}, {"effectState", 5}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 2 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 12 bits 5", "#7 type 4 guild 0/0 level 12 style 3 tracked 0"}},
        {"spawn 2 has no level step",
         Entry(0x01d9, {{"id", 7}, {"job", 1002}, {"level", 12}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 2 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 12 bits 0", "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 5, non-player guild rebuilt from accessories 2 and 3, the low half unsigned",
         Entry(0x0301, {{"id", 7}, {"job", 1002}, {"accessory2", 0x0001}, {"accessory3", 0x8002}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 0 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 0 guild 98306/0 level 0 style 0 tracked 0"}},
        {"stand 5, a known actor keeps the guild it has",
         Entry(0x0301, {{"id", 7}, {"job", 1002}, {"accessory2", 0x0001}, {"accessory3", 0x0002}}),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownNpc(7, 1002, 55); },
         {"npc#7 AM_STAND_ENTRY appear 0 job 1002 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 55/0 level 0 style 0 tracked 0"}},
        {"stand 2, a new monster takes the first form of the new entry",
         Entry(0x01d8, {{"id", 7}, {"job", 1002}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 0 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 3, a known monster takes the first form of the stand entry",
         Entry(0x022a, {{"id", 7}, {"job", 1002}}),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownNpc(7, 1002); },
         {"npc#7 AM_STAND_ENTRY appear 0 job 1002 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 2, a new actor in the party map is tracked",
         Entry(0x01d8, {{"id", 7}, {"job", 5}}),
         [](ZoneEntryTest& t) { t.Mode().m_partyPositions[7] = {1, 1, 0}; },
         {"player#7 AM_NEW_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 1"}},
        {"stand 2, a known player on a free-attack map gets its emblem mark",
         Entry(0x01d8, {{"id", 7}, {"job", 5}, {"guildId", 40}, {"emblemVersion", 2}}),
         [](ZoneEntryTest& t) {
             // The player must be in sight beforehand, as the row expects the stand message and
             // not the new one.
             static_cast<EntryRows&>(t).KnownPlayer(7, 5);
             // The mark is expected with guild 40 and version 2 from the packet, while the actor's
             // own line still says guild 0/0.
             t.Host().freeAttack = true;
         },
         {"player#7 AM_STAND_ENTRY2 appear 0 job 5 sex 0 shield 0", "emblem mark #7 guild 40 version 2",
          "effects #7 option 0 level 0 bits 0", "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"stand 6, the user's homunculus in sight",
         Entry(0x0389, {{"id", 7}, {"job", 6001}}),
         [](ZoneEntryTest&) { g_session.m_homunId = 7; },
         {"factory job 6001", "npc#7 AM_NEW_ENTRY appear 0 job 6001 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 0 guild 0/0 level 0 style 0 tracked 0",
          "session pet accessory 0 homunculus 1 mercenary 0"},
         kSessionLine},
        {"stand 5, the user's own pet with accessory 0",
         Entry(0x0301, {{"id", 7}, {"job", 1002}, {"head", 100}, {"accessory1", 0}}),
         [](ZoneEntryTest&) {
             g_session.m_petActorId = 7;
             // Starts at 5 so that the expected 0 proves the packet's accessory1 was stored; from
             // a start of 0, a handler that did nothing would pass too.
             g_session.m_petAccessory = 5;
         },
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 0 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 0 guild 0/0 level 0 style 0 tracked 0",
          "session pet accessory 0 homunculus 0 mercenary 0"},
         kSessionLine},
        {"the factory makes none: no message, the lasting effects find none",
         Entry(0x0389, {{"id", 7}, {"job", 1002}}),
         [](ZoneEntryTest& t) { t.Services().factoryFails = true; },
         {"factory job 1002", "effects #7 option 0 level 0 bits 0"}},
        {"move 2, new player: placed at the source first",
         Entry(0x01da, {{"id", 7}, {"job", 5}, {"moveStartTime", 5000}}),
         nullptr,
         {"player#7 AM_PLACED_MOVE_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0"}},
        {"move 7, a tracked party member moves its map entry to the destination",
         Entry(0x035f, {{"id", 7}, {"job", 5}}, WireCells{0, 0, 0, 10, 11, 30, 40, 8, 8}),
         [](ZoneEntryTest& t) {
             static_cast<EntryRows&>(t).KnownPlayer(7, 5);
             // KnownPlayer leaves the actor untracked, so the mark is set by hand. The world was
             // just renewed, so front() is the player added above.
             t.World().m_actors.front()->m_tracked = 1;
             // The cells of the packet hold source 10,11 and destination 30,40. The entry is
             // expected to jump from 1,1 to 30,40, the end of the walk and not its start.
             t.Mode().m_partyPositions[7] = {1, 1, 0};
             // An entry for another id, expected to stay at 2,2, shows that the move touches the
             // moving actor's position alone.
             t.Mode().m_guildPositions[8] = {2, 2, 0};
         },
         {"player#7 AM_MOVE_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 1", "party #7 at 30,40", "guild #8 at 2,2"},
         [](ZoneEntryTest& t) {
             for (const auto& p : t.Mode().m_partyPositions) Record("party #%d at %d,%d", p.first, p.second.x, p.second.y);
             for (const auto& p : t.Mode().m_guildPositions) Record("guild #%d at %d,%d", p.first, p.second.x, p.second.y);
         }},
        {"move 7, an untracked actor leaves the map alone",
         Entry(0x035f, {{"id", 7}, {"job", 5}}, WireCells{0, 0, 0, 10, 11, 30, 40, 8, 8}),
         [](ZoneEntryTest& t) {
             // Same packet as the row before, but m_tracked stays 0. The party entry for id 7
             // exists and must still read 1,1, so being in the map is not enough for a known actor
             // to have it updated.
             static_cast<EntryRows&>(t).KnownPlayer(7, 5);
             t.Mode().m_partyPositions[7] = {1, 1, 0};
         },
         {"player#7 AM_MOVE_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0", "party #7 at 1,1"},
         [](ZoneEntryTest& t) {
             for (const auto& p : t.Mode().m_partyPositions) Record("party #%d at %d,%d", p.first, p.second.x, p.second.y);
         }},
        {"move 5, a name for an id already named leaves the cache",
         Entry(0x07f7, {{"id", 7}, {"job", 5}}, {}, "Newer"),
         [](ZoneEntryTest& t) { t.Mode().m_actorNames[7] = "Older"; },
         {"player#7 AM_PLACED_MOVE_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 0 guild 0/0 level 0 style 0 tracked 0", "name Older"},
         [](ZoneEntryTest& t) { Record("name %s", t.Mode().m_actorNames[7].c_str()); }},
        {"move 5, a name for an unnamed id",
         Entry(0x07f7, {{"id", 7}, {"job", 5}, {"style", 2}}, {}, "Rowan"),
         nullptr,
         {"player#7 AM_PLACED_MOVE_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 0 guild 0/0 level 0 style 2 tracked 0", "name Rowan"},
         [](ZoneEntryTest& t) { Record("name %s", t.Mode().m_actorNames[7].c_str()); }},
    };
    Run(rows);
}

// The second stand, spawn and stand-state families: players take the second
// forms of the entry messages, every other actor the first ones.
TEST_F(EntryRows, NonPlayersTakeTheFirstFormsInEveryNewerFamily) {
    // The loops send 24 packets: six ids, each to a new and a known actor, each as a monster
    // (1002) and a player (5). Just the entry message is checked here; the other lines are left to
    // the row tests.
    const struct {
        std::uint16_t id;
        int appear;  // the new actor's appear kind
    } families[] = {{0x01d8, 0}, {0x022a, 0}, {0x02ee, 0}, {0x01d9, 2}, {0x022b, 2}, {0x02ed, 2}};
    for (const auto& family : families)
        for (const bool known : {false, true})
            for (const int job : {1002, 5}) {
                // Holds for the two jobs of this loop and is no general test for a player job.
                const bool player = job == 5;
                // The id is printed in decimal, so a failure for 0x01d8 reads "472 new job 5".
                SCOPED_TRACE(std::to_string(family.id) + (known ? " known" : " new") + " job " + std::to_string(job));
                // This test does not go through Run, so it renews the world and session itself.
                // The position maps need no reset because no step here fills them.
                World().ClearObjects();
                SetUp();
                if (known && player) KnownPlayer(7, job);
                if (known && !player) KnownNpc(7, job);
                RecorderLines().clear();
                // The cast is needed because braces do not allow narrowing a non-constant int to
                // an unsigned value.
                Dispatch(Entry(family.id, {{"id", 7}, {"job", static_cast<std::uint32_t>(job)}}));
                const char* message = known ? (player ? "AM_STAND_ENTRY2" : "AM_STAND_ENTRY")
                                            : (player ? "AM_NEW_ENTRY2" : "AM_NEW_ENTRY");
                // A known actor is expected with appear 0 even in the spawn families. For 0x01d9
                // and job 5 the line is "player#7 AM_NEW_ENTRY2 appear 2 job 5" when new and
                // "player#7 AM_STAND_ENTRY2 appear 0 job 5" when known.
                const std::string line = std::string(player ? "player#7 " : "npc#7 ") + message + " appear " +
                                         std::to_string(known ? 0 : family.appear) + " job " + std::to_string(job);
                int entries = 0, matching = 0;
                for (const std::string& recorded : RecorderLines()) {
                    // " AM_" occurs in message lines but not in the factory or effects lines, so
                    // this counts the messages sent to actors.
                    entries += recorded.find(" AM_") != std::string::npos;
                    // rfind from position 0 is a prefix test. The added space ends the job number,
                    // so "job 5" cannot match "job 50"; sex and shield after it are not compared.
                    matching += recorded.rfind(line + " ", 0) == 0;
                }
                // Together the two checks demand exactly one message, and that it is the expected
                // one. The second alone would miss an extra message of another form.
                EXPECT_EQ(entries, 1);
                EXPECT_EQ(matching, 1) << line;
            }
}

// In these packets the guild of a non-player comes from accessory3 alone, so 77 gives guild 77.
// The old move overwrites a known monster's guild 55 with it, unlike 0x0301, which keeps 55. The
// rows for 0x007c expect no "effects" line at all, and a new actor there starts with appear 1.
TEST_F(EntryRows, OldestEntries) {
    const std::vector<Row> rows = {
        {"old stand, object type 9 with a player job: the factory",
         Entry(0x0078, {{"id", 7}, {"job", 5}, {"objectType", 9}, {"level", 3}}),
         nullptr,
         {"factory job 5", "npc#7 AM_NEW_ENTRY appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 3 bits 0",
          "#7 type 9 guild 0/0 level 0 style 0 tracked 0"}},
        {"old NPC spawn with a player job: still the factory, translucent start, level stored",
         Entry(0x007c, {{"id", 7}, {"job", 5}, {"sex", 1}, {"level", 8}}),
         nullptr,
         {"factory job 5", "npc#7 AM_NEW_ENTRY appear 1 job 5 sex 0 shield 0",
          "#7 type 0 guild 0/0 level 8 style 0 tracked 0"}},
        {"old NPC spawn, known: the older stand message",
         Entry(0x007c, {{"id", 7}, {"job", 1002}, {"accessory3", 9}}),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownNpc(7, 1002); },
         {"npc#7 AM_STAND_ENTRY appear 0 job 1002 sex 0 shield 0", "#7 type 4 guild 9/0 level 0 style 0 tracked 0"}},
        {"old move, a known monster takes the guild even when it has one",
         Entry(0x007b, {{"id", 7}, {"job", 1002}, {"accessory3", 77}}),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownNpc(7, 1002, 55); },
         {"npc#7 AM_MOVE_ENTRY appear 0 job 1002 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 77/0 level 0 style 0 tracked 0"}},
        {"old move, new: placed first, the guild only while it has none",
         Entry(0x007b, {{"id", 7}, {"job", 1002}, {"accessory3", 77}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_PLACED_MOVE_ENTRY appear 0 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 4 guild 77/0 level 0 style 0 tracked 0"}},
    };
    Run(rows);
}

TEST_F(EntryRows, NamedEntries) {
    // Writes the count before the names, so an empty cache still leaves a line, "names 0". Reading
    // through size() and iteration adds no entry of its own.
    const auto nameLine = [](ZoneEntryTest& t) {
        Record("names %d", static_cast<int>(t.Mode().m_actorNames.size()));
        for (const auto& n : t.Mode().m_actorNames) Record("name #%u %s", n.first, n.second.c_str());
    };
    // For object type 5 the guild is again built from two halves, 1 * 65536 + 2 = 65538, and the
    // message carries emblemVersion 4 as its shield. A type from the packet shows on new actors; a
    // known one keeps the 4 it had.
    const std::vector<Row> rows = {
        {"named spawn of exactly the fixed part: no name",
         Entry(0x07f8, {{"id", 7}, {"job", 5}, {"level", 20}, {"style", 6}}),
         nullptr,
         {"player#7 AM_NEW_ENTRY2 appear 2 job 5 sex 0 shield 0", "effects #7 option 0 level 20 bits 0",
          "#7 type 0 guild 0/0 level 20 style 6 tracked 0", "names 0"},
         nameLine},
        {"named spawn of a player already in sight: the stand message, nothing added",
         Entry(0x07f8, {{"id", 7}, {"job", 5}}, {}, "Ilse"),
         [](ZoneEntryTest& t) { static_cast<EntryRows&>(t).KnownPlayer(7, 5); },
         {"player#7 AM_STAND_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0", "names 1", "name #7 Ilse"},
         nameLine},
        {"named spawn of type 5: the factory, translucent, sex 0, emblem version as shield",
         Entry(0x07f8, {{"id", 7}, {"job", 1002}, {"objectType", 5}, {"sex", 1}, {"emblemVersion", 4},
                        {"accessory2", 1}, {"accessory3", 2}}),
         nullptr,
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 1 job 1002 sex 0 shield 4",
          "effects #7 option 0 level 0 bits 0", "#7 type 5 guild 65538/0 level 0 style 0 tracked 0", "names 0"},
         nameLine},
        {"named stand of a known player: the name replaces the cached one",
         Entry(0x07f9, {{"id", 7}, {"job", 5}, {"state", 2}, {"level", 9}}, {}, "Bo"),
         [](ZoneEntryTest& t) {
             static_cast<EntryRows&>(t).KnownPlayer(7, 5);
             // The old name must be there first to show the difference from 0x07f7: that packet
             // leaves a cached name alone, while 0x07f9 is expected to turn "Old" into "Bo" with
             // the count still 1.
             t.Mode().m_actorNames[7] = "Old";
         },
         {"player#7 AM_STAND_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 9 bits 0",
          "#7 type 4 guild 0/0 level 0 style 0 tracked 0", "names 1", "name #7 Bo"},
         nameLine},
        {"named stand of a new player in the guild map: tracked, no appear",
         Entry(0x07f9, {{"id", 7}, {"job", 5}}),
         [](ZoneEntryTest& t) { t.Mode().m_guildPositions[7] = {3, 3, 0}; },
         {"player#7 AM_NEW_ENTRY2 appear 0 job 5 sex 0 shield 0", "effects #7 option 0 level 0 bits 0",
          "#7 type 0 guild 0/0 level 0 style 0 tracked 1", "names 0"},
         nameLine},
        {"named stand of another player's pet: the session keeps its accessory",
         Entry(0x07f9, {{"id", 7}, {"job", 1002}, {"objectType", 7}, {"accessory1", 10013}}),
         [](ZoneEntryTest&) {
             // The user's pet is actor 8 and the packet is about actor 7, so accessory 10013 must
             // not reach the session, which keeps the 3 set below.
             g_session.m_petActorId = 8;
             g_session.m_petAccessory = 3;
         },
         {"factory job 1002", "npc#7 AM_NEW_ENTRY appear 0 job 1002 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 7 guild 0/0 level 0 style 0 tracked 0",
          "session pet accessory 3 homunculus 0 mercenary 0"},
         kSessionLine},
        {"named stand of the user's mercenary",
         Entry(0x07f9, {{"id", 7}, {"job", 6020}, {"objectType", 9}}),
         [](ZoneEntryTest&) { g_session.m_merId = 7; },
         {"factory job 6020", "npc#7 AM_NEW_ENTRY appear 0 job 6020 sex 0 shield 0",
          "effects #7 option 0 level 0 bits 0", "#7 type 9 guild 0/0 level 0 style 0 tracked 0",
          "session pet accessory 0 homunculus 0 mercenary 1"},
         kSessionLine},
    };
    Run(rows);
}

// The state is not part of any recorder line, so it is read from the record copy the actor kept.
TEST_F(ZoneEntryTest, StandStateReachesTheRecord) {
    AddKnown<CPlayerActor>(7, 5, "player");
    Dispatch(Entry(0x07f9, {{"id", 7}, {"job", 5}, {"state", 2}}));
    // The cast is valid because AddKnown created exactly this type, and it is the one actor in a
    // fresh world.
    auto* actor = static_cast<RecordingActor<CPlayerActor>*>(World().m_actors.front());
    // m_lastStand starts zeroed, so a 2 can only have come through the message record; had no
    // stand message arrived, this would read 0.
    EXPECT_EQ(actor->m_lastStand.m_state, 2);
}

}  // namespace
