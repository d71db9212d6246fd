#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/signals/SignalBus.h"
#include "engine/threads/MainThread.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <typeinfo>
#include <unordered_set>

namespace Engine {

namespace {
// Per thread: a worker thread has no world, so engine calls made there fail instead of reaching into
// the main thread's objects without a lock.
thread_local World* currentWorld = nullptr;

int64_t WallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pre-order list of an object and its descendants. Descendants already being destroyed belong to an
// outer destruction that is still running their hooks; they are listed apart, not taken over.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out, std::vector<Transform*>& underWay) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) {
        if (child->gameObject().destroying_) {
            underWay.push_back(child);
        } else {
            CollectSubtree(child->gameObject(), out, underWay);
        }
    }
}

// Handles to the components of an object, for walks that run hooks which may add or free components.
std::vector<Ref<Component>> ComponentHandles(const GameObject& go) {
    std::vector<Ref<Component>> out;
    out.reserve(go.components().size());
    for (auto& c : go.components())
        out.emplace_back(c.get());
    return out;
}
} // namespace

World::World(WorldOptions options) : options_(options), signals_(std::make_unique<SignalBus>()) {
    previous_ = currentWorld;
    MakeCurrent();
    active_ = std::make_unique<Scene>(*this, "Untitled");
    active_->loaded_ = true;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    persistent_->loaded_ = true;
    wallStartNs_ = lastWallNs_ = WallNs();
}

World::~World() {
    World* before = currentWorld;
    MakeCurrent();
    quitting_ = true;
    // Objects go first (their hooks may still use modules), then modules in reverse order. An
    // OnDestroy may make objects in either scene; they go too.
    for (int round = 0; round < 16; ++round) {
        DestroySceneObjects(*active_);
        DestroySceneObjects(*persistent_);
        if (active_->roots_.empty() && persistent_->roots_.empty()) break;
    }
    requestedLoad_ = nullptr;
    // Frames freed here may stop other routines: no handle finds an entry any more.
    routineSlots_.clear();
    auto routines = std::move(routines_);
    routines.clear();
    moduleOrder_.clear();
    modulesToOrder_.clear();
    while (!modules_.empty())
        modules_.pop_back();
    active_.reset();
    persistent_.reset();
    currentWorld = before == this ? previous_ : before;
}

World& World::Current(std::source_location caller) {
    World* w = CurrentOrNull();
    if (!w)
        throw std::logic_error(std::string("World::Current() called from ") + caller.function_name() +
                               " on a thread that runs no engine world (engine objects belong to the main "
                               "thread; post work there with MainThread::Post)");
    return *w;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

void World::MakeCurrent() {
    currentWorld = this;
}

void World::AddToModuleOrder(WorldModule& module) {
    if (moduleWalks_ > 0) {
        modulesToOrder_.push_back(&module);
        return;
    }
    auto at = std::upper_bound(moduleOrder_.begin(), moduleOrder_.end(), module.order(),
                               [](ModuleOrder o, const WorldModule* m) { return o < m->order(); });
    moduleOrder_.insert(at, &module);
}

std::vector<Scene*> World::LoadedScenes() const {
    return {active_.get(), persistent_.get()};
}

void World::Guard(Component& c, const char* hook, const std::function<void()>& call) {
    // The hook may free its own component before it throws: the log line reads nothing of it then.
    const std::type_info& type = typeid(c);
    Ref<Component> self(&c);
    auto site = [&] {
        return TypeName(type) + "." + hook + " of '" +
               (self ? self->gameObject().name() : std::string("a destroyed object")) + "'";
    };
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + site() + ": " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + site());
    }
}

// ---- activation -------------------------------------------------------------------------------

