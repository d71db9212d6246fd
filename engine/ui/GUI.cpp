#include "engine/ui/GUI.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

#include <optional>

namespace Engine {

namespace {

// Pointer state of the GUI in one world, brought up to date once per frame: on the first call of the
// frame, and after the GUI pass for frames in which nothing was drawn.
struct GuiState final : public WorldModule {
    explicit GuiState(World& world) : WorldModule(world) {}

    void Sync() {
        int64_t frame = world().clock().frameCount;
        if (frame == frame_) return;
        frame_ = frame;
        drawn.clear();
        claimed = false;
        // The release of the last frame ended that press.
        if (up) hot.reset();
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
        Vector3 m = Input::mousePosition();
        pointer = Vector2(m.x, static_cast<float>(Screen::height()) - m.y);
        if (down) hot.reset();
    }
    void Gui() override { Sync(); }

    int64_t frame_ = -1;
    bool down = false;
    bool up = false;
    Vector2 pointer; // top-left origin
    // The button that took the press: the first one drawn under it in the frame of the press.
    std::optional<Rect> hot;
    bool claimed = false;
    int depth = 0;
    std::vector<GuiControl> drawn;
};

GuiState* State() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    GuiState& s = w->Module<GuiState>();
    s.Sync();
    return &s;
}

} // namespace

bool GUI::Button(const Rect& rect, std::string_view text) {
    GuiState* s = State();
    if (!s) return false;
    s->drawn.push_back({GuiControl::Kind::Button, rect, std::string(text), s->depth});
    if (s->down && !s->hot && rect.Contains(s->pointer)) s->hot = rect;
    if (!s->up || s->claimed || !s->hot || !(*s->hot == rect) || !rect.Contains(s->pointer)) return false;
    s->claimed = true;
    return true;
}

void GUI::Label(const Rect& rect, std::string_view text) {
    if (GuiState* s = State())
        s->drawn.push_back({GuiControl::Kind::Label, rect, std::string(text), s->depth});
}

int GUI::depth() {
    GuiState* s = State();
    return s ? s->depth : 0;
}

void GUI::SetDepth(int depth) {
    if (GuiState* s = State()) s->depth = depth;
}

std::vector<GuiControl> GUI::DrawnThisFrame() {
    GuiState* s = State();
    return s ? s->drawn : std::vector<GuiControl>{};
}

} // namespace Engine
