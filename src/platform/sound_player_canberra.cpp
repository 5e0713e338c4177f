#include "sound_player.h"

namespace elnuv {
namespace {

class SilentPlayer : public SoundPlayer {
public:
    void play(const std::u16string&) override {}
    void prepare(const std::u16string&) override {}
};

} // namespace

std::unique_ptr<SoundPlayer> createSoundPlayer() {
    return std::make_unique<SilentPlayer>();
}

} // namespace elnuv
