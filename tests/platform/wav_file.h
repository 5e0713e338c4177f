#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace elnuv::test {

// 16-bit PCM, channels interleaved.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Reads a 16-bit PCM wave file. A data chunk whose size was never filled in
// (a recording stopped hard) is read to the end of the file.
std::optional<Pcm> readWav(const std::filesystem::path& file);

// A mono sine tone at 44.1 kHz, at half the full scale.
void writeToneWav(const std::filesystem::path& file, double seconds, double hertz = 440);

// How long the sound is heard: the 10 ms stretches whose peak rises above
// -40 dBFS, counted wherever they are.
double soundingSeconds(const Pcm& pcm);

} // namespace elnuv::test