void World::ComponentEnabled(Component& c) {
    if (c.enabledCalled_ || c.destroying_) return;
    c.enabledCalled_ = true;
    if (c.IsBehaviour()) {
        c.behaviourIndex_ = behaviours_.size();
        behaviours_.push_back({&c, c.emptyFrameHooks_});
    }
    Ref<Component> self(&c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (!self) return; // OnEnable destroyed it
    if (!c.started_ && !c.startQueued_ && c.IsBehaviour() && c.enabledCalled_) {
        c.startQueued_ = true;
        pendingStart_.emplace_back(&c);
    }
}

void World::ComponentDisabled(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    DropBehaviour(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::DropBehaviour(Component& c) {
    if (c.behaviourIndex_ < behaviours_.size() && behaviours_[c.behaviourIndex_].component == &c) {
        behaviours_[c.behaviourIndex_].component = nullptr;
        ++behaviourHoles_;
    }
    c.behaviourIndex_ = SIZE_MAX;
}

void World::WakeObject(GameObject& go) {
    // Hooks may destroy the object, hide it or free its components: walk handles. Components added
    // by a hook are woken by AttachComponent itself.
    Ref<GameObject> alive(&go);
    for (Ref<Component>& r : ComponentHandles(go)) {
        if (!alive || !go.activeInHierarchy_ || go.destroying_) return;
        Component* c = r.Get();
        if (!c || c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard(*c, "Awake", [&] { c->Awake(); });
            if (!alive || !go.activeInHierarchy_ || go.destroying_) return;
            if (!r || c->destroying_) continue;
        }
        if (c->enabled() && !c->enabledCalled_) ComponentEnabled(*c);
    }
}

void World::ObjectActivated(GameObject& go) {
    Ref<GameObject> alive(&go);
    WakeObject(go);
    // A hook may have destroyed or hidden the object again; modules hear only of the state it is in.
    if (!alive || !go.activeInHierarchy_ || go.destroying_) return;
    ForEachModule([&](WorldModule& m) { m.OnObjectActiveChanged(go, true); });
}

void World::IndexRoutine(GameObject& go, uint64_t id) {
    std::vector<uint64_t>& ids = go.routineIds_;
    if (ids.size() >= go.routinePruneAt_ && routineIndexWalks_ == 0) {
        std::erase_if(ids, [this](uint64_t r) {
            const RoutineEntry* e = FindRoutine(Coroutine{r});
            return !e || e->stopped;
        });
        go.routinePruneAt_ = std::max<size_t>(8, ids.size() * 2);
    }
    ids.push_back(id);
}

template <class F> void World::StopRoutinesOn(GameObject& go, F&& stop) {
    // By index: stopping a routine frees its frame, whose destructors may start others (appended
    // here and walked too) or destroy the object.
    Ref<GameObject> alive(&go);
    ++routineIndexWalks_;
    for (size_t i = 0; alive && i < go.routineIds_.size(); ++i) {
        RoutineEntry* e = FindRoutine(Coroutine{go.routineIds_[i]});
        if (e && !e->stopped && stop(*e)) StopRoutine(Coroutine{e->id});
    }
    --routineIndexWalks_;
}

void World::ObjectDeactivated(GameObject& go) {
    Ref<GameObject> alive(&go);
    for (Ref<Component>& r : ComponentHandles(go)) {
        // An OnDisable that destroyed or re-activated the object has settled the rest.
        if (!alive || go.activeInHierarchy_) return;
        if (Component* c = r.Get(); c && c->enabledCalled_) ComponentDisabled(*c);
    }
    if (!alive || go.activeInHierarchy_) return;
    StopRoutinesOn(go, [](const RoutineEntry&) { return true; });
    if (!alive) return;
    ForEachModule([&](WorldModule& m) { m.OnObjectActiveChanged(go, false); });
}

void World::DeferWake(GameObject& go) {
    if (!deferredWake_.empty() && deferredWake_.back().Get() == &go) return;
    deferredWake_.emplace_back(&go);
}

void World::EndDeferredCreation(const std::vector<GameObject*>& created) {
    if (deferHooks_ > 0) --deferHooks_;
    if (deferHooks_ > 0) return;
    // The caller's objects first, in its order, then whatever else the block made, moved into another
    // scene, activated or gave a component.
    std::vector<Ref<GameObject>> refs(created.begin(), created.end());
    refs.insert(refs.end(), deferredWake_.begin(), deferredWake_.end());
    deferredWake_.clear();
    std::unordered_set<uint64_t> seen;
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go || !seen.insert(go->GetInstanceID()).second) continue;
        if (go->activeInHierarchy() && !go->destroying_) ObjectActivated(*go);
    }
}

// ---- scenes ------------------------------------------------------------------------------------

void World::AddAfterSceneLoadHook(std::function<void(Scene&)> hook) {
    afterLoadHooks_.push_back(std::move(hook));
}

void World::UnloadActiveScene() {
    ForEachModule([&](WorldModule& m) { m.OnSceneUnloading(*active_); });
    if (!DestroySceneObjects(*active_))
        Log::Error("Objects were still being made while scene '" + active_->name() +
                   "' unloaded; they were freed without OnDestroy");
}

bool World::DestroySceneObjects(Scene& scene) {
    // Handles: an OnDestroy may destroy other roots, keep them (move them out), or make new ones here.
    for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
        std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
        for (auto& r : roots)
            if (GameObject* go = r.Get(); go && &go->scene() == &scene) ObjectDestroyedNow(*go);
    }
    return scene.roots_.empty();
}

