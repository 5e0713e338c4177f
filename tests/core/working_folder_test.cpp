/*
 * Builds small install trees in a temporary folder and checks which folder the program is to work
 * in and how the user's data folder gets filled. chooseWorkingFolder is tested for the choice
 * alone, prepareUserDataFolder for the copying, and resolveWorkingFolder for both together, with
 * its fallback when the copying fails. The fixture lays files out, names the places as inputs and
 * reads the results back.
 */
#include "working_folder.h"

#include "regular_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "child_process.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace elnuv;
namespace fs = std::filesystem;

namespace {

// A fresh folder laid out like an install: the program in opt/bin, its data
// in opt/share/el-nuvareth, started in start/, the user's data folder under home/.
class WorkingFolderTest : public ::testing::Test {
protected:
    // The random suffix keeps runs apart that share the temporary folder. Only start/ is made
    // here; the other folders appear when a test puts something in them.
    void SetUp() override {
        std::random_device seed;
        root = fs::temp_directory_path() / ("elnuv-wf-" + std::to_string(seed()));
        fs::create_directories(root / "start");
    }
    void TearDown() override { fs::remove_all(root); }

    // Files (a name ending in '/' makes a folder), with the name as content.
    void lay(const std::vector<std::string>& names) {
        // With its own path as content, a copied file tells where it came from. Each stream is a
        // temporary, closed at the end of its statement, so the bytes are written before the code
        // under test reads them.
        for (const auto& name : names) {
            if (name.back() == '/') {
                fs::create_directories(root / name);
                continue;
            }
            fs::create_directories((root / name).parent_path());
            std::ofstream(root / name, std::ios::binary) << name;
        }
    }
    void write(const fs::path& rel, const std::string& bytes) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string read(const fs::path& rel) const {
        return readRegularFile(root / rel).value_or("(missing)");
    }

    // Only paths are given: the program file itself is not created, and the user folder exists
    // only if a test has made it.
    WorkingFolderInputs inputs() const {
        return {root / "start", root / "opt" / "bin" / "el-nuvareth", root / user};
    }

    fs::path root;
    const fs::path shipped = fs::path("opt") / "share" / "el-nuvareth";
    const fs::path user = fs::path("home") / ".local" / "share" / "el-nuvareth";
};

TEST_F(WorkingFolderTest, ChoosesByWhereThePhrasesAre) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        const char* folder; // nullptr: stay
        const char* fillFrom = "";
        bool exeKnown = true;
        bool userKnown = true;
    };
    const std::string inShipped = "opt/share/el-nuvareth/thekr.txt";
    const std::string inUser = "home/.local/share/el-nuvareth/thekr.txt";
    const char* userDir = "home/.local/share/el-nuvareth";
    const char* shippedDir = "opt/share/el-nuvareth";
    // The order of preference is the starting folder, the program's folder, then the installed
    // data. For the last, the user folder is the one to work in and the installed one is where to
    // fill it from, even if the user already has phrases, since other files may still be missing.
    const Case cases[] = {
        {"where it started wins", {"start/thekr.txt", "opt/bin/thekr.txt", inShipped}, nullptr},
        {"beside the program", {"opt/bin/thekr.txt", inShipped, inUser}, "opt/bin"},
        {"installed data fills the user folder", {inShipped}, userDir, shippedDir},
        {"user folder already set up", {inShipped, inUser}, userDir, shippedDir},
        {"a folder named thekr.txt is no phrases",
         {"start/thekr.txt/", "opt/bin/thekr.txt"},
         "opt/bin"},
        {"sounds alone are not enough", {"opt/bin/playin.wav", "start/settings.dat"}, nullptr},
        {"user folder without an install", {inUser}, nullptr},
        {"nothing anywhere", {}, nullptr},
        {"program path unknown", {"opt/bin/thekr.txt", inShipped}, nullptr, "", false},
        {"user folder unknown: the installed data as it is",
         {inShipped},
         shippedDir,
         "",
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files left by the previous case would change the choice, so each case starts with an
        // empty tree.
        fs::remove_all(root);
        fs::create_directories(root / "start");
        lay(c.files);
        auto in = inputs();
        if (!c.exeKnown)
            in.executable.clear();
        // An empty path stands for an unknown one, which is also what userDataFolder gives when it
        // has nothing to go by.
        if (!c.userKnown)
            in.userDataFolder.clear();

        const auto choice = chooseWorkingFolder(in);
        if (!c.folder) {
            EXPECT_FALSE(choice);
            continue;
        }
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->folder, root / c.folder);
        // The empty string needs its own branch: root / "" would be the root with a trailing
        // separator, not an empty path.
        EXPECT_EQ(choice->fillFrom, *c.fillFrom ? root / c.fillFrom : fs::path());
    }
}

