#pragma once

#include "engine/math/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A control drawn by an immediate-mode call during the current frame's GUI pass.
struct GuiControl {
    enum class Kind { Button, Label };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    int depth = 0;
};

// Immediate-mode controls for components' OnGUI. Rectangles are screen pixels with the origin at the
// top-left corner. The pointer is the primary mouse button (driven by the first touch on phones) as the
// frame's input shows it. Headless nothing is drawn; the controls of the frame are kept for the window
// and for tests.
class GUI {
public:
    // True in the frame of a release inside the rectangle when this button took the press: it was
    // drawn under the pointer in the frame of the press (the first such button, where they overlap).
    // Buttons are told apart by their rectangle.
    static bool Button(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text);

    // Drawing order of the calls that follow: lower depths draw on top.
    static int depth();
    static void SetDepth(int depth);

    static std::vector<GuiControl> DrawnThisFrame();
};

} // namespace Engine
