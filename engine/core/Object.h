#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Shared liveness flag of an engine object. Weak handles and event subscriptions keep a weak pointer
// to it, so they can tell that the object is gone without touching freed memory.
struct ObjectLife {
    std::atomic<bool> alive{true};
};

// Base of everything that lives in a scene (game objects and components) and of engine assets.
// A destroyed object "compares as null" through Ref<T> and is skipped by events.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // False once the object was destroyed (or, for deferred destruction, once the frame ended).
    bool IsAlive() const { return life_->alive.load(std::memory_order_acquire); }
    std::weak_ptr<ObjectLife> LifeToken() const { return life_; }
    uint64_t GetInstanceID() const { return id_; }

protected:
    // Marks the object dead for every handle; the memory itself is released by its owner.
    void MarkDead() { life_->alive.store(false, std::memory_order_release); }

private:
    std::string name_;
    std::shared_ptr<ObjectLife> life_;
    uint64_t id_;
};

// True when the object exists and has not been destroyed: the "destroyed object is null" rule.
inline bool IsAlive(const Object* o) { return o != nullptr && o->IsAlive(); }

} // namespace Engine
