#pragma once

namespace Engine {

// Size of the screen in pixels, per world. Headless worlds start as a 1080 x 1920 portrait phone; the
// window (later) and tests set other sizes. Changing it lays out every screen-overlay canvas again.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one.
    static void SetResolution(int width, int height);
};

} // namespace Engine
