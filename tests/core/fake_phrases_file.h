#pragma once

#include "reminder_list.h"

#include <optional>
#include <string>

namespace elnuv::testing {

// A thekr.txt in memory, with a clock of its own for its last write.
struct FakePhrasesFile : PhrasesFiles {
    std::optional<std::string> bytes; // nothing: missing, or no regular file
    bool readable = true;
    int64_t clock = 0;
    mutable int looks = 0;
    mutable int reads = 0;

    void write(std::string text) {
        bytes = std::move(text);
        ++clock;
    }
    std::optional<FileStamp> stamp(const std::filesystem::path&) const override {
        ++looks;
        if (!bytes)
            return std::nullopt;
        return FileStamp{clock, bytes->size()};
    }
    std::optional<std::string> read(const std::filesystem::path&) const override {
        ++reads;
        if (!bytes || !readable)
            return std::nullopt;
        return bytes;
    }
};

} // namespace elnuv::testing
