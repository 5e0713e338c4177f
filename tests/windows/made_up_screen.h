#pragma once

#include "screen_facts_windows.h"

// Monitors a test makes up, handed to the windows through ScreenFacts.
class MadeUpScreen : public ScreenFacts {
public:
    MonitorFacts facts;        // the primary monitor
    MonitorFacts pointerFacts; // the one holding the mouse pointer
    bool contrast = false;
    MonitorFacts primary() const override { return facts; }
    MonitorFacts underPointer() const override { return pointerFacts; }
    int frameOverhang() const override { return 8; } // a 4 px frame, as Wine's
    bool highContrast() const override { return contrast; }
};
