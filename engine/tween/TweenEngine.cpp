#include "engine/tween/TweenEngine.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

TweenEngine::TweenEngine(World& world) : WorldModule(world) {}

TweenEngine::~TweenEngine() {
    // The world's objects are gone by now: end every tween without a callback.
    for (NodeList* list : {&running_, &waiting_})
        for (auto& node : *list) {
            node->Die(false);
            node->ReleaseResources();
        }
}

void TweenEngine::Add(std::shared_ptr<TweenNode> node) {
    if (node) waiting_.push_back(std::move(node));
}

void TweenEngine::AfterUpdate() {
    const Clock& clock = world().clock();
    const float scaled = clock.deltaTime;
    const float real = clock.unscaledDeltaTime;
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t runningCount = running_.size();
    const size_t waitingCount = waiting_.size();
    for (size_t i = 0; i < runningCount; ++i) {
        TweenNode* node = running_[i].get();
        node->Advance(node->unscaled ? real : scaled);
    }
    // Those starting now write after the ones already running.
    for (size_t i = 0; i < waitingCount; ++i) {
        std::shared_ptr<TweenNode> node = waiting_[i];
        node->Advance(node->unscaled ? real : scaled);
        if (node->started() && !node->owner()) {
            running_.push_back(node);
            waiting_[i] = nullptr;
        }
    }
    Compact(running_);
    Compact(waiting_);
}

void TweenEngine::Compact(NodeList& list) {
    std::erase_if(list, [](const std::shared_ptr<TweenNode>& node) {
        if (!node) return true;
        if (node->owner()) return true; // its sequence holds it now
        if (!node->dead()) return false;
        node->ReleaseResources();
        return true;
    });
}

template <class F> TweenEngine::NodeList TweenEngine::Matching(F&& isTarget) const {
    // The target first: most tweens belong to another object, and that test costs no indirection.
    NodeList out;
    for (const NodeList* list : {&running_, &waiting_})
        for (const auto& node : *list)
            if (node && isTarget(node->TargetIdentity()) && node->HasTarget() && !node->dead() &&
                !node->owner() && node->TargetAlive())
                out.push_back(node);
    return out;
}

int TweenEngine::Kill(const Object& target, bool complete) {
    NodeList found = Matching([&](const Object* o) { return o == &target; });
    int killed = 0;
    for (auto& node : found) {
        if (node->dead()) continue;
        ++killed;
        if (complete && node->completing()) continue; // the completion under way ends it
        if (complete) node->CompleteNow();
        node->Die(true);
    }
    return killed;
}

int TweenEngine::RewindAndKill(const Object& target) {
    NodeList found = Matching([&](const Object* o) { return o == &target; });
    // Latest first, so the earliest start value is the one left standing.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        (*it)->Rewind();
    int killed = 0;
    for (auto& node : found) {
        if (node->dead()) continue;
        node->Die(true);
        ++killed;
    }
    return killed;
}

bool TweenEngine::IsTweening(const Object& target) const {
    for (const NodeList* list : {&running_, &waiting_})
        for (const auto& node : *list)
            if (node && !node->dead() && !node->owner() && node->TargetIdentity() == &target &&
                node->TargetAlive())
                return true;
    return false;
}

int TweenEngine::KillHierarchy(const GameObject& root, bool complete) {
    std::unordered_set<const Object*> targets;
    root.VisitHierarchy(true, [&](const GameObject& go) {
        targets.insert(&go);
        for (const auto& c : go.components())
            targets.insert(c.get());
        return true;
    });
    NodeList found = Matching([&](const Object* o) { return targets.count(o) > 0; });
    int killed = 0;
    for (auto& node : found) {
        if (node->dead()) continue;
        ++killed;
        if (complete && node->completing()) continue; // the completion under way ends it
        if (complete) node->CompleteNow();
        node->Die(true);
    }
    return killed;
}

size_t TweenEngine::ActiveCount() const {
    size_t n = 0;
    for (const NodeList* list : {&running_, &waiting_})
        for (const auto& node : *list)
            if (node && !node->dead() && !node->owner()) ++n;
    return n;
}

} // namespace Engine
