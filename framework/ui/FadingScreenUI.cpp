/*
 * Fades an overlay image to a colour and back while moving it among its siblings. Subscribe stores
 * the resting index that FadeOut returns to, so it has to run before the first FadeIn moves the
 * overlay. Both fades switch input blocking at once and hand the colour to TweenTo, which changes
 * isFaded only when the animation completes.
 */
#include "framework/ui/FadingScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"

namespace {
Engine::Routine AtEndOfFrame(Engine::Ref<Engine::Image> image) {
    co_await Engine::WaitForEndOfFrame();
    if (!image) co_return;
    image->SetRaycastTarget(false);
    // The factor multiplies the current scale, so a second run would give 100 times the first
    // size.
    Engine::Transform& t = image->transform();
    t.SetLocalScale(t.localScale() * 10.f);
}
} // namespace

void FadingScreenUI::Subscribe() {
    i = Engine::Ref<FadingScreenUI>(this);
    defaultIndex = transform().GetSiblingIndex();
    StartCoroutine(AtEndOfFrame(fadeImage));
}

void FadingScreenUI::FadeIn(float seconds, Engine::Transform& target) {
    if (fadeImage) fadeImage->SetRaycastTarget(true);
    // Just beneath the target: its place when the overlay comes from above it, else one before it.
    int index = target.GetSiblingIndex();
    int own = transform().GetSiblingIndex();
    // Overlay at 1, target at 4: removing the overlay shifts the target to 3, so index 3 puts the
    // overlay right before it. Overlay at 5, target at 2: index 2 pushes the target to 3.
    transform().SetSiblingIndex(own < index ? index - 1 : index);
    TweenTo(fadeColor, seconds, true);
}

void FadingScreenUI::FadeOut(float seconds) {
    if (fadeImage) fadeImage->SetRaycastTarget(false);
    transform().SetSiblingIndex(defaultIndex);
    TweenTo(Engine::Color(0, 0, 0, 0), seconds, false);
}

void FadingScreenUI::TweenTo(Engine::Color end, float seconds, bool faded) {
    if (!fadeImage) return;
    Engine::Image* image = fadeImage.Get();
    // Stops a fade still under way, so that two do not write the same colour.
    Engine::Tweens::Kill(*image);
    Engine::Ref<FadingScreenUI> self(this);
    Engine::Tweens::ColorTo(
        *image, [image] { return image->color(); }, [image](Engine::Color c) { image->SetColor(c); }, end, seconds)
        .OnComplete([self, faded] {
            if (self) self->isFaded = faded;
        });
}

