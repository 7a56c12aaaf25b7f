// The actor pop-up menu and its commands: which lines an actor gets, and
// what choosing a line, and the party, guild, pet and mail requests, send.
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <string>

#include "actor/GameActor.h"
#include "session/GuildInfo.h"
#include "tests/game/CommandFixture.h"
#include "wnd/social/UIPopupMenuWnd.h"

namespace {

// The default menu target. It must differ from the ids 9001 to 9004, because m_actors keeps one
// actor for each id.
constexpr std::uint32_t kTarget = 2000050;

// The tests drive the mode through Open, which hands back the commands of the menu as a plain
// list, so that a whole menu can be compared in one line. SetUp puts the session in a bare state
// with no operator, guild or party, and each test then adds the one condition it is about.
class ActorMenu : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        windowMgr.SetScreenSize(640, 480);
        // These globals outlive a test and each changes the expected menu: an operator account
        // adds lines, server type 3 drops command 10, a guild adds 22, 25 and 26, and a party
        // member adds 5.
        g_adminAccounts.clear();
        g_serverType = 0;
        g_guildInfo.m_guildId = 0;
        g_session.m_partyMembers.clear();
        // Three of the actors made below are tied to the session by these ids. 9004 is left out on
        // purpose, so that tests have an actor that is neither the target nor one of these.
        g_session.m_homunId = 9001;
        g_session.m_merId = 9002;
        g_session.m_petActorId = 9003;
        // The u suffixes matter: a braced list in a range for needs one element type, and kTarget
        // is unsigned. The same pointer goes into both world lists, and into m_actors for the
        // tests to reach.
        for (std::uint32_t id : {kTarget, 9001u, 9002u, 9003u, 9004u}) {
            auto* actor = new CGameActor;
            actor->m_id = id;
            m_rec.GetWorld()->m_objects.push_back(actor);
            m_rec.GetWorld()->m_actors.push_back(actor);
            m_actors[id] = actor;
        }
        Name(kTarget, "Dana");
    }
    // Fills both name stores together so that they can't disagree. An empty name is how the tests
    // make a nameless actor.
    void Name(std::uint32_t id, const std::string& name) {
        m_rec.m_actorNames[id] = name;
        m_rec.m_actorNameRecords[id] = {name, "", "", ""};
    }
    // The click that does open a menu. Tests copy it and spoil one field at a time, so a refusal
    // can be put down to that field.
    static CGameMode::ActorMenuInput Click() {
        CGameMode::ActorMenuInput input;
        input.secondaryReleased = true;
        input.releasedWherePressed = true;
        input.mouseX = 100;
        input.mouseY = 50;
        return input;
    }
    // Returns the commands of the menu that opened, or {99} when none did. The marker keeps "no
    // menu" apart from a menu with an empty command list. A windowResult of 1 stands for a mouse
    // over a window.
    std::vector<std::uint32_t> Open(std::uint32_t id, int job, int pickClass, const CGameMode::ActorMenuInput& input,
                                    int windowResult = 0) {
        // Commands and window from an earlier call must go first. Otherwise a refused click would
        // find the old menu still there and pass it off as newly opened.
        m_rec.m_menuCommands.clear();
        windowMgr.DeleteWindow(WID_POPUPMENU);
        CGameMode::ActorMenuPick pick;
        pick.id = id;
        pick.job = job;
        pick.pickClass = pickClass;
        m_rec.OpenActorMenu(&pick, windowResult, input);
        return windowMgr.GetWindow(WID_POPUPMENU) ? m_rec.m_menuCommands : std::vector<std::uint32_t>{99};
    }
    // Lets a test change an actor after SetUp, as the pet test does with m_petMark.
    std::map<std::uint32_t, CGameActor*> m_actors;
};

using Commands = std::vector<std::uint32_t>;
// Must match the marker that Open returns. No expected menu in these tests contains 99.
const Commands kNone = {99};

}  // namespace

