// Started by the Windows tests from wherever they copied it, to show what the
// program finds out about itself there.
//
//   windows_probe register on|off     start-with-system on or off
//   windows_probe registered          exit code 0 when registered, 1 when not
//   windows_probe where <answer>      writes its own path (UTF-8) into <answer>
//   windows_probe folder <answer>     applies the start-up folder rule, then
//                                     writes the current folder into <answer>

#include "executable_path.h"
#include "startup_registration.h"
#include "working_folder.h"

#include "probe_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool writeAnswer(const std::wstring& file, const std::filesystem::path& value) {
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    const auto utf8 = value.u8string();
    out.write(reinterpret_cast<const char*>(utf8.data()),
              static_cast<std::streamsize>(utf8.size()));
    return static_cast<bool>(out);
}

} // namespace

int main() {
    const auto args = probeArguments();
    if (args.size() == 3 && args[1] == L"register") {
        elnuv::createStartupRegistration()->setRegistered(args[2] == L"on");
        return 0;
    }
    if (args.size() == 2 && args[1] == L"registered")
        return elnuv::createStartupRegistration()->isRegistered() ? 0 : 1;
    if (args.size() == 3 && args[1] == L"where")
        return writeAnswer(args[2], elnuv::runningExecutablePath()) ? 0 : 3;
    if (args.size() == 3 && args[1] == L"folder") {
        namespace fs = std::filesystem;
        const elnuv::WorkingFolderInputs inputs{
            fs::current_path(), elnuv::runningExecutablePath(), {}};
        if (const auto choice = elnuv::chooseWorkingFolder(inputs))
            fs::current_path(choice->folder);
        return writeAnswer(args[2], fs::current_path()) ? 0 : 3;
    }
    return 2;
}
