// The chat command executor: every slash command and numbered action ends
// here, as mode messages to this mode, a few direct packets, option toggles
// with their announcements and small built-in behaviours.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/npc/AiHost.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/DisplaySettings.h"
#include "effect/weather/WeatherController.h"
#include "engine/EngineSettings.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/GameModeShared.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "platform/ime/InputCodes.h"
#include "platform/input/KeyState.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"

namespace {

constexpr std::uint32_t kStateColour = 0x64FFFF;
constexpr std::uint32_t kListColour = 0xFFFF64;
constexpr std::uint32_t kWrongColour = 0x00FFFF;
constexpr std::uint32_t kGreetingColour = 0x1EFFFF;
constexpr std::uint32_t kLoadingColour = 0x6E96FF;
// ExecuteChatCommand drops ids above this, so it must grow with a command that gets a higher
// number.
constexpr int kLastCommand = 197;
constexpr int kTextWrongCommand = 95;
constexpr int kOptionRefresh = 60;
constexpr int kSitting = 6;
constexpr std::size_t kNameField = 24;

bool IsKeyHeldByDefault(int virtualKey) { return IsKeyHeldNow(virtualKey); }
// Never null: SetKeyStateReader puts the default back when given a null reader.
CGameMode::KeyStateReader s_keyHeld = IsKeyHeldByDefault;

// Passes the string's own buffer as a message argument, so the string must stay alive and
// unchanged for as long as the receiver uses the pointer.
std::intptr_t Arg(const std::string& text) { return reinterpret_cast<std::intptr_t>(text.c_str()); }
std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

void Announce(int msgText) { ShowMsgTextNotice(msgText, kStateColour); }

void RefreshOptionWindow() {
    if (UIWindow* window = windowMgr.GetWindow(WID_OPTION)) window->SendMsg(nullptr, kOptionRefresh, 0, 0, 0);
}

// f = 1 - f; true when it became 1.
bool Toggle(const OptionFlag& flag) {
    // Any non-zero value turns into 0, so a flag holding something other than 0 or 1 still
    // switches off cleanly.
    flag.Set(flag.Get() ? 0 : 1);
    return flag.Get() != 0;
}

// The toggles that announce "on" and "off" texts; refresh: the option window follows.
struct ToggleRow {
    int id;
    int onText, offText;
    bool refresh;
};
// Searched before the other tables and the switch, and the first match returns, so an id listed
// here never reaches a case of the same number.
constexpr ToggleRow kToggles[] = {
    {10, 29, 30, false},      {45, 273, 274, true},     {46, 271, 272, true},     {47, 276, 277, true},
    {53, 317, 318, false},    {54, 319, 320, false},    {105, 701, 702, false},   {106, 711, 712, false},
    {108, 717, 718, true},    {112, 730, 731, false},   {113, 734, 733, false},   {119, 765, 766, false},
    {120, 768, 769, false},   {135, 805, 806, false},   {140, 850, 851, false},   {147, 909, 908, false},
    {163, 1023, 1024, false}, {164, 1044, 1045, false}, {166, 1108, 1109, false}, {173, 1273, 1274, false},
    {185, 1365, 1366, false},
};

// Commands 10 and 185 are bound straight to their option words; the other rows rely on the shared
// mapping in OptionFlagOfCommand.
OptionFlag ToggleFlag(int id) {
    OptionFlag flag;
    if (id == 10) flag.word = &g_optionFlags.m_isFrameSkip;
    else if (id == 185) flag.word = &g_optionFlags.m_isBattleChat;
    else flag = OptionFlagOfCommand(id);
    return flag;
}

// Commands that only pass on a mode message: a (the first argument as text, a number or a constant).
enum class ArgKind { None, Text, Number, Value };
// The value field counts only for ArgKind::Value. A Text row passes a pointer to the first
// argument, and a Number row passes that argument converted.
struct ForwardRow {
    int id;
    int message;
    ArgKind kind;
    int value;
};
// Six commands share MM_REQ_BROADCAST and differ by kind: 87 sends kind 1, for example. The text
// is not in the message, as SendBroadcast takes it from m_chatText.
constexpr ForwardRow kForwards[] = {
    {1, MM_REQ_BROADCAST, ArgKind::Value, 0},     {87, MM_REQ_BROADCAST, ArgKind::Value, 1},
    {90, MM_REQ_BROADCAST, ArgKind::Value, 2},    {91, MM_REQ_BROADCAST, ArgKind::Value, 3},
    {102, MM_REQ_BROADCAST, ArgKind::Value, 4},   {103, MM_REQ_BROADCAST, ArgKind::Value, 5},
    {4, MM_REQ_PKT_00CC, ArgKind::None, 0},       {5, MM_REQ_KILLALL, ArgKind::None, 0},
    {6, MM_REQ_WHO, ArgKind::None, 0},            {24, MM_REQ_EXIT_CHATROOM, ArgKind::None, 0},
    {26, MM_ID_58, ArgKind::Text, 0},             {27, MM_REQ_LEAVE_PARTY, ArgKind::None, 0},
    {28, MM_REQ_PKT_0103, ArgKind::Text, 0},      {43, MM_REQ_MEMO, ArgKind::None, 0},
    {48, MM_REQ_PKT_013F, ArgKind::Text, 0},      {55, MM_REQ_MAKE_GUILD, ArgKind::Text, 0},
    {56, MM_REQ_PKT_015D, ArgKind::Text, 0},      {61, MM_REQ_PKT_0197, ArgKind::Value, 0},
    {62, MM_REQ_PKT_0197, ArgKind::Value, 1},     {88, MM_REQ_PKT_019D, ArgKind::Value, 0x40},
    {93, MM_ID_155, ArgKind::Number, 0},          {95, MM_REQ_PKT_01BA, ArgKind::Text, 0},
    {96, MM_REQ_PKT_01BB, ArgKind::Text, 0},      {97, MM_REQ_PKT_01BC, ArgKind::Text, 0},
    {98, MM_REQ_PKT_01BD, ArgKind::Text, 0},      {101, MM_REQ_PKT_01C0, ArgKind::Text, 0},
    {142, MM_REQ_PKT_0213, ArgKind::Text, 0},     {143, MM_REQ_PKT_0212, ArgKind::Text, 0},
    {145, MM_REQ_BLACKSMITH_RANK, ArgKind::None, 0}, {146, MM_REQ_ALCHEMIST_RANK, ArgKind::None, 0},
    {151, MM_REQ_KICKFIST_RANK, ArgKind::None, 0}, {160, MM_REQ_PK_RANK, ArgKind::None, 0},
    {162, MM_ID_190, ArgKind::None, 0},           {167, MM_ID_248, ArgKind::None, 0},
    {169, MM_ID_249, ArgKind::None, 0},           {171, MM_REQ_PKT_0281, ArgKind::None, 0},
    {183, MM_REQ_PKT_02C4, ArgKind::Text, 0},     {195, MM_OPEN_BOOKING_REG_WND, ArgKind::Text, 0},
    {196, MM_OPEN_BOOKING_LIST_WND, ArgKind::Text, 0},
};

// Commands that run other commands, in order; each toggles as if typed.
struct ChainRow {
    int id;
    // Unused places are 0 and are skipped, so command 0 cannot be part of a chain. The row for 165
    // fills all seven places, so a longer chain needs a larger array.
    int ids[7];
};
constexpr ChainRow kChains[] = {
    {114, {112, 107, 108, 140}},
    {121, {119, 120}},
    {137, {112, 107, 108, 119, 120, 140}},
    {165, {112, 107, 108, 140, 164, 134, 166}},
};

// The emotion number of an emotion command, or -1.
int EmotionOf(int id) {
    // The offset is added to the command id: 66 gives 66 - 51 = 15 and 186 gives 186 - 112 = 74.
    struct Range {
        int first, last, offset;
    };
    static const Range kRanges[] = {
        {29, 41, -29}, {66, 78, -51}, {79, 79, 14 - 79}, {80, 85, -52}, {122, 133, -86}, {153, 158, -101},
        {170, 170, 65 - 170}, {174, 179, -106}, {186, 192, -112},
    };
    // This command picks one of the emotions 58 to 63 at random each time.
    if (id == 159) return 58 + std::rand() % 6;
    for (const Range& r : kRanges)
        if (id >= r.first && id <= r.last) return id + r.offset;
    // The failure value is negative because 0 is a real emotion, the one of command 29.
    return -1;
}

// Writes the id low byte first. The buffer holds three bytes, so an id sent with a value must have
// a table length of no more than 3.
void SendBytes(std::uint16_t id, std::uint8_t value, bool withValue) {
    std::uint8_t packet[3] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), value};
    CGameMode::SendPacket(packet, withValue ? GetPacketSize(id) : 2);
}

