#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "framework/core/EGamestate.h"

#include <vector>

namespace Tavrin {

class IUIScreen {
public:
    virtual ~IUIScreen() = default;
    virtual EGamestate Type() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual void Refresh() = 0;
};

// A screen of the interface: a content object shown and hidden, registered under its state id.
class UIScreen : public Engine::Component, public IUIScreen, public IUIElement {
public:
    EGamestate type = EGamestate::Loading;
    bool getScreenFromChild = true;
    Engine::Ref<Engine::GameObject> screen;
    bool useBackground = false;
    Engine::Color backgroundColor = Engine::Color::white;
    Engine::Sprite backgroundSprite;
    // Editor switches, without effect in play.
    bool hideElementsOnOpen = false;
    bool showElementsOnHide = false;
    std::vector<Engine::Ref<Engine::GameObject>> elementsToHideOnOpen;
    std::vector<Engine::Ref<Engine::GameObject>> elementsToShowOnHide;

    void Awake() override { TakeContent(); }

    EGamestate Type() const override { return type; }
    void Open() override;
    void Close() override;
    void Refresh() override {}
    // Where a screen hooks its controls; run once when the screen manager registers it.
    virtual void Subscribe() {}

    bool UseBackground() const { return useBackground; }
    Engine::Color BackgroundColor() const { return backgroundColor; }
    const Engine::Sprite& BackgroundSprite() const { return backgroundSprite; }

    // The first child becomes the content object (once), so the manager may ask before Awake ran.
    void TakeContent();

private:
    bool contentTaken_ = false;
};

} // namespace Tavrin
