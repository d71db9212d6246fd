#pragma once

#include <functional>

namespace Platform {

// Delivers a device reply the way a phone does, on a later frame: a callback handed over during frame
// N (or between frames N and N+1) runs in frame N+1, in the main-thread queue's turn, where platform
// replies arrive. Without a world, at the second drain of the main-thread queue (the first may be the
// calling frame's). Main thread only.
void DeferToNextFrame(std::function<void()> callback);

} // namespace Platform