void ShowHelp() {
    static const int kHelp[] = {177, 33,  34,  35,  36,  37,  38,  39,  40,  41,   42,   43,  44,  45,  46,  107,
                                132, 133, 134, 135, 137, 138, 139, 48,  108, 140,  141,  142, 154, 155, 156, 157,
                                158, 173, 211, 275, 313, 321, 349, 736, 852, 907,  727,  728, 710, 715, 771, 735,
                                724, 767, 784, 918, 804, 787, 788, 795, 796, 924,  923,  849, 729, 732, 700, 716,
                                770, 1043, 1107, 925};
    windowMgr.SendMsg(3, 0, 0, 0);
    for (int text : kHelp) ShowChatLine(GetMsgString(text), kListColour);
    // One random closing hint at most: about 40% of the calls show 921 and 922, 24% show 760 (0.6
    // * 0.4), 24% show 789 (0.36 * 2/3), and the remaining 12% show none.
    if (std::rand() % 10 < 4) {
        ShowChatLine(GetMsgString(921), kListColour);
        ShowChatLine(GetMsgString(922), kListColour);
    } else if (std::rand() % 5 < 2) {
        ShowChatLine(GetMsgString(760), kListColour);
    } else if (std::rand() % 3 < 2) {
        ShowChatLine(GetMsgString(789), kListColour);
    }
    ShowChatLine(GetMsgString(1500), kListColour);
}

