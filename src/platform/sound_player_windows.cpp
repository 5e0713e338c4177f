#include "sound_player_windows.h"

#include <mmsystem.h>

#include <string_view>

namespace elnuv {

BOOL PlaySoundApi::playSound(const char* name, HMODULE module, DWORD flags) {
    return PlaySoundA(name, module, flags);
}

namespace {

// The name in the system's ANSI code page, the way PlaySoundA reads it;
// characters the code page lacks come out as the system's default character.
std::string toAnsiCodePage(std::u16string_view text) {
    if (text.empty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    const int ansiSize = WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (ansiSize <= 0)
        return {};
    std::string ansi(static_cast<size_t>(ansiSize), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, size, ansi.data(), ansiSize, nullptr, nullptr);
    return ansi;
}

} // namespace

void WinmmSoundPlayer::play(const std::u16string& fileName) {
    // Its result says nothing: with SND_ASYNC it is true even for a missing file.
    api_.playSound(toAnsiCodePage(fileName).c_str(), nullptr, SND_FILENAME | SND_ASYNC);
}

std::unique_ptr<SoundPlayer> createSoundPlayer() {
    static PlaySoundApi winmm;
    return std::make_unique<WinmmSoundPlayer>(winmm);
}

} // namespace elnuv
