// Writes sound files: RIFF WAVE files of PCM or IMA ADPCM samples, and MPEG-1
// layer 3 streams of silent frames.
#pragma once
#include <cstdint>
#include <vector>

// A tone of `frequency` Hz, `milliseconds` long, as 16-bit samples (each
// channel the same) at about half the full scale.
std::vector<std::int16_t> MakeTone(int rate, int channels, int frequency, int milliseconds);

// A PCM wave of 8 or 16 bits; samples are 16-bit and interleaved (8-bit files
// keep their top byte).
std::vector<std::uint8_t> WritePcmWave(int rate, int channels, int bits, const std::vector<std::int16_t>& samples);

// An IMA ADPCM wave (format 0x11) of one channel with 1,017 samples a block
// (256-byte blocks); a last partial block is filled with silence.
std::vector<std::uint8_t> WriteImaAdpcmWave(int rate, const std::vector<std::int16_t>& samples);

// `frames` MPEG-1 layer 3 frames at 44,100 Hz, one channel, 32 kbit/s, whose
// side information is all zero: each decodes to 1,152 samples of silence.
std::vector<std::uint8_t> WriteSilentMp3(int frames);
