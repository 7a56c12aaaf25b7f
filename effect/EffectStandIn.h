// The stand-ins of the effect scripts and primitive kinds that no module
// builds yet: each call is handed to the recorder with its name and
// arguments; without a recorder the first call of each name leaves one trace
// line. Nothing is drawn. A module that builds a script or a kind replaces
// its stand-in. Main thread only.
#pragma once
#include <functional>
#include <string>

class CEffect;
struct C3dVector;

struct StandInCall {
    const CEffect* effect;  // the effect that ran the script or owns the primitive
    std::string name;       // "Script223", "AddRingEffect", "Kind30"
    std::string args;       // the arguments, ", " between them: "effect\ring_white.tga, 2"
};

using StandInRecorder = std::function<void(const StandInCall& call)>;
// Null: calls go to the trace (once per name) only.
void SetStandInRecorder(StandInRecorder recorder);

// The arguments as text: whole numbers, floats as %g, texts as they are ("null" for a null one).
class StandInArgs {
public:
    StandInArgs& operator<<(int value);
    StandInArgs& operator<<(float value);
    StandInArgs& operator<<(const char* text);
    StandInArgs& operator<<(const C3dVector* at);
    std::string Take() { return std::move(m_text); }

private:
    void Next();
    std::string m_text;
    bool m_any = false;
};

// True while a recorder is installed: the caller then formats the arguments.
bool StandInRecording();
void RecordStandIn(const CEffect* effect, const char* name, std::string args);

template <class... Args> void StandIn(const CEffect* effect, const char* name, const Args&... args) {
    if (!StandInRecording()) {
        RecordStandIn(effect, name, std::string());
        return;
    }
    StandInArgs text;
    (void)(text << ... << args);
    RecordStandIn(effect, name, text.Take());
}
