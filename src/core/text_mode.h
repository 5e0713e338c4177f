#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace elnuv {

// Our files are read by the old text-mode rules: every CR (0x0D) is dropped
// wherever it stands, the first Ctrl-Z (0x1A) ends the data, and lines end at
// LF. The piece after the last LF counts even when it is empty, so data that
// ends in LF has one more, empty line, and empty data has one empty line.
//
// The helpers below work on the raw bytes in place: a line is found with its
// CRs still in and they are dropped only when the line is taken, so a large
// file needs no second copy and no index of its lines.

// The raw bytes before the first Ctrl-Z.
std::string_view beforeCtrlZ(std::string_view raw);

// How many LFs the data holds; it has one line more.
size_t countLineFeeds(std::string_view data);

// Where the line that starts at `begin` ends: at its LF, or at the end.
size_t lineEnd(std::string_view data, size_t begin);

// Appends bytes without their CRs.
void appendWithoutCR(std::string& out, std::string_view bytes);

// Raw bytes as separate lines, CRs dropped.
std::vector<std::string> readTextLines(std::string_view rawBytes);

} // namespace elnuv
