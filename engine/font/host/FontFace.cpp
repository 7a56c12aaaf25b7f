#include "engine/font/FontFace.h"

#include <cstdlib>
#include <list>

#include "engine/font/FontTable.h"
#include "engine/font/host/MemoryFont.h"

namespace {
// The fonts live until they are deleted or the program ends, as the system's do.
std::list<HFONT__>& Fonts() {
    static std::list<HFONT__> fonts;
    return fonts;
}
}  // namespace

HFONT__* MakeFontFace(int type, int size, int, bool bold) {
    // Embedded faces are made at 13 whatever the size, as on Windows.
    int height = EmbeddedFace(type) ? 13 : std::abs(size);
    if (height == 0) height = 12;
    if (height > 1024) height = 1024;
    Fonts().push_back(HFONT__{height, bold});
    return &Fonts().back();
}

void DeleteFontFace(HFONT__* font) {
    Fonts().remove_if([font](const HFONT__& f) { return &f == font; });
}
