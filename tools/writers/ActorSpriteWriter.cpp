/*
 * Builds a sprite pair in memory: the single image is filled with palette index 1, and the actions
 * are copies of one motion whose clips share one size.
 */
#include "tools/writers/ActorSpriteWriter.h"

#include "tools/writers/SpriteWriter.h"

SolidSprite WriteSolidSprite(int w, int h, std::uint32_t colour, int actions, int clips, int anchorX, int anchorY) {
    std::vector<std::uint32_t> palette(256, 0);
    // The pixels written below are all 1, so this entry alone sets the visible colour.
    palette[1] = colour;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    ActWriterDoc doc;
    ActWriterMotion motion;
    for (int i = 0; i < clips; ++i) {
        ActWriterClip clip;
        clip.width = w;
        clip.height = h;
        motion.clips.push_back(clip);
    }
    motion.attach.push_back({anchorX, anchorY, 0});
    doc.actions.assign(static_cast<std::size_t>(actions), {motion});
    return {WriteSpr(0x201, {{w, h, std::vector<std::uint8_t>(pixels, 1)}}, {}, palette), WriteAct(doc)};
}
