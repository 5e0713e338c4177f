#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv::detail {

// What a file is read in: small enough to stay in the cache while its reader
// looks at it, large enough that the system calls cost little.
inline constexpr size_t kReadBlock = size_t{1} << 16;

// Reads through `readSome(buffer, size)`, which returns how many bytes it
// read, 0 at the end, or a negative number on an error, and hands each block
// to `take` until the end or until `take` returns false. False on an error.
template <typename ReadSome, typename Take> bool readBlocks(ReadSome readSome, Take take) {
    std::string block(kReadBlock, '\0');
    for (;;) {
        const auto n = readSome(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0 || !take(std::string_view(block.data(), static_cast<size_t>(n))))
            return true;
    }
}

// Reads at most `maxBytes`. `expected` (the size when the file was opened) is
// only a first guess: the file may grow or shrink meanwhile.
template <typename ReadSome>
std::optional<std::string> readAll(size_t expected, size_t maxBytes, ReadSome readSome) {
    std::string bytes;
    bytes.reserve(std::min(expected, maxBytes));
    const bool read = maxBytes == 0 || readBlocks(readSome, [&](std::string_view block) {
                          bytes.append(block.substr(0, maxBytes - bytes.size()));
                          return bytes.size() < maxBytes;
                      });
    if (!read)
        return std::nullopt;
    return bytes;
}

} // namespace elnuv::detail