// Starts from the bare menu and adds conditions one after another. Every condition is undone once
// it is no longer wanted, because the later lists count on that.
TEST_F(ActorMenu, PlayerMenus) {
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{42, 4, 20, 10, 12}));
    const auto* menu = dynamic_cast<const UIPopupMenuWnd*>(windowMgr.GetWindow(WID_POPUPMENU));
    ASSERT_NE(menu, nullptr);
    // Five entries of two half-rows and two separators of one, sized to fit.
    EXPECT_EQ(menu->m_entries.size(), 12u);
    // Separators are stored as entries of their own with the text "-", so the total is 5 * 2 + 2 =
    // 12.
    EXPECT_EQ(std::count(menu->m_entries.begin(), menu->m_entries.end(), std::string("-")), 2);
    EXPECT_EQ(menu->m_h, 12 * UIPopupMenuWnd::kHalfRow);
    // The menu opens one pixel right of and below the mouse: 100, 50 becomes 101, 51.
    EXPECT_EQ(menu->m_x, 101);
    EXPECT_EQ(menu->m_y, 51);
    // RunPopupCommand is given only a line's index, so the target has to be remembered here.
    EXPECT_EQ(m_rec.m_menuTarget, kTarget);

    // An ignored name swaps the last command, 12, for 13; the rest of the menu stays as it was.
    g_session.AddIgnoreName("Dana");
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{42, 4, 20, 10, 13}));
    g_session.ClearIgnoreNames();

    // Any party member will do for command 5 to appear: it is Pal who joins, while the menu is
    // still opened on Dana.
    GroupMemberInfo pal;
    pal.valid = 1;
    pal.name = "Pal";
    g_session.AddOrUpdatePartyMember(pal);
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{42, 4, 5, 20, 10, 12}));

    // The three guild lines go between 5 and 20. All three fields are set together, so this list
    // doesn't show which field brings which line.
    g_guildInfo.m_guildId = 7;
    g_guildInfo.m_canInvite = 1;
    g_guildInfo.m_isMaster = 1;
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{42, 4, 5, 22, 25, 26, 20, 10, 12}));
    g_guildInfo = CGuildInfo();

    m_user->m_option = 2;  // hidden: no trade or equipment view
    // Hiding takes away 42 and 4. Command 5 stays because Pal is still in the party.
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{5, 20, 10, 12}));
    m_user->m_option = 0;
    g_session.m_partyMembers.clear();

    g_serverType = 3;  // no friend requests there
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{42, 4, 20, 12}));
    g_serverType = 0;
}

TEST_F(ActorMenu, WhenNoMenuOpens) {
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(CGameMode::ActorMenuInput&);
        int windowResult;
    } cases[] = {
        {"shift held", [](CGameMode::ActorMenuInput& i) { i.shiftHeld = true; }, 0},
        {"primary held", [](CGameMode::ActorMenuInput& i) { i.primaryHeld = true; }, 0},
        {"not released", [](CGameMode::ActorMenuInput& i) { i.secondaryReleased = false; }, 0},
        {"dragged away", [](CGameMode::ActorMenuInput& i) { i.releasedWherePressed = false; }, 0},
        {"over a window", [](CGameMode::ActorMenuInput&) {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh click for each row, so that one row's change can't cause the next row's refusal.
        CGameMode::ActorMenuInput input = Click();
        c.change(input);
        EXPECT_EQ(Open(kTarget, 5, 0, input, c.windowResult), kNone);
    }
    // No pick, the user's own actor, a nameless player, a monster for a user.
    CGameMode::ActorMenuInput input = Click();
    // Called directly, because Open always builds a pick. The last row left no window behind, so a
    // window found now could only come from this call.
    m_rec.OpenActorMenu(nullptr, 0, input);
    EXPECT_EQ(windowMgr.GetWindow(WID_POPUPMENU), nullptr);
    EXPECT_EQ(Open(static_cast<std::uint32_t>(g_session.m_userActorId), 5, 0, Click()), kNone);
    Name(9004, "");
    EXPECT_EQ(Open(9004, 5, 0, Click()), kNone);
    // The same named target opens a menu with job 5; only the job differs here.
    EXPECT_EQ(Open(kTarget, 1002, 0, Click()), kNone);
    // The storage window keeps every menu shut.
    windowMgr.MakeWindow(WID_ITEMSTORE);
    // This check has to be the last one: the storage window stays open and would shut any menu
    // tried after it.
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), kNone);
}

// The input used here is the "dragged away" one that a player's menu refuses. The actors have no
// name either, as SetUp names only the target.
TEST_F(ActorMenu, CompanionAndPetMenusNeedNoClickInPlace) {
    CGameMode::ActorMenuInput dragged = Click();
    dragged.releasedWherePressed = false;
    EXPECT_EQ(Open(9001, 6001, 4, dragged), (Commands{37, 38, 39}));
    EXPECT_EQ(Open(9002, 6017, 4, dragged), (Commands{40, 41}));
    EXPECT_EQ(Open(9003, 1002, 3, dragged), kNone);  // the pet without its mark
    // The mark is the only change between the refused pet menu and the one that opens.
    m_actors[9003]->m_petMark = 100;
    EXPECT_EQ(Open(9003, 1002, 3, dragged), (Commands{33, 29, 30, 32, 31}));
}

