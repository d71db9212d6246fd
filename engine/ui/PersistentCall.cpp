/*
 * Turns listeners written in content into calls on components, by name through the type registry.
 * Bind checks a call and, when it is sound, stores the registry; Invoke does nothing without it,
 * and resolves the names again before running. Both go through Resolve, which reports the first
 * problem it meets as text.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {

namespace {

// The class's own attributes come before those of its bases, so a derived class can hide a name of
// its base. The depth limit ends the search should the base links form a loop.
template <class A>
const A* FindAttribute(const TypeRegistry& registry, const ClassInfo& cls, const std::string& name, int depth = 0) {
    for (const A* a : cls.attributes().GetAll<A>())
        if (a->name == name) return a;
    if (depth > 32) return nullptr;
    for (const BaseLink& base : cls.bases())
        if (const ClassInfo* b = registry.Find(base.type))
            if (const A* a = FindAttribute<A>(registry, *b, name, depth + 1)) return a;
    return nullptr;
}

// The first match in component order wins, derived types included; components of unregistered
// types are passed over.
Component* FindComponent(const TypeRegistry& registry, const GameObject& go, std::type_index type) {
    for (const auto& c : go.components()) {
        const ClassInfo* cls = registry.Find(std::type_index(typeid(*c)));
        if (cls && registry.IsAssignable(*cls, type)) return c.get();
    }
    return nullptr;
}

// When Resolve leaves error empty, component and exactly one of method and command are set.
struct Resolved {
    const PersistentMethodAttribute* method = nullptr;
    const PersistentCommandAttribute* command = nullptr;
    Component* component = nullptr;
    std::string error;
};

Resolved Resolve(const PersistentCall& call, const TypeRegistry& registry) {
    Resolved r;
    // True when both names are given or both are missing.
    if (!call.method.empty() == !call.command.empty()) {
        r.error = "a listener names either \"method\" or \"command\"";
        return r;
    }
    if (!call.target) {
        r.error = "a listener needs a target object";
        return r;
    }
    const ClassInfo* type = registry.FindIncludingFormerNames(call.type);
    if (!type) {
        r.error = "no type named '" + call.type + "' is registered";
        return r;
    }
    if (!call.method.empty()) {
        r.method = FindAttribute<PersistentMethodAttribute>(registry, *type, call.method);
        if (!r.method) {
            r.error = "'" + type->fullName() + "' has no method '" + call.method + "' for listeners";
            return r;
        }
    } else {
        // Split at the last dot, as class names contain dots themselves: "Engine.Game.Quit" is
        // command Quit of Engine.Game. Without a dot there is no holder, which ends in the error
        // below.
        const size_t dot = call.command.rfind('.');
        const ClassInfo* holder =
            dot == std::string::npos ? nullptr : registry.FindIncludingFormerNames(call.command.substr(0, dot));
        if (holder) r.command = FindAttribute<PersistentCommandAttribute>(registry, *holder, call.command.substr(dot + 1));
        if (!r.command) {
            r.error = "no command named '" + call.command + "' is registered";
            return r;
        }
        // Without this check the dynamic_cast to a reference in PersistentCommand could throw.
        if (!registry.IsAssignable(*type, r.command->argumentType)) {
            r.error = "command '" + call.command + "' takes a '" + registry.NameOf(r.command->argumentType) +
                      "', not a '" + type->fullName() + "'";
            return r;
        }
    }
    r.component = FindComponent(registry, *call.target, type->type());
    if (!r.component) r.error = "the target object has no '" + type->fullName() + "'";
    return r;
}

} // namespace

// A failed check leaves the stored registry as it was, so a call never bound stays silent in
// Invoke. Only the address is kept: the registry must outlive the call.
std::string PersistentCall::Bind(const TypeRegistry& reg, bool eventHasText) {
    Resolved r = Resolve(*this, reg);
    if (r.error.empty() && r.method && r.method->takesText && !eventHasText)
        r.error = "method '" + method + "' takes a text, which this event does not give";
    if (r.error.empty()) registry = &reg;
    return r.error;
}

void PersistentCall::Invoke(const std::string& text) const {
    if (!registry || !target) return;
    Resolved r = Resolve(*this, *registry);
    if (!r.error.empty()) {
        Log::Warning("Listener skipped: " + r.error);
        return;
    }
    if (r.method) {
        r.method->call(*r.component, text);
    } else {
        r.command->call(*r.component);
    }
}

// The call's registry pointer is left out of the fields, as Bind sets it at run time.
void RegisterPersistentCallTypes(TypeRegistry& registry) {
    registry.Class<PersistentCall>("Engine.PersistentCall")
        .Field("target", &PersistentCall::target)
        .Field("type", &PersistentCall::type)
        .Field("method", &PersistentCall::method)
        .Field("command", &PersistentCall::command);
    registry.Class<PersistentEventBase>("Engine.PersistentEventBase")
        .Abstract()
        .Field("persistentCalls", &PersistentEventBase::persistentCalls);
    registry.Class<StringEvent>("Engine.StringEvent").Base<PersistentEventBase>();
}

} // namespace Engine
