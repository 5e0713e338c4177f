/*
 * Checks reading by path in a real temporary directory, where names lead to regular files, links,
 * a FIFO, a folder or nothing. For each name the read, the yes-or-no check and the stamp must
 * agree on whether a regular file is there. A second test covers the limit on bytes read.
 */
#include "regular_file.h"

#include "deadline.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace elnuv;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; the pointer it
        // returns is into that buffer and is copied into path before name goes away.
        std::string name = (fs::temp_directory_path() / "el-nuvareth-file-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

TEST(RegularFile, OnlyARegularFileIsRead) {
    const TempDir dir;
    std::ofstream(dir.path / "real.txt", std::ios::binary) << "abc\r\n";
    // Opening and closing is enough to create it. An empty file must read as an empty string, not
    // as nullopt.
    std::ofstream(dir.path / "empty.txt", std::ios::binary);
    ::mkfifo((dir.path / "fifo").c_str(), 0600);
    fs::create_symlink("/dev/zero", dir.path / "zero");
    fs::create_symlink(dir.path / "gone", dir.path / "broken");
    fs::create_symlink(dir.path / "real.txt", dir.path / "link");
    fs::create_directory(dir.path / "folder");

    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"real.txt", "abc\r\n"},  {"link", "abc\r\n"},       {"empty.txt", ""},
        {"fifo", std::nullopt},   {"zero", std::nullopt},    {"broken", std::nullopt},
        {"folder", std::nullopt}, {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        const fs::path path = dir.path / c.name;
        // Opening a FIFO without a writer can block and /dev/zero never ends, hence the deadline.
        // The outer optional tells whether the read finished, the inner one what it gave.
        const auto read = finishesWithin<std::optional<std::string>>(
            std::chrono::seconds(5), [path] { return readRegularFile(path); });
        ASSERT_TRUE(read) << c.name << ": still reading after 5 s";
        EXPECT_EQ(*read, c.expected) << c.name;
        EXPECT_EQ(isRegularFile(path), c.expected.has_value()) << c.name;
        const std::optional<FileStamp> stamp = regularFileStamp(path);
        EXPECT_EQ(stamp.has_value(), c.expected.has_value()) << c.name;
        if (stamp && c.expected) {
            EXPECT_EQ(stamp->size, c.expected->size()) << c.name;
        }
    }
}

TEST(RegularFile, ReadsAtMostMaxBytes) {
    const TempDir dir;
    const std::string bytes(10000, 'x');
    std::ofstream(dir.path / "big.txt", std::ios::binary) << bytes;
    // substr stops at the end of the string, so a limit of 20000 expects all 10000 bytes.
    for (const size_t max :
         {size_t{0}, size_t{1}, size_t{4096}, size_t{9999}, size_t{10000}, size_t{20000}})
        EXPECT_EQ(readRegularFile(dir.path / "big.txt", max), bytes.substr(0, max)) << max;
}