void World::ModuleFailed(const char* what) {
    Log::Error(std::string("Exception in an engine module: ") + what);
}

bool World::RequestSceneLoad(const std::string& name, std::function<void()> load) {
    if (!inFrame_) {
        load();
        return true;
    }
    requestedLoadName_ = name;
    requestedLoad_ = std::move(load);
    return false;
}

void World::RunRequestedLoad() {
    if (!requestedLoad_) return;
    auto load = std::move(requestedLoad_);
    requestedLoad_ = nullptr;
    try {
        load();
    } catch (const std::exception& e) {
        Log::Error("Scene '" + requestedLoadName_ + "' did not load: " + e.what());
    } catch (...) {
        Log::Error("Scene '" + requestedLoadName_ + "' did not load: unknown exception");
    }
}

Scene& World::LoadScene(const std::string& name, const std::function<void(Scene&)>& populate,
                        const std::string& path) {
    MakeCurrent();
    // A load started from a hook of another load (an OnDestroy of the unload, an Awake of the new
    // scene) would free the scene being walked.
    if (inLoad_) {
        Log::Error("Scene '" + name + "' cannot load while another scene is loading");
        return *active_;
    }
    // Freeing the scene under a running hook would free the caller: during a frame, wait for its end.
    if (inFrame_) {
        RequestSceneLoad(name, [this, name, populate, path] { LoadScene(name, populate, path); });
        return *active_;
    }
    inLoad_ = true;
    struct LoadMark {
        bool& flag;
        ~LoadMark() { flag = false; }
    } mark{inLoad_};
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(*this, name, path);
    BeginDeferredCreation();
    try {
        populate(*active_);
    } catch (...) {
        // A scene that does not load leaves an empty scene behind, with no hook run; what the load
        // changed outside it (kept objects) still wakes.
        DestroySceneObjects(*active_);
        active_->loaded_ = true;
        EndDeferredCreation({});
        throw;
    }
    EndDeferredCreation(active_->AllObjects());
    active_->loaded_ = true;
    // By index over a copy of each hook: a hook may add hooks (they run from the next load on).
    for (size_t i = 0, n = afterLoadHooks_.size(); i < n; ++i) {
        auto hook = afterLoadHooks_[i];
        try {
            hook(*active_);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an after-scene-load hook: ") + e.what());
        } catch (...) {
            Log::Error("Unknown exception in an after-scene-load hook");
        }
    }
    RunStartPass();
    return *active_;
}

void World::DontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform().root().gameObject();
    if (&root.scene() == persistent_.get()) return;
    root.keepAcrossLoads_ = true;
    root.scene().MoveSubtree(root, *persistent_);
}

void DontDestroyOnLoad(GameObject& go) {
    go.world().DontDestroyOnLoad(go);
}

// ---- destruction -------------------------------------------------------------------------------

void World::Destroy(Object& object, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back({Ref<Object>(&object), clock_.time + delay});
    } else {
        destroyQueue_.emplace_back(&object);
    }
}

