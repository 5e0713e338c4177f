/*
 * Runs a copy of a probe program from a different current folder for each table row, then compares
 * the folder it writes to a file with the one expected.
 */
#include "test_support.h"

#include <gtest/gtest.h>

using namespace elnuv::wintest;

// The program started by the Run key or a shortcut finds its phrases beside
// itself, from wherever it was started.
TEST(StartUpFolder, ProgramFindsItsPhrasesFromAnyCurrentFolder) {
    struct Case {
        const char* what;
        bool phrasesBesideProgram;
        bool phrasesWhereStarted;
        // True expects the program's own folder, false the folder it was started in; with phrases
        // in both, the starting folder wins.
        bool endsBesideProgram;
    };
    const Case cases[] = {
        {"beside the program only", true, false, true},
        {"where started too: stays", true, true, false},
        {"nowhere: stays", false, false, false},
    };
    for (const auto& c : cases) {
        ScratchFolder scratch(L"start-up folder");
        // The spaces and the non-ASCII letter make the path comparison below cover quoting and
        // encoding too.
        const fs::path programFolder = scratch.path() / L"El Nuvareth \u00E9";
        const fs::path startFolder = scratch.path() / L"started here";
        placeProbe(programFolder / L"El-Nuvareth.exe");
        fs::create_directories(startFolder);
        if (c.phrasesBesideProgram)
            std::ofstream(programFolder / "thekr.txt") << "phrase\n";
        if (c.phrasesWhereStarted)
            std::ofstream(startFolder / "thekr.txt") << "phrase\n";
        const fs::path answer = scratch.path() / L"answer.txt";

        // The answer path is quoted because an unquoted space would split the argument. A nonzero
        // result ends the whole test, skipping later rows.
        ASSERT_EQ(runProgram(programFolder / L"El-Nuvareth.exe",
                             L"folder \"" + answer.wstring() + L"\"", startFolder),
                  0)
            << c.what;
        const fs::path expected = c.endsBesideProgram ? programFolder : startFolder;
        // The match is exact UTF-8, so even a trailing newline in the answer would fail.
        EXPECT_EQ(readWholeFile(answer), reinterpret_cast<const char*>(expected.u8string().c_str()))
            << c.what;
    }
}
