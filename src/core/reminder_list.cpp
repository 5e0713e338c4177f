#include "reminder_list.h"

#include "cp1256.h"
#include "utf8.h"

#include <algorithm>

namespace elnuv {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool hasHighBytes(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

} // namespace

std::optional<ReminderList> ReminderList::load(const std::filesystem::path& path) {
    TextModeLines lines;
    if (!readTextModeFile(path, lines))
        return std::nullopt;
    return ReminderList(std::move(lines));
}

ReminderList ReminderList::fromBytes(std::string_view bytes) {
    TextModeLines lines;
    lines.append(bytes);
    lines.finish();
    return ReminderList(std::move(lines));
}

ReminderList::ReminderList(TextModeLines lines) : lines_(std::move(lines)) {
    // Editors today save UTF-8; a file that is valid UTF-8 and shows it (a byte
    // order mark or any non-ASCII byte) is read as UTF-8, every other file as
    // Windows-1256. Decided once, for the whole file.
    const std::string_view text = lines_.text();
    const bool marked = text.starts_with(kUtf8Mark);
    if ((marked || hasHighBytes(text)) && isValidUtf8(text)) {
        encoding_ = Encoding::Utf8;
        if (marked)
            lines_.skipLeading(kUtf8Mark.size());
    }
}

std::string_view ReminderList::nextLine() {
    const std::string_view result = line(cursor_);
    cursor_ = cursor_ + 1 < lineCount() ? cursor_ + 1 : 0;
    return result;
}

std::u16string ReminderList::toText(std::string_view line) const {
    return encoding_ == Encoding::Utf8 ? utf8ToUtf16(line) : cp1256ToUtf16(line);
}

} // namespace elnuv