TEST_F(ActorMenu, OperatorsGetModerationLines) {
    // An operator is an account listed in g_adminAccounts, so listing the session's own account is
    // all it takes.
    g_adminAccounts = {g_session.m_accountId};
    Name(9004, "");
    // A nameless actor with job 1002 fails two of the tests for an ordinary user, yet an operator
    // gets a menu. Command 28 comes first and 44, 23, 24 and 35 come last.
    EXPECT_EQ(Open(9004, 1002, 0, Click()), (Commands{28, 42, 4, 20, 10, 12, 44, 23, 24, 35}));
    g_serverType = 3;
    EXPECT_EQ(Open(kTarget, 5, 0, Click()), (Commands{28, 42, 4, 20, 12, 44}));
}

// Sets the command list and target by hand instead of opening a menu. That way commands which no
// menu in these tests offers, such as 36 or 43, can be run too.
TEST_F(ActorMenu, ChosenLinesRunTheirCommand) {
    const struct {
        std::uint32_t command;
        int message;      // 0: none
        std::intptr_t a;  // -1: the target's name as text
    } cases[] = {
        {4, MM_REQ_EXCHANGE, kTarget},   {5, MM_REQ_PKT_02C4, -1},       {22, MM_REQ_PKT_0168, kTarget},
        {25, MM_REQ_PKT_0170, kTarget},  {26, MM_REQ_PKT_0180, kTarget}, {28, MM_REQ_PKT_00CC, kTarget},
        {30, MM_REQ_PKT_01A1, 2},        {32, MM_REQ_PKT_01A1, 4},       {36, MM_REQ_PKT_01F9, kTarget},
        {6, 0, 0},                       {27, 0, 0},                     {43, 0, 0},
    };
    // The recorder has to know before the runs which messages carry text, because the check below
    // reads aText for them.
    for (const auto& c : cases)
        if (c.a == -1) m_rec.textMessages.insert(c.message);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        m_rec.calls.clear();
        m_rec.m_menuCommands = {c.command};
        m_rec.m_menuTarget = kTarget;
        windowMgr.MakeWindow(WID_POPUPMENU);
        // The argument is an index into m_menuCommands, not a command number. With one entry in
        // the list, 0 picks it.
        m_rec.RunPopupCommand(0);
        // The menu closes even when the chosen command sends nothing.
        EXPECT_EQ(windowMgr.GetWindow(WID_POPUPMENU), nullptr);
        if (!c.message) {
            EXPECT_TRUE(m_rec.calls.empty());
            continue;
        }
        // Exactly one message is expected. Stopping here also keeps calls[0] from being read out
        // of an empty list.
        ASSERT_EQ(m_rec.calls.size(), 1u);
        EXPECT_EQ(m_rec.calls[0].message, c.message);
        if (c.a == -1) {
            EXPECT_EQ(m_rec.calls[0].aText, "Dana");
        } else {
            EXPECT_EQ(m_rec.calls[0].a, c.a);
        }
    }
    // Blocking whispers runs command 18 with the name and keeps the name and the id.
    ClearRecords();
    m_rec.m_menuCommands = {12};
    // No menu window is open this time, as the loop's last run closed it; the command runs from
    // the list and target alone.
    m_rec.RunPopupCommand(0);
    ASSERT_EQ(Count(0x00cf), 1);
    EXPECT_EQ(g_session.IsIgnoredName("Dana"), 1);
    // Operator-only removal, and nothing at all while the storage is open.
    m_rec.m_menuCommands = {44};
    m_rec.RunPopupCommand(0);
    // The operator rule is checked when the line is run, not only when the menu is built.
    EXPECT_EQ(Count(0x07f5), 0);
    g_adminAccounts = {g_session.m_accountId};
    // The list is still {44} after the refused run, so the same line is tried again with only the
    // account changed.
    m_rec.RunPopupCommand(0);
    EXPECT_EQ(Count(0x07f5), 1);
    windowMgr.MakeWindow(WID_ITEMSTORE);
    m_rec.RunPopupCommand(0);
    // Nothing was cleared in between, so a count that stays at 1 means the open storage window
    // stopped this run.
    EXPECT_EQ(Count(0x07f5), 1);
}

