// The steps of ids 491 and above. The result is not used; an id without a
// case (among them every id past the table) does nothing and lives out its life.
#include "effect/Effect.h"

bool CEffect::ProcessIdBlock491() {
    switch (m_effectId) {
    case 537:
        Script537("effect\\ring_black.tga", '!');
        if (m_frame == 5) Quake(true);
        return true;
    case 756: return Script756();
    default: ProcessLateFamilyCase(); return true;
    }
}