// Two headings, then the text ranges 555 to 573 and 772 to 783 in table order.
void ShowEmotionList() {
    ShowChatLine(GetMsgString(605), kListColour);
    ShowChatLine(GetMsgString(548), kListColour);
    for (int text = 555; text <= 573; ++text) ShowChatLine(GetMsgString(text), kListColour);
    for (int text = 772; text <= 783; ++text) ShowChatLine(GetMsgString(text), kListColour);
}

// [0..1] 0x00cf  [2..25] name, zero-padded  [26] 0 ignore, 1 stop ignoring
void SendIgnoreName(const std::string& name, bool stop) {
    // A longer name is not cut but dropped without a packet. One of exactly 24 bytes fills the
    // field and has no closing zero.
    if (name.size() > kNameField) return;
    std::uint8_t packet[27] = {0xcf, 0x00};
    std::memcpy(packet + 2, name.data(), name.size());
    packet[26] = stop ? 1 : 0;
    CGameMode::SendPacket(packet, GetPacketSize(0x00cf));
}

// An empty trace file beside the data folder; the AI host appends to it.
void StartTraceFile() {
    CSystemFile file;
    file.Open(CAiHost::TraceFilePath(CurrentFolder()).c_str(), CSystemFile::kCreate);
}

}  // namespace

void CGameMode::SetKeyStateReader(KeyStateReader reader) { s_keyHeld = reader ? reader : IsKeyHeldByDefault; }

