/*
 * Checks the feedback given for game events: reaction objects under an emitter, floating payment
 * texts and toast messages. Events enter through ReactionComponent::Play, the static
 * OnStorageReceivedItem event or MessageSystem::CreateMessage, and the results are read back from
 * the scene as child counts, active pooled texts and the current toast. Time moves only when a
 * test runs the world, so cooldowns and lifetimes are checked by stepping to just before and just
 * after their limits.
 */
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/core/MessageSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/core/PopupSystem.h"
#include "game/core/ReactionComponent.h"
#include "game/core/ReactionSystem.h"
#include "game/core/StorageComponent.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The three feedback systems in the Gameplay state, a main camera, a popup screen, a floating-text
// template with its pool and a toast template.
class FeedbackTest : public GameTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Build([&] {
            reactions = &AddSystem<ReactionSystem>("ReactionSystem");
            popups = &AddSystem<PopupSystem>("PopupSystem");
            messages = &AddSystem<MessageSystem>("MessageSystem");
            probe = messages;
            // The tag is what lets Camera::main() find this camera, which the payment test uses to
            // project a point. From 10 up and 10 back, a pitch of 45 degrees looks straight at the
            // origin, where the StoragePath node stands.
            auto& cameraObject = Engine::GameObject::Create("Main Camera");
            cameraObject.SetTag("MainCamera");
            cameraObject.AddComponent<Engine::Camera>();
            cameraObject.transform().SetPosition({0, 10, -10});
            cameraObject.transform().SetEulerAngles({45, 0, 0});

            auto& canvas = *Engine::GameObject::Find("Canvas");
            auto& popupScreen = Engine::GameObject::CreateWith<Engine::RectTransform>("PopupScreen");
            popupScreen.transform().SetParent(&canvas.transform());
            popupScreen.AddComponent<PopupScreenUI>().type = Tavrin::EGamestate::PopupsShared;
            Engine::GameObject::CreateWith<Engine::RectTransform>("Content").transform().SetParent(&popupScreen.transform());

            auto& templates = Engine::GameObject::Create("FeedbackTemplates");
            // The switched-off parent hides the templates while their own active flag stays on, so
            // a copy placed elsewhere shows without being activated.
            templates.SetActive(false);
            auto& text = Engine::GameObject::CreateWith<Engine::RectTransform>("PopupText");
            // Parented before its components are added, so that they join an object already
            // inactive in the hierarchy and the template is not taken for a live text.
            text.transform().SetParent(&templates.transform());
            text.AddComponent<PopupTextUI>().popupText = Engine::Ref<Engine::Text>(&text.AddComponent<Engine::Text>());
            popups->popupPrefab = Engine::Ref<Engine::GameObject>(&text);
            // The pool comes after the template has its text reference, since pooled copies are
            // made from the template as it stands.
            Tavrin::Pooling::PoolingSystem::InitPool(text, 2, false, 0);

            auto& toast = Engine::GameObject::CreateWith<Engine::RectTransform>("Toast");
            toast.transform().SetParent(&templates.transform());
            AddText(toast.transform(), "Label");
            messages->messageTemplate = Engine::Ref<Engine::GameObject>(&toast);
            auto& anchor = Engine::GameObject::CreateWith<Engine::RectTransform>("Toasts");
            anchor.transform().SetParent(&canvas.transform());
            // transform() yields the base type. The cast succeeds because the object was created
            // with a RectTransform; with a plain transform it would give null.
            messages->messageAnchor = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(&anchor.transform()));
            node = &Engine::GameObject::Create("StoragePath").transform();
        });
    }
    // Both events are static and outlive the test, while listeners added in a test body capture
    // its locals by reference. Clearing them here also covers a test that stops early at a failed
    // ASSERT.
    ~FeedbackTest() override {
        ReactionComponent::PlayReaction.Clear();
        StorageComponent::OnStorageReceivedItem.Clear();
    }

    // An emitter with one template for Happy, or with the given data.
    ReactionComponent& Emitter(std::vector<ReactionData> data = {}) {
        auto& go = Engine::GameObject::Create("Customer");
        go.SetLayer(9);
        // Empty data means the default Happy entry, so this helper cannot make an emitter with no
        // entries at all.
        if (data.empty()) data.push_back({ReactionType::Happy, {Engine::Ref<Engine::GameObject>(&Template("Smile"))}});
        auto& emitter = go.AddComponent<ReactionComponent>();
        emitter.reactionData = std::move(data);
        // The data is assigned only after AddComponent, so Awake is called by hand to read it. The
        // warning about a type listed twice is therefore already logged when this returns.
        emitter.Awake();
        return emitter;
    }
    Engine::GameObject& Template(const std::string& name) {
        auto& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        go.transform().SetLocalPosition({0, 2, 0});
        return go;
    }
    // Works as a count of visible reactions because an emitter made here has no other children.
    static int Shown(const ReactionComponent& emitter) { return emitter.transform().childCount(); }

    // Pooled texts stay registered in the Hashset while switched off, hence the filter on the
    // active flag. The result keeps the set's order, and the payment test relies on the earlier
    // text coming first.
    std::vector<PopupTextUI*> ActiveTexts() {
        std::vector<PopupTextUI*> out;
        for (PopupTextUI* p : PopupTextUI::Hashset)
            if (p->gameObject().activeSelf()) out.push_back(p);
        return out;
    }

    ReactionSystem* reactions = nullptr;
    PopupSystem* popups = nullptr;
    MessageSystem* messages = nullptr;
    Engine::Transform* node = nullptr;
};

