#include "text_mode.h"

#include "memory_hint.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace elnuv {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openForReading(const std::filesystem::path& path) {
    // Binary mode on every platform: the text-mode rules are ours, not the C runtime's.
#ifdef _WIN32
    return File(_wfopen(path.c_str(), L"rb"), &std::fclose);
#else
    return File(std::fopen(path.c_str(), "rb"), &std::fclose);
#endif
}

// The file's size as a hint for the buffer; 0 when unknown (a pipe, a folder).
size_t sizeHint(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return 0;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<size_t>(size);
}

// Feeds the file to `sink` in chunks until the end, or until `sink` says stop.
template <typename Sink> bool readChunks(const std::filesystem::path& path, Sink&& sink) {
    File file = openForReading(path);
    if (!file)
        return false;
    std::unique_ptr<char[]> chunk(new char[1 << 18]);
    size_t got;
    while ((got = std::fread(chunk.get(), 1, 1 << 18, file.get())) > 0)
        if (!sink(std::string_view(chunk.get(), got)))
            return true;
    return !std::ferror(file.get());
}

} // namespace

bool readFileBytes(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    bytes.reserve(sizeHint(path));
    return readChunks(path, [&](std::string_view chunk) {
        bytes.append(chunk);
        return true;
    });
}

void TextModeLines::reserve(size_t bytes) {
    if (bytes <= capacity_)
        return;
    const size_t capacity = std::max(bytes, capacity_ * 2);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    adviseLargeBuffer(grown.get(), capacity);
    if (size_ > 0)
        std::memcpy(grown.get(), text_.get(), size_);
    text_ = std::move(grown);
    capacity_ = capacity;
}

bool TextModeLines::append(std::string_view raw) {
    if (ended_)
        return false;
    if (const size_t eof = raw.find('\x1A'); eof != std::string_view::npos) {
        raw = raw.substr(0, eof);
        ended_ = true;
    }
    reserve(size_ + raw.size());
    char* const base = text_.get();
    char* out = base + size_;
    const char* in = raw.data();
    const char* const end = in + raw.size();

    const auto lineEndsAt = [&](const char* lf) {
        starts_.push_back(lineStart_);
        lineStart_ = static_cast<size_t>(lf - base) + 1;
    };
    const auto copyByte = [&](char c) {
        if (c == '\r')
            return;
        *out = c;
        if (c == '\n')
            lineEndsAt(out);
        ++out;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time: most blocks hold no CR and are copied whole.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const auto lineEndsIn = [&](unsigned lfs, const char* at) {
        for (; lfs != 0; lfs &= lfs - 1)
            lineEndsAt(at + std::countr_zero(lfs));
    };
    for (; end - in >= 16; in += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        if (crs & (crs - 1)) { // two or more CRs: rare, byte by byte
            for (int k = 0; k < 16; ++k)
                copyByte(in[k]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        if (crs == 0) {
            lineEndsIn(lfs, out);
            out += 16;
            continue;
        }
        // One CR, usually the one before an LF: close the gap it leaves by
        // copying again from just after it (bytes past the block are
        // overwritten by the next one).
        const int at = std::countr_zero(crs);
        if (end - in >= at + 17)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at + 1)));
        else
            std::memmove(out + at, out + at + 1, static_cast<size_t>(15 - at));
        lineEndsIn(lfs & (crs - 1), out);
        lineEndsIn(lfs >> (at + 1), out + at);
        out += 15;
    }
#endif
    for (; in < end; ++in)
        copyByte(*in);
    size_ = static_cast<size_t>(out - base);
    return !ended_;
}

void TextModeLines::finish() {
    if (finished_)
        return;
    finished_ = true;
    starts_.push_back(lineStart_);
}

std::string_view TextModeLines::line(size_t index) const {
    const size_t begin = starts_.at(index);
    const size_t end = index + 1 < starts_.size() ? starts_[index + 1] - 1 : size_;
    return text().substr(begin, end - begin);
}

void TextModeLines::skipLeading(size_t bytes) {
    if (starts_.empty())
        return;
    const std::string_view first = line(0);
    starts_[0] += std::min(bytes, first.size());
}

bool readTextModeFile(const std::filesystem::path& path, TextModeLines& lines) {
    lines.reserve(sizeHint(path));
    const bool ok = readChunks(path, [&](std::string_view chunk) { return lines.append(chunk); });
    lines.finish();
    return ok;
}

std::vector<std::string> readTextLines(std::string_view rawBytes) {
    TextModeLines text;
    text.append(rawBytes);
    text.finish();
    std::vector<std::string> lines;
    for (size_t i = 0; i < text.lineCount(); ++i)
        lines.emplace_back(text.line(i));
    return lines;
}

} // namespace elnuv
