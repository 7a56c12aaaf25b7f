// Positions against the map: the cell types, the ground height and the
// volume boxes of the models in the scene-graph leaf under a point.
#include <cmath>

#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "game/World.h"

// Leaves that FindLeaf returns are filtered anew on each call into a fresh vector, so nothing is
// cached between queries. The pointers are borrowed from the scene graph and must not be kept past
// an Unload.
std::vector<C3dModelInstance*> CWorld::BlockingModelsAt(float x, float z) {
    std::vector<C3dModelInstance*> out;
    if (!m_ground) return out;
    for (C3dModelInstance* model : m_root.FindLeaf(x, z, 0))
        if (!model->m_volumeBoxes.empty() && model->m_blockType == 0) out.push_back(model);
    return out;
}

void CWorld::AdjustPos(C3dVector& position) {
    for (C3dModelInstance* model : BlockingModelsAt(position.x, position.z))
        if (model->IsPointInVolumeBox(position)) {
            // "AdjustPos::trying adjust\n"
            model->PushOutOfVolumeBox(position);
            // Stops at the first hit because the list was gathered for the old x, z, which the
            // push may just have changed.
            return;
        }
}

float CWorld::GetHeightWithModels(const C3dVector& position) {
    if (!m_attr) return 0.0f;
    float height = m_attr->GetHeight(position.x, position.z);
    // A position exactly at ground height takes the ground as its answer and skips the leaf
    // lookup.
    if (height != position.y)
        for (C3dModelInstance* model : BlockingModelsAt(position.x, position.z))
            model->GetVolumeBoxHeight(position, height);
    return height;
}

int CWorld::TestCell(const C3dVector& position) {
    if (!m_attr) return 0;
    const int type = m_attr->GetCellType(position.x, position.z);
    // Types 1 to 5 become 3 to 7, which keeps them apart from TestPosition's 0, 1 and 2.
    if (type >= 1 && type <= 5) return type + 2;
    return TestPosition(position);
}

int CWorld::TestPosition(const C3dVector& position) {
    if (!m_attr) return 0;
    // The ground test comes first, so 2 is answered only for a point at or below ground height.
    if (m_attr->GetHeight(position.x, position.z) < position.y) return 1;
    for (C3dModelInstance* model : BlockingModelsAt(position.x, position.z))
        if (model->IsPointInVolumeBox(position)) return 2;
    return 0;
}

void CWorld::SnapToCellEdge(C3dVector& position) {
    if (!m_attr || m_attr->m_cellSize <= 0) return;
    const float s = static_cast<float>(m_attr->m_cellSize);
    const auto toEdge = [s](float v) {
        // Adding 10000 keeps the remainder positive for coordinates above -10000. With s = 5 and v
        // = -3, f is 9997 mod 5 = 2, below 2.5, so the result is -2: the nearest edge is at -5,
        // and across then moves to -5.5.
        const float f = std::fmod(v + 10000.0f, s);
        return f < s / 2 ? -f : s - f;
    };
    const float ex = toEdge(position.x), ez = toEdge(position.z);
    const auto across = [](float e) { return e < 0 ? e - 0.5f : e + 0.5f; };
    const C3dVector start = position;
    if (std::fabs(ez) < std::fabs(ex))
        position.z += across(ez);
    else
        position.x += across(ex);
    if (m_attr->GetCellType(position.x, position.z) != 1) return;
    position = start;
    if (std::fabs(ez) > std::fabs(ex))
        position.z += across(ez);
    else
        position.x += across(ex);
}