// Chooses the channel from the prefix, the held keys and the chat mode, then sends a message
// without the text: SendChatLine reads it from m_chatText.
void CGameMode::SendTypedChatLine(bool normalOnly) {
    std::string& text = WindowState().m_chatText;
    bool party = false, guild = false;
    if (!text.empty() && (text[0] == '%' || text[0] == '$')) {
        // A prefix with nothing after it sends nothing and stays in the text.
        if (text.size() == 1) return;
        party = text[0] == '%';
        guild = text[0] == '$';
        // Removed from the shared text itself, because that is what SendChatLine will send. This
        // also happens with normalOnly, so "%hi" goes out as the normal line "hi".
        text.erase(0, 1);
    }
    // Holding a key has the same effect as typing the prefix, so both party and guild can be set
    // at once.
    if (s_keyHeld(kKeyControl)) party = true;
    if (s_keyHeld(kKeyMenu)) guild = true;
    const bool hasParty = g_session.GetPartyMemberCount() > 0;
    int message = MM_CHAT;
    if (normalOnly) {
        message = MM_CHAT;
    } else if (g_optionFlags.m_isBattleChat) {
        message = MM_CHAT_SPECIAL;
    } else if (WindowState().m_chatMode == 2 && g_guildInfo.m_guildId != 0) {
        // In guild mode the guild sign works the other way round and makes the line a normal one.
        // Without a guild, mode 2 falls through to the last branch.
        message = guild ? MM_CHAT : MM_CHAT_GUILD;
    } else if (WindowState().m_chatMode == 1) {
        // The party sign likewise turns party mode into normal chat, and without a party the line
        // is normal in any case.
        message = party ? MM_CHAT : hasParty ? MM_CHAT_PARTY : MM_CHAT;
    } else {
        // Party goes before guild when both are set, but only with a party. The guild message is
        // sent even without a guild; SendChatLine then returns without sending.
        message = party && hasParty ? MM_CHAT_PARTY : guild ? MM_CHAT_GUILD : MM_CHAT;
    }
    SendMsg(message, 0, 0, 0);
}

