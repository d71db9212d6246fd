#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// Touches, mouse and keyboard of the current world, as a per-frame snapshot: every query in one frame
// sees the same state, and "went down this frame" holds for exactly one frame.
//
// Nothing reads the devices here. Tests, the headless autopilot and the window feed raw events through
// the Inject calls; they take effect at the start of the next frame, in order. A press and its release
// never land in the same frame (the release waits a frame), so a press is always seen. Main thread only.
class Input {
public:
    // Touches, oldest first. A touch that ended stays visible (Ended/Canceled) for one frame.
    static int touchCount();
    static Touch GetTouch(int index); // throws std::out_of_range outside 0..touchCount()-1
    static std::vector<Touch> touches();

    // Mouse buttons 0 (primary), 1 (secondary), 2 (middle). With simulateMouseWithTouches (the
    // default) the first touch also drives button 0 and the mouse position, as on phones.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition(); // screen pixels, origin bottom-left, z = 0
    static bool mousePresent();     // a pointing device is attached: desktop devices only
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Headless worlds are handheld by default.
    static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);

    // Raw events for the next frame.
    static void InjectTouchDown(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchUp(int fingerId);
    static void InjectTouchCancel(int fingerId);
    static void InjectMousePosition(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectKey(KeyCode key, bool down);
};

} // namespace Engine
