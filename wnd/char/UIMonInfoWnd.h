// The monster information window: what one scan reported (level, HP,
// defences, size, race, element and the nine resistances) and the monster's
// picture. A new window per scan, closed by its OK button.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIMonInfoWnd : public UIRecordFrameWnd {
public:
    UIMonInfoWnd() = default;
    static constexpr int kSetMonsterInfo = 79;
    static constexpr int kRecordSize = 29;  // the monster-information packet as received

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The record's fields (little-endian; the 2-byte ones signed).
    int Job() const { return I16(2); }
    int Level() const { return I16(4); }
    int Size() const { return I16(6); }
    std::int32_t Hp() const;
    int Defence() const { return I16(12); }
    int Race() const { return I16(14); }
    int MagicDefence() const { return I16(16); }
    int Element() const { return I16(18); }
    // Resistances in the record's order: water, earth, fire, wind, poison, holy, dark, ghost, undead.
    int Resistance(int i) const { return i >= 0 && i < 9 ? m_record[20 + i] : 0; }

    // The texts the window writes: size, race and element (empty when out of range).
    std::string SizeText() const;
    std::string RaceText() const;
    std::string ElementText() const;

    std::uint8_t m_record[kRecordSize] = {};

private:
    int I16(int at) const { return static_cast<std::int16_t>(m_record[at] | m_record[at + 1] << 8); }
};