TEST_F(WorkingFolderTest, FillingNeverReplacesWhatTheUserHas) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> before; // in the user folder
        std::map<std::string, std::string> after;
    };
    const std::map<std::string, std::string> shippedFiles = {
        {"thekr.txt", "shipped phrases"}, {"playin.wav", "in"}, {"playoff.wav", "off"}};
    // A file counts as present whatever it holds: the empty thekr.txt in the last case stays
    // empty.
    const Case cases[] = {
        {"a new user gets everything", {}, shippedFiles},
        {"edited phrases stay",
         {{"thekr.txt", "my phrases"}},
         {{"thekr.txt", "my phrases"}, {"playin.wav", "in"}, {"playoff.wav", "off"}}},
        {"only the missing file comes",
         {{"thekr.txt", ""}, {"playin.wav", "my chime"}, {"settings.dat", "mine"}},
         {{"thekr.txt", ""},
          {"playin.wav", "my chime"},
          {"playoff.wav", "off"},
          {"settings.dat", "mine"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        for (const auto& [name, bytes] : shippedFiles)
            write(shipped / name, bytes);
        for (const auto& [name, bytes] : c.before)
            write(user / name, bytes);

        EXPECT_TRUE(prepareUserDataFolder(root / shipped, root / user));
        // Comparing the whole folder, not just the expected names, also catches any extra file
        // left behind by the copying.
        std::map<std::string, std::string> after;
        for (const auto& entry : fs::directory_iterator(root / user))
            after[entry.path().filename().string()] = read(user / entry.path().filename());
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(WorkingFolderTest, FillingSucceedsOnlyWithPhrasesInPlace) {
    write(shipped / "playin.wav", "in");
    // A sound alone is not enough, because the phrases are what makes a folder usable. The next
    // step adds them to the same tree and the same call succeeds.
    EXPECT_FALSE(prepareUserDataFolder(root / shipped, root / user)) << "no phrases shipped";

    write(shipped / "thekr.txt", "phrases");
    EXPECT_TRUE(prepareUserDataFolder(root / shipped, root / user)) << "missing sound is fine";
    EXPECT_EQ(read(user / "thekr.txt"), "phrases");
    EXPECT_FALSE(fs::exists(root / user / "playoff.wav"));

    // No folder can be created below a regular file. Unlike permission bits, this stops root as
    // well, so the failure does not depend on who runs the tests.
    write("afile", "not a folder");
    EXPECT_FALSE(prepareUserDataFolder(root / shipped, root / "afile" / "el-nuvareth"));
}

TEST_F(WorkingFolderTest, ResolvingPreparesTheUserFolderOrStays) {
    lay({"opt/share/el-nuvareth/thekr.txt", "opt/share/el-nuvareth/playin.wav"});
    EXPECT_EQ(resolveWorkingFolder(inputs()), root / user);
    EXPECT_EQ(read(user / "thekr.txt"), "opt/share/el-nuvareth/thekr.txt");
    EXPECT_EQ(read(user / "playin.wav"), "opt/share/el-nuvareth/playin.wav");

    auto blocked = inputs();
    write("afile", "not a folder");
    blocked.userDataFolder = root / "afile" / "el-nuvareth";
    EXPECT_EQ(resolveWorkingFolder(blocked), root / shipped)
        << "cannot be made: the installed data";

    lay({"opt/bin/thekr.txt"});
    // The first call above filled the user folder. It has to go, or the check that nothing was
    // copied would find the old files.
    fs::remove_all(root / "home");
    EXPECT_EQ(resolveWorkingFolder(inputs()), root / "opt" / "bin");
    EXPECT_FALSE(fs::exists(root / "home")) << "nothing copied when the program has its own";
}

#ifndef _WIN32

// A kiosk or live system: the home folder cannot be written.
TEST_F(WorkingFolderTest, ReadOnlyHomeWorksInTheInstalledData) {
    lay({"opt/share/el-nuvareth/thekr.txt", "opt/share/el-nuvareth/playin.wav", "home/"});
    // The child gives up root, so others must be able to pass through the tree to reach the
    // installed data. Then home/ loses its write bits, which root would ignore; hence the child.
    fs::permissions(root, fs::perms(0755));
    fs::permissions(root / "home", fs::perms(0555));
    const auto expected = root / shipped;
    EXPECT_TRUE(
        test::inChildWithoutRoot([&] { return resolveWorkingFolder(inputs()) == expected; }));
    // Not even the first folder of the path to the user's data, .local, was made.
    EXPECT_TRUE(fs::is_empty(root / "home"));
}

TEST_F(WorkingFolderTest, FillingCopiesRegularFilesOnly) {
    write(shipped / "thekr.txt", "phrases");
    // Opening a FIFO for reading waits until something opens it for writing, and /dev/zero never
    // ends, so a plain copy of either would not finish. Both must be passed over while the phrases
    // still arrive.
    ASSERT_EQ(mkfifo((root / shipped / "playin.wav").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", root / shipped / "playoff.wav");

    alarm(20); // a FIFO that holds the copy ends the tests, not just this one
    EXPECT_TRUE(prepareUserDataFolder(root / shipped, root / user));
    alarm(0);
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(root / user))
        after[entry.path().filename().string()] = read(user / entry.path().filename());
    EXPECT_EQ(after, (std::map<std::string, std::string>{{"thekr.txt", "phrases"}}));
}

#endif

// Which variable counts is xdgBaseFolder's; here only what is added to it.
TEST(UserDataFolder, IsElNuvarethInTheDataFolder) {
    // A given data folder wins over home; without one, .local/share under home is used. With
    // neither, the path is empty, not one that would depend on the current folder.
    EXPECT_EQ(userDataFolder("/data", "/home/u"), fs::path("/data/el-nuvareth"));
    EXPECT_EQ(userDataFolder(nullptr, "/home/u"), fs::path("/home/u/.local/share/el-nuvareth"));
    EXPECT_EQ(userDataFolder(nullptr, nullptr), fs::path()) << "never a relative folder";
}

} // namespace
