// Seeds for the sound header target: PCM and ADPCM waves and an MPEG layer 3
// stream from the wave writer.
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/WaveWriter.h"

int main(int argc, char** argv) {
    SeedFiles seeds(argc, argv);
    seeds.Write(WritePcmWave(8000, 1, 16, MakeTone(8000, 1, 440, 10)));
    seeds.Write(WritePcmWave(11025, 2, 8, MakeTone(11025, 2, 880, 10)));
    seeds.Write(WriteImaAdpcmWave(11025, MakeTone(11025, 1, 440, 100)));
    seeds.Write(WriteSilentMp3(3));
    return seeds.Done();
}
