#pragma once

#include <memory>
#include <string>

namespace elnuv {

// Plays short wave files through the system's sound service.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts playing the named wave file and returns at once. A relative name
    // is looked up in the current directory at the moment of playing. A cue
    // still playing is cut off. A file that cannot be found or played gives the
    // desktop's default event sound instead. With no sound service: nothing.
    virtual void play(const std::u16string& fileName) = 0;

    // Gets a file ready ahead of time, so that its first playing is heard
    // whole. Optional for a platform; never reports anything.
    virtual void prepare(const std::u16string& fileName) = 0;
};

// The player of this platform. Opening the sound service happens here, once.
std::unique_ptr<SoundPlayer> createSoundPlayer();

} // namespace elnuv
