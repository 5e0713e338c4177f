#pragma once

#include "reminder_list.h"

#include <optional>
#include <string>

namespace elnuv::testing {

// A thekr.txt in memory, with a clock of its own for its last write.
struct FakePhrasesFile : PhrasesFiles {
    std::optional<std::string> bytes; // nothing: missing, or no regular file
    bool readable = true;
    size_t blockSize = 3; // small and odd: characters and CR LFs cut everywhere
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
    bool read(const std::filesystem::path&,
              const std::function<bool(std::string_view)>& take) const override {
        ++reads;
        if (!bytes || !readable)
            return false;
        for (size_t at = 0;
             at < bytes->size() && take(std::string_view(*bytes).substr(at, blockSize));
             at += blockSize) {
        }
        return true;
    }
};

} // namespace elnuv::testing
