#pragma once

#include "text_mode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// The reminder lines of thekr.txt, read once and handed out in file order,
// round and round. The lines stay in one buffer as the file's bytes.
class ReminderList {
public:
    enum class Encoding { Cp1256, Utf8 };

    // Nothing when the file cannot be opened or read.
    static std::optional<ReminderList> load(const std::filesystem::path& path);
    static ReminderList fromBytes(std::string_view bytes);

    size_t lineCount() const { return lines_.lineCount(); }
    std::string_view line(size_t index) const { return lines_.line(index); }
    Encoding encoding() const { return encoding_; }

    // The line at the cursor; the cursor then moves on, back to the first line
    // after the last.
    std::string_view nextLine();
    size_t cursor() const { return cursor_; }

    // A line's bytes as text, by the file's encoding.
    std::u16string toText(std::string_view line) const;

private:
    explicit ReminderList(TextModeLines lines);

    TextModeLines lines_;
    Encoding encoding_ = Encoding::Cp1256;
    size_t cursor_ = 0;
};

} // namespace elnuv
