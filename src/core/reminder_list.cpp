#include "reminder_list.h"

#include "cp1256.h"
#include "regular_file.h"
#include "text_mode.h"
#include "utf8.h"

#include <algorithm>

namespace elnuv {
namespace {

unsigned char byteAt(std::string_view s, size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool hasHighBytes(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// Where the text after a byte-order mark starts, or 0 when the data (CRs
// dropped) does not begin with one.
size_t pastMark(std::string_view data) {
    size_t matched = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\r')
            continue;
        if (data[i] != kUtf8ByteOrderMark[matched])
            return 0;
        if (++matched == kUtf8ByteOrderMark.size())
            return i + 1;
    }
    return 0;
}

// Whether the data with its CRs dropped is valid UTF-8. Only asked when a CR
// may split a sequence, so it goes a piece at a time rather than copying
// the whole file.
bool isValidUtf8WithoutCR(std::string_view data) {
    constexpr size_t kPiece = 1 << 16;
    std::string piece;
    for (size_t at = 0; at < data.size();) {
        const size_t take = std::min(kPiece, data.size() - at);
        appendWithoutCR(piece, data.substr(at, take));
        at += take;
        // A sequence that starts within the last three bytes may go on in the
        // next piece: keep it for then.
        size_t checked = piece.size();
        if (at < data.size())
            for (size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
                const unsigned char b = byteAt(piece, piece.size() - back);
                if ((b & 0xC0) == 0x80)
                    continue;
                if (b >= 0xC0)
                    checked = piece.size() - back;
                break;
            }
        if (!isValidUtf8(std::string_view(piece).substr(0, checked)))
            return false;
        piece.erase(0, checked);
    }
    return true;
}

// UTF-16 units that one byte of a line adds: a UTF-8 sequence gives its
// units at its first byte, two for a four-byte one (a surrogate pair).
size_t unitsOf(unsigned char b, bool utf8) {
    if (b == '\r')
        return 0;
    if (!utf8)
        return 1;
    return static_cast<size_t>((b & 0xC0) != 0x80) + static_cast<size_t>(b >= 0xF0);
}

size_t unitsIn(std::string_view bytes, bool utf8) {
    if (!utf8)
        return bytes.size() - static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    size_t units = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        units += static_cast<size_t>((b & 0xC0) != 0x80) + static_cast<size_t>(b >= 0xF0) -
                 static_cast<size_t>(b == '\r');
    }
    return units;
}

} // namespace

const PhrasesFiles& systemPhrasesFiles() {
    struct System : PhrasesFiles {
        std::optional<FileStamp> stamp(const std::filesystem::path& path) const override {
            return regularFileStamp(path);
        }
        std::optional<std::string> read(const std::filesystem::path& path) const override {
            return readRegularFile(path);
        }
    };
    static const System system;
    return system;
}

std::optional<ReminderList> ReminderList::load(const std::filesystem::path& path,
                                               const PhrasesFiles& files) {
    // Looked at before it is read: a save in between is then read again
    // at the next line rather than missed.
    const std::optional<FileStamp> stamp = files.stamp(path);
    std::optional<std::string> bytes = files.read(path);
    if (!bytes)
        return std::nullopt;
    ReminderList list(std::move(*bytes));
    list.files_ = &files;
    list.path_ = path;
    list.stamp_ = stamp.value_or(FileStamp{});
    return list;
}

void ReminderList::followFile() {
    if (!files_)
        return;
    const std::optional<FileStamp> now = files_->stamp(path_);
    if (!now || *now == stamp_ || (now->size == 0 && stamp_.size != 0))
        return;
    std::optional<std::string> bytes = files_->read(path_);
    if (!bytes || (bytes->empty() && stamp_.size != 0))
        return;
    ReminderList fresh(std::move(*bytes));
    fresh.seek(cursor_);
    fresh.files_ = files_;
    fresh.path_ = std::move(path_);
    fresh.stamp_ = *now;
    *this = std::move(fresh);
}

void ReminderList::seek(size_t index) {
    const std::string_view data = bytes_;
    cursor_ = 0;
    offset_ = firstLine_;
    if (index >= lineCount_)
        return;
    for (; cursor_ < index; ++cursor_)
        offset_ = lineEnd(data, offset_) + 1;
}

ReminderList ReminderList::fromBytes(std::string bytes) {
    return ReminderList(std::move(bytes));
}

ReminderList::ReminderList(std::string bytes) : bytes_(std::move(bytes)) {
    // Nothing after the first Ctrl-Z is ever read: let it go.
    bytes_.resize(beforeCtrlZ(bytes_).size());
    if (bytes_.size() < bytes_.capacity() / 2)
        bytes_.shrink_to_fit();
    lineCount_ = countLines(bytes_);

    // Editors today save UTF-8; a file that is valid UTF-8 and shows it (a byte
    // order mark or any non-ASCII byte) is read as UTF-8, every other file as
    // Windows-1256. Decided once, for the whole file. Dropping CRs never makes
    // valid UTF-8 invalid, so the slower look without them is needed only when
    // the bytes as they stand fail.
    const size_t mark = pastMark(bytes_);
    if ((mark > 0 || hasHighBytes(bytes_)) &&
        (isValidUtf8(bytes_) ||
         (bytes_.find('\r') != std::string::npos && isValidUtf8WithoutCR(bytes_)))) {
        encoding_ = Encoding::Utf8;
        firstLine_ = mark;
    }
    offset_ = firstLine_;
}

std::string_view ReminderList::takeLine() {
    const std::string_view data = bytes_;
    const size_t end = lineEnd(data, offset_);
    const std::string_view line = data.substr(offset_, end - offset_);
    if (end < data.size()) {
        offset_ = end + 1;
        ++cursor_;
    } else {
        offset_ = firstLine_;
        cursor_ = 0;
    }
    return line;
}

DisplayLine ReminderList::nextLine() {
    return toDisplay(takeLine());
}

std::string ReminderList::nextLineBytes() {
    std::string line;
    appendWithoutCR(line, takeLine());
    return line;
}

DisplayLine ReminderList::toDisplay(std::string_view raw) const {
    const bool utf8 = encoding_ == Encoding::Utf8;
    // The shown start ends before the first character that would not fit
    // whole, so it never cuts a UTF-8 sequence or a surrogate pair.
    std::string shown;
    size_t length = 0;
    size_t i = 0;
    for (; i < raw.size(); ++i) {
        const unsigned char b = byteAt(raw, i);
        const size_t units = unitsOf(b, utf8);
        if (length + units > kShownUnits)
            break;
        length += units;
        if (b != '\r')
            shown.push_back(raw[i]);
    }
    length += unitsIn(raw.substr(i), utf8);
    return {utf8 ? utf8ToUtf16(shown) : cp1256ToUtf16(shown), length};
}

} // namespace elnuv
