/*
 * Gives a test a folder to work in by switching the whole process's current folder for the
 * object's lifetime, so relative paths in the code under test land there.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace elnuv::testing {

// A fresh folder of the running test's own that is the current folder while
// it lives; removed, and the previous folder entered again, at the end.
class CurrentScratchFolder {
public:
    // Needs a running test, whose name goes into the path. Two objects alive in one test need
    // different prefixes, or the second wipes the first's folder.
    explicit CurrentScratchFolder(const std::string& prefix)
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~CurrentScratchFolder() {
        std::error_code ec;
        // Leaves the folder first, as Windows won't remove a process's current folder. The error
        // codes keep the destructor from throwing.
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    CurrentScratchFolder(const CurrentScratchFolder&) = delete;
    CurrentScratchFolder& operator=(const CurrentScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, just like an empty one.
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace elnuv::testing
