/*
 * Hands each caller the same settings object, built on first use.
 */
#include "engine/EngineSettings.h"

EngineSettings& GetEngineSettings() {
    static EngineSettings settings;
    return settings;
}
