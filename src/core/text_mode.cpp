#include "text_mode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace elnuv {

bool readFileBytes(const std::filesystem::path& path, std::string& bytes) {
    // Binary mode on every platform: the text-mode rules are ours, not the C runtime's.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
#ifdef _WIN32
        _wfopen(path.c_str(), L"rb"),
#else
        std::fopen(path.c_str(), "rb"),
#endif
        &std::fclose);
    if (!file)
        return false;
    bytes.clear();
    // The size is only a hint (a folder opens too on some systems, and then
    // fails at the first read).
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec)
            bytes.reserve(static_cast<size_t>(size));
    }
    char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, got);
    return !std::ferror(file.get());
}

void applyTextModeRules(std::string& bytes) {
    if (const auto eof = bytes.find('\x1A'); eof != std::string::npos)
        bytes.resize(eof);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
}

std::vector<LineSpan> splitLines(std::string_view text) {
    std::vector<LineSpan> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t begin = 0;
    for (;;) {
        if (begin == text.size()) {
            lines.push_back({begin, begin});
            return lines;
        }
        const void* hit = std::memchr(text.data() + begin, '\n', text.size() - begin);
        if (!hit) {
            lines.push_back({begin, text.size()});
            return lines;
        }
        const size_t end = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        lines.push_back({begin, end});
        begin = end + 1;
    }
}

std::vector<std::string> readTextLines(std::string_view rawBytes) {
    std::string text(rawBytes);
    applyTextModeRules(text);
    std::vector<std::string> lines;
    for (const auto& span : splitLines(text))
        lines.emplace_back(text.substr(span.begin, span.end - span.begin));
    return lines;
}

} // namespace elnuv
