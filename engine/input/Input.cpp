/*
 * Collects injected touch, mouse and key events per world and answers queries from a snapshot that
 * stays fixed for the frame. The Inject functions queue raw events; the first state query of a
 * frame goes through State and Sync to Advance, which applies the queue and derives held, down and
 * up flags. At most one press or release per finger, button or key is applied in a frame, and the
 * rest of the queue waits, so a quick tap is still seen as a press and then a release. Touches can
 * also drive mouse button 0 and the mouse position.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

constexpr int kMouseButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct RawEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MousePosition, MouseButton, Key };
    Kind kind;
    int id = 0; // finger, mouse button or key
    Vector2 position;
    bool down = false;
};

// The input state of one world: the snapshot of the current frame and the raw events waiting for the
// next one. The snapshot is rebuilt on the first query of a frame.
class InputState final : public WorldModule {
public:
    explicit InputState(World& world) : WorldModule(world) {}

    void Sync() {
        int64_t frame = world().clock().frameCount;
        // Later queries in the same frame return here, so they agree with each other. Events
        // injected after the first query wait for a later frame; frames nobody queries are not
        // replayed, their events simply gather in the queue.
        if (frame == frame_) return;
        frame_ = frame;
        Advance();
    }

    void Push(RawEvent e) { pending_.push_back(e); }

    std::vector<Touch> touches;
    // The Down and Up flags hold for one snapshot; Held lasts until the release is applied.
    bool mouseHeld[kMouseButtons] = {};
    bool mouseDown[kMouseButtons] = {};
    bool mouseUp[kMouseButtons] = {};
    Vector2 mousePosition;
    std::bitset<kKeys> keysHeld, keysDown, keysUp;
    DeviceType device = DeviceType::Handheld;
    bool simulateMouse = true;

private:
    Touch* FindTouch(int fingerId) {
        for (Touch& t : touches)
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }

    void Advance() {
        // What the last frame showed settles: ended touches go, the rest stand still until moved.
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vector2::zero;
        }
        // Members, not locals, so that a frame of input allocates nothing once they have grown.
        fingersChanged_.clear();
        // Tells whether the finger already began, ended or was cancelled in this frame. Moves are
        // not recorded, so a move and the following up can share a frame.
        auto fingerChanged = [&](int id) {
            return std::find(fingersChanged_.begin(), fingersChanged_.end(), id) != fingersChanged_.end();
        };
        size_t applied = 0;
        bool mouseChanged[kMouseButtons] = {};
        std::bitset<kKeys> keysChanged;
        bool realMouseMoved = false;
        // Apply waiting events in order until one would undo a change of this same frame.
        for (; applied < pending_.size(); ++applied) {
            const RawEvent& e = pending_[applied];
            bool defer = false;
            switch (e.kind) {
            case RawEvent::Kind::TouchDown:
                // The finger was lifted or pressed earlier in this frame; a new down now would
                // hide that phase from callers.
                if (fingerChanged(e.id)) {
                    defer = true;
                } else if (Touch* held = FindTouch(e.id)) {
                    // A second down for a finger that is already down is a move.
                    held->deltaPosition += e.position - held->position;
                    held->position = e.position;
                    held->phase = TouchPhase::Moved;
                } else {
                    Touch t;
                    t.fingerId = e.id;
                    t.position = e.position;
                    t.phase = TouchPhase::Began;
                    touches.push_back(t);
                    fingersChanged_.push_back(e.id);
                }
                break;
            case RawEvent::Kind::TouchMove:
                if (Touch* t = FindTouch(e.id)) {
                    // Began can only date from this frame, as older touches were set to Stationary
                    // above. Waiting keeps the reported start at the position of the down.
                    if (t->phase == TouchPhase::Began) {
                        defer = true;
                    } else if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                        t->deltaPosition += e.position - t->position;
                        t->position = e.position;
                        t->phase = TouchPhase::Moved;
                    }
                }
                break;
            case RawEvent::Kind::TouchUp:
            case RawEvent::Kind::TouchCancel:
                // An up for an unknown finger is consumed without effect.
                if (Touch* t = FindTouch(e.id)) {
                    if (fingerChanged(e.id)) {
                        defer = true;
                    } else {
                        // The touch stays in the list for this frame so that callers can see how
                        // it ended; the next Advance erases it.
                        t->phase =
                            e.kind == RawEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                        fingersChanged_.push_back(e.id);
                    }
                }
                break;
            case RawEvent::Kind::MousePosition:
                // Positions never defer: several in one frame collapse to the last.
                realMousePosition_ = e.position;
                realMouseMoved = true;
                break;
            case RawEvent::Kind::MouseButton:
                // Once a button has changed, its next event waits. Down, up, down in one batch
                // therefore takes three advances. An event that repeats the current state is
                // dropped and does not count as a change.
                if (mouseChanged[e.id]) {
                    defer = true;
                } else if (realMouse_[e.id] != e.down) {
                    realMouse_[e.id] = e.down;
                    mouseChanged[e.id] = true;
                }
                break;
            case RawEvent::Kind::Key:
                if (keysChanged[static_cast<size_t>(e.id)]) {
                    defer = true;
                } else if (realKeys_[static_cast<size_t>(e.id)] != e.down) {
                    realKeys_[static_cast<size_t>(e.id)] = e.down;
                    keysChanged[static_cast<size_t>(e.id)] = true;
                }
                break;
            }
            // Leaves the loop before applied is incremented, so the deferred event and all that
            // follow stay queued in their original order. A wait for one finger thus also holds
            // back later keys and mouse events.
            if (defer) break;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));

        bool touchHeld = false;
        for (const Touch& t : touches)
            touchHeld = touchHeld || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
        // Includes touches that ended in this frame, so the position at release is still that of
        // the touch.
        bool simulate = simulateMouse && !touches.empty();
        for (int b = 0; b < kMouseButtons; ++b) {
            // Button 0 merges the real button with the touches. With two fingers down, lifting one
            // leaves it held; lifting the last gives mouseUp[0], unless the real button is still
            // pressed.
            bool held = realMouse_[b] || (b == 0 && simulateMouse && touchHeld);
            // Both edges compare with the previous snapshot, so mouseHeld must be overwritten
            // last.
            mouseDown[b] = held && !mouseHeld[b];
            mouseUp[b] = !held && mouseHeld[b];
            mouseHeld[b] = held;
        }
        if (simulate) {
            // The oldest listed touch leads. After it has gone, the position stays where it was
            // until another touch or a real mouse move.
            mousePosition = touches.front().position;
        } else if (realMouseMoved) {
            mousePosition = realMousePosition_;
        }
        // keysHeld still holds the previous snapshot here: a key set now but not before is down,
        // the reverse is up. Assigning it earlier would leave both sets empty.
        keysDown = realKeys_ & ~keysHeld;
        keysUp = keysHeld & ~realKeys_;
        keysHeld = realKeys_;
    }

    // Starts below any real frame number, so a first query in frame 0 also advances.
    int64_t frame_ = -1;
    std::vector<RawEvent> pending_;
    std::vector<int> fingersChanged_;
    // The state after the events applied so far, kept apart from mouseHeld, which may also include
    // a simulated press.
    bool realMouse_[kMouseButtons] = {};
    Vector2 realMousePosition_;
    std::bitset<kKeys> realKeys_;
};

// Brings the current world's snapshot up to date before handing it out. Without a world it answers
// null, and most queries then fall back to a neutral value.
InputState* State() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    InputState& s = w->Module<InputState>();
    s.Sync();
    return &s;
}

// Queues without syncing, so injecting does not start a new snapshot. With no current world the
// event is dropped.
void Push(const RawEvent& e) {
    if (World* w = World::CurrentOrNull()) w->Module<InputState>().Push(e);
}

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}
bool ValidKey(KeyCode key) {
    // None and Count are both excluded, which keeps the key usable as an index into the bitsets.
    return key > KeyCode::None && key < KeyCode::Count;
}

} // namespace

int Input::touchCount() {
    InputState* s = State();
    return s ? static_cast<int>(s->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputState* s = State();
    // A missing world counts as having no touches, so it throws for any index too.
    if (!s || index < 0 || index >= static_cast<int>(s->touches.size()))
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is out of bounds");
    return s->touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    InputState* s = State();
    // Returns a copy, which later frames do not change.
    return s ? s->touches : std::vector<Touch>{};
}

bool Input::GetMouseButton(int button) {
    InputState* s = State();
    return s && ValidButton(button) && s->mouseHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    InputState* s = State();
    return s && ValidButton(button) && s->mouseDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    InputState* s = State();
    return s && ValidButton(button) && s->mouseUp[button];
}

Vector3 Input::mousePosition() {
    InputState* s = State();
    return s ? Vector3(s->mousePosition) : Vector3::zero;
}

bool Input::mousePresent() {
    return deviceType() == DeviceType::Desktop;
}

bool Input::simulateMouseWithTouches() {
    InputState* s = State();
    return s ? s->simulateMouse : true;
}

void Input::SetSimulateMouseWithTouches(bool value) {
    // Set without a sync, so a snapshot already taken this frame keeps its mouse state and the
    // next Advance uses the new value.
    if (World* w = World::CurrentOrNull()) w->Module<InputState>().simulateMouse = value;
}

bool Input::GetKey(KeyCode key) {
    InputState* s = State();
    return s && ValidKey(key) && s->keysHeld[static_cast<size_t>(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    InputState* s = State();
    return s && ValidKey(key) && s->keysDown[static_cast<size_t>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    InputState* s = State();
    return s && ValidKey(key) && s->keysUp[static_cast<size_t>(key)];
}

DeviceType Input::deviceType() {
    World* w = World::CurrentOrNull();
    // The device type does not depend on the frame, so it is read directly and does not trigger an
    // Advance.
    return w ? w->Module<InputState>().device : DeviceType::Handheld;
}

void Input::SetDeviceType(DeviceType type) {
    if (World* w = World::CurrentOrNull()) w->Module<InputState>().device = type;
}

void Input::InjectTouchDown(int fingerId, Vector2 position) {
    Push({RawEvent::Kind::TouchDown, fingerId, position, true});
}

void Input::InjectTouchMove(int fingerId, Vector2 position) {
    Push({RawEvent::Kind::TouchMove, fingerId, position, true});
}

void Input::InjectTouchUp(int fingerId) {
    Push({RawEvent::Kind::TouchUp, fingerId, {}, false});
}

void Input::InjectTouchCancel(int fingerId) {
    Push({RawEvent::Kind::TouchCancel, fingerId, {}, false});
}

void Input::InjectMousePosition(Vector2 position) {
    Push({RawEvent::Kind::MousePosition, 0, position, false});
}

void Input::InjectMouseButton(int button, bool down) {
    // Checked before queueing because Advance uses the id as an array index without testing it
    // again.
    if (ValidButton(button)) Push({RawEvent::Kind::MouseButton, button, {}, down});
}

void Input::InjectKey(KeyCode key, bool down) {
    if (ValidKey(key)) Push({RawEvent::Kind::Key, static_cast<int>(key), {}, down});
}

} // namespace Engine
