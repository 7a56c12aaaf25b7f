// The global game state: account, character, options, containers and tables.
#pragma once

class CSession {
public:
    void RecordClientPaths() {}
    void Init() {}
    void SaveOptionInfo() {}
    // The option's number from the option script, or the default.
    double GetOptionValue(const char* name, double defaultValue) const;
    int GetMountedJob() const { return 0; }
    const char* GetJobResName(int job) const;
};

extern CSession g_session;
