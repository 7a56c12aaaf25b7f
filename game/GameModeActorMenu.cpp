// The actor pop-up menu: the commands that fit the actor under the mouse,
// one menu line each; choosing a line comes back as MM_POPUP_MENU_CMD.
#include <string>
#include <utility>
#include <vector>

#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Messages understood by the pop-up window: kAddItem carries the line's text as a pointer, and
// kEndBuilding follows the last line.
constexpr int kAddItem = 31, kEndBuilding = 30, kAddSeparator = 72;
// A marker in the command field of a MenuLine; ShowActorMenu turns it into a separator and keeps
// it out of m_menuCommands.
constexpr int kSeparator = -1;
constexpr int kServerTypePk = 3;
constexpr int kNoTargetMark = 100;

using MenuLine = CGameMode::ActorMenuLine;

std::string WithName(int msgText, const std::string& name) { return FillFormat(GetMsgString(msgText), {name}); }

// Matches the id against the user's own homunculus, mercenary and pet. An empty result means none
// of them, and OpenActorMenu then falls back to the player menu.
std::vector<MenuLine> CompanionLines(std::uint32_t id, const CGameActor& actor) {
    if (static_cast<std::int32_t>(id) == g_session.m_homunId)
        return {{37, GetMsgString(1112)}, {38, GetMsgString(1113)}, {39, GetMsgString(1114)}};
    if (static_cast<std::int32_t>(id) == g_session.m_merId) return {{40, GetMsgString(1112)}, {41, GetMsgString(1114)}};
    if (static_cast<std::int32_t>(id) == g_session.m_petActorId && actor.m_petMark == kNoTargetMark)
        return {{33, GetMsgString(596)}, {29, GetMsgString(592)}, {30, GetMsgString(593)},
                {32, GetMsgString(595)}, {31, GetMsgString(594)}};
    return {};
}

}  // namespace

void CGameMode::OpenActorMenu(const ActorMenuPick* pick, int windowResult, const ActorMenuInput& input) {
    if (input.primaryHeld || input.shiftHeld || !pick || windowResult != 0 || !input.secondaryReleased ||
        windowMgr.GetWindow(WID_ITEMSTORE))
        return;
    const CGameActor* actor = m_world ? m_world->FindActor(pick->id) : nullptr;
    std::vector<MenuLine> lines;
    // Someone else's companion also passes this test, but CompanionLines returns nothing for it.
    // BuildPlayerMenu then drops it by its job unless the user is an operator.
    const bool companionJob = (pick->job >= 45 && pick->job <= 3999) || IsCompanionJob(pick->job);
    if ((companionJob || pick->pickClass == 4) && actor) lines = CompanionLines(pick->id, *actor);
    if (lines.empty()) BuildPlayerMenu(*pick, input, actor);
    else ShowActorMenu(pick->id, lines, input);
}

void CGameMode::BuildPlayerMenu(const ActorMenuPick& pick, const ActorMenuInput& input, const CGameActor* actor) {
    const bool operatorAccount = IsAdminAccount(g_session.m_accountId);
    if (static_cast<std::int32_t>(pick.id) == g_session.m_userActorId) return;
    if (!IsPlayerJob(pick.job) && !operatorAccount) return;
    const auto record = m_actorNameRecords.find(pick.id);
    const std::string name = GetActorName(pick.id);
    // Operators get a menu even for an actor without a name record; other users need both the
    // record and a non-empty name, since the lines are built around the name.
    if (!operatorAccount && (record == m_actorNameRecords.end() || name.empty())) return;
    if (!input.releasedWherePressed) return;

    std::vector<MenuLine> lines;
    const auto add = [&](int command, std::string text) { lines.push_back({command, std::move(text)}); };
    const auto separator = [&] { lines.push_back({kSeparator, std::string()}); };
    if (operatorAccount) add(28, WithName(458, name));
    const CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    const std::uint32_t userOption = user ? user->m_option : 0;
    // Either of the bits 2 and 4 in the user's own option word hides both lines. Without a player
    // object the word counts as 0 and they are shown.
    if ((userOption & 6) == 0) {
        add(42, WithName(1360, name));
        add(4, WithName(391, name));
    }
    const bool inParty = g_session.GetPartyMemberCount() > 0;
    const bool targetInParty = g_session.GetPartyMemberByName(name.c_str()).valid != 0;
    if (inParty && !targetInParty) add(5, WithName(392, name));
    const int shownJob = g_session.GetMountedJob();
    // Needs base level 70 or more, a mounted job outside 4023 to 4045, and a target in the party
    // whose job is below 7 or exactly 23.
    if (g_session.m_baseLevel > 69 && (shownJob < 4023 || shownJob > 4045) && g_session.m_skill336Flag &&
        targetInParty && (pick.job < 7 || pick.job == 23))
        add(36, WithName(887, name));
    // An actor that was not found counts as having no guild, so the invitation line can still
    // appear for it.
    const int targetGuild = actor ? actor->m_guildId : 0;
    if (g_guildInfo.m_guildId != 0) {
        if (g_guildInfo.m_canInvite && targetGuild == 0) add(22, WithName(382, name));
        // A target without a guild passes this test too: with own guild 5 and target guild 0, a
        // master who can invite gets 22, a separator, 25 and 26.
        if (g_guildInfo.m_isMaster && targetGuild != g_guildInfo.m_guildId) {
            separator();
            add(25, WithName(399, name));
            add(26, WithName(403, name));
        }
    }
    separator();
    add(20, WithName(360, name));
    if (!IsAdminAccount(pick.id) && !windowMgr.IsFriend(name.c_str()) && g_serverType != kServerTypePk)
        add(10, WithName(358, name));
    separator();
    if (g_session.IsIgnoredName(name.c_str())) add(13, WithName(316, name));
    else add(12, WithName(315, name));
    if (operatorAccount) {
        separator();
        add(44, WithName(1590, name));
        if (g_serverType != kServerTypePk) {
            add(23, WithName(389, name));
            add(24, WithName(390, name));
            // Text 713 is filled with the ban records found for the target's id, not with its
            // name.
            add(35, FillFormat(GetMsgString(713), {g_session.FindChatBanRecords(static_cast<int>(pick.id))}));
        }
    }
    ShowActorMenu(pick.id, lines, input);
}

void CGameMode::ShowActorMenu(std::uint32_t target, const std::vector<MenuLine>& lines, const ActorMenuInput& input) {
    windowMgr.DeleteWindow(WID_POPUPMENU);
    // Cleared before the window is made, so if MakeWindow fails no commands of the previous menu
    // stay behind.
    m_menuCommands.clear();
    UIWindow* menu = windowMgr.MakeWindow(WID_POPUPMENU);
    m_menuTarget = target;
    if (!menu) return;
    for (const MenuLine& line : lines) {
        if (line.command == kSeparator) {
            menu->SendMsg(nullptr, kAddSeparator, 0, 0, 0);
            continue;
        }
        m_menuCommands.push_back(static_cast<std::uint32_t>(line.command));
        // The pointer leads into the caller's vector, which is destroyed once the menu function
        // that built it returns.
        menu->SendMsg(nullptr, kAddItem, reinterpret_cast<std::intptr_t>(line.text.c_str()), 0, 0);
    }
    menu->SendMsg(nullptr, kEndBuilding, 0, 0, 0);
    menu->Move(input.mouseX + 1, input.mouseY + 1);
}
