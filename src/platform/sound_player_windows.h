#pragma once

#include "sound_player.h"

#include <windows.h>

#include <string>

namespace elnuv {

// PlaySoundW by default; a test puts its own in to see what would be played.
class PlaySoundApi {
public:
    virtual ~PlaySoundApi() = default;
    virtual BOOL playSound(const wchar_t* name, HMODULE module, DWORD flags);
};

// Plays through winmm. No SND_NODEFAULT: a file the system cannot play gives
// its default sound, and each new sound cuts off the one still playing.
class WinmmSoundPlayer : public SoundPlayer {
public:
    explicit WinmmSoundPlayer(PlaySoundApi& api) : api_(api) {}

    void play(const std::u16string& fileName) override;
    void prepare(const std::u16string&) override {} // PlaySound needs no warming up

private:
    PlaySoundApi& api_;
};

} // namespace elnuv
