#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class GameObject;
class Scene;
class SignalBus;
class Transform;
class World;

// Where a module runs within each frame phase, lowest first: the frame's documented order (physics
// in the fixed step; navigation, tweens, UI dispatch, audio after Update; cameras after LateUpdate),
// whichever module happened to be created first. Modules of one rank run in creation order.
enum class ModuleOrder : int {
    Physics = 0,
    Navigation = 10,
    Tweens = 20,
    UiDispatch = 30,
    Audio = 40,
    Cameras = 50,
    Default = 100,
};

// An engine subsystem that joins the frame (physics, navigation, tweens, cameras ...). Created on first
// use through World::Module<T>() and destroyed with the world, in reverse order of creation.
class WorldModule {
public:
    explicit WorldModule(World& world) : world_(world) {}
    virtual ~WorldModule() = default;
    World& world() const { return world_; }
    virtual ModuleOrder order() const { return ModuleOrder::Default; }

    virtual void FrameStart() {}      // once the frame's clock has advanced, before any hook runs
    virtual void FixedStep() {}       // after FixedUpdate of components, once per fixed step
    virtual void AfterUpdate() {}     // after Update and the routines resumed after it
    virtual void AfterLateUpdate() {} // after LateUpdate
    virtual void Gui() {}             // the GUI pass, after components' OnGUI
    virtual void OnObjectDestroyed(GameObject& go) { (void)go; }
    virtual void OnObjectActiveChanged(GameObject& go, bool active) {
        (void)go;
        (void)active;
    }
    virtual void OnSceneUnloading(Scene& scene) { (void)scene; }

private:
    World& world_;
};

struct RoutineEntry {
    uint64_t id = 0;
    Ref<Component> host;
    Routine root;
    Routine::Handle leaf;
    bool running = false;
    bool stopped = false;
    bool delayedCall = false; // started by Invoke and kin: CancelInvoke() stops it
};

struct WorldOptions {
    // Headless worlds advance a virtual clock by this step each frame; real time mode uses the wall clock.
    float frameStep = 1.f / 60.f;
    bool realtime = false;
};

// The engine instance: scenes, clocks, the frame loop, routines, deferred destruction and modules.
// One world is current at a time (the program's, or a test's).
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the calling thread. Engine objects belong to the thread that runs the world: on any
    // other thread Current() throws, naming its caller, and CurrentOrNull() gives null.
    static World& Current(std::source_location caller = std::source_location::current());
    static World* CurrentOrNull();
    void MakeCurrent();

    const WorldOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    // The world's typed signals (SignalBus::Current() on the main thread).
    SignalBus& signals() { return *signals_; }

    // Scenes. The active scene receives new objects; kept objects live in a scene of their own.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Unloads the active scene (kept objects survive), creates a new one, lets `populate` create its
    // objects, then runs the creation pass (Awake, OnEnable), the after-load hooks and the start pass.
    // Asked during a frame, the load waits for the end of that frame (after the deferred destroys), so
    // the hook that asked keeps its object; the call then returns the scene still active, and a later
    // request in the same frame replaces it.
    Scene& LoadScene(const std::string& name, const std::function<void(Scene&)>& populate,
                     const std::string& path = {});
    // Runs `load` now outside a frame, else at the end of the frame in place of any earlier request
    // (for loaders that build the scene themselves, like content files); false when it was deferred.
    bool RequestSceneLoad(const std::string& name, std::function<void()> load);
    bool isLoadingScene() const { return deferHooks_ > 0; }
    bool isInFrame() const { return inFrame_; }
    // Objects created between these calls get their Awake/OnEnable only at the end, once all their
    // fields are set (scene loading and Instantiate use it). Calls nest.
    void BeginDeferredCreation() { ++deferHooks_; }
    void EndDeferredCreation(const std::vector<GameObject*>& created);
    int64_t FixedStepCount() const { return fixedStepCount_; }
    // Hooks run after every scene load, before its start pass (service start-up, main-thread record).
    void AddAfterSceneLoadHook(std::function<void(Scene&)> hook);
    void DontDestroyOnLoad(GameObject& go);

    // Runs one frame.
    void Step();
    // Runs frames; in real-time mode each waits for its turn on the wall clock.
    void StepFrames(int64_t frames);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Runs frames until the predicate holds or `maxSeconds` of unscaled time passed; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    // Destruction is deferred to the end of the frame; with a delay, to the frame in which the delay
    // has passed on the scaled clock.
    void Destroy(Object& object, float delay = 0);
    void DestroyImmediate(Object& object);

    // Application events forwarded to every active component (the program sends them; tests may too).
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    bool isQuitting() const { return quitting_; }

    // Engine modules.
    template <class M> M& Module() {
        auto key = std::type_index(typeid(M));
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<M&>(*m);
        auto module = std::make_unique<M>(*this);
        M& ref = *module;
        modules_.emplace_back(key, std::move(module));
        AddToModuleOrder(ref);
        return ref;
    }
    template <class M> M* FindModule() const {
        auto key = std::type_index(typeid(M));
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<M*>(m.get());
        return nullptr;
    }

    // Routines.
    Coroutine StartRoutine(Component& host, Routine routine);
    void StopRoutine(Coroutine handle);
    void StopRoutinesOf(const Component& host, bool delayedCallsOnly = false);
    size_t RunningRoutineCount() const;
    bool IsRoutineRunning(Coroutine handle) const;
    // Marks a routine as a delayed call of its host (see Component::Invoke).
    void MarkDelayedCall(Coroutine handle);
    void StopDelayedCallsOf(const Component& host);

    // Objects whose active or enabled state changed: engine internals used by GameObject/Component.
    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c);
    void ObjectActivated(GameObject& go);
    void ObjectDeactivated(GameObject& go);
    void ObjectDestroyedNow(GameObject& go);
    // Awake and OnEnable of every component of an object that just became active.
    void WakeObject(GameObject& go);
    // An object that a deferred-creation block made, activated or gave a component: it wakes when the
    // outermost block ends, whatever scene it is in by then.
    void DeferWake(GameObject& go);
    // Takes a component out of the update loop without calling OnDisable (its object is being freed).
    void DropBehaviour(Component& c);
    // Runs a hook of a component, catching and logging what it throws.
    static void Guard(Component& c, const char* hook, const std::function<void()>& call);

    // Every scene that is loaded: the active one and the one of kept objects.
    std::vector<Scene*> LoadedScenes() const;

