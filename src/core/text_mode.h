#pragma once

#include "memory_hint.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace elnuv {

// Reads a whole file as bytes. False when it cannot be opened or read.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes);

// Text read by the text-mode rules, with where each of its lines starts:
// every CR byte is dropped wherever it stands, the first Ctrl-Z (0x1A) ends
// the data, and lines end at LF. The piece after the last LF counts even when
// it is empty, so text ending in LF has one more, empty line, and empty text
// has one empty line. Built a chunk at a time, so a large file is read in one
// pass without a second copy.
class TextModeLines {
public:
    void reserve(size_t bytes);

    // Adds raw bytes; false once the data has ended at a Ctrl-Z.
    bool append(std::string_view raw);
    // The piece after the last LF becomes the last line.
    void finish();

    std::string_view text() const { return {text_.get(), size_}; }
    size_t lineCount() const { return starts_.size(); }
    std::string_view line(size_t index) const;

    // Drops bytes from the start of the first line (a byte-order mark).
    void skipLeading(size_t bytes);

private:
    // Not a std::string: that would zero every byte before it is written,
    // which costs as much as the reading for a large file.
    std::unique_ptr<char[]> text_;
    size_t size_ = 0;
    size_t capacity_ = 0;
    std::vector<size_t, AdvisedAllocator<size_t>> starts_;
    size_t lineStart_ = 0;
    bool ended_ = false;
    bool finished_ = false;
};

// Reads a file by the rules above. False when it cannot be opened or read.
bool readTextModeFile(const std::filesystem::path& path, TextModeLines& lines);

// Raw bytes read by the rules above, as separate lines.
std::vector<std::string> readTextLines(std::string_view rawBytes);

} // namespace elnuv
