// The spirit bolts' volley by the effect's level, shared with its tests.
#pragma once

struct BoltRow {
    int count;  // bolts fired, one every 11 frames from frame 6
    int base;   // the curve of bolt k is turned by base + step x k degrees
    int step;
};

BoltRow BoltRowOfLevel(int level);
