#include "settings_window_part.h"

#include "application.h"
#include "executable_path.h"

#include <QString>

#include <dlfcn.h>

#include <filesystem>

namespace {

NewSettingsWindow loadPart(QString& error) {
    const std::filesystem::path folder = elnuv::runningExecutablePath().parent_path();
    if (folder.empty()) {
        error = QStringLiteral("The program's own folder is unknown.");
        return nullptr;
    }
    for (const std::filesystem::path& file :
         {folder.parent_path() / "lib" / "el-nuvareth" / "parts" / kSettingsWindowPart,
          folder / kSettingsWindowPart}) {
        // Kept loaded till the program ends: the window's code is in it.
        if (void* part = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* make = dlsym(part, kNewSettingsWindow))
                return reinterpret_cast<NewSettingsWindow>(make);
            error = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        // Where the part is, but unusable, is worth telling over where it is not.
        if (error.isEmpty() || std::filesystem::exists(file))
            error = QString::fromLocal8Bit(dlerror());
    }
    return nullptr;
}

} // namespace

TForm3* openSettingsWindowPart(elnuv::SettingsState& settings, QWidget* owner) {
    static NewSettingsWindow make = nullptr;
    if (!make) {
        QString error;
        make = loadPart(error);
        if (!make) {
            Application::showException(
                QStringLiteral("The settings window could not be loaded.\n\n") + error);
            return nullptr;
        }
    }
    return make(settings, owner);
}
