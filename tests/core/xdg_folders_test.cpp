/*
 * Runs xdgBaseFolder over a table of variable and home values. An absolute variable wins whatever
 * home holds; otherwise the suffix is joined to home, and only when home is itself absolute.
 */
#include "xdg_folders.h"

#include <gtest/gtest.h>

using namespace elnuv;
namespace fs = std::filesystem;

TEST(XdgBaseFolder, VariableOnlyWhenAbsoluteElseHome) {
    struct Case {
        const char* value; // nullptr: unset
        const char* home;
        // An empty string here compares equal to the empty path, which is the answer when neither
        // value is absolute.
        const char* expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg"},
        {"/cfg", nullptr, "/cfg"},
        {"/cfg", "home/u", "/cfg"},
        {"/", "/home/u", "/"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},
        {"cfg", "/home/u", "/home/u/.local/share"},
        {"./cfg", "/home/u", "/home/u/.local/share"},
        {"~/cfg", "/home/u", "/home/u/.local/share"},
        // No absolute folder anywhere: nothing, never a relative path.
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "home/u", ""},
        {"cfg", "~", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xdgBaseFolder(c.value, c.home, ".local/share"), fs::path(c.expected))
            << (c.value ? c.value : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}
