#include "actor/EffectCarrier.h"

std::uint16_t CEffectCarrier::s_launchHistory[8] = {};

void CEffectCarrier::RecordLaunch(int effectId) {
    for (int i = 7; i > 0; --i) s_launchHistory[i] = s_launchHistory[i - 1];
    s_launchHistory[0] = static_cast<std::uint16_t>(effectId);
}
