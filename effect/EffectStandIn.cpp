#include "effect/EffectStandIn.h"

#include <cstdio>
#include <set>
#include <utility>

#include "engine/math/Vector.h"
#include "platform/log/Trace.h"

namespace {

StandInRecorder g_recorder;

}  // namespace

void SetStandInRecorder(StandInRecorder recorder) { g_recorder = std::move(recorder); }

bool StandInRecording() { return static_cast<bool>(g_recorder); }

void RecordStandIn(const CEffect* effect, const char* name, std::string args) {
    if (g_recorder) {
        g_recorder(StandInCall{effect, name, std::move(args)});
        // Leaves before the name set, so a name recorded earlier can still get its trace line once
        // the recorder is removed.
        return;
    }
    static std::set<std::string> traced;
    if (traced.insert(name).second) Trace("effect: %s is not built; it draws nothing\n", name);
}

void StandInArgs::Next() {
    // A flag rather than the text's length marks the first piece, since an empty text counts too.
    if (m_any) m_text += ", ";
    m_any = true;
}

StandInArgs& StandInArgs::operator<<(int value) {
    Next();
    m_text += std::to_string(value);
    return *this;
}

StandInArgs& StandInArgs::operator<<(float value) {
    Next();
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    m_text += text;
    return *this;
}

StandInArgs& StandInArgs::operator<<(const char* text) {
    Next();
    m_text += text ? text : "null";
    return *this;
}

StandInArgs& StandInArgs::operator<<(const C3dVector* at) {
    // Returns before Next, because the text overload calls it itself.
    if (!at) return *this << static_cast<const char*>(nullptr);
    Next();
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(at->x), static_cast<double>(at->y),
                  static_cast<double>(at->z));
    m_text += text;
    return *this;
}
