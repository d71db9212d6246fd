/*
 * Fills the marked fields of the registered systems with shared records and configuration assets.
 * Start only subscribes; when the pre-start event fires, Process joins Bootstrap's objects with
 * this component's own, and Inject offers each object to each slot through the type registry.
 */
#include "framework/core/InjectionsInstaller.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/FrameworkTypes.h"

#include <stdexcept>

namespace Tavrin {

namespace {

// Sets the slot to the object when the object is of the slot's declared type or derives from it.
void Offer(const Engine::TypeRegistry& reg, const Engine::FieldInfo& slot, void* address, const Injectable& object) {
    const Engine::TypeDesc& type = slot.type();
    if (type.kind == Engine::TypeKind::SharedPtr) {
        if (!object.record) return;
        // The lookup uses the record's dynamic class; an unregistered or unrelated class leaves
        // the slot as it was.
        const Engine::ClassInfo* cls = reg.Find(object.type);
        if (!cls || !reg.IsAssignable(*cls, type.target)) return;
        // A base part may lie at another address than the whole object, hence the Upcast; the
        // record is passed along as the owner.
        type.setShared(address, object.record, reg.Upcast(*cls, type.target, object.record.get()));
    } else if (type.kind == Engine::TypeKind::AssetRef || type.kind == Engine::TypeKind::ObjectRef) {
        // setRef refuses (and leaves the slot) an object of another class.
        if (Engine::ScriptableObject* asset = object.asset.Get()) type.setRef(address, asset);
    }
}

} // namespace

void InjectionsInstaller::Start() {
    Bootstrap::OnGamePreStartEvent.Add(this, &InjectionsInstaller::Process);
}

void InjectionsInstaller::Process() {
    // Works on a copy, so Bootstrap's list does not grow. If both lists hold a GameConfig, the one
    // from additionalInjections is offered later and stays in the slot.
    std::vector<Injectable> objects = Bootstrap::itemsToInject;
    for (const auto& asset : additionalInjections)
        if (asset) objects.push_back(Injectable::Asset(asset.Get()));
    Inject(&Bootstrap::systems.InOrder(), &objects);
}

void InjectionsInstaller::Inject(const std::vector<Engine::Ref<GameSystem>>* systems,
                                 const std::vector<Injectable>* objects) {
    if (!systems || !objects || systems->empty() || objects->empty()) return;
    const Engine::TypeRegistry& reg = Types();
    for (const auto& ref : *systems) {
        GameSystem* system = ref.Get();
        if (!system) continue;
        const Engine::ClassInfo* cls = reg.Find(typeid(*system));
        if (!cls)
            throw std::logic_error("injection: the system class " + reg.NameOf(typeid(*system)) +
                                   " is not registered");
        // Gives the start of the most derived object, matching cls; the GameSystem pointer itself
        // may point inside it.
        void* instance = dynamic_cast<void*>(system);
        for (const Engine::FieldInfo* field : reg.AllFields(*cls)) {
            if (!field->attributes().Has<Tavrin::Inject>() || field->isStatic()) continue;
            void* address = reg.FieldAddress(*cls, instance, *field);
            // No stop at the first match, since a later one has to replace it. A slot without a
            // match keeps its value.
            for (const Injectable& object : *objects)
                Offer(reg, *field, address, object);
        }
    }
}

} // namespace Tavrin
