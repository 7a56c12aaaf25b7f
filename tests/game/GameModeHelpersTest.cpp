// The game mode's timed requests (status raises, emblem and account-name
// requests, repeating sounds) and its small services for handlers.
#include <gtest/gtest.h>

#include <cstring>

#include "actor/npc/NpcActor.h"
#include "actor/player/PlayerActor.h"
#include "engine/sound/SoundMgr.h"
#include "session/GameLink.h"
#include "tests/game/CommandFixture.h"

namespace {

// Runs CGameMode's timed requests and small helpers directly on m_rec and checks what comes out:
// packets in Sent(), mode messages in m_rec.calls, or changed state in the mode and g_session.
// RaiseTypes picks the status raises out of the sent packets. Time comes from the fake m_clock, so
// a test sets the stored request time and the clock, then calls the processing method by hand as a
// frame would.
class Helpers : public CommandFixture {
protected:
    // The status types of the requests sent, in order.
    static std::vector<int> RaiseTypes() {
        std::vector<int> types;
        // A raise is recognised by opcode 0x00bb, a length of five bytes and a last byte of 1; the
        // status type is the 16-bit value at offset 2.
        for (const auto& p : Sent())
            if (U16At(p, 0) == 0x00bb && p.size() == 5 && p[4] == 1) types.push_back(U16At(p, 2));
        return types;
    }
    static int RaiseCount() { return static_cast<int>(RaiseTypes().size()); }
};

// Sits at namespace scope because the lambda given to the session link has no captures and can
// reach the queue only through a global.
std::uint8_t* g_raiseQueue = nullptr;

}  // namespace

TEST_F(Helpers, QueuedStatusRaisesDrainOnePerStatAFrame) {
    // The queue holds one count per stat, and its index is not the packet's status type: indexes
    // 0, 2 and 4 go out as types 13, 18 and 15, in index order.
    std::uint8_t* queue = m_rec.m_pendingStatRaise;
    queue[0] = 1;  // strength
    queue[4] = 1;  // vitality
    queue[2] = 3;  // luck
    m_rec.SendQueuedStatusRaises();
    EXPECT_EQ(RaiseTypes(), (std::vector<int>{13, 18, 15}));
    Sent().clear();
    // Death holds the queue back without emptying it: luck went from 3 to 2 in the first call and
    // stays at 2 here.
    m_rec.m_isDead = 1;
    m_rec.SendQueuedStatusRaises();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(queue[2], 2);
    m_rec.m_isDead = 0;
    // Two raises are left, so the third of these calls finds nothing to send.
    m_rec.SendQueuedStatusRaises();
    m_rec.SendQueuedStatusRaises();
    m_rec.SendQueuedStatusRaises();
    EXPECT_EQ(RaiseTypes(), (std::vector<int>{18, 18}));
}

TEST_F(Helpers, TypedRaiseCountsKeepTheirLowByte) {
    g_raiseQueue = m_rec.m_pendingStatRaise;
    SessionGameLink link = GetSessionGameLink();
    link.pendingStatRaise = []() -> std::uint8_t* { return g_raiseQueue; };
    SetSessionGameLink(link);
    // The typed number is stored in a single byte, so it wraps at 256: 300 becomes 300 - 256 = 44,
    // and -4 becomes 256 - 4 = 252, while 255 still fits.
    const struct {
        const char* line;
        int stat;
        int count;
    } cases[] = {{"/str+ 300", 0, 44}, {"/dex+ 3", 5, 3}, {"/agi+ -4", 1, 252}, {"/luk+ 255", 2, 255}};
    for (const auto& c : cases) {
        int kind = 0;
        std::string args[3];
        g_session.ParseChatCommand(c.line, &kind, args);
        EXPECT_EQ(kind, 136) << c.line;
        EXPECT_EQ(g_raiseQueue[c.stat], c.count) << c.line;
    }
    // A new count replaces the queued one rather than adding to it.
    int kind = 0;
    std::string args[3];
    g_session.ParseChatCommand("/str+ 2", &kind, args);
    EXPECT_EQ(g_raiseQueue[0], 2);
}

TEST_F(Helpers, EmblemAndAccountNameRequestsArePaced) {
    // More than 5000 ms must pass between emblem requests: at 105000 the gap is exactly 5000 and
    // nothing goes, at 105001 it is 5001. One call asks for one emblem only, the front one, though
    // two are queued.
    m_rec.m_lastEmblemRequestTime = 100000;
    m_rec.m_emblemRequests = {7, 8};
    m_clock.Set(105000);
    m_rec.ProcessEmblemRequests();
    EXPECT_TRUE(m_rec.calls.empty());
    m_clock.Set(105001);
    m_rec.ProcessEmblemRequests();
    ASSERT_EQ(m_rec.calls.size(), 1u);
    EXPECT_EQ(m_rec.calls[0].message, MM_REQ_GUILD_0151);
    EXPECT_EQ(m_rec.calls[0].a, 7);
    EXPECT_EQ(m_rec.m_lastEmblemRequestTime, 105001u);

    m_rec.calls.clear();
    // Pairs an actor id with the time it was last asked for. The gap here must exceed 1000 ms:
    // 105001 - 104001 is 1000 and waits, one millisecond later the request goes and its time is
    // renewed.
    g_session.m_accountNameRequests = {{41, 104001}};
    m_rec.ResendAccountNameRequests();
    EXPECT_TRUE(m_rec.calls.empty());
    m_clock.Set(105002);
    m_rec.ResendAccountNameRequests();
    ASSERT_EQ(m_rec.calls.size(), 1u);
    EXPECT_EQ(m_rec.calls[0].message, MM_REQ_PKT_01DF);
    EXPECT_EQ(m_rec.calls[0].a, 41);
    EXPECT_EQ(g_session.m_accountNameRequests[0].second, 105002u);
}