void World::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        ObjectDestroyedNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Can't destroy a Transform component; destroy the game object instead");
            return;
        }
        GameObject& go = c->gameObject();
        // A component of an object being torn down goes with it; one already being destroyed is left
        // to the call that runs its hooks.
        if (go.destroying_ || c->destroying_) return;
        Ref<GameObject> alive(&go);
        go.DestroyComponentNow(*c);
        if (!alive) return; // its OnDestroy destroyed the whole object
        // Only this component: others marked as destroying may still be inside their OnDestroy.
        auto& list = go.components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
}

void World::ObjectDestroyedNow(GameObject& go) {
    if (go.destroying_) return;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> underWay;
    CollectSubtree(go, subtree, underWay);
    // A hook of a child being destroyed destroys an ancestor: the child stays with the outer call,
    // which frees it, so it must no longer hang under an object freed here.
    for (Transform* t : underWay)
        t->DetachFromParent();
    for (GameObject* o : subtree)
        o->destroying_ = true;
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledCalled_) ComponentDisabled(c);
        }
        for (auto& comp : o->components_)
            StopRoutinesOf(*comp);
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            bool already = c.destroying_; // destroyed on its own, its hooks still running
            c.destroying_ = true;
            if (c.awoken_ && !already) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    for (GameObject* o : subtree)
        ForEachModule([&](WorldModule& m) { m.OnObjectDestroyed(*o); });
    go.transform().DetachFromParent();
    // Free leaves first so no transform ever points at freed memory.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto owned = o->scene().Release(*o);
        owned.reset();
    }
}

void World::RunDestroys() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (!timedDestroys_[i].object) {
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else if (timedDestroys_[i].at <= clock_.time) {
            destroyQueue_.push_back(timedDestroys_[i].object);
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Hooks may destroy more objects; those go in the same frame.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : batch)
            if (Object* o = r.Get()) DestroyImmediate(*o);
    }
}

// ---- routines ----------------------------------------------------------------------------------

Coroutine World::StartRoutine(Component& host, Routine routine) {
    if (!routine.valid()) return {};
    if (!host.gameObject().activeInHierarchy() || host.destroying_ || host.gameObject().destroying_) {
        Log::Warning("Coroutine couldn't be started because the game object '" + host.gameObject().name() +
                     "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    uint32_t slot = 0;
    if (!freeRoutineSlots_.empty()) {
        slot = freeRoutineSlots_.back();
        freeRoutineSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(routineSlots_.size());
        routineSlots_.emplace_back();
    }
    RoutineSlot& s = routineSlots_[slot];
    ++s.generation;
    s.entry = entry.get();
    entry->id = (static_cast<uint64_t>(s.generation) << 32) | (slot + 1u);
    IndexRoutine(host.gameObject(), entry->id);
    entry->host = Ref<Component>(&host);
    entry->leaf = routine.handle();
    routine.handle().promise().entry = entry.get();
    entry->root = std::move(routine);
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    Coroutine handle{e.id};
    ResumeEntry(e);
    return handle;
}

void World::ResumeEntry(RoutineEntry& e) {
    if (e.stopped || !e.leaf) return;
    e.running = true;
    e.leaf.resume();
    e.running = false;
    if (!e.leaf || e.root.done()) {
        if (auto ex = e.root.handle().promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Log::Error(std::string("Exception in a routine of '") +
                           (e.host ? e.host->gameObject().name() : std::string("?")) + "': " + err.what());
            } catch (...) {
                Log::Error("Unknown exception in a routine");
            }
        }
        e.stopped = true;
    }
    if (e.stopped) {
        e.leaf = {};
        e.root = Routine{};
    }
}

RoutineEntry* World::FindRoutine(Coroutine handle) const {
    const uint64_t slot = handle.id & 0xffffffffu;
    if (slot == 0 || slot > routineSlots_.size()) return nullptr;
    const RoutineSlot& s = routineSlots_[slot - 1];
    return s.generation == static_cast<uint32_t>(handle.id >> 32) ? s.entry : nullptr;
}

void World::FreeRoutineSlot(const RoutineEntry& e) {
    const uint64_t slot = e.id & 0xffffffffu;
    if (slot == 0 || slot > routineSlots_.size() || routineSlots_[slot - 1].entry != &e) return;
    routineSlots_[slot - 1].entry = nullptr;
    freeRoutineSlots_.push_back(static_cast<uint32_t>(slot - 1));
}

void World::StopRoutine(Coroutine handle) {
    RoutineEntry* e = FindRoutine(handle);
    if (!e || e->stopped) return;
    e->stopped = true;
    if (!e->running) {
        e->leaf = {};
        e->root = Routine{};
    }
}

void World::StopRoutinesOf(const Component& host, bool delayedCallsOnly) {
    if (!host.gameObject_) return;
    StopRoutinesOn(*host.gameObject_, [&](const RoutineEntry& e) {
        return (e.delayedCall || !delayedCallsOnly) && e.host.Identity() == &host;
    });
}

void World::MarkDelayedCall(Coroutine handle) {
    if (RoutineEntry* e = FindRoutine(handle)) e->delayedCall = true;
}

void World::StopDelayedCallsOf(const Component& host) {
    StopRoutinesOf(host, true);
}

bool World::IsRoutineRunning(Coroutine handle) const {
    const RoutineEntry* e = FindRoutine(handle);
    return e && !e->stopped;
}

size_t World::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e->stopped) ++n;
    return n;
}

