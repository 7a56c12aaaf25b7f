// The chat-command table and the classifier of typed chat lines.
#include "session/Session.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/TextUtil.h"
#include "app/text/Tokenizer.h"
#include "engine/sound/SoundMgr.h"
#include "session/GameLink.h"
#include "session/WindowLink.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The words of each id in the order they are used up; "@n" is message n.
struct Vocabulary {
    // The number ParseChatCommand reports as the kind when a typed word is found in the table.
    int id;
    std::vector<const char*> words;
};

// Built once on first use and kept for the whole run, so pointers to its entries stay valid.
// Position in a word list matters: kBuildOrder hands the words out front to back, so a word added
// at the end of a list enters the table only if the runs for that id add up to enough.
const std::vector<Vocabulary>& Words() {
    static const std::vector<Vocabulary> words = {
        {2, {"/stat"}},
        {5, {"/killall"}},
        {6, {"/wjqthrwk", "/snrn", "/who", "/w", "/접속자", "/누구", "/ㅈ", "/좨"}},
        {7, {"/dmadkr", "/bgm", "/음악", "/ㅠ흐"}},
        {8, {"/effect", "/dlvprxm", "/이펙트"}},
        {9, {"/whkvy", "/wkdth", "/where", "/좌표", "/장소"}},
        {10, {"/skip", "/나ㅑㅔ"}},
        {11, {"/sound", "/gyrhkdma", "/효과음"}},
        {14, {"/help", "/h", "/ㅗ"}},
        {15, {"/ex", "/차단"}},
        {16, {"/exall", "/차단전부"}},
        {17, {"/inall", "/해제전부"}},
        {21, {"/stand", "/tjrl", "/서기", "/ㄴㅅ뭉"}},
        {22, {"/sit", "/dkswrl", "/앉기", "/냣"}},
        {23, {"/coxldqkd", "/chat", "/채팅방", "/촘ㅅ"}},
        {24, {"/q", "/ㅂ"}},
        {27, {"/xkfxhl", "/leave", "/탈퇴"}},
        {29, {"@544"}},
        {30, {"@545"}},
        {31, {"/delight", "@546", "/ㄱ"}},
        {32, {"/heart", "/gkxm", "@547"}},
        {33, {"/sweat", "@549"}},
        {34, {"/aha", "/dkgk", "@550"}},
        {35, {"/fret", "@551"}},
        {36, {"/ghk", "/anger", "@552"}},
        {37, {"/money", "/ehs", "@553"}},
        {38, {"@554"}},
        {39, {"/rkdnl", "/gawi", "/가위"}},
        {40, {"/wnajr", "/bawi", "/qkdnl", "/주먹", "/바위"}},
        {41, {"/qh", "/bo", "/보"}},
        {42, {"/tip", "/샤ㅔ"}},
        {43, {"/rldjr", "/memo", "/기억"}},
        {45, {"/skillsnap", "/tmzlftmsoq", "/나ㅑㅣㅣ누메", "/스킬스냅"}},
        {46, {"/snap", "/tmsoq", "/누메", "/스냅"}},
        {47, {"/itemsnap", "/dkdlxpatmsoq", "/ㅑㅅ드누메", "/아이템스냅"}},
        {51, {"/rkfanfl", "/savechat", "/갈무리"}},
        {53, {"/miss"}},
        {54, {"/camera"}},
        {59, {"/tp"}},
        {60, {"/fog"}},
        {65, {"/objlight"}},
        {66, {"@555", "/ㄳ"}},
        {67, {"@556"}},
        {68, {"@557", "/sorry"}},
        {69, {"@558", "/하하", "/ㅇ", "/smile"}},
        {70, {"@559"}},
        {71, {"@560"}},
        {72, {"@561", "/원츄", "/ㅊ"}},
        {73, {"@562"}},
        {74, {"@563", "/ㅎ"}},
        {75, {"@564", "/o"}},
        {76, {"@565", "/x"}},
        {77, {"@566", "/ㅊㅊ"}},
        {78, {"@567"}},
        {79, {"@548"}},
        {80, {"@568"}},
        {81, {"@569", "/킥", "/ㅋ", "/케케"}},
        {82, {"@570"}},
        {83, {"@571"}},
        {84, {"@572"}},
        {85, {"/끄덕", "@573"}},
        {86, {"/emotion", "/이모션"}},
        {104, {"/autosavechat"}},
        {105, {"/noshift", "/ns"}},
        {106, {"/aura"}},
        {108, {"/noctrl", "/nc"}},
        {109, {"/doridori"}},
        {110, {"/bingbing"}},
        {111, {"/bangbang"}},
        {112, {"/skillfail", "/sf"}},
        {113, {"/notalkmsg", "/nm"}},
        {114, {"/set1"}},
        {115, {"/신고", "/tlsrh", "/report"}},
        {117, {"/clipmouse"}},
        {118, {"/lightmap"}},
        {119, {"/quickspell", "/q1"}},
        {120, {"/quickspell2", "/q2"}},
        {121, {"/q3"}},
        {122, {"@772", "/ㅉ", "/e1"}},
        {123, {"@773", "/e2"}},
        {124, {"@774", "/e3"}},
        {125, {"@775", "/e4"}},
        {126, {"@776", "/부", "/e5"}},
        {127, {"@777", "/e6"}},
        {128, {"@778", "/엠", "/e7"}},
        {129, {"@779", "/e8"}},
        {130, {"@780", "/e9"}},
        {131, {"@781", "/e10"}},
        {132, {"@782", "/ㅊㅋ", "/e11"}},
        {133, {"@783", "/피", "/e12"}},
        {134, {"/battlemode", "/bm"}},
        {135, {"/notrade", "/nt"}},
        {137, {"/set2"}},
        {140, {"/window", "/wi"}},
        {141, {"/pvpinfo", "/pi"}},
        {144, {"/loading"}},
        {145, {"/blacksmith"}},
        {146, {"/alchemist"}},
        {147, {"/notalkmsg2", "/nm2"}},
        {148, {"/lv"}},
        {149, {"/sp"}},
        {151, {"/Kickfist"}},
        {152, {"/자동응답", "/automsg", "/am"}},
        {153, {"@945", "/e13"}},
        {154, {"@946", "/e14"}},
        {155, {"@947", "/한숨", "/e15"}},
        {156, {"@948", "/e16"}},
        {157, {"@949", "/시끌시끌", "/e17"}},
        {158, {"@950", "/e18", "/otl"}},
        {159, {"@951", "/dice", "/e19"}},
        {160, {"/pk"}},
        {161, {"/traceai"}},
        {162, {"/hw", "/ㅗㅈ"}},
        {163, {"/호문지능", "/hoai"}},
        {164, {"/loginout", "/li"}},
        {165, {"/set3"}},
        {166, {"/shopping", "/sh"}},
        {170, {"/러브", "/e20"}},
        {172, {"/minigame"}},
        {173, {"/용병지능", "/merai"}},
        {180, {"/cn"}},
        {181, {"/초대수락", "/accept"}},
        {182, {"/초대거부", "/refuse"}},
        {184, {"/장비공개", "/wkdqlrhdro", "/eqopen"}},
        {185, {"/battlechat", "/전장"}},
        {186, {"/e27", "/흠", "/hum"}},
        {187, {"/e28", "/멍", "/abs"}},
        {188, {"/e29", "/웁", "/oops"}},
        {189, {"/e30", "/웩", "/spit"}},
        {190, {"/e31", "/탈력", "/ene"}},
        {191, {"/e32", "/공황", "/panic"}},
        {192, {"/e33", "/위스퍼", "/whisp"}},
        {194, {"/tingonly"}},
        {197, {"/상태정보", "/stateinfo"}},
    };
    return words;
}

