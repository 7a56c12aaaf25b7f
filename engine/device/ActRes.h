// The resource of an ACT action file: actions of motions of sprite clips,
// event names and per-action delays, with the clip origins placed by the
// image sizes of the companion SPR sheet (the same name, ".spr").
#pragma once
#include <string>
#include <vector>

#include "res/core/Res.h"
#include "res/format/ActFormat.h"

class CActRes : public CRes {
public:
    CRes* Clone() override { return new CActRes; }
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    // The empty motion when either index is out of range.
    const CMotion& GetMotion(int action, int motion) const;
    // 1 for an action with fewer than 2 motions (or out of range).
    int GetMotionCount(int action) const;
    // 4.0 out of range.
    float GetDelay(int action) const;
    // Empty out of range.
    const char* GetEventName(int index) const;
    int GetActionCount() const { return static_cast<int>(m_actions.size()); }

    int m_maxClipNum = 0;  // the largest clip count stored in any motion

private:
    ActionList m_actions;
    std::vector<std::string> m_events;
    std::vector<float> m_delays;
};
