// The pet's accessory sprites, illustrations, hunger and intimacy levels and
// words, talk keys and reaction table.
#include "session/Session.h"
#include "session/tables/PetTables.h"

namespace {

struct IdName {
    int id;
    const char* name;
};

// Accessory item id -> the action file's name in the monster folder (code page 949).
constexpr IdName kAccessoryActs[] = {
    {10001, "HORNED_LORD_\xBB\xC1\xB4\xD9\xB1\xB8\xB8\xF0\xC0\xDA"},  // HORNED_LORD_뼉다구모자
    {10003, "DUNE_WOLF_B_\xBF\xEC\xC1\xD6\xBA\xB9\xB8\xD3\xB8\xAE"},  // DUNE_WOLF_B_우주복머리
    {10004, "IMPLOCH_\xC1\xA5\xB2\xC0\xC1\xF6"},  // IMPLOCH_젖꼭지
    {10005, "HOBGRIN_\xBE\xC6\xC8\xC4\xB7\xCE\xB8\xD3\xB8\xAE"},  // HOBGRIN_아후로머리
    {10006, "isis_\xC5\xAC\xB7\xB9\xBF\xC0\xC6\xC4\xC6\xAE\xB6\xF3\xB8\xD3\xB8\xAE\xB6\xEC"},  // isis_클레오파트라머리띠
    {10007, "hopkin_\xB8\xAE\xBA\xBB"},  // hopkin_리본
    {10008, "jiangshi_girl_\xBF\xE4\xBC\xFA\xBA\xC0"},  // jiangshi_girl_요술봉
    {10009, "brute_warrior_\xB2\xC9"},  // brute_warrior_꽃
    {10010, "strider_\xB3\xBF\xBA\xF1"},  // strider_냄비
    {10011, "PETIT_\xBA\xB0"},  // PETIT_별
    {10012, "pipchick_\xBE\xCB\xB2\xAE\xC1\xFA"},  // pipchick_알껍질
    {10013, "jellop_\xC3\xA5\xB0\xA1\xB9\xE6"},  // jellop_책가방
    {10014, "rocker_\xB8\xDE\xB6\xD1\xB1\xE2\xBE\xC8\xB0\xE6"},  // rocker_메뚜기안경
    {10015, "wild_piglet_\xB7\xB9\xC0\xCC\xBD\xBA"},  // wild_piglet_레이스
    {10016, "WAILMAID_\xB9\xE6\xBF\xEF"},  // WAILMAID_방울
    {10017, "spore_\xBF\xF8\xC1\xD6\xB9\xCE\xC4\xA1\xB8\xB6"},  // spore_원주민치마
    {10018, "swingmonk_\xB8\xD3\xB8\xAE\xB6\xEC"},  // swingmonk_머리띠
    {10019, "sootkit_\xB8\xD3\xC7\xC3\xB7\xAF"},  // sootkit_머플러
    {10020, "hopcorpse_\xBF\xB5\xC8\xAF\xB5\xB5\xBB\xE7\xB0\xCB"},  // hopcorpse_영환도사검
    {10021, "WHITE_SAGE_\xB5\xBF\xB1\xD7\xB6\xF5\xB8\xD3\xB8\xAE\xC0\xE5\xBD\xC4"},  // WHITE_SAGE_동그란머리장식
    {10022, "PAPER_CLERK_\xB1\xDD\xBA\xFB\xB1\xCD\xB0\xC9\xC0\xCC"},  // PAPER_CLERK_금빛귀걸이
    {10023, "FERN_CAT_\xC3\xCA\xB7\xCF\xBA\xB9\xC1\xD6\xB8\xD3\xB4\xCF"},  // FERN_CAT_초록복주머니
    {10024, "VAMP_LADY_\xC6\xD0\xBC\xC7\xBE\xC8\xB0\xE6"},  // VAMP_LADY_패션안경
    {10025, "MARIONETTE_\xBA\xB0\xB8\xF0\xBE\xE7\xB8\xD3\xB8\xAE\xB6\xEC"},  // MARIONETTE_별모양머리띠
    {10026, "SHINOBI_\xB5\xCE\xB7\xE7\xB8\xB6\xB1\xE2\xBF\xEB\xBC\xFA"},  // SHINOBI_두루마기용술
    {10027, "WHISPER_\xBF\xB5\xC8\xA5\xB0\xED\xB8\xAE_"},  // WHISPER_영혼고리_
    {10028, "GOBLIN_CHIEF_\xB8\xDA\xC1\xF8\xC8\xD6\xC0\xE5"},  // GOBLIN_CHIEF_멋진휘장
    {10029, "SLY_NYMPH_\xBF\xC1\xB3\xEB\xB8\xAE\xB0\xB3"},  // SLY_NYMPH_옥노리개
    {10030, "SILK_DOLL_\xBF\xA9\xB8\xA7\xBA\xCE\xC3\xA4"},  // SILK_DOLL_여름부채
    {10031, "DULLAHAN_\xC1\xD7\xC0\xBD\xC0\xC7\xB0\xED\xB8\xAE"},  // DULLAHAN_죽음의고리
    {10032, "MEDUSA_\xBF\xA9\xBF\xD5\xC0\xC7\xC4\xDA\xB7\xCE\xB3\xDD"},  // MEDUSA_여왕의코로넷
    {10033, "ROCK_SLINGER_\xBE\xC6\xC7\xC1\xB7\xCE\xC7\xEC\xBE\xEE"},  // ROCK_SLINGER_아프로헤어
    {10034, "INCUBUS_\xB9\xAB\xB5\xB5\xC8\xB8\xB0\xA1\xB8\xE9"},  // INCUBUS_무도회가면
    {10035, "GOLEM_\xC5\xC2\xBF\xB1"},  // GOLEM_태엽
    {10036, "DREAD_STEED_\xC1\xF6\xBF\xC1\xC0\xC7\xBB\xD4"},  // DREAD_STEED_지옥의뿔
    {10037, "SUCCUBUS_\xB0\xCB\xC0\xBA\xB3\xAA\xBA\xF1\xB0\xA1\xB8\xE9"},  // SUCCUBUS_검은나비가면
    {10038, "IMP_\xBB\xD4\xBA\xB8\xC8\xA3\xB4\xEB"},  // IMP_뿔보호대
};

// Pet job id -> the illustration's file name.
constexpr IdName kIllustrations[] = {
    {1011, "\xC3\xCC\xC3\xCC.bmp"},  // 촌촌.bmp
    {1014, "\xBD\xBA\xC6\xF7\xBE\xC6.bmp"},  // 스포아.bmp
    {1019, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA.bmp"},  // 페코페코.bmp
    {1023, "\xBF\xC0\xC5\xA9\xBF\xF6\xB8\xAE\xBE\xEE.bmp"},  // 오크워리어.bmp
    {1026, "\xB9\xAB\xB3\xAB.bmp"},  // 무낙.bmp
    {1029, "\xC0\xCC\xBD\xC3\xBD\xBA.bmp"},  // 이시스.bmp
    {1031, "\xC6\xF7\xC6\xF7\xB8\xB5.bmp"},  // 포포링.bmp
    {1035, "\xC7\xE5\xC5\xCD\xC7\xC3\xB6\xF3\xC0\xCC.bmp"},  // 헌터플라이.bmp
    {1040, "GOLEM.bmp"},  // GOLEM.bmp
    {1042, "\xBD\xBA\xC6\xBF\xC3\xCC\xC3\xCC.bmp"},  // 스틸촌촌.bmp
    {1049, "\xC7\xC8\xC5\xB0.bmp"},  // 픽키.bmp
    {1052, "\xB7\xCE\xC4\xBF.bmp"},  // 로커.bmp
    {1056, "\xBD\xBA\xB8\xF0\xC5\xB0.bmp"},  // 스모키.bmp
    {1057, "\xBF\xE4\xBF\xE4.bmp"},  // 요요.bmp
    {1063, "\xB7\xE7\xB3\xAA\xC6\xBD.bmp"},  // 루나틱.bmp
    {1077, "\xC6\xF7\xC0\xCC\xC1\xF0\xBD\xBA\xC6\xF7\xBE\xC6.bmp"},  // 포이즌스포아.bmp
    {1101, "\xB9\xD9\xC6\xF7\xB8\xDE\xC6\xAE.bmp"},  // 바포메트.bmp
    {1107, "\xB5\xA5\xC1\xAE\xC6\xAE\xBF\xEF\xC7\xC1\xBB\xF5\xB3\xA2.bmp"},  // 데져트울프새끼.bmp
    {1109, "\xB5\xA5\xBA\xF1\xB7\xE7\xC4\xA1.bmp"},  // 데비루치.bmp
    {1110, "\xB5\xB5\xB1\xFA\xBA\xF1.bmp"},  // 도깨비.bmp
    {1113, "\xB5\xE5\xB7\xD3\xC7\xC1\xBD\xBA.bmp"},  // 드롭프스.bmp
    {1122, "\xB0\xED\xBA\xED\xB8\xB0_\xB4\xDC\xB0\xCB.bmp"},  // 고블린_단검.bmp
    {1123, "\xB0\xED\xBA\xED\xB8\xB0_\xC7\xC3\xB7\xB9\xC0\xCF.bmp"},  // 고블린_플레일.bmp
    {1125, "\xB0\xED\xBA\xED\xB8\xB0_\xC7\xD8\xB8\xD3.bmp"},  // 고블린_해머.bmp
    {1143, "MARIONETTE.bmp"},  // MARIONETTE.bmp
    {1148, "MEDUSA.bmp"},  // MEDUSA.bmp
    {1155, "\xBB\xDA\xB6\xEC.bmp"},  // 쁘띠.bmp
    {1167, "\xBC\xBC\xBA\xF1\xC1\xF6\xBA\xA3\xBA\xA3.bmp"},  // 세비지베베.bmp
    {1170, "\xBC\xD2\xC8\xF1.bmp"},  // 소희.bmp
    {1179, "WHISPER.BMP"},  // WHISPER.BMP
    {1188, "\xBA\xBB\xB0\xC7.bmp"},  // 본건.bmp
    {1200, "ZELTHRAX.bmp"},  // ZELTHRAX.bmp
    {1208, "\xB9\xE8\xC8\xB8\xC7\xCF\xB4\xC2\xC0\xDA.bmp"},  // 배회하는자.bmp
    {1245, "\xB0\xED\xBA\xED\xB8\xB0_\xC0\xCC\xBA\xA5\xC6\xAE.bmp"},  // 고블린_이벤트.bmp
    {1275, "ALICE.bmp"},  // ALICE.bmp
    {1299, "GOBLIN_CHIEF.bmp"},  // GOBLIN_CHIEF.bmp
    {1370, "SUCCUBUS.bmp"},  // SUCCUBUS.bmp
    {1374, "INCUBUS.bmp"},  // INCUBUS.bmp
    {1379, "DREAD_STEED.bmp"},  // DREAD_STEED.bmp
    {1382, "\xB5\xF0\xBE\xC6\xBA\xBC\xB8\xAF.bmp"},  // 디아볼릭.bmp
    {1385, "\xC1\xF6\xBB\xF3\xB5\xF4\xB8\xAE\xC5\xCD.bmp"},  // 지상딜리터.bmp
    {1401, "SHINOBI.bmp"},  // SHINOBI.bmp
    {1404, "SILK_DOLL.bmp"},  // SILK_DOLL.bmp
    {1416, "SLY_NYMPH.bmp"},  // SLY_NYMPH.bmp
    {1495, "ROCK_SLINGER.bmp"},  // ROCK_SLINGER.bmp
    {1504, "DULLAHAN.bmp"},  // DULLAHAN.bmp
    {1505, "VAMP_LADY.BMP"},  // VAMP_LADY.BMP
    {1513, "PAPER_CLERK.bmp"},  // PAPER_CLERK.bmp
    {1519, "\xC3\xBB\xC0\xCC.bmp"},  // 청이.bmp
    {1586, "FERN_CAT.bmp"},  // FERN_CAT.bmp
    {1630, "WHITE_SAGE.bmp"},  // WHITE_SAGE.bmp
    {1815, "\xB6\xB1_\xC0\xCC\xBA\xA5\xC6\xAE.bmp"},  // 떡_이벤트.bmp
    {1837, "IMP.bmp"},  // IMP.bmp
    {1879, "\xB7\xE7\xB3\xAA\xC6\xBD.bmp"},  // 루나틱.bmp
    {1963, "\xC3\xBB\xC0\xCC.bmp"},  // 청이.bmp
};

constexpr const char* kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";  // 몬스터 + backslash
constexpr const char* kDefaultAccessoryAct = "\xB8\xF3\xBD\xBA\xC5\xCD\\buzzbuzz_\xB9\xE6\xB5\xB6\xB8\xE9.act";  // buzzbuzz_방독면.act
constexpr const char* kIllustFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\illust\\\xC6\xEA_";  // 유저인터페이스\illust\펫_
constexpr const char* kDefaultIllust = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\illust\\\xC6\xEA_\xC6\xF7\xB8\xB5.bmp";  // ... 펫_포링.bmp

// 배고픔, 출출함, 보통, 배부름, 아주 배부름; outside 0-100 몰라요.
constexpr const char* kHungerWords[] = {"\xB9\xE8\xB0\xED\xC7\xC4", "\xC3\xE2\xC3\xE2\xC7\xD4", "\xBA\xB8\xC5\xEB", "\xB9\xE8\xBA\xCE\xB8\xA7", "\xBE\xC6\xC1\xD6 \xB9\xE8\xBA\xCE\xB8\xA7"};
constexpr const char* kUnknownHunger = "\xB8\xF4\xB6\xF3\xBF\xE4.";
// 서먹서먹함, 어색함, 보통, 친함, 절친함; outside 0-1000 저는 모릅니다아아아.
constexpr const char* kIntimacyWords[] = {"\xBC\xAD\xB8\xD4\xBC\xAD\xB8\xD4\xC7\xD4", "\xBE\xEE\xBB\xF6\xC7\xD4", "\xBA\xB8\xC5\xEB", "\xC4\xA3\xC7\xD4", "\xC0\xFD\xC4\xA3\xC7\xD4"};
constexpr const char* kUnknownIntimacy = "\xC0\xFA\xB4\xC2 \xB8\xF0\xB8\xA8\xB4\xCF\xB4\xD9\xBE\xC6\xBE\xC6\xBE\xC6.";

// Emotion numbers by hunger level, intimacy level and pet event 0-6.
constexpr std::int32_t kReactions[25][7] = {
        {32, 32, 29, 29, 6, 23, 0},  // hunger 0, intimacy 0
        {32, 32, 29, 29, 6, 6, 4},  // hunger 0, intimacy 1
        {20, 32, -1, 32, 4, 20, 9},  // hunger 0, intimacy 2
        {33, -1, -1, 9, 20, 9, 5},  // hunger 0, intimacy 3
        {18, -1, -1, 20, 33, 2, 5},  // hunger 0, intimacy 4
        {20, 32, 29, 29, 32, 32, 0},  // hunger 1, intimacy 0
        {20, 32, -1, 32, 29, 32, 32},  // hunger 1, intimacy 1
        {33, -1, -1, 9, 20, 9, 5},  // hunger 1, intimacy 2
        {18, -1, -1, 20, 33, 2, 5},  // hunger 1, intimacy 3
        {15, -1, -1, 19, 3, 2, 21},  // hunger 1, intimacy 4
        {32, 32, -1, 32, 29, 4, 0},  // hunger 2, intimacy 0
        {20, -1, -1, 9, 9, 9, 20},  // hunger 2, intimacy 1
        {33, -1, -1, 20, 33, 2, 5},  // hunger 2, intimacy 2
        {18, -1, -1, 19, 18, 2, 21},  // hunger 2, intimacy 3
        {15, 21, -1, 23, 14, 33, 21},  // hunger 2, intimacy 4
        {32, -1, -1, 9, 9, 9, 0},  // hunger 3, intimacy 0
        {32, -1, -1, 20, 20, 20, 9},  // hunger 3, intimacy 1
        {20, -1, -1, 19, 21, 2, 5},  // hunger 3, intimacy 2
        {33, 21, 19, 23, 3, 33, 21},  // hunger 3, intimacy 3
        {18, 21, 26, 28, 30, 22, 18},  // hunger 3, intimacy 4
        {23, -1, -1, 20, 20, 20, 0},  // hunger 4, intimacy 0
        {32, -1, -1, 19, 20, 0, 0},  // hunger 4, intimacy 1
        {32, 21, 19, 23, 18, 33, 21},  // hunger 4, intimacy 2
        {20, 21, 26, 28, 3, 18, 18},  // hunger 4, intimacy 3
        {20, 21, 26, 28, 30, 18, 30},  // hunger 4, intimacy 4
};

const char* FindName(const IdName* rows, std::size_t count, int id) {
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].id == id) return rows[i].name;
    return nullptr;
}

