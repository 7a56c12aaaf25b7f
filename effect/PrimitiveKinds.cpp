// The kind dispatch of the effect primitive: one line per kind, its process
// routine, its render routine and whether the process routine may end it.
// A kind family adds its lines here; the table is sorted into slots by kind
// on first use.
#include <array>

#include "effect/EffectPrimitive.h"

namespace {

using P = CEffectPrimitive;

// Maps a primitive's kind number to the routines that run and draw it. The table is written in any
// order; the first KindEntry call builds an array indexed by kind, and later calls only check the
// range and read one slot. Routines are shared freely between lines: kind 110 pairs the process
// routine of 60 with the render routine of 36. Kinds 17 and 18 have a null render routine, so a
// caller must test that pointer before calling through it.
constexpr PrimitiveKindEntry kKinds[] = {
    {0, &P::Process0, &P::Render0, true},
    {1, &P::Process1, &P::Render0, true},
    {2, &P::Process0, &P::Render2, true},
    {3, &P::Process3, &P::Render3, false},
    {4, &P::Process4, &P::Render4, false},
    {5, &P::Process5, &P::Render5, true},
    {6, &P::Process6, &P::Render5, true},
    {7, &P::Process7, &P::Render5, true},
    {8, &P::Process8, &P::Render5, false},
    {9, &P::Process9, &P::Render9, false},
    {10, &P::Process10, &P::Render10, false},
    {11, &P::Process10, &P::Render10, false},
    {12, &P::Process12, &P::Render12, false},
    {13, &P::Process13, &P::Render13, false},
    {14, &P::Process14, &P::Render14, false},
    {17, &P::Process17, nullptr, false},
    {18, &P::Process18, nullptr, false},
    {19, &P::Process3, &P::Render3, false},
    {20, &P::Process20, &P::Render20, false},
    {21, &P::Process21, &P::Render5, true},
    {23, &P::Process23, &P::Render23, false},
    {24, &P::Process24, &P::Render23, false},
    {25, &P::Process25, &P::Render23, false},
    {30, &P::Process30, &P::Render23, false},
    {31, &P::Process31, &P::Render23, false},
    {36, &P::Process36, &P::Render36, false},
    {40, &P::Process40, &P::Render5, false},
    {41, &P::Process41, &P::Render23, false},
    {46, &P::Process46, &P::Render5, false},
    {50, &P::Process50, &P::Render23, false},
    {51, &P::Process51, &P::Render5, false},
    {57, &P::Process57, &P::Render23, false},
    {60, &P::Process60, &P::Render23, false},
    {63, &P::Process63, &P::Render23, false},
    {65, &P::Process65, &P::Render23, false},
    {107, &P::Process107, &P::Render23, false},
    {108, &P::Process108, &P::Render23, false},
    {110, &P::Process60, &P::Render36, false},
    {113, &P::Process113, &P::Render23, false},
    {118, &P::Process118, &P::Render23, false},
    {117, &P::Process117, &P::Render9, false},
    {124, &P::Process124, &P::Render5, false},
    {139, &P::Process139, &P::Render23, false},
    {169, &P::Process169, &P::Render36, false},
    {86, &P::Process86, &P::Render86, false},
    {92, &P::Process92, &P::Render86, false},
    {90, &P::Process90, &P::Render90, false},
    {132, &P::Process132, &P::Render132, false},
    {84, &P::Process84, &P::Render5, false},
    {85, &P::Process85, &P::Render5, false},
    {35, &P::Process35, &P::Render35, false},
    {99, &P::Process35, &P::Render99, false},
    {62, &P::Process62, &P::Render62, false},
    {73, &P::Process73, &P::Render73, false},
    {74, &P::Process74, &P::Render74, false},
    {77, &P::Process77, &P::Render77, false},
    {91, &P::Process91, &P::Render77, false},
    {37, &P::Process37, &P::Render37, false},
    {64, &P::Process64, &P::Render64, false},
    {48, &P::Process48, &P::Render48, false},
    {55, &P::Process55, &P::Render55, false},
    {75, &P::Process75, &P::Render75, false},
    {119, &P::Process119, &P::Render119, false},
    {120, &P::Process120, &P::Render120, false},
    {121, &P::Process121, &P::Render121, false},
    {122, &P::Process122, &P::Render119, false},
    {125, &P::Process125, &P::Render119, false},
    {126, &P::Process126, &P::Render126, false},
    {89, &P::Process89, &P::Render89, false},
    {98, &P::Process98, &P::Render98, false},
    {112, &P::Process112, &P::Render112, false},
    {133, &P::Process133, &P::Render133, false},
    {134, &P::Process134, &P::Render134, false},
};

// Index from kind to table line. Slots start as null, so a number without a line, such as 15,
// stays null. The slots point into kKinds rather than copying it, which is sound because the table
// lasts as long as the program.
struct KindSlots {
    std::array<const PrimitiveKindEntry*, kPrimitiveKindCount> slot{};
    KindSlots() {
        // The order of the lines does not matter, but a kind must appear once: with two lines for
        // the same kind the later one silently wins. A line whose kind is not below
        // kPrimitiveKindCount is dropped without notice, so raise that count before adding a
        // higher kind.
        for (const PrimitiveKindEntry& entry : kKinds)
            if (entry.kind >= 0 && entry.kind < kPrimitiveKindCount) slot[static_cast<std::size_t>(entry.kind)] = &entry;
    }
};

}  // namespace

// Gives null both for a number outside the range and for one inside it that has no line, so
// callers need a single null test. The entry belongs to the table and must not be deleted.
const PrimitiveKindEntry* CEffectPrimitive::KindEntry(int kind) {
    // Being a local static, the index is built once, on the first call, and the language makes
    // that safe even if threads arrive together.
    static const KindSlots slots;
    if (kind < 0 || kind >= kPrimitiveKindCount) return nullptr;
    // The range test above must come first: a negative kind cast to size_t would become a huge
    // index.
    return slots.slot[static_cast<std::size_t>(kind)];
}
