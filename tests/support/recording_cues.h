#pragma once

#include "cue.h"

#include <functional>
#include <vector>

namespace elnuv::testing {

// The cues played, in order; `onPlay` hears each as it comes.
class RecordingCues : public CueSink {
public:
    std::vector<Cue> played;
    std::function<void(Cue)> onPlay;

    void play(Cue cue) override {
        played.push_back(cue);
        if (onPlay)
            onPlay(cue);
    }
};

} // namespace elnuv::testing
