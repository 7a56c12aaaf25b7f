// The skill and job names some handlers ask the scripts for, from a small
// script run in the session's script manager.
#pragma once
#include "app/script/ScriptMgr.h"
#include "session/Session.h"

namespace zonetest {

inline bool OpenNameScripts() {
    static const char kNames[] = "function GetSkillName(id) return 'Skill' .. id end\n"
                                 "function GetInheritJob(job) return 0 end\n"
                                 "function InitSkillTreeView(job, next) end\n"
                                 "function GetSkillIdName(id) return 'SK_' .. id end\n"
                                 "function IsLevelUseSkill(id) return 0 end\n"
                                 "function GetLevelUseSpAmount(id, level) return 0 end\n"
                                 "function ReqJobName(job) return 'Job' .. job end\n";
    g_session.GetScriptMgr()->Open();
    return g_session.GetScriptMgr()->RunText("skills", kNames, sizeof kNames - 1);
}

}  // namespace zonetest
