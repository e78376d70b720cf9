#pragma once
// 16-bit PCM WAV files: the writer the generator uses, and a reader for checking what was written.
#include <cstdint>
#include <string>
#include <vector>

#include "Dsp.h"

namespace ts::soundgen {

// Rounds to 16 bits (clamped) and writes a mono file through a temporary name, so a reader never sees
// half a file. False (with `error` set) when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& samples, std::string& error);

struct WavData {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    int format = 0;                            // 1: PCM
    std::vector<std::vector<double>> channel;  // per channel, -1..1
    size_t Frames() const { return channel.empty() ? 0 : channel[0].size(); }
};

// Reads a RIFF/WAVE file holding 16-bit PCM; other chunks are skipped. False with `error` set when the
// file is missing, damaged, or not 16-bit PCM.
bool ReadWav(const std::string& path, WavData& out, std::string& error);

}  // namespace ts::soundgen