// The level of a fullness-like value of 0 to 100.
int LevelOf(int value) {
    if (value >= 91 && value <= 100) return 4;
    if (value >= 76 && value <= 90) return 3;
    if (value >= 26 && value <= 75) return 2;
    if (value >= 11 && value <= 25) return 1;
    return 0;
}

}  // namespace

bool IsItemIdIn10001To10038(int itemId) { return itemId >= 10001 && itemId <= 10038; }

void GetPetIllustPath(int petJob, std::string& out) {
    const char* name = FindName(kIllustrations, sizeof kIllustrations / sizeof *kIllustrations, petJob);
    out = name ? std::string(kIllustFolder) + name : kDefaultIllust;
}

std::string CSession::GetPetAccessoryAct(int accessoryId) {
    const char* name = FindName(kAccessoryActs, sizeof kAccessoryActs / sizeof *kAccessoryActs, accessoryId);
    return name ? std::string(kMonsterFolder) + name + ".act" : kDefaultAccessoryAct;
}

int CSession::GetHungerLevel(int fullness) { return LevelOf(fullness); }

// From the intimacy divided by 10, so 100-109 is level 0 although its word
// is the second one from 101.
int CSession::GetIntimacyLevel(int intimacy) { return LevelOf(intimacy / 10); }

void CSession::GetHungerText(int fullness, std::string& out) {
    out = fullness < 0 || fullness > 100 ? kUnknownHunger : kHungerWords[LevelOf(fullness)];
}