void World::ResumeRoutines(RoutineWait::Kind phase) {
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || e.running || !e.leaf) continue;
        Component* host = e.host.Get();
        if (!host || host->destroying_ || !host->gameObject().activeInHierarchy()) {
            StopRoutine(Coroutine{e.id});
            continue;
        }
        const RoutineWait& w = e.leaf.promise().wait;
        bool ready = false;
        using K = RoutineWait::Kind;
        if (phase == K::FixedUpdate) {
            ready = w.kind == K::FixedUpdate && fixedStepCount_ > w.fixedStep;
        } else if (phase == K::EndOfFrame) {
            ready = w.kind == K::EndOfFrame;
        } else if (clock_.frameCount > w.frame) {
            switch (w.kind) {
            case K::None:
            case K::NextFrame:
                ready = true;
                break;
            case K::ScaledTime:
                ready = clock_.time >= w.until;
                break;
            case K::RealTime:
                ready = clock_.unscaledTime >= w.until;
                break;
            case K::Task:
                ready = w.task && clock_.frameCount > w.task->readyAfterFrame.load(std::memory_order_acquire);
                break;
            case K::Until:
            case K::While: {
                // The condition lives in the routine's frame and may stop that very routine or destroy
                // its host: marked as running, the frame stays until the condition has returned.
                bool value = false;
                e.running = true;
                try {
                    value = w.predicate && w.predicate();
                } catch (const std::exception& ex) {
                    Log::Error(std::string("Exception in a routine's wait condition: ") + ex.what());
                    e.stopped = true;
                } catch (...) {
                    Log::Error("Unknown exception in a routine's wait condition");
                    e.stopped = true;
                }
                e.running = false;
                if (e.stopped) {
                    e.leaf = {};
                    e.root = Routine{};
                    continue;
                }
                ready = w.kind == K::Until ? value : !value;
                break;
            }
            default:
                break;
            }
        }
        if (ready) ResumeEntry(e);
    }
    // Drop finished entries; none of them is running here.
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e->running) return false;
        FreeRoutineSlot(*e);
        return true;
    });
}

// ---- the frame ---------------------------------------------------------------------------------

void World::AdvanceClock() {
    double real = options_.frameStep;
    if (options_.realtime) {
        int64_t now = WallNs();
        real = std::max<int64_t>(0, now - lastWallNs_) / 1e9;
        lastWallNs_ = now;
    }
    clock_.frameCount++;
    clock_.realtime += real;
    clock_.unscaledDeltaTime = static_cast<float>(real);
    clock_.unscaledTime += real;
    double scaled = std::min(real, static_cast<double>(Time::maximumDeltaTime())) * clock_.timeScale;
    clock_.deltaTime = static_cast<float>(scaled);
    clock_.time += scaled;
}

