/*
 * Loads an action file and answers range-checked lookups of its motions, delays and event names.
 * Loading by path opens the file and passes its bytes to the in-memory loader, which clears the
 * old contents, parses into a local result and moves that into the members only on success. During
 * parsing the reader calls back for image sizes, which come from the companion sprite sheet. A
 * failed parse therefore leaves the resource empty, and the getters give their fallback values.
 */
#include "engine/device/ActRes.h"

#include <cstring>

#include "engine/device/SprRes.h"
#include "platform/log/Trace.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"

bool CActRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) {
        Trace("Cannot find File : %s\n", path ? path : "");
        return false;
    }
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool CActRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    Reset();
    const std::string path = name ? name : "";
    // The companion sheet, loaded on the first clip that needs it.
    std::string sprName = path.size() >= 4 ? path.substr(0, path.size() - 4) + ".spr" : std::string();
    // Declared outside the lambda, so the sheet stays held between callbacks while spr points at
    // it.
    CResHandle sheet;
    const CSprRes* spr = nullptr;
    bool asked = false;
    const ActImageSize imageSize = [&](int type, int index, int& w, int& h) {
        // The flag is set before the lookup, so a sheet that could not be had is not asked for
        // again at the next clip; spr then stays null and each size query returns false.
        if (!asked) {
            asked = true;
            if (!sprName.empty()) sheet = CResMgr::GetInstance()->Get(sprName.c_str());
            spr = sheet.As<CSprRes>();
        }
        const SprImg* img = spr ? spr->GetImage(type, index) : nullptr;
        if (!img) return false;
        w = img->DrawnWidth();
        h = img->DrawnHeight();
        return true;
    };
    ActFile act;
    std::string error;
    // Null data is passed with size 0, so the reader is never told of bytes behind a null pointer.
    if (!ReadAct(static_cast<const std::uint8_t*>(data), data ? size : 0, imageSize, act, error)) {
        Trace("%s : %s\n", error.c_str(), path.c_str());
        return false;
    }
    m_actions = std::move(act.actions);
    m_events = std::move(act.eventNames);
    m_delays = std::move(act.delays);
    m_maxClipNum = act.largestClipCount;
    return true;
}

void CActRes::Reset() {
    m_actions.clear();
    m_events.clear();
    m_delays.clear();
    m_maxClipNum = 0;
}

const CMotion& CActRes::GetMotion(int action, int motion) const {
    // Every number 0, the event index too: a motion read from a file starts at -1, this one does not.
    static const CMotion empty = [] {
        CMotion m;
        m.eventIndex = 0;
        return m;
    }();
    if (action < 0 || static_cast<std::size_t>(action) >= m_actions.size()) return empty;
    const ActionList::Motions motions = m_actions[action];
    return motion >= 0 && static_cast<std::size_t>(motion) < motions.size() ? motions[motion] : empty;
}

int CActRes::GetMotionCount(int action) const {
    if (action < 0 || static_cast<std::size_t>(action) >= m_actions.size()) return 1;
    const auto n = m_actions[action].size();
    return n < 2 ? 1 : static_cast<int>(n);
}

float CActRes::GetDelay(int action) const {
    return action >= 0 && static_cast<std::size_t>(action) < m_delays.size() ? m_delays[action] : 4.0f;
}

const char* CActRes::GetEventName(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_events.size() ? m_events[index].c_str() : "";
}
