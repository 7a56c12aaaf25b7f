/*
 * Turns numbers into the words that name elements of the talk tables. The three word lists are
 * indexed directly after a range check, and the pet names are searched by job, since jobs are
 * sparse. Each result points to a string literal, so it stays valid for the whole run and must not
 * be freed.
 */
#include "session/tables/TalkWords.h"

namespace {

struct PetTalkName {
    int job;
    const char* name;
};

// A job listed twice would give the name of its first row, as the search stops there.
constexpr PetTalkName kPetTalkNames[] = {
    {1011, "buzzlet"},       {1014, "spore"},        {1019, "strider"},       {1023, "brute_warrior"},
    {1026, "jiangshi_girl"}, {1029, "isis"},         {1031, "pojellop"},      {1035, "stalker_fly"},
    {1040, "GOLEM"},         {1042, "iron_buzzlet"}, {1049, "pipchick"},      {1052, "rocker"},
    {1056, "sootkit"},       {1057, "swingmonk"},    {1063, "hopkin"},        {1077, "venom_cap"},
    {1101, "horned_lord_j"}, {1107, "dune_wolf_pup"}, {1109, "imploch"},      {1110, "hobgrin"},
    {1113, "drops"},         {1122, "goblin_1"},     {1123, "goblin_2"},      {1125, "goblin_4"},
    {1143, "MARIONETTE"},    {1148, "MEDUSA"},       {1155, "petit"},         {1167, "wild_piglet"},
    {1170, "wailmaid"},      {1179, "WHISPER"},      {1188, "hopcorpse"},     {1200, "zelthrax"},
    {1208, "drift_blade"},   {1245, "goblin_yule"},  {1275, "alice"},         {1299, "GOBLIN_CHIEF"},
    {1370, "SUCCUBUS"},      {1374, "INCUBUS"},      {1379, "DREAD_STEED"},   {1382, "diabolic"},
    {1385, "ember_drake_"},  {1401, "SHINOBI"},      {1404, "SILK_DOLL"},     {1416, "SLY_NYMPH"},
    {1495, "ROCK_SLINGER"},  {1504, "DULLAHAN"},     {1505, "VAMP_LADY"},     {1513, "PAPER_CLERK"},
    {1519, "LIAN_HUA"},      {1586, "FERN_CAT"},     {1630, "WHITE_SAGE_"},   {1815, "event_mochi"},
    {1837, "IMP"},           {1879, "ECLIPSE_HOP"},  {1963, "P_LIAN_HUA"},
};

}  // namespace

const char* GetHungerWord(int hungerLevel) {
    static const char* const kWords[] = {"hungry", "bit_hungry", "noting", "full", "so_full"};
    // Level 0 and every level outside the list share the first word, so 5 and -1 both give
    // "hungry". The upper bound is written by hand and has to follow the length of the list.
    return hungerLevel >= 1 && hungerLevel <= 4 ? kWords[hungerLevel] : kWords[0];
}

const char* GetPetEventWord(int event) {
    static const char* const kWords[] = {"feeding",  "hunting",  "danger",   "dead",     "stand",  "perfor_s",
                                         "levelup",  "perfor_1", "perfor_2", "perfor_3", "connect"};
    // The eleven words take the indexes 0 to 10; a word added at the end stays unreachable until
    // this bound grows too.
    return event >= 0 && event <= 10 ? kWords[event] : "normal";
}

const char* GetMonsterEventWord(int event) {
    static const char* const kWords[] = {"attack", "castskill", "useskill", "skillattacked", "hp50", "hp25", "dead"};
    // The only lookup of the four that can return null, so its result needs a test before it is
    // used as a string.
    return event >= 0 && event <= 6 ? kWords[event] : nullptr;
}

const char* GetPetTalkName(int petJob) {
    for (const PetTalkName& row : kPetTalkNames)
        if (row.job == petJob) return row.name;
    return "jellop";
}
