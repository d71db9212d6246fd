#include "app/RobberyWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/GameSystem.h"
#include "framework/data/GameData.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "sdk/ads/ZVSDK.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bankfloor {

namespace {

using Quarlo::VarozIrivez::ZVSDK;

// A press on the police button with no advert to watch calls the police as its tap lands.
constexpr double kTapAnswerSeconds = 1;

int Balance() { return ItemsSystem::i ? ItemsSystem::i->GetItemAmount(ItemType::Salary) : 0; }

const char* HowName(RobberyEnd::How how) {
    switch (how) {
    case RobberyEnd::How::Repelled: return "repelled";
    case RobberyEnd::How::Police: return "police";
    case RobberyEnd::How::Lost: return "lost";
    }
    return "lost";
}

} // namespace

std::string RobberyFields(int safety, const RobberyTotals& t) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " safety %d robberies %d/%d/%d taken %d", safety, t.repelled, t.police, t.lost,
                  t.taken);
    return buffer;
}

std::string RobberyLine(const RobberyEnd& e) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "robbery %d min %.2f game %.1f safety %d %s after %.1f s taken %d player %s",
                  e.number, e.minutes, e.gameTime, e.safety, HowName(e.how), e.seconds, e.taken,
                  e.playerHeld ? "held" : "free");
    return buffer;
}

RobberyWatch::RobberyWatch() {
    deducted_ = RobberySystem::OnDeductMoney.Add([this](int amount) { deductedInFrame_ += amount; });
    repelledToken_ = RobberySystem::OnRobberyRepelled.Add([this] { repelled_ = true; });
    shown_ = ZVSDK::VideoDisplayEvent.Add([this] { shownSincePress_ = true; });
    granted_ = ZVSDK::VideoSuccessEvent.Add([this] { grantedInFrame_ = true; });
}

RobberyWatch::~RobberyWatch() {
    RobberySystem::OnDeductMoney.Remove(deducted_);
    RobberySystem::OnRobberyRepelled.Remove(repelledToken_);
    ZVSDK::VideoDisplayEvent.Remove(shown_);
    ZVSDK::VideoSuccessEvent.Remove(granted_);
}

void RobberyWatch::Pressed(AutopilotBrain::Press press) {
    if (press != AutopilotBrain::Press::Police) return;
    policePressedAt_ = Engine::World::Current().clock().unscaledTime;
    shownSincePress_ = false;
}

RobberySystem* RobberyWatch::System() {
    // Looked for again now and then while the scene has none.
    if ((!system_ || !hostage_) && framesWithout_++ % 60 == 0) {
        system_ = Engine::Ref<RobberySystem>(Engine::FindObjectOfType<RobberySystem>());
        if (const auto* player = Engine::FindObjectOfType<PlayerComponent>())
            hostage_ = Engine::Ref<HostageComponent>(player->GetComponent<HostageComponent>());
    }
    return system_.Get();
}

bool RobberyWatch::PlayerHeld() const {
    const HostageComponent* hostage = hostage_.Get();
    return hostage && hostage->IsHostage();
}

std::optional<RobberyEnd> RobberyWatch::AfterFrame() {
    const auto& clock = Engine::World::Current().clock();
    Frame frame;
    frame.time = clock.time;
    frame.unscaled = clock.unscaledTime;
    frame.balance = Balance();
    if (const RobberySystem* system = System()) {
        frame.scene = true;
        if (const auto& game = Tavrin::GameSystemAccess::Game(*system)) {
            frame.inProgress = game->IsRobberyInProgress;
            frame.safety = game->SafetyLevel;
        }
    }
    frame.playerHeld = PlayerHeld();
    return Observe(frame);
}

std::optional<RobberyEnd> RobberyWatch::Observe(const Frame& frame) {
    const int deducted = std::exchange(deductedInFrame_, 0);
    const bool granted = std::exchange(grantedInFrame_, false);
    const int before = firstFrame_ ? frame.balance : balance_;
    firstFrame_ = false;
    balance_ = frame.balance;

    std::optional<RobberyEnd> ended;
    if (frame.inProgress && !running_) {
        running_ = true;
        startedAt_ = frame.time;
        startedUnscaled_ = frame.unscaled;
        safety_ = frame.safety;
        taken_ = 0;
        repelled_ = false;
    }
    if (running_) taken_ += deducted;
    if (running_ && !frame.inProgress) {
        running_ = false;
        RobberyEnd end;
        end.number = ++number_;
        end.minutes = frame.unscaled / 60;
        end.gameTime = frame.time;
        end.safety = safety_;
        end.seconds = frame.time - startedAt_;
        const bool pressed = policePressedAt_ >= startedUnscaled_;
        if (repelled_) {
            end.how = RobberyEnd::How::Repelled;
        } else if (pressed && (granted || (!shownSincePress_ && frame.unscaled - policePressedAt_ <= kTapAnswerSeconds))) {
            end.how = RobberyEnd::How::Police;
        } else {
            end.how = RobberyEnd::How::Lost;
            // All thieves done, the rest of what they came for goes at once, or what they took
            // beyond it comes back: the balance moved by more than this frame's drain.
            taken_ = std::max(0, taken_ + (before - frame.balance) - deducted);
        }
        end.taken = taken_;
        end.playerHeld = frame.playerHeld;
        ++(end.how == RobberyEnd::How::Repelled ? totals_.repelled
           : end.how == RobberyEnd::How::Police ? totals_.police
                                                : totals_.lost);
        totals_.taken += taken_;
        ended = end;
    }
    if (!running_ && frame.scene && frame.playerHeld) ++totals_.heldAfter;
    return ended;
}

} // namespace bankfloor
