// Reading back the texels of a 16-bit texture for the surfaces' enlarged copies.
#pragma once
#include <cstdint>
#include <vector>

class C3dTexture;

// The texels of the rectangle (srcX, srcY, width x rows) of a texture in
// format 0 (1-5-5-5, written 0xFFRRGGBB) or, with with4444, format 1 (4-4-4-4,
// written 0x00RRGGBB), row after row, each row read from its right end when
// mirrored. Transparent texels (top bit or alpha nibble 0) and texels outside
// the texture's surface come out as kKeyColour, which no texel decodes to.
// False when the texture has no surface, another format or cannot be locked.
bool ReadZoomTexels(C3dTexture* texture, bool with4444, int srcX, int srcY, int width, int rows, bool mirror,
                    std::vector<std::uint32_t>& out);
