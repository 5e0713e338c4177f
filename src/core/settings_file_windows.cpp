/*
 * Keeps settings.dat in Windows-1256, even for names it cannot hold.
 */
#include "settings_file.h"

namespace elnuv {

SettingsEncoding nativeSettingsEncoding() {
    return SettingsEncoding::CodePage;
}

} // namespace elnuv
