// The kind dispatch of the effect primitive: one line per kind, its process
// routine, its render routine and whether the process routine may end it.
// A kind family adds its lines here; the table is sorted into slots by kind
// on first use.
#include <array>

#include "effect/EffectPrimitive.h"

namespace {

using P = CEffectPrimitive;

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
    {104, &P::Process104, &P::Render104, false},
    {105, &P::Process105, &P::Render105, false},
    {106, &P::Process106, &P::Render106, false},
    {131, &P::Process131, &P::Render131, false},
    {93, &P::Process93, &P::Render93, false},
    {111, &P::Process111, &P::Render111, false},
    {115, &P::Process115, &P::Render111, false},
    {129, &P::Process129, &P::Render129, false},
    {94, &P::Process94, &P::Render94, false},
    {96, &P::Process96, &P::Render96, false},
    {109, &P::Process109, &P::Render109, false},
    {114, &P::Process114, &P::Render114, false},
    {130, &P::Process130, &P::Render130, false},
    {43, &P::Process43, &P::Render43, false},
    {52, &P::Process52, &P::Render52, false},
    {54, &P::Process54, &P::Render54, false},
    {68, &P::Process68, &P::Render68, false},
    {147, &P::Process147, &P::Render68, false},
    {71, &P::Process71, &P::Render71, false},
    {72, &P::Process72, &P::Render72, false},
    {82, &P::Process82, &P::Render82, false},
    {95, &P::Process95, &P::Render82, false},
    {128, &P::Process128, &P::Render82, false},
    {140, &P::Process140, &P::Render82, false},
    {38, &P::Process38, &P::Render38, false},
    {61, &P::Process61, &P::Render61, false},
    {66, &P::Process66, &P::Render66, false},
    {69, &P::Process69, &P::Render69, false},
    {70, &P::Process70, &P::Render70, false},
    {76, &P::Process76, &P::Render76, false},
    {81, &P::Process81, &P::Render81, false},
    {100, &P::Process100, &P::Render100, false},
    {101, &P::Process101, &P::Render101, false},
    {102, &P::Process102, &P::Render102, false},
    {103, &P::Process103, &P::Render103, false},
    {145, &P::Process145, &P::Render145, true},
    {146, &P::Process146, &P::Render146, false},
    {148, &P::Process148, &P::Render148, false},
    {149, &P::Process149, &P::Render149, false},
    {150, &P::Process150, &P::Render150, false},
    {151, &P::Process151, &P::Render151, false},
    {135, &P::Process135, &P::Render135, false},
    {136, &P::Process136, &P::Render136, false},
    {137, &P::Process137, &P::Render137, false},
    {138, &P::Process138, &P::Render138, false},
    {141, &P::Process141, &P::Render141, false},
    {142, &P::Process142, &P::Render142, false},
    {143, &P::Process143, &P::Render143, false},
    {144, &P::Process144, &P::Render144, false},
    {158, &P::Process158, &P::Render158, false},
};

struct KindSlots {
    std::array<const PrimitiveKindEntry*, kPrimitiveKindCount> slot{};
    KindSlots() {
        for (const PrimitiveKindEntry& entry : kKinds)
            if (entry.kind >= 0 && entry.kind < kPrimitiveKindCount) slot[static_cast<std::size_t>(entry.kind)] = &entry;
    }
};

}  // namespace

const PrimitiveKindEntry* CEffectPrimitive::KindEntry(int kind) {
    static const KindSlots slots;
    if (kind < 0 || kind >= kPrimitiveKindCount) return nullptr;
    return slots.slot[static_cast<std::size_t>(kind)];
}
