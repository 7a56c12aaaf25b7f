// The packed cell formats of the zone packets: a 3-byte position (x 10 bits,
// y 10 bits, direction 4 bits, most significant first) and a 6-byte move
// (source x, y, destination x, y, 10 bits each, then the source sub-cell x
// and y, 4 bits each). Every bit pattern decodes. Standard library only.
#pragma once
#include <cstdint>

void DecodePackedPosition(const std::uint8_t* packed, int* x, int* y, int* dir);
void DecodePackedMove(const std::uint8_t* packed, int* srcX, int* srcY, int* dstX, int* dstY, int* subX, int* subY);
