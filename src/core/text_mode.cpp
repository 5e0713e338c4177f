#include "text_mode.h"

#include <algorithm>
#include <cstring>

namespace elnuv {

std::string_view beforeCtrlZ(std::string_view raw) {
    return raw.substr(0, std::min(raw.find('\x1A'), raw.size()));
}

size_t countLineFeeds(std::string_view data) {
    // Not a memchr per line: a file of nothing but LFs has as many lines as
    // bytes. Counted in blocks of a fixed length, which the compiler tests
    // many bytes at a time; a block's count fits in a byte.
    constexpr size_t kBlock = 64;
    size_t feeds = 0;
    size_t at = 0;
    for (; data.size() - at >= kBlock; at += kBlock) {
        unsigned char inBlock = 0;
        for (size_t i = 0; i < kBlock; ++i)
            inBlock = static_cast<unsigned char>(inBlock + (data[at + i] == '\n'));
        feeds += inBlock;
    }
    const std::string_view rest = data.substr(at);
    return feeds + static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n'));
}

size_t lineEnd(std::string_view data, size_t begin) {
    if (begin >= data.size())
        return data.size();
    const void* lf = std::memchr(data.data() + begin, '\n', data.size() - begin);
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - data.data()) : data.size();
}

void appendWithoutCR(std::string& out, std::string_view bytes) {
    for (size_t cr; (cr = bytes.find('\r')) != std::string_view::npos;) {
        out.append(bytes.substr(0, cr));
        bytes.remove_prefix(cr + 1);
    }
    out.append(bytes);
}

std::vector<std::string> readTextLines(std::string_view rawBytes) {
    const std::string_view data = beforeCtrlZ(rawBytes);
    std::vector<std::string> lines(countLineFeeds(data) + 1);
    size_t begin = 0;
    for (std::string& line : lines) {
        const size_t end = lineEnd(data, begin);
        appendWithoutCR(line, data.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

} // namespace elnuv
