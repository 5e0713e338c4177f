/*
 * Turns wave files into samples and back, and measures how much of a recording is loud. Reading
 * and writing go through the little-endian helpers, so the host's byte order plays no part. The
 * reader walks the file chunk by chunk and hands over interleaved samples, which the measurer cuts
 * into 10 ms windows.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace elnuv::test {

namespace {

uint32_t le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // Unsigned bytes keep values from 0x80 up from sign-extending; the top byte is widened first
    // because shifting it by 24 could overflow an int.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

uint16_t le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

std::optional<Pcm> readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that can't be opened reads as empty and ends here too.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Pcm pcm;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t bodyAt = at + 8;
        size_t size = le32(&bytes[at + 4]);
        if (id == "data") {
            if (size == 0 || size > bytes.size() - bodyAt)
                size = bytes.size() - bodyAt;
            // The format chunk has to come before the data: until it is read, bits is 0.
            if (bits != 16 || pcm.channels == 0)
                return std::nullopt;
            // An odd last byte, half a sample, is dropped.
            pcm.samples.resize(size / 2);
            for (size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = static_cast<int16_t>(le16(&bytes[bodyAt + 2 * i]));
            return pcm;
        }
        if (id == "fmt " && size >= 16 && bodyAt + 16 <= bytes.size()) {
            pcm.channels = le16(&bytes[bodyAt + 2]);
            pcm.rate = static_cast<int>(le32(&bytes[bodyAt + 4]));
            bits = le16(&bytes[bodyAt + 14]);
        }
        // Chunks are padded to even length: a 5-byte body moves on by 8 + 5 + 1 = 14.
        at = bodyAt + size + (size & 1);
    }
    return std::nullopt;
}

void writeToneWav(const std::filesystem::path& file, double seconds, double hertz) {
    constexpr int rate = 44100;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out = "RIFF";
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples. Half a second is 22050 frames, so 36 + 44100 = 44136.
    putLe(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, rate, 4);
    putLe(out, rate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = 16000 * std::sin(2 * M_PI * hertz * i / rate);
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
    }
    std::ofstream(file, std::ios::binary) << out;
}

double soundingSeconds(const Pcm& pcm) {
    if (pcm.rate <= 0 || pcm.channels <= 0)
        return 0;
    // Samples in 10 ms over all channels: 441 * 2 = 882 for 44.1 kHz stereo.
    const size_t window = static_cast<size_t>(pcm.rate / 100) * pcm.channels;
    constexpr int threshold = 328; // -40 dBFS
    int loud = 0;
    for (size_t at = 0; at < pcm.samples.size(); at += window) {
        // The last window may be shorter, yet counts as a full 10 ms if loud.
        const auto end = pcm.samples.begin() + std::min(at + window, pcm.samples.size());
        if (std::any_of(pcm.samples.begin() + at, end,
                        [](int16_t s) { return std::abs(s) > threshold; }))
            ++loud;
    }
    return loud * 0.01;
}

} // namespace elnuv::test
