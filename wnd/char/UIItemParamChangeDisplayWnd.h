// The item comparison strip: the character's total attack and defence from
// the worn equipment, and what they would be with a compared item worn in
// place of what shares its slots, each with an up, level or down marker.
// Opened with the NPC purchase basket; the item description window names the
// compared item, and the session asks for a recount after each wear change.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIRecordFrameWnd.h"

class ItemInfo;

class UIItemParamChangeDisplayWnd : public UIRecordFrameWnd {
public:
    // 60 recomputes with the stored item; 64 compares (item-id text, identified flag).
    enum : int { kRecompute = 60, kCompareItem = 64 };

    UIItemParamChangeDisplayWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The comparison step; a null item keeps the stored one.
    void Compare(const char* itemId, int identified, bool newItem);
    // The marker of a worn total against its changed value: 1 up, 0 level, -1 down.
    static int Marker(int worn, int changed) { return worn < changed ? 1 : worn == changed ? 0 : -1; }

    std::int32_t m_atk = 0;
    std::int32_t m_changedAtk = 0;
    std::int32_t m_def = 0;
    std::int32_t m_changedDef = 0;
    std::int32_t m_selectedAtk = 0, m_selectedDef = 0;
    std::int32_t m_sameSlotAtk = 0, m_sameSlotDef = 0;
    std::string m_compareItemName = "512";
    std::int32_t m_compareIdentified = 0;

private:
    void ComputeWornTotals();
    void DrawMarker(int x0, int worn, int changed);
};
