#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIScreen.h"

#include <string>

// The security HUD: a coloured bar with a status text that slides in from the left at every
// refresh, the guards' reaction to each animated change, and the window that tells, early in a
// robbery, whether the security held.
class SecurityScreenUI : public Tavrin::UIScreen {
public:
    static constexpr float kPanelShift = 256;
    static constexpr float kWindowTime = 5;

    Engine::Ref<Engine::Image> fillerImage;
    Engine::Ref<Engine::RectTransform> mainPanel;
    std::string badWindowText;
    std::string goodWindowText;
    Engine::Ref<Engine::Text> windowText;
    Engine::Ref<Engine::Image> windowImage;
    std::string badText;
    std::string goodText;
    Engine::Ref<Engine::Text> textLabel;

    // A lower level than the one shown before it.
    static inline Engine::Event<int> OnSecurityDropped;

    void Start() override;

    void ShowPanel();
    void HidePanel();
    void ShowWindow(bool isGood);
    void HideWindow();
    // At once and without the guards: the first seconds after start.
    void RebuildPopup(int oldLevel, int level, float fillNew, Engine::Color fillColor);
    void PopupSecurity(int oldLevel, int level, float fillNew, Engine::Color fillColor);

    Engine::Vector2 GetNormalPosition() const { return normalPosition; }
    Engine::Vector2 GetDisplacedPosition() const { return displacedPosition; }

private:
    Engine::Routine UpdateState(int oldLevel, int level, bool isPositive);
    Engine::Routine UpdateGuards(bool isPositive);

    float nextShake = 0;
    Engine::Ref<Engine::Animator> barAnimator;
    Engine::Ref<Engine::RectTransform> barRectTransform;
    Engine::Vector2 normalPosition;
    Engine::Vector2 displacedPosition;
    // The pending hide of the robbery window; a new window restarts it.
    Engine::Tween hideWindow_;

    friend void RegisterSecurityTypes(Engine::TypeRegistry&);
};
