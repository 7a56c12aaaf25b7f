// The global game state: account, character, options, containers and tables.
#pragma once
#include "session/SkillInfo.h"
#include <list>
#include <memory>

class CScriptMgr;

class CSession {
public:
    CSession();
    ~CSession();

    void RecordClientPaths() {}
    // Loads the data tables (the message texts among them).
    void Init();
    void SaveOptionInfo() {}
    // The option's number from the option script, or the default.
    double GetOptionValue(const char* name, double defaultValue) const;
    int GetMountedJob() const { return 0; }
    const char* GetJobResName(int job) const;

    // The script host, made and opened on first use, closed with the session.
    CScriptMgr* GetScriptMgr();
    // The entry with that skill id in the three skill-tree lists, or null.
    SkillInfo* FindSkillTreeEntry(int skillId);

    static constexpr int kSkillTreeCount = 3;
    std::list<SkillInfo> m_skillTree[kSkillTreeCount];

private:
    std::unique_ptr<CScriptMgr> m_scriptMgr;
};

extern CSession g_session;

// The texture file of a status icon of a kind (0-3), or null when it has none.
const char* GetStateIconTexture(int statusId, int kind);
