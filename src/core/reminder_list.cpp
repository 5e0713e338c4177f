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
    std::string bytes;
    if (!readFileBytes(path, bytes))
        return std::nullopt;
    return fromBytes(std::move(bytes));
}

ReminderList ReminderList::fromBytes(std::string bytes) {
    ReminderList list;
    applyTextModeRules(bytes);
    // Editors today save UTF-8; a file that is valid UTF-8 and shows it (a byte
    // order mark or any non-ASCII byte) is read as UTF-8, every other file as
    // Windows-1256.
    const bool marked = bytes.starts_with(kUtf8Mark);
    if ((marked || hasHighBytes(bytes)) && isValidUtf8(bytes)) {
        list.encoding_ = Encoding::Utf8;
        if (marked)
            bytes.erase(0, kUtf8Mark.size());
    }
    list.text_ = std::move(bytes);
    list.spans_ = splitLines(list.text_);
    return list;
}

std::string_view ReminderList::line(size_t index) const {
    const LineSpan& span = spans_.at(index);
    return std::string_view(text_).substr(span.begin, span.end - span.begin);
}

std::string_view ReminderList::nextLine() {
    const std::string_view result = line(cursor_);
    cursor_ = cursor_ + 1 < spans_.size() ? cursor_ + 1 : 0;
    return result;
}

std::u16string ReminderList::toText(std::string_view line) const {
    return encoding_ == Encoding::Utf8 ? utf8ToUtf16(line) : cp1256ToUtf16(line);
}

} // namespace elnuv
