/*
 * Unpacks big-endian bit fields by shifts and masks; callers must supply 3 or 6 readable bytes.
 */
#include "zone/PackedCell.h"

// Bytes 19 06 43 hex give x 100, y 100, dir 3.
void DecodePackedPosition(const std::uint8_t* p, int* x, int* y, int* dir) {
    *x = (p[0] << 2) | (p[1] >> 6);
    *y = ((p[1] & 0x3F) << 4) | (p[2] >> 4);
    *dir = p[2] & 0x0F;
}

// The low half of p[2], direction in a position, here holds the top bits of dstX.
void DecodePackedMove(const std::uint8_t* p, int* srcX, int* srcY, int* dstX, int* dstY, int* subX, int* subY) {
    *srcX = (p[0] << 2) | (p[1] >> 6);
    *srcY = ((p[1] & 0x3F) << 4) | (p[2] >> 4);
    *dstX = ((p[2] & 0x0F) << 6) | (p[3] >> 2);
    *dstY = ((p[3] & 0x03) << 8) | p[4];
    *subX = p[5] >> 4;
    *subY = p[5] & 0x0F;
}
