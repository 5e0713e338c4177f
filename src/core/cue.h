#pragma once

namespace elnuv {

// The two moments a sound marks: the bubble coming in and going out.
enum class Cue { In, Out };

// Whatever turns a cue into a sound; the display cycle only says when.
class CueSink {
public:
    virtual ~CueSink() = default;
    virtual void play(Cue cue) = 0;
};

} // namespace elnuv
