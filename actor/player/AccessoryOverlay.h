// The headgears drawn a second time over their own layer, from sprites of
// their own under "sprite\악세사리\": by the player actors and the login
// windows' previews alike.
#pragma once
#include <string>

namespace accessory_overlay {

// The headgear layers as the player's layer numbers count them.
constexpr int kUpperLayer = 3, kMiddleLayer = 4;

// "sprite\악세사리\" and the words of the three headgears drawn twice:
// "_요정의귀", "_눈가리개", "_헬름".
constexpr char kFolder[] = "sprite\\\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\";
constexpr char kEarsWord[] = "_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD";
constexpr char kBlindfoldWord[] = "_\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3";
constexpr char kHelmWord[] = "_\xC7\xEF\xB8\xA7";

// The word of the second drawing of a headgear id on its layer, or null when
// that headgear is drawn once.
inline const char* Word(int layer, int headgear) {
    if (layer == kMiddleLayer && (headgear == 288 || headgear == 289)) return kEarsWord;
    if (layer == kMiddleLayer && (headgear == 292 || headgear == 293)) return kBlindfoldWord;
    if (layer == kUpperLayer && (headgear == 290 || headgear == 291)) return kHelmWord;
    return nullptr;
}

// The second drawing's name without ".act" / ".spr": "<folder><sex>\<sex><word>".
inline std::string Name(const char* sexFolder, const char* word) {
    const std::string sex = sexFolder ? sexFolder : "";
    return kFolder + sex + "\\" + sex + (word ? word : "");
}

}  // namespace accessory_overlay
