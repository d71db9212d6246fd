#include "engine/input/Input.h"

#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace Engine;

namespace {

const char* PhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

// The frame's input in one line: touches, the primary mouse button, the A key.
std::string Describe() {
    std::ostringstream out;
    for (const Touch& t : Input::touches())
        out << t.fingerId << ":" << PhaseName(t.phase) << "(" << t.position.x << "," << t.position.y << ")"
            << "d(" << t.deltaPosition.x << "," << t.deltaPosition.y << ") ";
    out << "mouse" << (Input::GetMouseButton(0) ? "+held" : "")
        << (Input::GetMouseButtonDown(0) ? "+down" : "") << (Input::GetMouseButtonUp(0) ? "+up" : "") << "@"
        << Input::mousePosition().x << "," << Input::mousePosition().y;
    out << " A" << (Input::GetKey(KeyCode::A) ? "+held" : "")
        << (Input::GetKeyDown(KeyCode::A) ? "+down" : "") << (Input::GetKeyUp(KeyCode::A) ? "+up" : "");
    return out.str();
}

TEST(InputTest, InjectedEventsAdvanceOncePerFrame) {
    Testkit::TestWorld tw;
    EXPECT_EQ(Input::deviceType(), DeviceType::Handheld);
    struct Step {
        std::function<void()> inject; // before the frame
        std::string expected;         // what the frame shows
    };
    const Step steps[] = {
        {[] {
             Input::InjectTouchDown(0, {10, 20});
         },
         "0:Began(10,20)d(0,0) mouse+held+down@10,20 A"},
        {[] {}, "0:Stationary(10,20)d(0,0) mouse+held@10,20 A"},
        {[] {
             Input::InjectTouchMove(0, {15, 20});
             Input::InjectTouchMove(0, {18, 24});
         },
         "0:Moved(18,24)d(8,4) mouse+held@18,24 A"},
        // A second finger joins; the first stands still.
        {[] {
             Input::InjectTouchDown(3, {500, 600});
         },
         "0:Stationary(18,24)d(0,0) 3:Began(500,600)d(0,0) mouse+held@18,24 A"},
        {[] { Input::InjectTouchUp(0); },
         "0:Ended(18,24)d(0,0) 3:Stationary(500,600)d(0,0) mouse+held@18,24 A"},
        // The remaining finger drives the simulated mouse; cancelling it releases the button.
        {[] { Input::InjectTouchCancel(3); }, "3:Canceled(500,600)d(0,0) mouse+up@500,600 A"},
        {[] {}, "mouse@500,600 A"},
        // A tap shorter than a frame is still seen: the release waits a frame, and so does everything
        // injected after it.
        {[] {
             Input::InjectTouchDown(1, {1, 2});
             Input::InjectTouchUp(1);
             Input::InjectKey(KeyCode::A, true);
         },
         "1:Began(1,2)d(0,0) mouse+held+down@1,2 A"},
        {[] {}, "1:Ended(1,2)d(0,0) mouse+up@1,2 A+held+down"},
        {[] {
             Input::InjectKey(KeyCode::A, false);
             Input::InjectKey(KeyCode::A, true);
         },
         "mouse@1,2 A+up"},
        {[] {}, "mouse@1,2 A+held+down"},
        // A move right after the down waits a frame, so the press is seen where it began.
        {[] {
             Input::InjectTouchDown(2, {40, 40});
             Input::InjectTouchMove(2, {44, 43});
         },
         "2:Began(40,40)d(0,0) mouse+held+down@40,40 A+held"},
        {[] {}, "2:Moved(44,43)d(4,3) mouse+held@44,43 A+held"},
        {[] { Input::InjectTouchUp(2); }, "2:Ended(44,43)d(0,0) mouse+up@44,43 A+held"},
        // Events for fingers that are not down are dropped.
        {[] {
             Input::InjectTouchMove(7, {9, 9});
             Input::InjectTouchUp(7);
         },
         "mouse@44,43 A+held"},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        s.inject();
        tw.StepFrames(1);
        EXPECT_EQ(Describe(), s.expected);
        // Queries in the same frame see the same state.
        EXPECT_EQ(Describe(), s.expected);
    }
}

TEST(InputTest, RealMouseWhenNotSimulatedFromTouches) {
    Testkit::TestWorld tw;
    Input::SetDeviceType(DeviceType::Desktop);
    Input::SetSimulateMouseWithTouches(false);
    EXPECT_TRUE(Input::mousePresent());
    Input::InjectMousePosition({300, 400});
    Input::InjectMouseButton(1, true);
    Input::InjectTouchDown(0, {5, 5});
    tw.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

} // namespace