// Runs of the next words of an id ("NxK": K words, "N": one); the bracketed
// run is left out on server type 3.
constexpr const char* kBuildOrder =
    "14x2 5 6x4 7x2 8x2 11 194 11 10 15 17 16 22x2 21x2 23x2 27x2 2 29 30 31 36 35 24 32x2 33 40 41x2 39x2 40x2 "
    "9x3 38 37x2 36 34x2 42 43x2 46x2 45x2 47x2 51x2 53 [ 105 108 105 108 ] 140x2 106 109 110 111 112x2 164x2 "
    "166x2 119x2 120x2 121 113x2 147x2 135x2 114 137 165 54 59 60 14 23x2 6x4 7x2 8 11 10 15 17 16 22x2 21x2 24 "
    "27 31 32 33 40 41 39 40 9x2 37 36 35 34 42 43 46x2 45x2 47x2 51 104 65 144 172 115x3 134x2 185x2 141x2 152x3 "
    "161 163x2 173x2 197x2 79 66x2 67 68x2 69x4 31 70 71 72x3 86 117 118 73 74x2 75x2 76x2 77x2 78 80 81x4 82 83 "
    "84 85x2 86 122x2 123 124 125 126x2 127 128x2 129 130 131 132x2 133x2 122 123 124 125 126 127 128 129 130 131 "
    "132 133 153 154 155x2 156 157x2 158 159x2 153 154 155 156 157 158 159 158 170x2 186 187 188 189 190 191 192 "
    "186 187 188 189 190 191 192 186 187 188 189 190 191 192 162x2 145 146 151 148 149 160 180 182 181 182 181 "
    "184x3";

