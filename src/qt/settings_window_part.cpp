#include "settings_window_part.h"

#include "Unit3.h"
#include "application.h"
#include "executable_path.h"
#include "regular_file_descriptor.h"

#include <QString>

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The part as it was when the program started, held open: an update that
// replaces it while the program runs leaves this one readable, and the
// window then loaded matches the running program.
struct HeldPart {
    int fd = -1;
    fs::path file;
    fs::path programFolder;
};

HeldPart& heldPart() {
    static HeldPart part;
    return part;
}

// Where the part is looked for, in turn: where it is installed, then beside
// the program.
std::array<fs::path, 2> partPlaces(const fs::path& programFolder) {
    return {programFolder.parent_path() / "lib" / "el-nuvareth" / "parts" / kSettingsWindowPart,
            programFolder / kSettingsWindowPart};
}

NewSettingsWindow loadHeldPart(QString& error) {
    const HeldPart& part = heldPart();
    if (part.fd < 0) {
        const auto places = partPlaces(part.programFolder);
        error = QStringLiteral("No %1 was found in %2 or %3 when the program started.")
                    .arg(QString::fromUtf8(kSettingsWindowPart),
                         QString::fromStdString(places[0].parent_path().lexically_normal()),
                         QString::fromStdString(places[1].parent_path()));
        return nullptr;
    }
    // Kept loaded till the program ends: the window's code is in it.
    const std::string held = "/proc/self/fd/" + std::to_string(part.fd);
    void* loaded = dlopen(held.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* make = loaded ? dlsym(loaded, kNewSettingsWindow) : nullptr;
    if (!make) {
        error = QString::fromStdString(part.file) + QStringLiteral(": ") +
                QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    return reinterpret_cast<NewSettingsWindow>(make);
}

} // namespace

void holdSettingsWindowPart() {
    HeldPart& part = heldPart();
    part.programFolder = elnuv::runningExecutablePath().parent_path();
    if (part.programFolder.empty())
        return;
    // Whatever else lies there, a FIFO included, is passed over unread.
    for (const fs::path& file : partPlaces(part.programFolder)) {
        part.fd = elnuv::openRegularFile(file);
        if (part.fd >= 0) {
            part.file = file;
            return;
        }
    }
}

TForm3* openSettingsWindowPart(elnuv::SettingsState& settings, QWidget* owner) {
    static NewSettingsWindow make = nullptr;
    if (!make) {
        QString error;
        make = loadHeldPart(error);
        if (!make) {
            Application::showException(
                QStringLiteral("The settings window could not be loaded.\n\n") + error);
            return nullptr;
        }
    }
    TForm3* window = make(settings, owner);
    window->ShowError = Application::showException;
    return window;
}
