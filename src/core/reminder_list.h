#pragma once

#include "regular_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace elnuv {

// A reminder line as the bubble gets it. The text box shows a few hundred
// characters at most, and laying out a line of millions would freeze the
// program, so only the start of a long line is handed over; how long the line
// shows still depends on its full length.
struct DisplayLine {
    std::u16string text; // the line's start, at most kShownUnits, whole characters
    size_t length = 0;   // the whole line, in UTF-16 units
};

// The reminder lines' file, looked up in the program's working folder.
inline constexpr char kPhrasesFile[] = "thekr.txt";

// How a list looks at its file and reads it; the system's files but in tests.
class PhrasesFiles {
public:
    virtual ~PhrasesFiles() = default;
    virtual std::optional<FileStamp> stamp(const std::filesystem::path& path) const = 0;
    // Hands the bytes to `take` a block at a time until the end or until
    // `take` returns false; false when the file cannot be read.
    virtual bool read(const std::filesystem::path& path,
                      const std::function<bool(std::string_view block)>& take) const = 0;
};

// regularFileStamp and readRegularFileBlocks.
const PhrasesFiles& systemPhrasesFiles();

// The reminder lines of thekr.txt, handed out in file order, round and round.
// The file's bytes stay as read in one buffer; the cursor is a byte offset
// into it, so memory stays near the file's size whatever the lines are like
// (an index of line starts would take more than a file of short lines).
// Loading goes over the bytes once, each block as it is read: the lines are
// counted, the first Ctrl-Z stops the reading, and the encoding is checked.
//
// A list loaded from a file follows it when asked to (followFile, as a line
// falls due): one look at the file's size and last write tells whether it was
// saved since, and if so it is read again by the same rules and the next line
// comes from the new list at the same index (the first line, where the new
// list is shorter). A file that is gone, unreadable, no regular file, or empty
// where it was not (a save half done) leaves the list as it is.
class ReminderList {
public:
    enum class Encoding { Cp1256, Utf8 };

    // Far more than the bubble can show.
    static constexpr size_t kShownUnits = 1024;

    // Nothing when the path names no regular file or it cannot be read.
    static std::optional<ReminderList> load(const std::filesystem::path& path,
                                            const PhrasesFiles& files = systemPhrasesFiles());
    // A list of these bytes, following no file.
    static ReminderList fromBytes(std::string bytes);

    size_t lineCount() const { return lineCount_; }
    Encoding encoding() const { return encoding_; }
    // Index of the line that comes next.
    size_t cursor() const { return cursor_; }

    // Reads the file again when it was saved since it was last read; a list
    // made from bytes has no file and stays as it is.
    void followFile();

    // The line at the cursor for display; the cursor then moves on, back to
    // the first line after the last.
    DisplayLine nextLine();
    // The same as the file's bytes, CRs dropped.
    std::string nextLineBytes();

private:
    // The bytes as they come in, and what is learnt of them meanwhile.
    class Intake;
    // The file's bytes, with room for `expected` of them from the start.
    static std::optional<Intake> read(const std::filesystem::path& path, const PhrasesFiles& files,
                                      uint64_t expected);
    explicit ReminderList(Intake&& intake);

    // Puts the cursor on line `index`, or on the first where there is none.
    void seek(size_t index);
    // The raw bytes of the line at the cursor, CRs still in; moves on.
    std::string_view takeLine();
    DisplayLine toDisplay(std::string_view raw) const;

    std::string bytes_;    // the file up to its first Ctrl-Z
    size_t firstLine_ = 0; // past a UTF-8 byte-order mark
    size_t lineCount_ = 1;
    size_t cursor_ = 0;
    size_t offset_ = 0; // where the line at the cursor starts in bytes_
    Encoding encoding_ = Encoding::Cp1256;

    // The file followed, when the list was loaded from one.
    const PhrasesFiles* files_ = nullptr;
    std::filesystem::path path_;
    FileStamp stamp_; // as it was when last read
};

} // namespace elnuv