TEST_F(Helpers, AccountNamesFillTheirFieldWithABoundAndATerminator) {
    ChatBanRecord record;
    record.m_actorId = 41;
    SetChatBanText(record.m_accountName, kUnassignedAccountName);
    SetChatBanText(record.m_characterName, "kept");
    g_session.m_prohibitionLog = {record};
    // Actor 41 has two names and the later one ends up in the record; its 40 characters are cut to
    // 31 plus the terminator.
    g_session.m_accountNames = {{41, "first"}, {42, "other"}, {41, std::string(40, 'x')}};
    // The waiting request is for another actor, 99: any entry in this list is enough for the
    // received names to be copied into the log.
    g_session.m_accountNameRequests = {{99, 0}};
    m_rec.ResendAccountNameRequests();
    const ChatBanRecord& r = g_session.m_prohibitionLog[0];
    EXPECT_EQ(std::string(r.m_accountName), std::string(31, 'x'));
    EXPECT_EQ(std::string(r.m_characterName), "kept");
    // Without a waiting request nothing is copied.
    g_session.m_accountNameRequests.clear();
    g_session.m_accountNames = {{41, "late"}};
    m_rec.ResendAccountNameRequests();
    EXPECT_EQ(std::string(g_session.m_prohibitionLog[0].m_accountName), std::string(31, 'x'));
}

TEST_F(Helpers, RepeatingSoundsKeepTheirSchedule) {
    g_soundMode = 0;  // no wave files here
    // The fields after the file name are the actor id, the interval and the next due time. A due
    // entry is rescheduled from the current time, so 150000 + 500 gives 150500, not from its old
    // due time of 0.
    m_rec.m_repeatSounds = {{"a.wav", 0, 0, 0}, {"b.wav", 424242, 500, 0}, {"c.wav", 0, 500, 200000}};
    m_clock.Set(150000);
    m_rec.ProcessRepeatSounds();
    EXPECT_EQ(m_rec.m_repeatSounds[0].nextTime, 150000u);  // interval 0: due every frame
    EXPECT_EQ(m_rec.m_repeatSounds[1].nextTime, 150500u);  // its actor is gone: skipped, still rescheduled
    EXPECT_EQ(m_rec.m_repeatSounds[2].nextTime, 200000u);  // not due
}

TEST_F(Helpers, ActorFactories) {
    // The rows stand on both sides of the range limits: 27 is still a player and 28 nothing, 44 is
    // nothing and 45 an NPC, and 1000 is a gap between two NPC jobs.
    const struct {
        int job;
        int kind;  // 0 none, 1 player, 2 NPC
    } cases[] = {{-1, 0}, {0, 1}, {27, 1}, {28, 0}, {44, 0}, {45, 2}, {999, 2}, {1000, 0}, {1001, 2}, {4001, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        // The factory returns a raw pointer that the caller must delete. For a job without an
        // actor it is null, and dynamic_cast of null gives null, so the two type checks below hold
        // for those rows too.
        std::unique_ptr<CGameActor> actor(CGameMode::CreateActorByJob(c.job));
        EXPECT_EQ(actor != nullptr, c.kind != 0);
        EXPECT_EQ(dynamic_cast<CPlayerActor*>(actor.get()) != nullptr, c.kind == 1);
        EXPECT_EQ(dynamic_cast<CNpcActor*>(actor.get()) != nullptr, c.kind == 2);
    }
    std::unique_ptr<CGameActor> npc(CGameMode::CreateActorForJob(1002));
    EXPECT_NE(dynamic_cast<CNpcActor*>(npc.get()), nullptr);
}

TEST_F(Helpers, PickupsDragNamesAndItemChecks) {
    EXPECT_FALSE(m_rec.IsPickupPending(5));
    m_rec.AddPickupPending(5);
    // Pending pickups are counted per id, not just flagged: after two adds the first clear still
    // leaves one pending.
    m_rec.AddPickupPending(5);
    EXPECT_TRUE(m_rec.IsPickupPending(5));
    m_rec.ClearPickupPending(5);
    EXPECT_TRUE(m_rec.IsPickupPending(5));
    m_rec.ClearPickupPending(5);
    EXPECT_FALSE(m_rec.IsPickupPending(5));

    ItemInfo potion;
    potion.m_itemIndex = 3;
    potion.SetItemId(65535);
    potion.m_num = 1;
    g_session.AddInventoryItem(potion);
    // Drag type 1 finds the name through the inventory slot in m_dragIndex, which is why emptying
    // the inventory later turns the name into null.
    m_rec.m_dragInfo.m_dragType = 1;
    m_rec.m_dragInfo.m_dragIndex = 3;
    ASSERT_NE(m_rec.GetDragItemName(), nullptr);
    EXPECT_STREQ(m_rec.GetDragItemName(), "65535");
    EXPECT_TRUE(m_rec.HasItemId(65535));
    EXPECT_TRUE(m_rec.IsSelectedItemUsable());
    // The map alone changes the answer: the same selected potion was usable a line earlier.
    m_rec.GetWorld()->m_isFreeAttackMap = 1;
    EXPECT_FALSE(m_rec.IsSelectedItemUsable());
    g_session.m_inventory.clear();
    EXPECT_EQ(m_rec.GetDragItemName(), nullptr);  // the slot was emptied meanwhile
    EXPECT_FALSE(m_rec.HasItemId(65535));
    // Type 14 carries its own name in m_dragName and needs no inventory item; the inventory is
    // empty by now.
    m_rec.m_dragInfo.m_dragType = 14;
    m_rec.m_dragInfo.m_dragName = "named";
    EXPECT_STREQ(m_rec.GetDragItemName(), "named");
}