void World::RunStartPass() {
    for (int round = 0; round < 32 && !pendingStart_.empty(); ++round) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            Component* x = a.Get();
            Component* y = b.Get();
            return (x ? x->StartPriority() : 0) < (y ? y->StartPriority() : 0);
        });
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c || c->started_) continue;
            c->startQueued_ = false;
            // A component disabled before its start is queued again when it is enabled.
            if (!c->isActiveAndEnabled() || !c->enabledCalled_) continue;
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
}

template <class F> void World::ForEachBehaviour(uint8_t hook, F&& call) {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        const BehaviourSlot& slot = behaviours_[i];
        if (slot.emptyFrameHooks & hook) continue;
        Component* c = slot.component;
        if (c && c->started_ && c->enabledCalled_) call(*c);
    }
}

void World::RunFixedSteps() {
    double step = clock_.fixedDeltaTime;
    float frameDelta = clock_.deltaTime;
    while (clock_.fixedTime + step <= clock_.time + 1e-9) {
        clock_.inFixedStep = true;
        clock_.deltaTime = static_cast<float>(step);
        clock_.fixedTime += step;
        ForEachBehaviour(kFixedUpdateHook, [](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        ForEachModule([&](WorldModule& m) { m.FixedStep(); });
        ++fixedStepCount_;
        clock_.inFixedStep = false;
        ResumeRoutines(RoutineWait::Kind::FixedUpdate);
    }
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
}

void World::Step() {
    MakeCurrent();
    struct FrameMark {
        bool& flag;
        ~FrameMark() { flag = false; }
    } frame{inFrame_};
    inFrame_ = true;
    AdvanceClock();
    ForEachModule([&](WorldModule& m) { m.FrameStart(); });
    RunStartPass();
    RunFixedSteps();
    RunStartPass();
    ForEachBehaviour(kUpdateHook, [](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
    ResumeRoutines(RoutineWait::Kind::NextFrame);
    ForEachModule([&](WorldModule& m) { m.AfterUpdate(); });
    ForEachBehaviour(kLateUpdateHook, [](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    ForEachModule([&](WorldModule& m) { m.AfterLateUpdate(); });
    ForEachBehaviour(kOnGUIHook, [](Component& c) { Guard(c, "OnGUI", [&] { c.OnGUI(); }); });
    ForEachModule([&](WorldModule& m) { m.Gui(); });
    ResumeRoutines(RoutineWait::Kind::EndOfFrame);
    MainThread::Drain();
    RunDestroys();
    if (behaviourHoles_ > 0) {
        size_t out = 0;
        for (const BehaviourSlot& slot : behaviours_) {
            if (!slot.component) continue;
            slot.component->behaviourIndex_ = out;
            behaviours_[out++] = slot;
        }
        behaviours_.resize(out);
        behaviourHoles_ = 0;
    }
    inFrame_ = false;
    RunRequestedLoad();
}

void World::WaitForFrameTurn() {
    if (!options_.realtime) return;
    // Frames start one step apart on the wall clock, however long the last one took to run.
    const int64_t due = lastWallNs_ + static_cast<int64_t>(static_cast<double>(options_.frameStep) * 1e9);
    const int64_t now = WallNs();
    if (due > now) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
}

void World::StepFrames(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        WaitForFrameTurn();
        Step();
    }
}

void World::RunFor(double seconds) {
    double target = clock_.unscaledTime + seconds;
    while (clock_.unscaledTime < target - 1e-9) {
        WaitForFrameTurn();
        Step();
    }
}

bool World::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    double target = clock_.unscaledTime + maxSeconds;
    while (!predicate()) {
        if (clock_.unscaledTime >= target - 1e-9) return false; // as RunFor: no extra frame from rounding
        WaitForFrameTurn();
        Step();
    }
    return true;
}

// ---- application events -----------------------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    ForEachBehaviour(
        0, [&](Component& c) { Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachBehaviour(
        0, [&](Component& c) { Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void World::SendApplicationQuit() {
    quitting_ = true;
    ForEachBehaviour(0, [](Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

} // namespace Engine