// "@544" gives the text of message 544, so such words follow the loaded message table; other words
// are returned as they are.
const char* Resolve(const char* word) { return word[0] == '@' ? GetMsgString(std::atoi(word + 1)) : word; }

// The sort and the binary search must share this byte-wise order, or lookups would miss words that
// are present.
bool ByWord(const ChatCommandEntry& a, const ChatCommandEntry& b) { return std::strcmp(a.m_word, b.m_word) < 0; }

}  // namespace

// Builds the sorted word table that GetChatCommandId searches, then the command list and the hot
// key names. Message texts, the server type and the service type are read here, so they must be
// set before the call; a later change to them does not reach the table.
void CSession::InitChatCommandTable() {
    // How many words of each id have been handed out so far. Id 6 occurs as "6x4" twice: the first
    // run takes its words 0 to 3, the second goes on with 4 to 7.
    std::map<int, std::size_t> used;
    std::map<int, const Vocabulary*> byId;
    for (const Vocabulary& v : Words()) byId[v.id] = &v;
    m_chatCommands.clear();
    bool skipping = false;
    for (const char* at = kBuildOrder; *at;) {
        while (*at == ' ') ++at;
        if (!*at) break;
        if (*at == '[' || *at == ']') {
            // A closing bracket always ends the skipping. Ids 105 and 108 occur only inside the
            // brackets, so on server type 3 their words never enter the table and look up as
            // unknown.
            skipping = *at == '[' && g_serverType == 3;
            ++at;
            continue;
        }
        char* end = nullptr;
        const int id = static_cast<int>(std::strtol(at, &end, 10));
        long count = 1;
        // With no "x" the run is one word long. Either way end is left behind the last digit,
        // where the scan goes on.
        if (*end == 'x') count = std::strtol(end + 1, &end, 10);
        at = end;
        // Skipped only after the run has been read, so the scan still moves forward; the words of
        // a skipped run are not counted as used.
        if (skipping) continue;
        const Vocabulary* v = byId[id];
        // An id without a vocabulary gives a null v and adds nothing, and a run longer than the
        // words left stops at the last one.
        for (long i = 0; i < count && v && used[id] < v->words.size(); ++i)
            m_chatCommands.push_back({Resolve(v->words[used[id]++]), id});
    }
    // Stable, so of two equal words the one handed out first stays in front, and that is the one
    // the lookup finds. This can matter when a message text equals a fixed word.
    std::stable_sort(m_chatCommands.begin(), m_chatCommands.end(), ByWord);

    // A separate list in its own order, not sorted and not searched by GetChatCommandId. It also
    // has "/hi", which the word table lacks because ParseChatCommand handles it directly.
    static const ChatCommandEntry kCmdList[] = {
        {"/Kickfist", 151}, {"/hi", 150},     {"/blacksmith", 145}, {"/alchemist", 146}, {"/help", 14},
        {"/who", 6},        {"/sit", 22},     {"/stand", 21},       {"/q", 24},          {"/leave", 27},
        {"/where", 9},      {"/memo", 43},    {"/chat", 23},        {"/savechat", 51},   {"/doridori", 109},
        {"/bangbang", 111}, {"/bingbing", 110}, {"/ex", 15},        {"/inall", 17},      {"/exall", 16},
        {"/pvpinfo", 141},
    };
    m_cmdListCommands.insert(m_cmdListCommands.end(), std::begin(kCmdList), std::end(kCmdList));

    struct HotKey {
        // The capital letter of the key in keyLabel: 67 is C, for "Alt + C".
        int code;
        const char* portuguese;
        const char* english;
        const char* keyLabel;
    };
    static const HotKey kHotKeys[] = {
        {67, "Sala de Chat", "Chat", "Alt + C"},           {65, "Atributos", "Status", "Alt + A"},
        {68, "Detalhes", "DetailLevel", "Alt + D"},        {79, "Configura\xe7\xe3o", "Option", "Alt + O"},
        {69, "Invent?io", "Items", "Alt + E"},             {87, "Carrinho", "Merchant", "Alt + W"},
        {83, "Habilidades", "Skill", "Alt + S"},           {81, "Equipamentos", "Equipment", "Alt + Q"},
        {86, "Inf. B?icas", "BasicInfo", "Alt + V"},       {71, "Cl?", "Guild", "Alt + G"},
        {80, "Conf. Grupo", "PartySetting", "Alt + P"},    {73, "Conf. Contatos", "FriendOption", "Alt + I"},
        {90, "Grupo", "Messenger", "Alt + Z"},             {72, "Contatos", "WhisperList", "Alt + H"},
        {77, "Atalhos", "Emotion", "Alt + M"},             {76, "Lista Emoticons", "EmotionList", "Alt + L"},
        {74, "Bicho de Est.", "PetInfo", "Alt + J"},
    };
    // Name and label are added in the same step, so the two lists stay in the same key order.
    for (const HotKey& key : kHotKeys) {
        m_hotKeyNames.push_back({g_serviceType == 12 ? key.portuguese : key.english, key.code});
        m_hotKeyLabels.push_back(key.keyLabel);
    }
}

