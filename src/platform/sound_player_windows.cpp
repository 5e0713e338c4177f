#include "sound_player_windows.h"

#include <mmsystem.h>

namespace elnuv {

BOOL PlaySoundApi::playSound(const wchar_t* name, HMODULE module, DWORD flags) {
    return PlaySoundW(name, module, flags);
}

void WinmmSoundPlayer::play(const std::u16string& fileName) {
    // The wide name: a folder named in letters beyond the ANSI code page is
    // still found. Its result says nothing: with SND_ASYNC it is true even for
    // a missing file.
    api_.playSound(reinterpret_cast<const wchar_t*>(fileName.c_str()), nullptr,
                   SND_FILENAME | SND_ASYNC);
}

std::unique_ptr<SoundPlayer> createSoundPlayer() {
    static PlaySoundApi winmm;
    return std::make_unique<WinmmSoundPlayer>(winmm);
}

} // namespace elnuv
