#include "session/Session.h"

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"

CSession g_session;

CSession::CSession() = default;
CSession::~CSession() = default;

void CSession::Init() { LoadMsgStringTable(); }

double CSession::GetOptionValue(const char*, double defaultValue) const { return defaultValue; }

const char* CSession::GetJobResName(int) const { return ""; }

CScriptMgr* CSession::GetScriptMgr() {
    if (!m_scriptMgr) {
        m_scriptMgr = std::make_unique<CScriptMgr>();
        m_scriptMgr->Open();
    }
    return m_scriptMgr.get();
}

SkillInfo* CSession::FindSkillTreeEntry(int skillId) {
    for (std::list<SkillInfo>& tree : m_skillTree)
        for (SkillInfo& skill : tree)
            if (skill.skillId == skillId) return &skill;
    return nullptr;
}

const char* GetStateIconTexture(int, int) { return nullptr; }