// Finds the first entry not less than the word and then tests for equality, as lower_bound also
// stops at a neighbour when the word is absent. Null and unknown words give 3, an id no vocabulary
// uses. Case counts here; ParseChatCommand lowers the word first.
int CSession::GetChatCommandId(const char* word) const {
    if (!word) return 3;
    const ChatCommandEntry key{word, 0};
    const auto it = std::lower_bound(m_chatCommands.begin(), m_chatCommands.end(), key, ByWord);
    return it != m_chatCommands.end() && std::strcmp(it->m_word, word) == 0 ? it->m_id : 3;
}

namespace {

struct PrefixWord {
    const char* word;
    int kind;
};

// Words that are followed by a message to send. The whole first token is compared, so "/b" does
// not catch "/bb" and the order of the rows is free.
constexpr PrefixWord kPrefixWords[] = {
    {"/ㅠ", 1},   {"/b", 1},     {"/lb", 87},         {"/ㅣㅠ", 87}, {"/nb", 90},  {"/파란말", 102}, {"/ㅜㅠ", 90},
    {"/nlb", 91}, {"/ㅟㅠ", 91}, {"/bb", 102}, {"/지역파란말", 103}, {"/mb", 103}, {"/kill", 4},
};

bool IsOneOf(const std::string& token, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (token == word) return true;
    return false;
}

// The rest of the line after the word and one blank.
std::string RestAfter(const char* line, const std::string& word) {
    // For "/ex Bob" the rest starts at 4 of 7 bytes and is "Bob". Only one blank is dropped, so
    // further ones stay in the result. A line that ends at the word or its blank gives an empty
    // text instead of a pointer past the end.
    const std::size_t length = std::strlen(line);
    const std::size_t from = word.size() + 1;
    return from < length ? std::string(line + from) : std::string();
}

}  // namespace

