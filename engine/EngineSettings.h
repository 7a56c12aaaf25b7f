// The display settings the engine works by. Start-up fills them from the
// registry settings; the engine never reads the settings itself.
#pragma once

struct EngineSettings {
    int isLightmap = 0;     // ground lightmaps are drawn
    int mipmapOption = 0;   // trilinear filtering where the device has it
    int textureDetail = 1;  // texture sizes are divided by it: 1, 2 or 4
    int sprHalveWidth = 0;  // sprite images are loaded at half width
    int sprHalveHeight = 0; // and at half height
};

EngineSettings& GetEngineSettings();
