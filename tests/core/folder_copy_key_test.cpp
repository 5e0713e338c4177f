/*
 * Checks when the keys made from a user name and a folder are equal and when they differ. Each
 * test gets a fresh directory tree under a random temporary name, so links, dots and relative
 * paths can be resolved against real folders. Most comparisons go through a helper that fixes the
 * user and the case rule; the others call folderCopyKey or comparedFolder directly, some with
 * literal paths, so that both case rules can be tried on one system.
 */
#include "folder_copy_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <system_error>

using namespace elnuv;
namespace fs = std::filesystem;

namespace {

class FolderCopyKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root = fs::temp_directory_path() / ("elnuv-fck-" + std::to_string(seed()));
        fs::create_directories(root / "a" / "b");
        fs::create_directories(root / "a" / "c");
    }
    void TearDown() override { fs::remove_all(root); }

    // Varies just the folder unless a test names another user. Case is fixed to Sensitive here, so
    // the letter-case test has to bypass this helper.
    FolderCopyKey key(const fs::path& folder, std::string_view user = "ahmad") {
        return folderCopyKey(user, folder, FolderNameCase::Sensitive);
    }

    fs::path root;
};

TEST_F(FolderCopyKeyTest, OneFolderSpelledAnyWayIsOneCopy) {
    const fs::path folder = root / "a" / "b";
    const FolderCopyKey expected = key(folder);
    for (const fs::path& spelling : {root / "a" / "." / "b", root / "a" / "c" / ".." / "b",
                                     fs::path(folder.string() + "/"), root / "a" / "b" / "."}) {
        SCOPED_TRACE(spelling.string());
        EXPECT_EQ(key(spelling), expected);
    }
    // Made absolute against the current folder.
    const fs::path relative = fs::relative(folder);
    // fs::relative gives an empty path where no relative one exists, as between two Windows
    // drives; there is nothing to compare then.
    if (!relative.empty()) {
        EXPECT_EQ(key(relative), expected);
    }

    const std::string text = expected.text();
    EXPECT_EQ(text.size(), 16u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
}

TEST_F(FolderCopyKeyTest, AnotherFolderOrUserIsAnotherCopy) {
    const FolderCopyKey first = key(root / "a" / "b");
    EXPECT_NE(key(root / "a" / "c"), first);
    EXPECT_NE(key(root / "a"), first);
    EXPECT_NE(key(root / "a" / "b", "salma"), first);
    // The user's name and the folder do not run into each other.
    EXPECT_NE(folderCopyKey("x", "/y/z", FolderNameCase::Sensitive),
              folderCopyKey("x/y", "/z", FolderNameCase::Sensitive));
}

TEST_F(FolderCopyKeyTest, AFolderThatIsGoneStillComparesByItsSpelling) {
    // Neither folder is ever created, so the ".." and the trailing slash have to be worked out
    // from the spelling alone.
    const fs::path gone = root / "gone" / "deeper";
    EXPECT_EQ(key(root / "gone" / "x" / ".." / "deeper" / ""), key(gone));
    EXPECT_NE(key(gone), key(root / "gone"));
}

TEST_F(FolderCopyKeyTest, LetterCaseCountsWhereTheSystemSaysSo) {
    // SetUp created "b" and no "B". On a case-sensitive disk this path does not exist, so equality
    // has to come from folding the name, not from asking the disk.
    const fs::path upper = root / "a" / "B";
    EXPECT_EQ(comparedFolder(upper, FolderNameCase::Ignored),
              comparedFolder(root / "a" / "b", FolderNameCase::Ignored));
    EXPECT_EQ(folderCopyKey("u", "/Data/Dhikr", FolderNameCase::Ignored),
              folderCopyKey("u", "/data/dhikr", FolderNameCase::Ignored));
    EXPECT_NE(folderCopyKey("u", "/Data/Dhikr", FolderNameCase::Sensitive),
              folderCopyKey("u", "/data/dhikr", FolderNameCase::Sensitive));
    // Letters beyond ASCII are kept as they are, in UTF-8.
    EXPECT_NE(comparedFolder(root / u8"\u0630\u0643\u0631", FolderNameCase::Ignored)
                  .find("\xd8\xb0\xd9\x83\xd8\xb1"),
              std::string::npos);
}

#ifndef _WIN32
TEST_F(FolderCopyKeyTest, ALinkToTheFolderIsTheSameFolder) {
    std::error_code error;
    // With the error_code overload a refused link shows as a failed assertion with the system's
    // message instead of an exception.
    fs::create_directory_symlink(root / "a" / "b", root / "link", error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(key(root / "link"), key(root / "a" / "b"));
}
#endif

} // namespace
