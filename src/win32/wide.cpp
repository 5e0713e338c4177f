/*
 * Converts ANSI text to UTF-16 in two passes: measure, then fill.
 */
#include "wide.h"

std::wstring fromAnsiCodePage(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // Given an explicit length, the count adds no terminating null.
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (wideSize <= 0)
        return {};
    std::wstring result(static_cast<size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, result.data(), wideSize);
    return result;
}
