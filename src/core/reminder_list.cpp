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

// Where the whole characters of data[from, end) end: before a lead byte near
// the end whose character may go on in bytes still to come.
size_t wholeCharactersEnd(std::string_view data, size_t from) {
    const size_t end = data.size();
    for (size_t back = 1; back <= 3 && back <= end - from; ++back) {
        const unsigned char b = byteAt(data, end - back);
        if ((b & 0xC0) != 0x80)
            return b >= 0xC0 ? end - back : end;
    }
    return end;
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
        // A character cut at the piece's end is checked with the next.
        const size_t checked = at < data.size() ? wholeCharactersEnd(piece, 0) : piece.size();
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
        bool read(const std::filesystem::path& path,
                  const std::function<bool(std::string_view)>& take) const override {
            return readRegularFileBlocks(path, take);
        }
    };
    static const System system;
    return system;
}

// Each block is looked at as it comes, while it is still in the cache, so
// that loading goes over the bytes once.
class ReminderList::Intake {
public:
    explicit Intake(std::string whole = {}) : bytes(std::move(whole)) {}

    // Appends a block; false once a Ctrl-Z has ended the data.
    bool take(std::string_view block) {
        taken += block.size();
        const size_t from = bytes.size();
        bytes.append(block);
        return lookFrom(from);
    }
    // Everything is in.
    void finish() {
        lookFrom(looked_);
        if (validUtf8 && checked_ < bytes.size())
            validUtf8 = isValidUtf8(std::string_view(bytes).substr(checked_));
        // Let go of what a guess of the size kept beyond a Ctrl-Z.
        if (bytes.size() < bytes.capacity() / 2)
            bytes.shrink_to_fit();
    }

    std::string bytes; // up to the first Ctrl-Z
    size_t taken = 0;  // bytes handed in, a Ctrl-Z and what came with it too
    size_t lineFeeds = 0;
    bool highBytes = false;
    bool validUtf8 = true; // as far as checked

private:
    bool lookFrom(size_t from) {
        std::string_view fresh = std::string_view(bytes).substr(from);
        if (const size_t ctrlZ = fresh.find('\x1A'); ctrlZ != std::string_view::npos) {
            bytes.resize(from + ctrlZ);
            fresh = fresh.substr(0, ctrlZ);
            ended_ = true;
        }
        looked_ = bytes.size();
        lineFeeds += countLineFeeds(fresh);
        highBytes = highBytes || hasHighBytes(fresh);
        if (validUtf8) {
            const size_t end = ended_ ? bytes.size() : wholeCharactersEnd(bytes, checked_);
            validUtf8 = isValidUtf8(std::string_view(bytes).substr(checked_, end - checked_));
            checked_ = end;
        }
        return !ended_;
    }

    size_t looked_ = 0;
    size_t checked_ = 0; // always where a character starts
    bool ended_ = false;
};

std::optional<ReminderList::Intake> ReminderList::read(const std::filesystem::path& path,
                                                       const PhrasesFiles& files,
                                                       uint64_t expected) {
    Intake intake;
    intake.bytes.reserve(static_cast<size_t>(expected));
    if (!files.read(path, [&](std::string_view block) { return intake.take(block); }))
        return std::nullopt;
    intake.finish();
    return intake;
}

std::optional<ReminderList> ReminderList::load(const std::filesystem::path& path,
                                               const PhrasesFiles& files) {
    // Looked at before it is read: a save in between is then read again
    // at the next line rather than missed.
    const std::optional<FileStamp> stamp = files.stamp(path);
    std::optional<Intake> intake = read(path, files, stamp ? stamp->size : 0);
    if (!intake)
        return std::nullopt;
    ReminderList list(std::move(*intake));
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
    std::optional<Intake> intake = read(path_, *files_, now->size);
    if (!intake || (intake->taken == 0 && stamp_.size != 0))
        return;
    ReminderList fresh(std::move(*intake));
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
    Intake intake(std::move(bytes));
    intake.finish();
    return ReminderList(std::move(intake));
}

ReminderList::ReminderList(Intake&& intake)
    : bytes_(std::move(intake.bytes)), lineCount_(intake.lineFeeds + 1) {
    // Editors today save UTF-8; a file that is valid UTF-8 and shows it (a byte
    // order mark or any non-ASCII byte) is read as UTF-8, every other file as
    // Windows-1256. Decided once, for the whole file. Dropping CRs never makes
    // valid UTF-8 invalid, so the slower look without them is needed only when
    // the bytes as they stand fail.
    const size_t mark = pastMark(bytes_);
    if ((mark > 0 || intake.highBytes) &&
        (intake.validUtf8 ||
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
