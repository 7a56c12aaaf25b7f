// The strike rings of the beat attack, counted for every beat effect at once:
// frame 0 of any of them resets the count, each ring spawned adds 1. Main thread only.
#pragma once

extern int g_beatRingCount;
