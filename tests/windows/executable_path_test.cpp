#include "executable_path.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace elnuv;
using namespace elnuv::wintest;

TEST(RunningExecutablePath, IsThisTestProgram) {
    const auto path = runningExecutablePath();
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.filename(), "platform_windows_tests.exe");
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

TEST(RunningExecutablePath, FollowsTheProgramWhereverItIsCopied) {
    const std::wstring folders[] = {
        L"plain", L"with blanks",
        L"caf\u00E9", // in the Western and the Arabic ANSI code page alike
        L"Za\u017C\u00F3\u0142\u0107 \u63D0\u9192", // Polish and Chinese: in neither
    };
    for (const auto& folder : folders) {
        ScratchFolder scratch(folder);
        const fs::path program = scratch.path() / L"sub dir" / L"El-Nuvareth.exe";
        placeProbe(program);
        const fs::path answer = scratch.path() / L"answer.txt";
        // Started from another current folder: the path must not come from there.
        ASSERT_EQ(
            runProgram(program, L"where \"" + answer.wstring() + L"\"", fs::temp_directory_path()),
            0);
        EXPECT_EQ(readWholeFile(answer), reinterpret_cast<const char*>(program.u8string().c_str()));
    }
}