TEST_F(ActorMenu, GuildPartyPetAndMailRequests) {
    // The requests must reach the mode's own handling here, since the checks look at the packets
    // and boxes that come out of it.
    m_rec.passAll = true;
    // A two-byte character that is refused at the start or end of a guild name but accepted in the
    // middle.
    const std::string fullWidth = "\xa1\xa1";
    const struct {
        std::string name;
        bool sent;
        const char* line;  // the refusal line, or null
        bool box;
    } guilds[] = {
        {fullWidth + "Guild", false, "Can NOT use space in Guild Name !!", false},
        {"Guild" + fullWidth, false, "Can NOT use space in Guild Name !!", false},
        {"Gu" + fullWidth + "ild", true, nullptr, false},
        {std::string(24, 'g'), false, nullptr, true},
        {std::string(23, 'g'), true, nullptr, false},
    };
    for (const auto& g : guilds) {
        SCOPED_TRACE(g.name);
        ClearRecords();
        // Boxes are emptied separately from the other records; a box left by one row would be
        // counted in the next.
        Boxes().clear();
        m_rec.SendMsg(MM_REQ_MAKE_GUILD, Text(g.name.c_str()), 0, 0);
        EXPECT_EQ(Count(0x0165), g.sent ? 1 : 0);
        if (g.line) {
            EXPECT_EQ(LastLine(), g.line);
        }
        EXPECT_EQ(Boxes().size(), g.box ? 1u : 0u);
        if (g.sent) {
            // Byte 29 is zero even after the longest accepted name of 23 bytes.
            EXPECT_EQ(Sent()[0][29], 0);
        }
    }
    // A party name of 24 bytes opens the box; 23 opens the party window and is kept.
    Boxes().clear();
    // The temporary string dies at the end of the statement, so the text pointer is good only
    // during the call. The name compared below must therefore be the session's own copy.
    m_rec.SendMsg(MM_ID_58, Text(std::string(24, 'p').c_str()), 0, 0);
    EXPECT_EQ(Boxes().size(), 1u);
    m_rec.SendMsg(MM_ID_58, Text(std::string(23, 'p').c_str()), 0, 0);
    EXPECT_NE(windowMgr.GetWindow(WID_PARTYSETTING), nullptr);
    EXPECT_EQ(g_session.m_partyName, std::string(23, 'p'));
    // Pet emotions of 50,000 and above need an intimacy of 900.
    const struct {
        // The last row shows that a negative emotion is refused even at an intimacy of 1000, and
        // the third that a low one needs no intimacy.
        int emotion, intimacy;
        bool sent;
    } pets[] = {{50000, 899, false}, {50000, 900, true}, {10, 0, true}, {-1, 1000, false}};
    for (const auto& p : pets) {
        ClearRecords();
        g_session.m_petIntimacy = p.intimacy;
        m_rec.SendMsg(MM_REQ_PKT_01A9, p.emotion, 0, 0);
        EXPECT_EQ(Count(0x01a9), p.sent ? 1 : 0) << p.emotion << " " << p.intimacy;
    }
    // Queued emblem requests: one request removes every occurrence of its guild.
    for (int id : {5, 6, 5}) m_rec.SendMsg(MM_ID_126, id, 0, 0);
    ClearRecords();
    m_rec.SendMsg(MM_REQ_GUILD_0151, 5, 0, 0);
    // One packet goes out although guild 5 was queued twice.
    EXPECT_EQ(Count(0x0151), 1);
    EXPECT_EQ(m_rec.m_emblemRequests, (std::list<std::int32_t>{6}));
    // Mail: the body follows the 68-byte head with its zero.
    ClearRecords();
    m_rec.SendMsg(MM_REQ_SEND_MAIL, Text("Bob"), Text("Hello"), Text("body"));
    ASSERT_EQ(Count(0x0248), 1);
    // 68 bytes of head, 4 of "body" and 1 zero make 73. The length field at byte 2 counts the
    // whole packet, head included.
    EXPECT_EQ(Sent()[0].size(), 73u);
    EXPECT_EQ(U16At(Sent()[0], 2), 73);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Sent()[0].data()) + 68), "body");
    // Breaking a guild needs its master and its own name.
    ClearRecords();
    g_guildInfo.m_guildName = "Ours";
    m_rec.SendMsg(MM_REQ_PKT_015D, Text("Ours"), 0, 0);
    // The name is right but the user is not the master, so nothing is sent.
    EXPECT_EQ(Count(0x015d), 0);
    g_guildInfo.m_isMaster = 1;
    m_rec.SendMsg(MM_REQ_PKT_015D, Text("Theirs"), 0, 0);
    EXPECT_EQ(LastLine(), Msg(366));
    m_rec.SendMsg(MM_REQ_PKT_015D, Text("Ours"), 0, 0);
    // The count has not been cleared since the first try, so a total of 1 also shows that the
    // wrong name sent nothing.
    EXPECT_EQ(Count(0x015d), 1);
    g_guildInfo = CGuildInfo();
}