void CSession::GetIntimacyText(int intimacy, std::string& out) {
    if (intimacy < 0 || intimacy > 1000) out = kUnknownIntimacy;
    else if (intimacy <= 100) out = kIntimacyWords[0];
    else if (intimacy <= 250) out = kIntimacyWords[1];
    else if (intimacy <= 750) out = kIntimacyWords[2];
    else if (intimacy <= 900) out = kIntimacyWords[3];
    else out = kIntimacyWords[4];
}

int CSession::MakePetTalkKey(int petJob, int event, int hungerLevel) const {
    // In 64 bits, then wrapped as the 32-bit arithmetic of the key wraps.
    const long long k = (static_cast<long long>(petJob) * 10 + event - 10000) * 10 + hungerLevel;
    const long long key = k + (petJob >= 1519 || GetSex() != 1 ? 90000 : 50000);
    return static_cast<int>(static_cast<std::uint32_t>(key));
}

void CSession::InitPetReactionTable() {
    for (int h = 0; h < 5; ++h)
        for (int i = 0; i < 5; ++i)
            for (int e = 0; e < 7; ++e) {
                if (i == 0 && e == 6) continue;  // never stored: stays 0
                m_petReactionTable[(h * 5 + i) * 7 + e] = kReactions[h * 5 + i][e];
            }
}

int CSession::GetPetReaction(int hungerLevel, int intimacyLevel, int event) const {
    if (hungerLevel < 0 || hungerLevel > 4 || intimacyLevel < 0 || intimacyLevel > 4 || event < 0 || event > 6)
        return 0;
    return m_petReactionTable[(hungerLevel * 5 + intimacyLevel) * 7 + event];
}