// Sorts a typed line into a kind and its arguments. The result is the offset in line where the
// message text starts, or -1 when there is none to pass on. Cases run from special words to the
// table lookup, so a word known to both is caught here first. Only the args a case fills are
// written; the others keep what the caller had in them. Some cases also change session state, so
// parsing a line twice is not the same as parsing it once.
int CSession::ParseChatCommand(const char* line, int* kind, std::string args[3]) {
    int unused = 0;
    // Lets a caller that does not need the kind pass null.
    if (!kind) kind = &unused;
    *kind = 3;
    if (!line) return -1;
    CTokenizer tokenizer;
    tokenizer.Tokenize(line);
    const int count = static_cast<int>(tokenizer.Count());
    // A line without a token gets kind 3 and -1, not the plain chat result.
    if (count == 0) return -1;
    // Only a copy of the first word is lowered, so names and messages in the arguments keep their
    // case. The resize brings the string's length back in line with its text, which the
    // comparisons below rely on.
    std::string first = tokenizer[0];
    StringToLower(&first[0]);
    first.resize(std::strlen(first.c_str()));
    // An index past the last token gives an empty text, not a read out of range.
    const auto token = [&](int i) -> std::string { return i < count ? tokenizer[i] : std::string(); };
    // Each token is followed by a blank, the last one too: "/hi a b" joined from 1 is "a b " with
    // the blank at its end.
    const auto joined = [&](int from) {
        std::string text;
        for (int i = from; i < count; ++i) text += tokenizer[i] + " ";
        return text;
    };
    // The message text begins after the word and the blanks behind it.
    const auto textAfter = [&](std::size_t index) {
        const std::size_t length = std::strlen(line);
        while (index < length && line[index] == ' ') ++index;
        // Never past the terminator: "/b" alone returns 2, an empty message, while "/b  hey"
        // returns 4.
        return static_cast<int>(std::min(index, length));
    };

    // Plain chat: the whole line is the message. The raw first character decides, so a blank
    // before the slash makes the line chat too.
    if (line[0] != '/') {
        *kind = 0;
        return 0;
    }
    for (const PrefixWord& prefix : kPrefixWords)
        if (first == prefix.word) {
            *kind = prefix.kind;
            return textAfter(std::strlen(prefix.word));
        }

    if (IsOneOf(first, {"/v", "/ㅍ"})) {
        *kind = 12;
        // Without a value the current volume is given back as text; the volume itself is not
        // changed here.
        args[0] = count >= 2 ? token(1) : std::to_string(CSoundMgr::GetEffectVolume());
        return -1;
    }
    if (IsOneOf(first, {"/bv", "/ㅠㅍ"})) {
        *kind = 13;
        args[0] = count >= 2 ? token(1) : std::to_string(CSoundMgr::GetBgmVolume());
        return -1;
    }
    struct RestRow {
        std::initializer_list<const char*> words;
        int kind;
    };
    // With no argument these rows do not match and the word goes on to the table: "/ex Bob" is
    // kind 18 with "Bob", while "/ex" alone ends as 15. The argument is taken from the raw line,
    // so blanks inside a name survive.
    for (const RestRow& row : {RestRow{{"/gc", "/guildchat"}, 57}, RestRow{{"/ex", "/차단"}, 18},
                               RestRow{{"/in", "/해제"}, 19}})
        if (IsOneOf(first, row.words) && count >= 2) {
            *kind = row.kind;
            args[0] = RestAfter(line, first);
            return -1;
        }
    if (first == "/red") {
        *kind = 20;
        args[0] = joined(1);
        return -1;
    }
    struct TokenRow {
        std::initializer_list<const char*> words;
        int tokens;
        int kind;
    };
    static const TokenRow kTwoTokenRows[] = {
        {{"/거래", "/rjfo", "/교환", "/ryghks", "/deal", "/ㅇㄷ미"}, 2, 25},
        {{"/길드", "/rlfem", "/guild"}, 2, 55},
        {{"/해체", "/gocp", "/breakguild"}, 2, 56},
        {{"/결성", "/ruftjd", "/organize"}, 2, 26},
        {{"/파티모집", "/recruit", "/vkxlahwlq"}, 1, 195},
        {{"/모집리스트", "/booking", "/ahwlqfltmxm"}, 1, 196},
    };
    // The token count must match exactly. "/deal Bob" is kind 25, but "/deal Bob x" falls through
    // and ends as unknown. Rows with a count of 1 are bare words and fill no argument.
    for (const TokenRow& row : kTwoTokenRows)
        if (IsOneOf(first, row.words) && count == row.tokens) {
            *kind = row.kind;
            if (row.tokens == 2) args[0] = token(1);
            return -1;
        }
    if (IsOneOf(first, {"/몬스터", "/아이템", "/item", "/monster"}) && count >= 2) {
        *kind = 48;
        // Two words after the command are joined by one blank into a single name; with three or
        // more only the first is kept.
        args[0] = count == 3 ? token(1) + " " + token(2) : token(1);
        return -1;
    }
    if (IsOneOf(first, {"/맵이동", "/mapmove", "/mm"}) && count >= 2) {
        *kind = 49;
        args[0] = token(1);
        // Coordinates count only when both are given: "/mm town 100 150" passes them on, "/mm town
        // 100" gives 0 and 0.
        args[1] = count == 4 ? token(2) : "0";
        args[2] = count == 4 ? token(3) : "0";
        return -1;
    }
    if (IsOneOf(first, {"/제명", "/wpaud", "/expel"}) && count == 2) {
        *kind = 28;
        args[0] = token(1);
        return -1;
    }
    if (first == "/sm" && count == 2) {
        *kind = 58;
        args[0] = token(1);
        return -1;
    }
    // The comma sets the kind first and then returns -1. Tokens after the word are ignored here
    // and in the other cases of this form.
    if (first == "/resetstate") return *kind = 61, -1;
    if (first == "/resetskill") return *kind = 62, -1;
    if (IsOneOf(first, {"/changemaptype", "/cmt"}) && count == 4) {
        *kind = 63;
        for (int i = 0; i < 3; ++i) args[i] = token(i + 1);
        return -1;
    }
    if (IsOneOf(first, {"/emblem", "/엠블렘", "/앰블렘", "/dpaqmffpa", "/doaqmffpa"})) return *kind = 64, -1;
    if (first == "/hide") return *kind = 88, -1;
    if (IsOneOf(first, {"/폰트", "/font"})) return *kind = 92, -1;
    // Also accepts message 698 as the word. The switch happens here while parsing: 1 - x flips
    // between 0 and 1, the choice is stored beside it, and the chat window shows message 687 for
    // on or 688 for off. The result is offset 0, the whole line.
    if (first == "/mineffect" || first == GetMsgString(698)) {
        *kind = 20;
        m_isMinEffect = 1 - m_isMinEffect;
        m_minEffectChoice = m_isMinEffect;
        const char* text = GetMsgString(m_isMinEffect ? 687 : 688);
        AddWindowChatLine(text, 0x64ffff, 0);
        return textAfter(0);
    }
    static const TokenRow kOneArgRows[] = {
        {{"/remove"}, 2, 95}, {{"/summon"}, 2, 98}, {{"/recall"}, 2, 97}, {{"/check"}, 2, 142}, {{"/rc"}, 2, 143},
    };
    if (first == "/shift") {
        *kind = 96;
        // Takes up to three arguments; "/shift a b" fills the first two and leaves the third
        // alone.
        for (int i = 0; i < 3 && i + 1 < count; ++i) args[i] = token(i + 1);
        return -1;
    }
    for (const TokenRow& row : kOneArgRows)
        if (IsOneOf(first, row.words) && count == row.tokens) {
            *kind = row.kind;
            args[0] = token(1);
            return -1;
        }
    if (first == "/요금") return *kind = 101, -1;
    if (IsOneOf(first, {"/이름표시", "/showname"})) {
        *kind = 107;
        return textAfter(0);
    }
    // The position is the index into the pending raise bytes, so the order must stay: "/vit+ 5"
    // stores 5 at index 4. A repeated command replaces the earlier value instead of adding to it.
    static const char* const kRaiseWords[6] = {"/str+", "/agi+", "/luk+", "/int+", "/vit+", "/dex+"};
    for (int stat = 0; stat < 6; ++stat)
        if (first == kRaiseWords[stat] && count >= 2) {
            *kind = 136;
            // The count as atoi reads it, kept to its low byte: 300 is 44 and -1 is 255.
            if (std::uint8_t* pending = PendingStatRaise())
                pending[stat] = static_cast<std::uint8_t>(std::atoi(token(1).c_str()) & 0xFF);
            return textAfter(0);
        }
    if (first == "/hi") {
        *kind = 150;
        // The first word goes to args and the whole text, that word included, to the window state.
        // "/hi" alone leaves the stored text as it was.
        if (count >= 2) {
            args[0] = token(1);
            WindowState().m_chatText = joined(1);
        }
        return -1;
    }
    if (IsOneOf(first, {"/초대", "/cheo", "/invite"}) && count == 2) {
        *kind = 183;
        args[0] = token(1);
        return -1;
    }
    *kind = GetChatCommandId(first.c_str());
    return -1;
}