TEST_F(FeedbackTest, AnEmitterAcceptsOneReactionPerTwoSecondsListenedOrNot) {
    ReactionComponent& emitter = Emitter();
    std::vector<float> accepted;
    ReactionComponent::PlayReaction.Add([&](ReactionType, ReactionComponent*) { accepted.push_back(Engine::Time::time()); });
    float start = Engine::Time::time();
    for (int second = 0; second <= 3; ++second) {
        emitter.Play(ReactionType::Happy);
        world.RunFor(1);
    }
    ASSERT_EQ(accepted.size(), 2u) << "calls at 0, 1, 2 and 3 s: those at 0 and 2 s pass";
    EXPECT_NEAR(accepted[1] - start, 2, 0.05);

    // A type the emitter has no entry for shows nothing, yet starts the cooldown; so does a play
    // that nobody listens to.
    world.RunFor(2.5);
    int before = Shown(emitter);
    emitter.Play(ReactionType::Sad);
    // Refused because the Sad call just before has started the cooldown: nothing is shown, and the
    // accepted count rises by one, not two.
    emitter.Play(ReactionType::Happy);
    world.StepFrames(1);
    EXPECT_EQ(Shown(emitter), before);
    EXPECT_EQ(accepted.size(), 3u);
    reactions->SetEnabled(false);
    world.RunFor(2.5);
    emitter.Play(ReactionType::Happy);
    // The recorder added at the top is independent of the disabled system and still shows that the
    // play was accepted.
    EXPECT_EQ(accepted.size(), 4u);
    EXPECT_GT(emitter.nextReaction, Engine::Time::time());
}

TEST_F(FeedbackTest, AReactionIsMadeUnderTheEmitterOnItsLayerAndGoesAfterTwoSeconds) {
    ReactionComponent& emitter = Emitter();
    emitter.transform().SetPosition({5, 0, 5});
    emitter.Play(ReactionType::Happy);
    ASSERT_EQ(Shown(emitter), 1);
    Engine::GameObject& shown = emitter.transform().GetChild(0)->gameObject();
    // The template was never given a layer, so 9 can only come from the emitter.
    EXPECT_EQ(shown.layer(), 9);
    EXPECT_EQ(shown.transform().localPosition(), Engine::Vector3(0, 2, 0));
    Engine::Ref<Engine::GameObject> weak(shown);
    // 1.9 s and then 0.2 s more bracket the 2 s lifetime, so both an early and a late removal
    // would fail.
    world.RunFor(1.9);
    EXPECT_TRUE(weak);
    world.RunFor(0.2);
    EXPECT_FALSE(weak);
}

TEST_F(FeedbackTest, ATypeListedTwiceKeepsItsFirstEntryAndAnEmptyEntryShowsNothing) {
    Engine::GameObject& first = Template("First");
    Engine::GameObject& second = Template("Second");
    ReactionComponent& emitter = Emitter({{ReactionType::Angry, {Engine::Ref<Engine::GameObject>(&first)}},
                                          {ReactionType::Angry, {Engine::Ref<Engine::GameObject>(&second)}},
                                          {ReactionType::Shock, {}}});
    EXPECT_TRUE(log.Contains("lists reaction type 1 twice"));
    emitter.Play(ReactionType::Angry);
    ASSERT_EQ(Shown(emitter), 1);
    EXPECT_EQ(emitter.transform().GetChild(0)->gameObject().name(), "First(Clone)");
    // 2.1 s outlasts both the cooldown and the first reaction's 2 s life. Otherwise the Shock call
    // could be refused, or the old object could still be counted.
    world.RunFor(2.1);
    emitter.Play(ReactionType::Shock);
    world.StepFrames(1);
    EXPECT_EQ(Shown(emitter), 0);
}

TEST_F(FeedbackTest, ThePlayerTakesTheFirstEmitterAmongItsChildren) {
    auto& player = Engine::GameObject::Create("Player");
    auto& head = Engine::GameObject::Create("Head");
    head.transform().SetParent(&player.transform());
    auto& emitter = head.AddComponent<ReactionComponent>();
    // Added after the emitter is in place under the player, so a lookup made while the component
    // starts up can already find it.
    auto& component = player.AddComponent<PlayerComponent>();
    EXPECT_EQ(component.GetReaction(), &emitter);
}

