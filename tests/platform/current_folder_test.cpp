/*
 * Exercises enterFolder, currentFolder and CurrentFolderKept on the real working directory of the
 * process, and runningExecutablePath against /proc. The directory is shared by the whole process,
 * so the fixture saves it before each test and puts it back afterwards.
 */
#include "current_folder.h"
#include "executable_path.h"

#include <gtest/gtest.h>

#include <random>

namespace fs = std::filesystem;
using elnuv::currentFolder;
using elnuv::enterFolder;

namespace {

// Goes back to where the test started, whatever the test did.
class CurrentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = fs::current_path();
        // Only a name so far: each test creates the folders it needs under it.
        base_ = fs::temp_directory_path() / ("elnuv-cwd-" + std::to_string(std::random_device{}()));
    }
    void TearDown() override {
        // Leave first, so that the process does not stand in the tree being removed.
        fs::current_path(start_);
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path start_, base_;
};

} // namespace

TEST_F(CurrentFolderTest, FollowsTheFolderEnteredEvenWhenItsNameIsLong) {
    // Longer than the first buffer the name is read into.
    const struct {
        const char* what;
        fs::path folder;
    } cases[] = {
        {"short", base_},
        {"long", base_ / std::string(200, 'a') / std::string(200, 'b') / "ذكر"},
    };
    // Each long part is 200 bytes, within the usual limit of 255 for one name; together they pass
    // 400.
    for (const auto& c : cases) {
        fs::create_directories(c.folder);
        ASSERT_TRUE(enterFolder(c.folder)) << c.what;
        EXPECT_EQ(currentFolder(), fs::canonical(c.folder)) << c.what;
    }
}

TEST_F(CurrentFolderTest, AFolderThatIsNotThereIsNotEnteredAndNothingMoves) {
    fs::create_directories(base_);
    ASSERT_TRUE(enterFolder(base_));
    EXPECT_FALSE(enterFolder(base_ / "missing"));
    EXPECT_EQ(currentFolder(), fs::canonical(base_));
}

TEST_F(CurrentFolderTest, AFolderRemovedFromUnderTheProgramGivesNoName) {
    fs::create_directories(base_ / "gone");
    ASSERT_TRUE(enterFolder(base_ / "gone"));
    // Linux lets a process's working folder be removed; the process stays in it, but it no longer
    // has a path.
    fs::remove(base_ / "gone");
    EXPECT_EQ(currentFolder(), fs::path());
}

TEST_F(CurrentFolderTest, KeptAcrossWhateverChangesItMeanwhile) {
    fs::create_directories(base_ / "home");
    fs::create_directories(base_ / "elsewhere");
    ASSERT_TRUE(enterFolder(base_ / "home"));
    {
        const elnuv::CurrentFolderKept kept;
        ASSERT_TRUE(enterFolder(base_ / "elsewhere")); // as a file dialog may
    }
    // Checked outside the block, once the destructor of kept has run.
    EXPECT_EQ(currentFolder(), fs::canonical(base_ / "home"));
}

TEST(ExecutablePath, IsTheRunningProgramsFile) {
    EXPECT_EQ(elnuv::runningExecutablePath(), fs::read_symlink("/proc/self/exe"));
}
