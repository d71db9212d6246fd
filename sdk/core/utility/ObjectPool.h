/*
 * Reuses objects instead of creating and destroying them each time. The base pool moves an element
 * between a stack of inactive ones and a list of those in use, and calls virtual hooks at each
 * step; the derived pools decide what an element is and turn the hooks into engine calls and, for
 * the template pools, events. A new element passes through CreateElement and then OnObjectTaken, a
 * reused one through OnObjectTaken alone. Callers hand back what Get gave them, since Release
 * looks the element up in the list.
 */
#pragma once

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "sdk/core/locator/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora {

template <class T> class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual int Count() const = 0;
    virtual int Active() const = 0;
    virtual int Inactive() const = 0;
    virtual uint32_t MaximumInactiveElements() const = 0;
    virtual void SetMaximumInactiveElements(uint32_t value) = 0;
    virtual T Get() = 0;
    virtual void Release(const T& element) = 0;
    virtual void Populate(int count) = 0;
    virtual void Clear() = 0;
};

// Keeps released objects for the next Get. A release of an object that is not in use is ignored; one
// beyond MaximumInactiveElements (0: no limit) is destroyed.
template <class T> class BaseObjectPool : public IObjectPool<T> {
public:
    int Count() const override { return count_; }
    int Active() const override { return static_cast<int>(objectsInUse_.size()); }
    int Inactive() const override { return static_cast<int>(stack_.size()); }
    uint32_t MaximumInactiveElements() const override { return maximumInactive_; }
    // Affects later releases only: inactive objects already above a lowered limit stay until Get
    // or Clear takes them.
    void SetMaximumInactiveElements(uint32_t value) override { maximumInactive_ = value; }

    // Takes the most recently released object first and creates one only when the stack is empty.
    // T must be default constructible.
    T Get() override {
        T element;
        if (!stack_.empty()) {
            element = std::move(stack_.back());
            stack_.pop_back();
        } else {
            element = CreateElement();
            ++count_;
        }
        // Recorded before the hook runs, so a handler already sees the object counted as active
        // and may release it.
        objectsInUse_.push_back(element);
        OnObjectTaken(element);
        return element;
    }

    void Release(const T& element) override {
        // A linear search by equality, so the cost of a release grows with the number of objects
        // in use. A second release of the same object finds nothing and ends here, which keeps it
        // from entering the stack twice.
        auto it = std::find(objectsInUse_.begin(), objectsInUse_.end(), element);
        if (it == objectsInUse_.end()) return;
        objectsInUse_.erase(it);
        // The limit is compared with the stack before the push: with a limit of 2 and 2 inactive
        // objects, the third one released is destroyed.
        if (maximumInactive_ == 0 || stack_.size() < maximumInactive_) {
            stack_.push_back(element);
            OnObjectReturned(element);
        } else {
            --count_;
            DestroyElement(element);
        }
    }

    // The count is a target for the inactive objects, not a number to add: with 3 inactive,
    // Populate(5) creates 2 and Populate(2) none. It ignores the inactive limit and calls neither
    // the taken nor the returned hook.
    void Populate(int count) override {
        while (static_cast<int>(stack_.size()) < count) {
            stack_.push_back(CreateElement());
            ++count_;
        }
    }

    // Destroys the inactive objects; objects in use are the callers'.
    void Clear() override {
        // The stack is emptied before the first destroy call, so a handler that calls Get cannot
        // receive an object about to be destroyed or disturb this loop.
        auto inactive = std::move(stack_);
        stack_.clear();
        for (const T& element : inactive)
            DestroyElement(element);
        count_ = 0;
    }

protected:
    virtual T CreateElement() = 0;
    virtual void DestroyElement(const T& element) = 0;
    virtual void OnObjectTaken(const T&) {}
    virtual void OnObjectReturned(const T&) {}

    // The back is the top: both Get and Release work there.
    std::vector<T> stack_;
    std::vector<T> objectsInUse_;
    int count_ = 0;
    uint32_t maximumInactive_ = 0;
};

// Copies of a template object, placed at the origin under `parent` (when given), keeping the
// template's local scale when `applyScale` is set.
class TemplateObjectPool : public BaseObjectPool<Engine::Ref<Engine::GameObject>> {
public:
    using Element = Engine::Ref<Engine::GameObject>;
    // A missing template throws an argument error naming it.
    TemplateObjectPool(Engine::GameObject* templateObject, Engine::Transform* parent = nullptr, bool applyScale = false)
        : template_(templateObject), parent_(parent), applyScale_(applyScale) {
        if (!templateObject) throw ArgumentNullException("template");
    }

