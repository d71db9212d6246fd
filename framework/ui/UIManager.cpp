/*
 * Keeps static registries of the scene's screens and opens or closes them by state id. Awake fills
 * the registries from the active screens and then lets each one subscribe; the static calls work
 * on what it collected. OpenScreen replaces whatever is showing, while the additional open and the
 * single close touch one screen and leave the background alone.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/core/FrameworkTypes.h"

namespace Tavrin {

namespace {
// Throws both for an id that was never registered and for a screen destroyed since, so callers get
// a live reference.
UIScreen& Registered(EGamestate id) {
    auto it = UIManager::stateScreens.find(id);
    UIScreen* s = it == UIManager::stateScreens.end() ? nullptr : it->second.Get();
    if (!s) throw std::logic_error("no screen is registered for state " + ToString(id));
    return *s;
}
} // namespace

void UIManager::Awake() {
    // The registries are static and may still hold entries of an earlier manager, which would be
    // reported as duplicates below.
    ResetForTests();
    for (UIScreen* s : Engine::FindObjectsOfType<UIScreen>()) {
        if (!s->isActiveAndEnabled()) continue;
        // The screen's own Awake may not have run yet, and its content must be known before it is
        // opened or closed.
        s->TakeContent();
        if (stateScreens.count(s->type))
            throw std::logic_error("two screens for state " + ToString(s->type) + ": '" +
                                   stateScreens[s->type]->gameObject().name() + "' and '" + s->gameObject().name() +
                                   "'");
        stateScreens[s->type] = Engine::Ref<UIScreen>(s);
        std::type_index cls = typeid(*s);
        // Plain UIScreen objects are found by state id only, so several can exist without clashing
        // over one class key.
        if (cls != std::type_index(typeid(UIScreen))) {
            if (uiScreens.count(cls))
                throw std::logic_error("two screens of class " + ClassName(cls) + ": '" +
                                       uiScreens[cls]->gameObject().name() + "' and '" + s->gameObject().name() + "'");
            uiScreens[cls] = Engine::Ref<UIScreen>(s);
        }
        registered_.emplace_back(s);
    }
    // A second pass, so that a Subscribe may look up any other screen whatever the registration
    // order.
    for (const auto& s : registered_)
        if (s) s->Subscribe();
    background = backgroundScreen;
    owner_ = Engine::Ref<UIManager>(this);
}

// When another manager has already run Awake, owner_ points to that one and its registrations are
// kept.
void UIManager::OnDestroy() {
    // The registries hold this scene's screens only.
    if (owner_.Identity() == this) ResetForTests();
}

void UIManager::CloseAll() {
    for (const auto& s : registered_)
        if (s) s->Close();
}

void UIManager::OpenScreen(EGamestate id) {
    // Closing comes first because Close can show extra elements; those that the new screen hides
    // in Open then end up hidden. An unknown id leaves everything closed and the background as it
    // was.
    CloseAll();
    auto it = stateScreens.find(id);
    UIScreen* s = it == stateScreens.end() ? nullptr : it->second.Get();
    if (!s) return;
    s->Open();
    if (background) background->gameObject().SetActive(s->useBackground);
    ChangeBackground(s->backgroundSprite, s->backgroundColor);
}

void UIManager::OpenScreenAdditionaly(EGamestate id) {
    Registered(id).Open();
}

void UIManager::CloseScreen(EGamestate id) {
    Registered(id).Close();
}

UIScreen& UIManager::GetUIScreen(EGamestate id) {
    return Registered(id);
}

void UIManager::ChangeBackground(const Engine::Sprite& sprite, Engine::Color color) {
    if (!background) return;
    background->SetSprite(sprite);
    background->SetColor(color);
}

void UIManager::ShowPreview() {
    CloseAll();
    for (const auto& s : registered_)
        if (s && s->type == previewScreen) {
            s->Open();
            return;
        }
}

void UIManager::HidePreview() {
    CloseAll();
}

void UIManager::ResetForTests() {
    stateScreens.clear();
    uiScreens.clear();
    registered_.clear();
    background = nullptr;
    owner_ = nullptr;
}

std::string UIManager::ClassName(std::type_index type) {
    return Types().NameOf(type);
}

} // namespace Tavrin
