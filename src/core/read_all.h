#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace elnuv::detail {

// Reads at most `maxBytes` through `readSome(buffer, size)`, which returns how
// many bytes it read, 0 at the end, or a negative number on an error.
// `expected` (the size when the file was opened) is only a first guess: the
// file may grow or shrink meanwhile. `prepare(buffer, size)` may give the
// system a hint for the first buffer before it is filled.
template <typename ReadSome, typename Prepare>
std::optional<std::string> readAll(size_t expected, size_t maxBytes, ReadSome readSome,
                                   Prepare prepare) {
    std::string bytes;
    bytes.reserve(std::min(expected, maxBytes));
    prepare(bytes.data(), bytes.capacity());
    bytes.resize(std::min(expected, maxBytes));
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
