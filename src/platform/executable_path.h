#pragma once

#include <filesystem>

namespace elnuv {

// The full path of the running program's executable; empty if unknown.
std::filesystem::path runningExecutablePath();

} // namespace elnuv
