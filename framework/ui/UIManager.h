#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/core/EGamestate.h"
#include "framework/ui/UIScreen.h"

#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tavrin {

// The scene's screen manager: registers the screens when created and opens them for the states.
class UIManager : public Engine::Component {
public:
    Engine::Ref<Engine::Image> backgroundScreen;
    EGamestate previewScreen = EGamestate::Loading;

    void Awake() override;
    void OnDestroy() override;

    // Closes every screen, then opens the one of the id (when there is one) with its background.
    static void OpenScreen(EGamestate id);
    static void OpenScreenAdditionaly(EGamestate id);
    static void CloseScreen(EGamestate id);
    static UIScreen& GetUIScreen(EGamestate id);
    // The screen registered under exactly class T.
    template <class T> static T& GetUIScreen() {
        auto it = uiScreens.find(typeid(T));
        UIScreen* s = it == uiScreens.end() ? nullptr : it->second.Get();
        if (!s) throw std::logic_error("no screen of class " + ClassName(typeid(T)) + " is registered");
        return static_cast<T&>(*s);
    }
    static void ChangeBackground(const Engine::Sprite& sprite, Engine::Color color = Engine::Color::white);

    // Editor tools.
    void ShowPreview();
    void HidePreview();

    static inline std::map<EGamestate, Engine::Ref<UIScreen>> stateScreens;
    static inline std::unordered_map<std::type_index, Engine::Ref<UIScreen>> uiScreens;
    static inline Engine::Ref<Engine::Image> background;

    static void ResetForTests();

private:
    static std::string ClassName(std::type_index type);
    static void CloseAll();
    // Screens in registration order.
    static inline std::vector<Engine::Ref<UIScreen>> registered_;
    static inline Engine::Ref<UIManager> owner_;
};

} // namespace Tavrin
