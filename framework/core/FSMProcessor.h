#pragma once

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tavrin {

// A keyed state machine. Keys are written in log lines through ToString(key). It starts without a
// state, takes its first through SetState and then changes only through ChangeState.
template <class K, class S> class FSMProcessor {
public:
    FSMProcessor() = default;
    FSMProcessor(const FSMProcessor&) = delete;
    FSMProcessor& operator=(const FSMProcessor&) = delete;

    void AddState(K key, S state, const std::vector<K>& allowed) {
        if (index_.count(key)) throw std::logic_error("state " + ToString(key) + " is added twice");
        index_[key] = states.size();
        states.emplace_back(key, std::move(state));
        AddTransition(key, allowed);
    }
    void AddTransition(K key, const std::vector<K>& allowed) {
        if (allowedTransition.count(key))
            throw std::logic_error("transitions of state " + ToString(key) + " are added twice");
        allowedTransition[key] = allowed;
    }

    bool HasState(K key) const { return index_.count(key) != 0; }
    const S& GetState(K key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::logic_error("state " + ToString(key) + " is not installed");
        return states[it->second].second;
    }
    // Every state, in insertion order.
    std::vector<S> GetAllStates() const {
        std::vector<S> out;
        out.reserve(states.size());
        for (const auto& [key, state] : states)
            out.push_back(state);
        return out;
    }

    // Only while no state is current yet.
    void SetState(K key) {
        if (hasState_) return;
        State = GetState(key);
        currentStateKey = key;
        hasState_ = true;
    }

    // The guarded change: refused (and logged) when the current key's allowed list lacks the key.
    void ChangeState(K key) {
        if (hasState_) {
            auto allowed = allowedTransition.find(currentStateKey);
            if (allowed != allowedTransition.end()) {
                const auto& list = allowed->second;
                if (std::find(list.begin(), list.end(), key) == list.end()) {
                    Engine::Log::Error("Not allowed transition from " + ToString(currentStateKey) + " to " +
                                       ToString(key) + "!");
                    return;
                }
            }
        }
        const S& next = GetState(key);
        Engine::Log::Info("State changed to " + ToString(key) + "!");
        State = next;
        currentStateKey = key;
        hasState_ = true;
    }

    // The same change after `seconds` of real time, on the main thread; forgotten when the machine
    // is gone by then.
    void ChangeState(K key, float seconds) {
        const double due = Engine::World::Current().clock().unscaledTime + seconds;
        PostUntil(std::weak_ptr<char>(alive_), key, due);
    }

    S State{};
    K currentStateKey{};
    std::vector<std::pair<K, S>> states;
    std::map<K, std::vector<K>> allowedTransition;

private:
    void PostUntil(std::weak_ptr<char> alive, K key, double due) {
        Engine::MainThread::Post([this, alive, key, due] {
            if (alive.expired()) return;
            Engine::World* world = Engine::World::CurrentOrNull();
            if (world && world->clock().unscaledTime < due) {
                PostUntil(alive, key, due);
                return;
            }
            ChangeState(key);
        });
    }

    std::map<K, size_t> index_;
    bool hasState_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace Tavrin
