// The status ids under which the zone's status packets send the user's values
// and the session keeps them (CSession::SetStatusValue).
#pragma once

enum StatusId : int {
    kStatSpeed = 0,
    kStatBaseExp = 1,
    kStatJobExp = 2,
    kStatVirtue = 3,
    kStatManner = 4,
    kStatHp = 5,
    kStatMaxHp = 6,
    kStatSp = 7,
    kStatMaxSp = 8,
    kStatPoints = 9,
    kStatBaseLevel = 11,
    kStatSkillPoints = 12,
    kStatStr = 13,  // to kStatLuk: the six base stats
    kStatLuk = 18,
    kStatMoney = 20,
    kStatBaseExpNeeded = 22,
    kStatJobExpNeeded = 23,
    kStatWeight = 24,
    kStatMaxWeight = 25,
    kStatStrCost = 32,  // to kStatLukCost: what each base stat's next point costs
    kStatLukCost = 37,
    kStatAttack = 41,  // to kStatAttackDelayBonus: the derived values
    kStatAttackDelayBonus = 54,
    kStatJobLevel = 55,
    kStatChatBan = 60,
};
