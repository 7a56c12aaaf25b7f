// The still character previews of the login windows: body, hair and three
// headgears drawn from their sprites into a window's surface.
#pragma once
#include "login/LoginRecords.h"
#include <cstdint>
#include <string>

class UIWindow;

struct CharSlotPreview {
    enum { kBody, kHair, kLowerHead, kUpperHead, kMiddleHead, kLayers };
    int x = 0, y = 0;  // the feet, in window coordinates
    std::string actNames[kLayers];
    std::string sprNames[kLayers];
    std::string imfName;
    // The accessories drawn once more over the upper and middle headgears
    // (without ".act" / ".spr"); empty for the other layers.
    std::string overlayNames[kLayers];
    int hairPalette = 0, bodyPalette = 0;
    std::string hairPaletteName, bodyPaletteName;
    int baseAction = 0;
    int action = 0, motion = 0;
};

// The names of every layer of a record's character of the given sex; the hair
// style the path builder settles on is written back into the record.
void FillCharPreview(CHARACTER_INFO& record, int sex, CharSlotPreview* preview);
// The body and hair of a character, for the make window's preview.
void FillBodyAndHair(int job, int sex, int& hairStyle, CharSlotPreview* preview);
// The hair palette for a colour (none for colour 0).
void SetHairColour(CharSlotPreview* preview, int hairStyle, int job, int sex, int colour);

// The hair's shift onto the body, which the later headgear layers carry.
struct HairShift {
    int x = 0, y = 0;
};

struct PreviewDraw {
    std::uint32_t elapsedMs = 0;  // since the window was made: the headgear animation
    int upperHeadgear = 0;        // 181 and 197 sit 7 pixels higher
    int layers = CharSlotPreview::kLayers;
    bool imfOffsets = false;  // add the IMF's layer offsets
    bool overlays = false;    // draw the accessories over their headgears
    // A window's shift kept from the last hair drawn, in any of its slots: a
    // preview without a hair layer takes it (null: each preview starts at 0).
    HairShift* keptShift = nullptr;
};

// Draws the preview's layers in order, palette images through the layer's
// palette and true-colour ones from their texture; a layer without both
// names or a clip without an image draws nothing.
void DrawCharPreview(UIWindow* window, const CharSlotPreview& preview, const PreviewDraw& how);
