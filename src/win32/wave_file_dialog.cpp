#include "wave_file_dialog.h"

#include "translations.h"

#include <commdlg.h>

#include <cwchar>

std::optional<std::wstring> askForWaveFile(HWND owner) {
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The filter's name, then its pattern, each ending in a null.
    const std::wstring filter =
        std::wstring(translated(L"TForm3", L"Wav")) + L'\0' + L"*.wav" + L'\0';
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrTitle = translated(L"TForm3", L"Open");
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // The program keeps its working folder, where settings.dat and relative
    // sound names are looked up.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    file.resize(std::wcslen(file.c_str()));
    return file;
}
