#pragma once

namespace Engine {

// The easing curves of the tween engine. Each maps the time fraction of a tween to its progress.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Easing of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back curves overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress for the time fraction t. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween always
// lands on its end value; back and elastic curves leave [0, 1] in between.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace Engine