// Looks the id up in the toggles, the forwards, the chains and the emotions, in this order, and
// falls to the switch only when none of them took it. args is either null or points to at least
// three strings.
void CGameMode::ExecuteChatCommand(int id, const std::string* args) {
    // Three empty strings stand in for missing arguments, as some cases read up to a[2]. Being
    // static, they outlive the messages that carry pointers to them.
    static const std::string kNoArgs[3];
    const std::string* a = args ? args : kNoArgs;
    // Must come before the tables, since kForwards would otherwise take 6. On service type 15 the
    // command therefore answers with the wrong-command text.
    if (id == 6 && g_serviceType == 15) id = 3;
    if (id < 0 || id > kLastCommand) return;

    for (const ToggleRow& row : kToggles)
        if (row.id == id) {
            const OptionFlag flag = ToggleFlag(id);
            Announce(Toggle(flag) ? row.onText : row.offText);
            if (row.refresh) RefreshOptionWindow();
            return;
        }
    for (const ForwardRow& row : kForwards)
        if (row.id == id) {
            std::intptr_t value = 0;
            if (row.kind == ArgKind::Text) value = Arg(a[0]);
            // Text that is no number gives 0.
            if (row.kind == ArgKind::Number) value = std::atoi(a[0].c_str());
            if (row.kind == ArgKind::Value) value = row.value;
            SendMsg(row.message, value, 0, 0);
            return;
        }
    for (const ChainRow& row : kChains)
        if (row.id == id) {
            // Goes through MM_CHATCOMMAND with the id alone, so a chained command gets no
            // arguments from the chain.
            for (int next : row.ids)
                if (next) SendMsg(MM_CHATCOMMAND, next, 0, 0);
            return;
        }
    const int emotion = EmotionOf(id);
    if (emotion >= 0) {
        SendMsg(MM_REQ_EMOTION, emotion, 0, 0);
        return;
    }
    CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    switch (id) {
    case 0: SendTypedChatLine(false); break;
    case 50: SendTypedChatLine(true); break;
    case 3: ShowChatLine(GetMsgString(kTextWrongCommand), kWrongColour); break;
    case 7:
        // The flag changes first and its new value decides: on starts the current map's music file
        // again, off stops it.
        if (Toggle(OptionFlagOfCommand(7))) CSoundMgr::PlayBgm(m_bgmFile.c_str(), 0);
        else CSoundMgr::StopBgm();
        Announce(g_session.isBgmOn ? 31 : 32);
        RefreshOptionWindow();
        break;
    // [0..1] 0x021d  [2..5] 0 while effects are on, 1 when off
    case 8: {
        const bool on = Toggle(OptionFlagOfCommand(8));
        ApplySnowMapEffects();
        Announce(on ? 23 : 24);
        std::uint8_t packet[6] = {0x1d, 0x02, static_cast<std::uint8_t>(g_session.isEffectOn ? 0 : 1)};
        SendPacket(packet, GetPacketSize(0x021d));
        break;
    }
    case 9: ShowPosition(); break;
    case 11:
        // Turning sound on also clears g_tingOnly, which command 194 sets; turning it off leaves
        // that value alone.
        if (Toggle(OptionFlagOfCommand(11))) g_tingOnly = 0;
        ShowChatLine(GetMsgString(g_isSoundOn ? 27 : 28), kStateColour);
        RefreshOptionWindow();
        break;
    case 12:
    case 13: {
        int volume = std::atoi(a[0].c_str());
        // Keeps the volume within 0 to 127: "200" becomes 127, and "-5" or a word becomes 0.
        volume = volume < 0 ? 0 : volume > 127 ? 127 : volume;
        // Command 12 sets the plain and the 3D effect volumes together. Command 13 sets the music
        // volume and also stores it in the session.
        if (id == 12) {
            CSoundMgr::SetEffectVolume(volume);
            CSoundMgr::SetEffect3dVolume(volume);
        } else {
            g_session.m_bgmVolume = volume;
            CSoundMgr::SetBgmVolume(volume);
        }
        ShowChatLine(FormatToString("%s %d", GetMsgString(id == 12 ? 25 : 26), volume).c_str(), kStateColour);
        RefreshOptionWindow();
        break;
    }
    case 14: ShowHelp(); break;
    case 15: SendBytes(0x00d3, 0, false); break;
    // [0..1] 0x00d0  [2] 0 refuse all whispers, 1 accept all
    case 16:
    case 17:
        m_ignoreRequestPending = 1;
        SendBytes(0x00d0, id == 16 ? 0 : 1, true);
        // Accepting all whispers again empties both local ignore lists; refusing all leaves them
        // as they are.
        if (id == 17) {
            g_session.ClearIgnoreNames();
            g_session.ClearIgnoreIds();
        }
        break;
    case 18:
    case 19:
        m_ignoreRequestPending = 1;
        m_lastIgnoreName = a[0];
        SendIgnoreName(a[0], id == 19);
        break;
    case 21:
    case 22:
        if (player) player->SendMsg(nullptr, id == 21 ? AM_USER_SIT_TOGGLE : AM_USER_SIT_TOGGLE2, 0, 0, 0);
        break;
    case 23: {
        // An open shop of one's own only brings up a message. With the shop set-up window open the
        // command opens the store, and otherwise it opens the window for making a chat room.
        const bool setup = windowMgr.GetWindow(WID_MERCHANTSHOPMAKE) != nullptr;
        if (windowMgr.GetWindow(WID_MERCHANTITEMMYSHOP)) windowMgr.ErrorMsg(GetMsgString(587), 0, 1, 0, 0, "message");
        else if (setup) SendMsg(MM_REQ_OPENSTORE, 0, 0, 0);
        else windowMgr.MakeWindow(WID_CHATROOMMAKE);
        break;
    }
    case 25:
        // An id of 0 means the name was not found, and no exchange is requested.
        if (const std::uint32_t actor = FindActorIdByName(a[0].c_str())) SendMsg(MM_REQ_EXCHANGE, actor, 0, 0);
        break;
    case 42:
        if (windowMgr.GetWindow(WID_TIP)) windowMgr.DeleteWindow(WID_TIP);
        else windowMgr.MakeWindow(WID_TIP);
        break;
    case 44: {
        // A lower-cased copy, so "ON" and "On" work too and the caller's argument stays untouched.
        // Words other than on and off are ignored.
        std::string word = a[0];
        for (char& ch : word)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (word == "on" || word == "off") SendMsg(MM_ID_85, word == "on" ? 1 : 0, 0, 0);
        break;
    }
    case 49: SendMsg(MM_REQ_PKT_0140, Arg(a[0]), std::atoi(a[1].c_str()), std::atoi(a[2].c_str())); break;
    case 51: windowMgr.SendMsg(6, 0, 0, 0); break;
    case 52: windowMgr.SendMsg(7, 0, 0, 0); break;
    case 57:
        // SendChatLine takes its line from m_chatText, so the argument has to be put there before
        // the message is sent.
        WindowState().m_chatText = a[0];
        SendMsg(MM_CHAT_GUILD, 0, 0, 0);
        break;
    case 60:
        // ApplyMapFog gets the new state and still switches fog off on a map without fog
        // parameters; the text below reports the option, not what the map shows.
        ApplyMapFog(Toggle(OptionFlagOfCommand(60)));
        ShowChatLine(g_session.m_isFogOn ? "Fog On" : "Fog Off", kStateColour);
        RefreshOptionWindow();
        break;
    case 63:
        SendMsg(MM_REQ_PKT_0198, std::atoi(a[0].c_str()), std::atoi(a[1].c_str()), std::atoi(a[2].c_str()));
        break;
    case 64: {
        std::uint8_t& shown = g_optionFlags.m_isShowGuildEmblem;
        // Chosen before the flip, so the text names the state that is about to begin.
        ShowChatLine(shown ? "Guild Emblem Off" : "Guild Emblem On", kWrongColour);
        shown = shown ? 0 : 1;
        break;
    }
    case 86: ShowEmotionList(); break;
    // Steps through 0, 1, 2, 3 and back to 0; a value outside 0 to 3 also returns to 0.
    case 89: m_nameBalloonStyle = m_nameBalloonStyle >= 0 && m_nameBalloonStyle < 3 ? m_nameBalloonStyle + 1 : 0; break;
    // Changes between 0 and 1, and a style of 2 or 3 set by command 89 goes to 0.
    case 92: m_nameBalloonStyle = m_nameBalloonStyle == 0 ? 1 : 0; break;
    // The counterpart of command 93: the same message with the sign turned, so "5" arrives as -5.
    case 94: SendMsg(MM_ID_155, -std::atoi(a[0].c_str()), 0, 0); break;
    case 104: ToggleChatAutoSave(); break;
    case 107: {
        const OptionFlag flag = OptionFlagOfCommand(107);
        const bool on = Toggle(flag);
        CClientInfo::SetLoginFlags(flag.Get(), flag.Get());
        Announce(on ? 722 : 723);
        break;
    }
    case 109:
    case 110:
    case 111: TurnUserPlayer(id); break;
    case 115: windowMgr.SendMsg(17, 0, 0, 0); break;
    case 116: windowMgr.SendMsg(18, 0, 0, 0); break;
    case 118:
        // The switch is held in three places, the global, the engine settings and the weather
        // controller, and all of them must change together.
        g_isLightmap = g_isLightmap ? 0 : 1;
        GetEngineSettings().isLightmap = g_isLightmap;
        g_weather.m_lightmapOn = g_isLightmap == 1;
        break;
    // [0..1] 0x020f  [2..5] account id  [6..9] character id
    case 141:
        if (m_world && m_world->m_isPvpMap) {
            std::uint8_t packet[10] = {0x0f, 0x02};
            PutLe(packet + 2, 4, g_session.m_accountId);
            PutLe(packet + 6, 4, static_cast<std::uint32_t>(g_session.m_charId));
            SendPacket(packet, GetPacketSize(0x020f));
        }
        break;
    case 144: {
        std::uint8_t& fixed = g_optionFlags.m_isFixedLoadingScreen;
        // The flag means a fixed screen while the text speaks of a random one: a flag of 1 is
        // about to become 0, which turns random on.
        ShowChatLine(fixed ? "RANDOM LOADING SCREEN ON" : "RANDOM LOADING SCREEN OFF", kLoadingColour);
        fixed = fixed ? 0 : 1;
        break;
    }
    case 148:
        for (int i = 0; i < 32; ++i) SendMsg(MM_REQ_PKT_013F, Arg("LEVEL"), 0, 0);
        break;
    case 149:
        for (int i = 0; i < 5; ++i) {
            SendMsg(MM_REQ_PKT_013F, Arg("SPPOINT"), 0, 0);
            SendMsg(MM_REQ_PKT_013F, Arg("JOBLEVEL"), 0, 0);
        }
        break;
    case 150: {
        // Without an argument a null text asks for the standard greeting. With one, the text comes
        // from m_chatText rather than from the argument.
        if (a[0].empty()) {
            g_session.WhisperAllFriends(nullptr);
            ShowChatLine("[ To Friends ] : (Hi) *^_^*", kGreetingColour);
            break;
        }
        // A copy and not a reference, because SendWhisper empties m_chatText and the text is still
        // needed for the line shown below.
        const std::string text = WindowState().m_chatText;
        g_session.WhisperAllFriends(text.c_str());
        // Service type 0 shows the text as it is; the others put the character set prefix before
        // it, as chat lines do.
        const std::string line = g_serviceType == 0
                                     ? FormatToString("[ To Friends ] : (Hi) %s", text.c_str())
                                     : FormatToString("[ To Friends ] : (Hi) %s%s", ChatCharsetPrefix(), text.c_str());
        ShowChatLine(line.c_str(), kGreetingColour);
        break;
    }
    case 152:
        g_session.m_isAutoReply = g_session.m_isAutoReply ? 0 : 1;
        windowMgr.SendMsg(3, 0, 0, 0);
        // Switching on opens a window, while switching off only shows a line.
        if (g_session.m_isAutoReply) windowMgr.MakeWindow(WID_OK116);
        else ShowChatLine(GetMsgString(943), kStateColour);
        break;
    case 161: {
        int& trace = g_session.m_isTraceAI;
        trace = trace ? 0 : 1;
        // The file is created only when tracing goes on; switching it off leaves the file in
        // place.
        if (trace) StartTraceFile();
        Announce(trace ? 956 : 957);
        break;
    }
    case 180:
        // Other accounts get no answer at all, not even the wrong-command text.
        if (!IsAdminAccount(g_session.m_accountId)) break;
        m_nameCopyOn = m_nameCopyOn ? 0 : 1;
        ShowChatLine(m_nameCopyOn ? "Copy_Name_On!!" : "Copy_Name_Off!!", kStateColour);
        break;
    // [0..1] 0x02c8  [2] 0 accept invitations, 1 refuse them
    case 181:
    case 182: SendBytes(0x02c8, id == 181 ? 0 : 1, true); break;
    // Asks for the opposite of the current setting but does not change m_isEquipOpen here.
    case 184: SendMsg(MM_REQ_EQOPEN, g_optionFlags.m_isEquipOpen == 0 ? 1 : 0, 0, 0); break;
    case 194:
        g_tingOnly = g_tingOnly ? 0 : 1;
        ShowChatLine(GetMsgString(g_tingOnly ? 1498 : 1499), kStateColour);
        break;
    case 197: {
        int& shown = g_optionFlags.m_isShowStateInfo;
        shown = shown ? 0 : 1;
        // The tooltip may be on screen when the option goes off, so it is hidden here as well.
        if (!shown && m_stateIconTooltip) m_stateIconTooltip->SetShow(0);
        ShowChatLine(GetMsgString(shown ? 1702 : 1703), kStateColour);
        break;
    }
    default: break;
    }
}

