/*
 * Keeps the screen's pixel size in a module of the current world, so worlds can differ in size.
 * Without a current world, reads give the defaults and a resize is dropped.
 */
#include "engine/ui/Screen.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Engine {

namespace {

struct ScreenSize final : public WorldModule {
    explicit ScreenSize(World& world) : WorldModule(world) {}
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

} // namespace

int Screen::width() {
    World* w = World::CurrentOrNull();
    return w ? w->Module<ScreenSize>().width : kDefaultWidth;
}

int Screen::height() {
    World* w = World::CurrentOrNull();
    return w ? w->Module<ScreenSize>().height : kDefaultHeight;
}

void Screen::SetResolution(int width, int height) {
    World* w = World::CurrentOrNull();
    if (!w) return;
    ScreenSize& s = w->Module<ScreenSize>();
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after the clamp: asking for 0 x 0 twice stores 1 x 1 and refreshes once.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    if (EventSystem* es = w->FindModule<EventSystem>()) es->RefreshCanvases();
}

} // namespace Engine
