#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class TypeRegistry;
class ClassInfo;

// A method a content file may bind to an event: registered on its class with .Attribute(...).
struct PersistentMethodAttribute {
    std::string name;
    bool takesText = false;
    std::function<void(Component&, const std::string& text)> call;
};

template <class T> PersistentMethodAttribute PersistentMethod(std::string name, void (T::*method)()) {
    return {std::move(name), false, [method](Component& c, const std::string&) { (dynamic_cast<T&>(c).*method)(); }};
}
template <class T, class S>
requires std::is_constructible_v<S, const std::string&>
PersistentMethodAttribute PersistentMethod(std::string name, void (T::*method)(S)) {
    return {std::move(name), true,
            [method](Component& c, const std::string& text) { (dynamic_cast<T&>(c).*method)(S(text)); }};
}

// A static command a content file may bind to an event, with a component of `argumentType` as its
// argument; registered on the class that holds it. Named in content as "Full.Class.Name.Command".
struct PersistentCommandAttribute {
    std::string name;
    std::type_index argumentType;
    std::function<void(Component& argument)> call;
};

template <class A> PersistentCommandAttribute PersistentCommand(std::string name, void (*command)(A&)) {
    return {std::move(name), std::type_index(typeid(A)),
            [command](Component& argument) { command(dynamic_cast<A&>(argument)); }};
}

// One listener bound in content: either `method` on the target object's component of class `type`, or
// `command` with the target object's component of class `type` as its argument.
struct PersistentCall {
    Ref<GameObject> target;
    std::string type;
    std::string method;
    std::string command;
    // Set when the call was checked; calls are resolved anew on each invoke, so copies made by
    // Instantiate reach their own targets.
    const TypeRegistry* registry = nullptr;

    // Checks the call against the registry (and remembers it); the error text, empty when it is sound.
    std::string Bind(const TypeRegistry& registry, bool eventHasText);
    // Runs the call; a destroyed target is skipped.
    void Invoke(const std::string& text) const;
};

// An event of a widget or component whose listeners may be bound in content as well as in code.
class PersistentEventBase {
public:
    virtual ~PersistentEventBase() = default;
    std::vector<PersistentCall> persistentCalls;
    virtual bool HasTextArgument() const = 0;

protected:
    void InvokePersistent(const std::string& text) const {
        const auto calls = persistentCalls; // a call may change the list
        for (const PersistentCall& call : calls)
            call.Invoke(text);
    }
};

// A widget event with one text argument. Copies carry the content-bound listeners, not the code ones.
class StringEvent : public PersistentEventBase, public UiEvent<const std::string&> {
public:
    StringEvent() = default;
    StringEvent(const StringEvent& other) : PersistentEventBase() { persistentCalls = other.persistentCalls; }
    StringEvent& operator=(const StringEvent& other) {
        persistentCalls = other.persistentCalls;
        return *this;
    }
    bool HasTextArgument() const override { return true; }
    // Content-bound listeners first, then those added in code.
    void Invoke(const std::string& text) {
        InvokePersistent(text);
        UiEvent<const std::string&>::Invoke(text);
    }
    std::size_t PersistentCount() const { return persistentCalls.size(); }
};

void RegisterPersistentCallTypes(TypeRegistry& registry);

} // namespace Engine