TEST_F(FeedbackTest, AFloatingTextShowsThePaymentRisesAndShrinksBackIntoThePool) {
    Engine::Vector3 point = Engine::Camera::main()->WorldToScreenPoint(node->position());
    // Both payments are raised in the same frame and differ only in the modifier, so the colours
    // can be compared and the texts age together.
    for (float modifier : {1.f, 2.f}) {
        Game().IncomeModifier = modifier;
        StorageComponent::OnStorageReceivedItem.Raise(ItemType::Salary, 30, node);
    }
    std::vector<PopupTextUI*> texts = ActiveTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetText()->text(), "+30#");
    EXPECT_EQ(texts[0]->GetText()->color(), Engine::Color(1, 1, 1, 1)) << "white without an income boost";
    EXPECT_EQ(texts[1]->GetText()->color(), Engine::Color(0, 1, 0, 1)) << "green while the boost runs";
    for (PopupTextUI* text : texts) {
        Engine::Vector3 at = text->transform().position();
        // The text may be shifted sideways by up to 32 units from the projected point, but not
        // vertically.
        EXPECT_LE(std::abs(at.x - point.x), 32.f);
        EXPECT_FLOAT_EQ(at.y, point.y);
        EXPECT_EQ(text->transform().parent(), &Tavrin::UIManager::GetUIScreen<PopupScreenUI>().transform());
    }

    float y = texts[0]->GetRectTransform()->anchoredPosition().y;
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(texts[0]->GetRectTransform()->anchoredPosition().y, y + 4) << "4 units a frame";

    // Past the lifetime each frame scales by 0.9: the 22nd shrinking frame ends at 0.098 and pools.
    world.RunFor(1);
    // The count below is only right from a scale of exactly 1: 0.9 to the 21st power is about
    // 0.109 and to the 22nd about 0.098, so the 22nd frame is the first below 0.1.
    ASSERT_EQ(texts[0]->transform().localScale(), Engine::Vector3::one) << "the punch has ended";
    int shrinking = 0;
    for (int frame = 0; frame < 120 && !ActiveTexts().empty(); ++frame) {
        world.StepFrames(1);
        // The last shrinking frame also resets the scale to 1 as the text returns to the pool, so
        // the scale alone would miss it. The empty list counts that frame.
        if (ActiveTexts().empty() || texts[0]->transform().localScale().x < 1) ++shrinking;
    }
    EXPECT_EQ(shrinking, 22);
    EXPECT_FALSE(texts[0]->IsAlive());
    EXPECT_EQ(texts[0]->transform().localScale(), Engine::Vector3::one) << "back at scale 1 in the pool";

    // Pooled texts are skipped by the per-frame pass.
    Engine::Vector2 pooled = texts[0]->GetRectTransform()->anchoredPosition();
    world.StepFrames(3);
    EXPECT_EQ(texts[0]->GetRectTransform()->anchoredPosition(), pooled);
}

TEST_F(FeedbackTest, TheFloatingTextRegistryForgetsDestroyedTexts) {
    StorageComponent::OnStorageReceivedItem.Raise(ItemType::Salary, 5, node);
    ASSERT_EQ(ActiveTexts().size(), 1u);
    Engine::Destroy(ActiveTexts()[0]->gameObject());
    // Destroy takes effect only as frames pass, so the registry is checked after stepping.
    world.StepFrames(2);
    EXPECT_TRUE(ActiveTexts().empty());
}

TEST_F(FeedbackTest, ToastsComeAtMostEvery2Point4SecondsAndAReplacementShrinksTheOldOne) {
    // A lifetime of 5 s keeps the first toast alive past the 2.4 s gap, so that there is still
    // something to replace at 3 s.
    messages->messageLifetime = 5;
    auto anchor = [&] { return messages->messageAnchor->childCount(); };
    messages->CreateMessage("first");
    Engine::Ref<Engine::Transform> first(messages->GetCurrentMessage());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetChild(0)->gameObject().GetComponent<Engine::Text>()->text(), "first");
    world.RunFor(1);
    messages->CreateMessage("dropped");
    EXPECT_EQ(messages->GetCurrentMessage(), first.Get()) << "within 2.4 s a request is dropped";
    EXPECT_NEAR(first->localScale().x, 1, 0.2) << "grown in";

    world.RunFor(2);
    // At 3 s this is accepted, which also shows that the dropped request did not restart the wait:
    // counted from 1 s, it would have lasted until 3.4 s.
    messages->CreateMessage("second");
    Engine::Ref<Engine::Transform> second(messages->GetCurrentMessage());
    ASSERT_TRUE(second);
    ASSERT_NE(second.Get(), first.Get());
    world.RunFor(0.25);
    EXPECT_FALSE(first) << "the replaced toast shrinks over 0.2 s and is destroyed";
    world.RunFor(4.8);
    EXPECT_TRUE(second) << "still there 5.05 s after its creation";
    // Brings the second toast to 0.25 + 4.8 + 0.3 = 5.35 s, past the 5.2 s at which its shrink
    // ends.
    world.RunFor(0.3);
    EXPECT_FALSE(second) << "gone after 5 s and its 0.2 s shrink";
    EXPECT_EQ(anchor(), 0);

    // The toast that destroyed itself is never touched again; the next request shows a new one.
    messages->CreateMessage("third");
    ASSERT_NE(messages->GetCurrentMessage(), nullptr);
    EXPECT_EQ(anchor(), 1);
}

} // namespace
