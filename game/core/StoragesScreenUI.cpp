/*
 * Slides the advert offer panel in and out and turns presses of its two buttons into events for
 * listeners. Subscribe has to run before Show or Hide, since it records the panel's scene position
 * as home and derives the parking place from it. UpdateButton sets the flag that decides whether a
 * press on the advert button is passed on.
 */
#include "game/core/StoragesScreenUI.h"

#include "engine/text/Format.h"
#include "game/core/StorageComponent.h"
#include "game/core/UiTweens.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/SdkSystem.h"

void StoragesScreenUI::Subscribe() {
    if (mainPanel) {
        // Home must be read before the panel is moved: a scene position of (0, 100) parks the
        // panel at (0, -924).
        panelPosition = mainPanel->anchoredPosition();
        panelDisplacedPosition = panelPosition - Engine::Vector2(0, 1024);
        mainPanel->SetAnchoredPosition(panelDisplacedPosition);
        mainPanel->gameObject().SetActive(false);
    }
    if (advertButton) {
        Engine::Ref<Engine::Button> weak = advertButton;
        advertButton->onClick.AddListener(this, [this, weak] { AdvertButton(weak.Get()); });
    }
    if (refuseButton) {
        Engine::Ref<Engine::Button> weak = refuseButton;
        refuseButton->onClick.AddListener(this, [this, weak] { RefuseButton(weak.Get()); });
    }
    Invoke([this] {
        if (reviewModeTextTransform && SdkSystem::i) SdkSystem::i->AddVideoText(*reviewModeTextTransform);
    }, 0.1f);
}

void StoragesScreenUI::Show(StorageComponent* storage) {
    if (!storage || !mainPanel) return;
    // Subscribe and a finished SlideOut both leave the panel inactive, so it is switched on before
    // it slides.
    mainPanel->gameObject().SetActive(true);
    UpgradeComponent* upgrade = storage->GetUpgrade();
    if (titleText) titleText->SetText(Engine::Invariant::Format(titleFormat, upgrade ? upgrade->GetTitle() : std::string()));
    if (miniIcon && storage->GetItemData()) miniIcon->SetSprite(storage->GetItemData()->BigIcon);
    UiTweens::SlideIn(*mainPanel, panelPosition);
}

void StoragesScreenUI::Hide() {
    if (mainPanel) UiTweens::SlideOut(*mainPanel, panelDisplacedPosition);
}

void StoragesScreenUI::UpdateButton(bool ready) {
    isWorking = ready;
    if (advertContent && advertContent->activeSelf() != ready) advertContent->SetActive(ready);
    if (noadvertContent && noadvertContent->activeSelf() == ready) noadvertContent->SetActive(!ready);
}

void StoragesScreenUI::AdvertButton(Engine::Button* button) {
    // The punch below plays even when nothing is raised, so a press is still answered.
    if (isWorking) OnAdvertClicked.Raise();
    if (button) UiTweens::RewindAndPunchScale(button->transform(), -0.1f, 0.2f, 4, 1);
}

void StoragesScreenUI::RefuseButton(Engine::Button* button) {
    OnRefuseClicked.Raise();
    if (button) UiTweens::RewindAndPunchScale(button->transform(), -0.1f, 0.2f, 4, 1);
}
