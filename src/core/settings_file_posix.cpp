/*
 * Lets settings.dat switch to UTF-8 when Windows-1256 cannot hold a name.
 */
#include "settings_file.h"

namespace elnuv {

SettingsEncoding nativeSettingsEncoding() {
    return SettingsEncoding::Utf8WhenNeeded;
}

} // namespace elnuv
