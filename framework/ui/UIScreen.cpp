/*
 * Shows and hides a screen's content object together with the extra elements tied to it.
 */
#include "framework/ui/UIScreen.h"

#include "engine/core/Transform.h"

namespace Tavrin {

void UIScreen::TakeContent() {
    if (contentTaken_) return;
    // Marked even when there is no child to take, so a child added later never replaces the
    // content object.
    contentTaken_ = true;
    if (getScreenFromChild && transform().childCount() > 0)
        screen = Engine::Ref<Engine::GameObject>(&transform().GetChild(0)->gameObject());
}

void UIScreen::Open() {
    for (const auto& e : elementsToHideOnOpen)
        if (e) e->SetActive(false);
    if (screen) screen->SetActive(true);
}

void UIScreen::Close() {
    for (const auto& e : elementsToShowOnHide)
        if (e) e->SetActive(true);
    if (screen) screen->SetActive(false);
}

} // namespace Tavrin
