#pragma once

#include <string>

#include "app/Program.h"

namespace bankfloor {

struct PlayOptions {
    // The game as `run` plays it; the window sets the screen, the clock and the frame hook itself.
    RunOptions run;
    // Without a visible window: draw run.frames frames and write the last one here as PNG.
    std::string screenshot;
    // The first size of the window (and of a picture); zero: 1280 x 720, standing upright when the
    // screens' reference resolution is portrait.
    int width = 0;
    int height = 0;
};

// Plays the game in a window (or draws it off screen for a picture); returns the exit code: 0 after
// the window was closed or the frames ran, 2 when there is no display to draw on.
int PlayInWindow(PlayOptions options);

} // namespace bankfloor
