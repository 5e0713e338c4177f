#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace elnuv {

// Reads a whole file as bytes. False when it cannot be opened or read.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes);

// Applies the text-mode reading rules in place: every CR byte is dropped
// wherever it stands, and the first Ctrl-Z (0x1A) ends the data.
void applyTextModeRules(std::string& bytes);

// Where each line read starts and ends in text that the rules above have been
// applied to. Lines end at LF; the piece after the last LF counts even when it
// is empty, so text ending in LF yields one more, empty line, and empty text
// yields one empty line.
struct LineSpan {
    size_t begin;
    size_t end;
};
std::vector<LineSpan> splitLines(std::string_view text);

// A file read by the rules above, split into its lines.
std::vector<std::string> readTextLines(std::string_view rawBytes);

} // namespace elnuv
