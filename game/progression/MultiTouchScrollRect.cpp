/*
 * Puts a touch filter in front of the base scroll view's drag handlers. Update remembers how many
 * fingers began the gesture, and each drag event is then dropped or passed on with its position
 * replaced by the fingers' average.
 */
#include "game/progression/MultiTouchScrollRect.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using Engine::DeviceType;
using Engine::Input;

int MultiTouchScrollRect::MinimumTouches() const {
    return std::max(1, minimumTouchCount);
}

int MultiTouchScrollRect::MaximumTouches() const {
    // The maximum never falls below the minimum: settings of 3 and 2 give 3 for both.
    return std::max(MinimumTouches(), maximumTouchCount);
}

Engine::Vector2 MultiTouchScrollRect::MultiTouchPosition() const {
    // With three fingers down and a maximum of 2, touches at (100, 200) and (300, 400) give (200,
    // 300) and the third is ignored.
    int counted = std::min(Input::touchCount(), MaximumTouches());
    if (counted <= 0) return lastPosition_;
    Engine::Vector2 sum;
    for (int index = 0; index < counted; ++index) sum = sum + Input::GetTouch(index).position;
    lastPosition_ = sum / static_cast<float>(counted);
    return lastPosition_;
}

void MultiTouchScrollRect::Update() {
    if (Input::deviceType() != DeviceType::Handheld) return;
    int count = Input::touchCount();
    // The first count seen is held until every finger is lifted, so adding a finger does not start
    // a new gesture.
    if (count == 0)
        initialTouchCount = 0;
    else if (initialTouchCount == 0)
        initialTouchCount = count;
}

bool MultiTouchScrollRect::Filter(Engine::PointerEventData& eventData, bool isMove) const {
    DeviceType device = Input::deviceType();
    if (device == DeviceType::Desktop) return true;
    if (device != DeviceType::Handheld) return false;
    int count = Input::touchCount();
    // The end of a drag skips the comparison with the first count, so a drag whose finger count
    // changed can still be ended.
    if (count < MinimumTouches() || (isMove && count != initialTouchCount)) return false;
    eventData.position = MultiTouchPosition();
    return true;
}

void MultiTouchScrollRect::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (Filter(eventData, true)) ScrollRect::OnBeginDrag(eventData);
}

void MultiTouchScrollRect::OnDrag(Engine::PointerEventData& eventData) {
    if (Filter(eventData, true)) ScrollRect::OnDrag(eventData);
}

void MultiTouchScrollRect::OnEndDrag(Engine::PointerEventData& eventData) {
    if (Filter(eventData, false)) ScrollRect::OnEndDrag(eventData);
}
