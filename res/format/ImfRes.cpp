/*
 * Holds a parsed layer-order file as a resource and answers lookups by layer, action and frame.
 * Load opens the file and passes its bytes to LoadFromMemory, which parses them and copies the
 * list sizes into fixed count tables. The lookups test their indexes against those tables or the
 * lists themselves, and give -1, 0 or untouched outputs when nothing is there.
 */
#include "res/format/ImfRes.h"

#include <algorithm>
#include <cstring>

#include "platform/log/Trace.h"
#include "res/file/File.h"

bool CImfRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) {
        Trace("야, %s 파일이 없는거 같애.", path ? path : "");
        return false;
    }
    const bool ok = LoadFromMemory(path, file.GetBuffer(), file.GetSize());
    file.Close();
    return ok;
}

bool CImfRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    if (!name) name = "";
    // Null data is parsed as zero bytes and so refused as truncated.
    const ImfResult r = ParseImf(static_cast<const std::uint8_t*>(data), data ? size : 0, m_layers);
    // Cleared before the result is looked at: ParseImf has emptied the layers, so after a refusal
    // the counts must be zero too.
    std::memset(m_actionCounts, 0, sizeof m_actionCounts);
    std::memset(m_frameCounts, 0, sizeof m_frameCounts);
    if (r == ImfResult::OldVersion) {
        Trace("%s 읽기 실패! 이전 버전의 포맷임. 새 버전으로 다시 저장한 후 부를것.", name);
        return false;
    }
    if (r != ImfResult::Ok) {
        Trace("imf %s refused: %s", name, ImfResultText(r));
        return false;
    }
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        // ParseImf allows at most 15 layers and 104 actions in each, which keeps these writes
        // inside the tables.
        m_actionCounts[l] = static_cast<int>(m_layers[l].size());
        for (std::size_t a = 0; a < m_layers[l].size(); ++a)
            m_frameCounts[l][a] = static_cast<int>(m_layers[l][a].priority.size());
    }
    return true;
}

// The pointer leads into m_layers and is good only until the next load.
const ImfAction* CImfRes::Action(int layer, int action) const {
    if (layer < 0 || layer >= GetLayerCount() || action < 0) return nullptr;
    const ImfLayerActions& l = m_layers[static_cast<std::size_t>(layer)];
    return static_cast<std::size_t>(action) < l.size() ? &l[static_cast<std::size_t>(action)] : nullptr;
}

int CImfRes::GetDrawOrder(int place, int action, int frame) const {
    if (place < 0 || place >= kImfMaxLayers) return -1;
    if (action < 0 || action >= m_actionCounts[place]) return -1;
    if (frame < 0 || frame >= m_frameCounts[place][action]) return -1;
    for (int i = 0; i < GetLayerCount(); ++i) {
        const ImfAction* a = Action(i, action);
        // Layers may differ in their numbers of actions and frames, so each one is tested again
        // before its priority is read.
        if (a && static_cast<std::size_t>(frame) < a->priority.size() && a->priority[frame] == place) return i;
    }
    return -1;
}

void CImfRes::GetLayerOffset(int layer, int action, int frame, int& x, int& y) const {
    const ImfAction* a = Action(layer, action);
    // Without such a frame x and y keep the caller's values, so the caller should set them
    // beforehand.
    if (!a || frame < 0 || static_cast<std::size_t>(frame) >= a->x.size()) return;
    x = a->x[frame];
    y = a->y[frame];
}

int CImfRes::GetPriority(int layer, int action, int frame) const {
    const ImfAction* a = Action(layer, action);
    // Priorities are stored as the file gives them, with no range check, so -1 may also be a
    // stored value.
    return a && frame >= 0 && static_cast<std::size_t>(frame) < a->priority.size() ? a->priority[frame] : -1;
}

int CImfRes::GetActionCount(int layer) const {
    // A layer below 15 that the file lacks gives 0, because its entry was cleared on loading.
    return layer >= 0 && layer < kImfMaxLayers ? m_actionCounts[layer] : 0;
}

int CImfRes::GetFrameCount(int layer, int action) const {
    return layer >= 0 && layer < kImfMaxLayers && action >= 0 && action < kImfMaxActions ? m_frameCounts[layer][action]
                                                                                         : 0;
}

int CImfRes::GetMaxFrameCount(int layer) const {
    int most = 0;
    for (int a = 0; a < GetActionCount(layer); ++a) most = std::max(most, GetFrameCount(layer, a));
    return most;
}

std::uint32_t CImfRes::GetContentSum(int n) const {
    // With n = 0, e is 0 and scale is 10. One layer holding a single frame of priority 2 and
    // offset (3, 4) gives r = 2 and t = 2 x 7 = 14, so the sum is 2 x 10 + 14 = 34.
    const int e = n < 4 ? 2 * n : n;
    // 10^(e + 1) wraps to 0 from the 32nd power on.
    std::uint32_t scale = 1;
    for (int i = 0; i < e + 1 && scale != 0; ++i) scale *= 10u;
    std::uint32_t sum = 0;
    for (int l = 0; l <= n && l < GetLayerCount(); ++l) {
        std::uint32_t r = 0, t = 0;
        for (const ImfAction& a : m_layers[static_cast<std::size_t>(l)])
            for (std::size_t f = 0; f < a.priority.size(); ++f) {
                // r runs on through all actions of the layer, so the order of frames affects t.
                // Unsigned arithmetic lets large values wrap without undefined behaviour.
                r += static_cast<std::uint32_t>(a.priority[f]);
                t += r * (static_cast<std::uint32_t>(a.x[f]) + static_cast<std::uint32_t>(a.y[f]));
            }
        sum += r * scale + t;
    }
    return sum;
}
