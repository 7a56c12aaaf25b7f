/*
 * Turns one table of items into inventory icons, ground sprites and the text tables that tie an
 * item's number to its name, description and resource name. MakeSampleItemFiles walks the table
 * once, adding a line for the item to the growing texts and putting its pictures straight into the
 * result. The texts become files after the loop, when they are complete. The resource name links
 * the parts: it stands in the table and in the icon and sprite paths.
 */
#include "tools/writers/SampleItems.h"

#include "session/tables/PathWords.h"
#include "tools/writers/ActorSpriteWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/SkinCanvas.h"

#include <cstdio>

namespace {

// The wares of the sample merchant and the things lying on the sample map.
struct SampleItem {
    int id;
    const char* name;  // as the tables hold it: blanks as underscores
    // Goes into the resource table and the file names alike, so an item's pictures are found
    // through it.
    const char* res;
    const char* description;
    // 0xAARRGGBB with full alpha for the icon's canvas; the ground sprite takes it without the
    // alpha byte.
    std::uint32_t colour;
    char shape;  // 'p' potion, 'k' knife, 'g' lump of gel
};
const SampleItem kItems[] = {
    {501, "Red_Tonic", "red_tonic", "A bitter red draught that restores a little health.", 0xFFD03030, 'p'},
    {502, "Amber_Tonic", "amber_tonic", "A sweet amber draught that restores more health.", 0xFFE09020, 'p'},
    {1201, "Short_Knife", "short_knife", "A plain knife with a short blade. Attack 17.", 0xFFB8C0C8, 'k'},
    {909, "Jellop_Gel", "jellop_gel", "A sticky lump a jellop leaves behind.", 0xFF60C060, 'g'},
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> Icon(const SampleItem& item) {
    SkinCanvas c(24, 24);
    // The item's colour mixed with black, used for rims and shadows.
    const std::uint32_t dark = MixColour(item.colour, 0xFF000000, 110);
    switch (item.shape) {
    case 'p':
        c.Fill(10, 3, 4, 5, 0xFFE8E0D0);
        c.Outline(9, 2, 6, 6, 0xFF604830);
        // The dark disc goes first: the coloured one on top is a pixel smaller in radius and
        // leaves a thin rim.
        c.FillCircle(12, 14, 7, dark);
        c.FillCircle(12, 14, 6, item.colour);
        c.FillCircle(10, 12, 2, MixColour(item.colour, 0xFFFFFFFF, 150));
        break;
    case 'k':
        // The blade climbs from (6, 15) to (17, 4) in twelve overlapping steps, the last one dark
        // as the tip. The grip and guard come after it and cover its lower end.
        for (int i = 0; i < 12; ++i) c.Fill(6 + i, 15 - i, 3, 2, i < 11 ? item.colour : dark);
        c.Fill(3, 17, 6, 3, 0xFF705030);
        c.Fill(7, 14, 2, 7, dark);
        break;
    default:
        // The coloured disc sits one pixel higher than the dark one, so the shadow shows thickest
        // underneath.
        c.FillCircle(12, 14, 8, dark);
        c.FillCircle(12, 13, 7, item.colour);
        c.FillCircle(9, 10, 2, MixColour(item.colour, 0xFFFFFFFF, 170));
        break;
    }
    return WriteBmp24(c.Width(), c.Height(), c.Pixels());
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleItemFiles() {
    std::string names, descriptions, resNames;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    for (const SampleItem& item : kItems) {
        const std::string id = std::to_string(item.id);
        // The first item gives "501#Red_Tonic#" and a line break.
        names += id + "#" + item.name + "#\r\n";
        descriptions += id + "\r\n" + item.description + "\r\n";
        resNames += id + "#" + item.res + "#\r\n";
        char icon[256];
        // snprintf keeps the path within 255 characters and ends it with a zero.
        std::snprintf(icon, sizeof icon, pathwords::kItemIconFormat, item.res);
        out.push_back({std::string("texture\\") + icon, Icon(item)});
        const SolidSprite ground = WriteSolidSprite(10, 10, item.colour & 0xFFFFFF, 1, 1, 0, 0);
        const std::string sprite = std::string("sprite\\") + pathwords::kItemFolder + item.res;
        out.push_back({sprite + ".spr", ground.spr});
        out.push_back({sprite + ".act", ground.act});
    }
    // Identified or not, the sample's items read the same.
    for (const char* prefix : {"IdNum2", "Num2"}) {
        out.push_back({std::string(prefix) + "ItemDisplayNameTable.txt", Bytes(names)});
        out.push_back({std::string(prefix) + "itemDescTable.txt", Bytes(descriptions)});
        out.push_back({std::string(prefix) + "ItemResNameTable.txt", Bytes(resNames)});
    }
    return out;
}