// The map's display name, its file name without the last four characters, and the cell.
void CGameMode::ShowPosition() {
    const CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    // Without a player the position is shown as 0, 0.
    int x = 0, y = 0;
    if (player) WorldToCell(player->m_pos.x, player->m_pos.z, &x, &y);
    std::string map = m_mapName;
    // Takes off a dot and a three-letter extension: "town.rsw" becomes "town". A name of four
    // characters or fewer stays whole.
    if (map.size() > 4) map.resize(map.size() - 4);
    const std::string text =
        FormatToString("%s(%s) : %d, %d", g_session.GetMapDisplayName(m_mapName.c_str()), map.c_str(), x, y);
    ShowChatNotice(text.c_str(), kStateColour);
    if (g_serviceType != 10) windowMgr.SendMsg(19, Arg(text), kStateColour, 0);
}

// 110 turns right by 45 degrees, 111 left, 109 shakes the head; the server
// gets the cell direction (angle + 180) / 45 and the head value.
void CGameMode::TurnUserPlayer(int id) {
    CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return;
    int head = 0;
    if (id == 110 || id == 111) {
        // One correction by 360 is enough while the angle starts within 0 to 360: 350 + 45 = 395
        // becomes 35, and 10 - 45 = -35 becomes 325.
        float angle = player->m_angle + (id == 110 ? 45.0f : -45.0f);
        if (angle >= 360.0f) angle -= 360.0f;
        if (angle < 0.0f) angle += 360.0f;
        player->m_angle = angle;
    } else {
        // Alternates between the head values 2 and 1, starting with 2 from any other value. The
        // two turning commands send a head value of 0 instead.
        head = player->m_headDir == 2 ? 1 : 2;
        player->m_headDir = head;
    }
    // The remainder keeps the result within 0 to 7: an angle of 90 gives 270 / 45 = 6, and 225
    // gives 405 / 45 = 9, which becomes 1.
    const int direction = ((static_cast<int>(player->m_angle) + 180) / 45) % 8;
    SendMsg(MM_REQ_PKT_0085, direction, head, 0);
    // The direction has been sent by now; what follows counts only head shakes made while sitting.
    if (id != 109 || player->m_state != kSitting) return;
    // Moves the times one place down, so that [0] is the oldest and the newest goes into [5].
    std::memmove(m_headShakeTimes, m_headShakeTimes + 1, sizeof m_headShakeTimes - sizeof m_headShakeTimes[0]);
    m_headShakeTimes[5] = NowMs();
    // Unsigned subtraction, so the span stays right when the millisecond counter wraps. While [0]
    // is still 0 the span is the clock value itself.
    const std::uint32_t span = m_headShakeTimes[5] - m_headShakeTimes[0];
    // Six shakes span five gaps, so they must average between 300 and 600 ms apart: gaps of 400 ms
    // give 2000 and pass, gaps of 200 ms give 1000 and fail.
    if (span > 1500 && span < 3000) {
        SendMsg(MM_REQ_PKT_01E7, 0, 0, 0);
        // Cleared after the request, so the shakes just counted do not help towards the next one.
        std::memset(m_headShakeTimes, 0, sizeof m_headShakeTimes);
    }
}
