#pragma once

#include <filesystem>
#include <string_view>

namespace elnuv {

// An XDG base folder from the value of its variable (XDG_CONFIG_HOME,
// XDG_DATA_HOME...) and of HOME, either of which may be null. The variable
// counts only when it holds an absolute path, as the base-directory rules
// say; otherwise HOME/homeRelativeDefault. Empty when neither gives an
// absolute path: a relative folder would land wherever the program started.
std::filesystem::path xdgBaseFolder(const char* value, const char* home,
                                    std::string_view homeRelativeDefault);

} // namespace elnuv
