#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace elnuv::detail {

// Reads at most `maxBytes` through `readSome(buffer, size)`, which returns how
// many bytes it read, 0 at the end, or a negative number on an error.
// `expected` (the size when the file was opened) is only a first guess: the
// file may grow or shrink meanwhile.
template <typename ReadSome>
std::optional<std::string> readAll(size_t expected, size_t maxBytes, ReadSome readSome) {
    std::string bytes(std::min(expected, maxBytes), '\0');
    size_t got = 0;
    for (;;) {
        // Full as guessed: look for more with a small read before growing, so
        // a file of exactly the expected size is never held twice.
        char probe[4096];
        const bool full = got == bytes.size();
        const size_t room = full ? std::min(sizeof probe, maxBytes - got) : bytes.size() - got;
        if (room == 0)
            break;
        const auto n = readSome(full ? probe : bytes.data() + got, room);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        if (full) {
            bytes.resize(std::min(maxBytes, std::max(got * 2, got + sizeof probe)));
            std::copy_n(probe, n, bytes.data() + got);
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace elnuv::detail