private:
    friend class RoutineScheduler;
    void AdvanceClock();
    void RunStartPass();
    void RunFixedSteps();
    void ResumeRoutines(RoutineWait::Kind phase);
    void ResumeEntry(RoutineEntry& e);
    RoutineEntry* FindRoutine(Coroutine handle) const;
    void FreeRoutineSlot(const RoutineEntry& e);
    void IndexRoutine(GameObject& go, uint64_t id);
    // Stops the routines of an object's components that `stop` picks, in start order.
    template <class F> void StopRoutinesOn(GameObject& go, F&& stop);
    void RunRequestedLoad();
    void WaitForFrameTurn();
    void AddToModuleOrder(WorldModule& module);
    void RunDestroys();
    void UnloadActiveScene();
    // Destroys the scene's root objects (and so all of its objects); true when none is left.
    bool DestroySceneObjects(Scene& scene);
    // Every started behaviour, in enable order; `hook` (a FrameHook) skips those that leave it empty.
    template <class F> void ForEachBehaviour(uint8_t hook, F&& call);
    // By index: a module may be created while the others run.
    // A module that throws is logged and the others still run, as for component hooks.
    // In module order; a module made during a walk joins from the next walk on.
    template <class F> void ForEachModule(F&& call) {
        ++moduleWalks_;
        for (size_t i = 0; i < moduleOrder_.size(); ++i) {
            try {
                call(*moduleOrder_[i]);
            } catch (const std::exception& e) {
                ModuleFailed(e.what());
            } catch (...) {
                ModuleFailed("unknown exception");
            }
        }
        if (--moduleWalks_ == 0 && !modulesToOrder_.empty()) {
            auto late = std::move(modulesToOrder_);
            modulesToOrder_.clear();
            for (WorldModule* m : late)
                AddToModuleOrder(*m);
        }
    }
    static void ModuleFailed(const char* what);
    bool inLoad_ = false;

    WorldOptions options_;
    Clock clock_;
    // Before the scenes: OnDestroy hooks of their objects may still remove listeners.
    std::unique_ptr<SignalBus> signals_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::function<void(Scene&)>> afterLoadHooks_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldModule>>> modules_; // creation order
    std::vector<WorldModule*> moduleOrder_;
    std::vector<WorldModule*> modulesToOrder_;
    int moduleWalks_ = 0;
    // Enabled components of active objects, in enable order, with the hooks their class leaves empty
    // beside them: a walk for one hook skips those without reading the component.
    struct BehaviourSlot {
        Component* component;
        uint8_t emptyFrameHooks;
    };
    std::vector<BehaviourSlot> behaviours_;
    size_t behaviourHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // A handle is (generation << 32 | slot + 1): found in O(1), and never mistaken for a later routine
    // that reuses the slot.
    struct RoutineSlot {
        uint32_t generation = 0;
        RoutineEntry* entry = nullptr;
    };
    std::vector<RoutineSlot> routineSlots_;
    std::vector<uint32_t> freeRoutineSlots_;
    int routineIndexWalks_ = 0; // while an object's routine list is walked it is not pruned
    int64_t fixedStepCount_ = 0;
    struct TimedDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<Object>> destroyQueue_;
    int deferHooks_ = 0;
    std::vector<Ref<GameObject>> deferredWake_;
    bool quitting_ = false;
    bool inFrame_ = false;
    std::string requestedLoadName_;
    std::function<void()> requestedLoad_;
    int64_t wallStartNs_ = 0;
    int64_t lastWallNs_ = 0;
    World* previous_ = nullptr;
};

// Components of class T on the loaded scenes' objects, in creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false);

// Free functions in the engine's usual spelling.
inline void Destroy(Object& object, float delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void Destroy(Object* object, float delay = 0) {
    if (object) World::Current().Destroy(*object, delay);
}
inline void DestroyImmediate(Object& object) {
    World::Current().DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject& go);

} // namespace Engine

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

// Nothing below calls into a component, so the scenes' lists are walked in place.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : World::Current().LoadedScenes())
        s->ForEachObject([&](const GameObject& go) {
            if (go.destroying_ || (!includeInactive && !go.activeInHierarchy())) return;
            go.ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        });
    return out;
}

template <class T> T* FindObjectOfType(bool includeInactive) {
    for (Scene* s : World::Current().LoadedScenes())
        for (GameObject* go : s->AllObjects()) {
            if (go->destroying_ || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
    return nullptr;
}

} // namespace Engine