    Engine::Event<Engine::GameObject&> objectCreated;
    Engine::Event<Engine::GameObject&> willDestroyObject;
    Engine::Event<Engine::GameObject&> objectTaken;
    Engine::Event<Engine::GameObject&> objectReturned;

protected:
    Element CreateElement() override {
        // Tested again at each creation, so a reference that has become empty throws here before
        // it is dereferenced.
        if (!template_) throw ArgumentNullException("template");
        Engine::GameObject& copy = Engine::Instantiate(*template_, Engine::Vector3::zero, Engine::Quaternion::identity,
                                                       parent_ ? parent_.Get() : nullptr);
        // Set before the event, so objectCreated handlers see the final scale.
        if (applyScale_) copy.transform().SetLocalScale(template_->transform().localScale());
        objectCreated.Raise(copy);
        return Element(copy);
    }
    void DestroyElement(const Element& element) override {
        // An empty reference has nothing to destroy and raises no event; the hooks below skip it
        // in the same way.
        if (!element) return;
        // Raised first, while handlers can still use the object.
        willDestroyObject.Raise(*element);
        Engine::Destroy(*element);
    }
    void OnObjectTaken(const Element& element) override {
        if (element) objectTaken.Raise(*element);
    }
    void OnObjectReturned(const Element& element) override {
        if (element) objectReturned.Raise(*element);
    }

    Engine::Ref<Engine::GameObject> template_;
    Engine::Ref<Engine::Transform> parent_;
    bool applyScale_;
};

// The same for the component of type T found on the template; a template without one throws an
// error naming the type.
template <class T> class TypedTemplateObjectPool : public BaseObjectPool<Engine::Ref<T>> {
public:
    using Element = Engine::Ref<T>;
    // The inner pool is built first and throws on a null template, which is why the body can
    // dereference the pointer without a test.
    TypedTemplateObjectPool(Engine::GameObject* templateObject, Engine::Transform* parent = nullptr,
                            bool applyScale = false)
        : objects_(templateObject, parent, applyScale) {
        if (!templateObject->GetComponent<T>())
            throw ArgumentException("Template has no component of type " + Engine::TypeName(typeid(T)));
    }

    Engine::Event<T&> objectCreated;
    Engine::Event<T&> willDestroyObject;
    Engine::Event<T&> objectTaken;
    Engine::Event<T&> objectReturned;

protected:
    // Opens the protected CreateElement to the outer pool. Only that method of the inner pool is
    // used: stacking and counting happen in the outer pool, and the inner events are separate from
    // the ones declared above.
    class Objects : public TemplateObjectPool {
    public:
        using TemplateObjectPool::TemplateObjectPool;
        using TemplateObjectPool::CreateElement;
    };

    Element CreateElement() override {
        Engine::Ref<Engine::GameObject> copy = objects_.CreateElement();
        // Relies on the template still carrying the T that the constructor found, since the result
        // is used without a test.
        T* component = copy->template GetComponent<T>();
        objectCreated.Raise(*component);
        return Element(component);
    }
    void DestroyElement(const Element& element) override {
        if (!element) return;
        willDestroyObject.Raise(*element);
        // Destroys the whole copy, not just its component, because CreateElement made the whole
        // object.
        Engine::Destroy(element->gameObject());
    }
    void OnObjectTaken(const Element& element) override {
        if (element) objectTaken.Raise(*element);
    }
    void OnObjectReturned(const Element& element) override {
        if (element) objectReturned.Raise(*element);
    }

    Objects objects_;
};

// Components of type T on one engine object.
template <class T> class ComponentObjectPool : public BaseObjectPool<Engine::Ref<T>> {
public:
    using Element = Engine::Ref<T>;
    explicit ComponentObjectPool(Engine::GameObject& owner) : owner_(owner) {}

protected:
    // Every created element is one more component on the same owner, so the pool's size shows up
    // there directly.
    Element CreateElement() override {
        if (!owner_) throw ArgumentNullException("owner");
        return Element(owner_->template AddComponent<T>());
    }
    void DestroyElement(const Element& element) override {
        // Removes the component alone; the owner stays, as it was handed in from outside.
        if (element) Engine::Destroy(*element);
    }

    Engine::Ref<Engine::GameObject> owner_;
};

} // namespace Velmora
