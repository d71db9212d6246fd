/*
 * CreateMessage swaps the toast on show for a new one, which grows in, gives a short punch and
 * shrinks away after its lifetime. Each frame the system also copies the menu flags from the run
 * record, once there is one.
 */
#include "game/core/MessageSystem.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/data/GameData.h"

MessageSystem::~MessageSystem() {
    // Another instance may have taken over the pointer since; it must keep it.
    if (i == this) i = nullptr;
}

void MessageSystem::OnUpdate() {
    if (!game) return;
    isUpgradesMenuOpen = game->IsUpgradesMenuOpen;
    isUpgradesShopMenuOpen = game->IsUpgradesShopMenuOpen;
    isUpgradesHubMenuOpen = game->IsUpgradesHubMenuOpen;
}

namespace {
// Shrinks the toast away; it is destroyed when the shrink ends (weakly held: it may be gone by then).
Engine::Tween ShrinkAndDestroy(Engine::Transform& toast, float delay) {
    Engine::Ref<Engine::GameObject> weak(toast.gameObject());
    return Engine::Tweens::Scale(toast, 0.f, 0.2f).SetDelay(delay).OnComplete([weak] {
        if (weak) Engine::Destroy(*weak);
    });
}
} // namespace

void MessageSystem::CreateMessage(const std::string& text) {
    // A request during the cooldown is dropped, not queued: after a toast at 10 s the next can
    // come at 12.4 s.
    if (nextMessage > Engine::Time::time() || !messageTemplate || !messageAnchor) return;
    if (currentMessage) {
        // This ends both the growth and the delayed shrink, so it has to come before the new
        // shrink starts.
        Engine::Tweens::Kill(*currentMessage);
        ShrinkAndDestroy(*currentMessage, 0);
        currentMessage = {};
    }
    Engine::GameObject& toast = Engine::Instantiate(*messageTemplate, messageAnchor.Get());
    Engine::Transform& t = toast.transform();
    t.SetLocalScale(Engine::Vector3::zero);
    if (t.childCount() > 0)
        if (auto* label = t.GetChild(0)->gameObject().GetComponent<Engine::Text>()) label->SetText(text);
    currentMessage = Engine::Ref<Engine::Transform>(t);
    Engine::Ref<Engine::Transform> weak(t);
    Engine::Tweens::Scale(t, 1.f, 0.3f).SetEase(Engine::Ease::InOutBack).OnComplete([weak] {
        if (weak) Engine::Tweens::PunchScale(*weak, {0.15f, 0.15f, 0.15f}, 0.4f, 6, 2);
    });
    // The delay runs from creation: with a lifetime of 3 the toast is gone after 3.2 s.
    ShrinkAndDestroy(t, messageLifetime).SetEase(Engine::Ease::InOutBack);
    nextMessage = Engine::Time::time() + kCooldown;
}
